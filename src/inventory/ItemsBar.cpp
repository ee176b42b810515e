#include "inventory/ItemsBar.h"

#include <algorithm>

#include "inventory/Viewmc.h"
#include "runtime/Library.h"
#include "runtime/Stage.h"

namespace inventory {

namespace {

Inventory* runOf(const rt::ClipInit& init) { return init.library ? init.library->context.find<Inventory>() : nullptr; }

const Layout* layoutOf(const rt::ClipInit& init) {
    static const Layout phones = Layout::phones();
    const Layout* l = init.library ? init.library->context.find<Layout>() : nullptr;
    return l ? l : &phones;
}

}  // namespace

ItemsBar::ItemsBar(const rt::ClipInit& init)
    : rt::Clip(init),
      own_(runOf(init) ? nullptr : std::make_unique<Inventory>()),
      inventory(runOf(init) ? *runOf(init) : *own_),
      layout_(layoutOf(init)) {
    // The bar slides over a screen that keeps still: the display keeps a picture of what lies
    // under it, so that a slide costs a copy of that and the bar drawn over it.
    keepsUnder = true;
    // The rooms of the level's scene, made right after the bar, find it through the shell.
    if (init.library) place_ = init.library->context.find<ItemsBar*>();
    if (place_) *place_ = this;
    for (const char* id : ids) {
        if (ItemMc** f = field(id)) {
            *f = child<ItemMc>(id);
            if (*f) (*f)->record = inventory.item(id);
        }
    }
    selframe = child("selframe");
    zoomin = child("zoomin");
    if (selframe) {
        selframe->visible = false;
        selframe->tapEnabled = false;
    }
    if (zoomin) {
        zoomin->visible = false;
        zoomin->buttonMode = true;
        zoomin->on(rt::EventType::Tap, [this](rt::Event&) { viewItemMc(); });
    }
    // The first showing picks the layout's frame.
    on(rt::EventType::Added, [this](rt::Event& e) {
        if (e.target != this || shownOnce_) return;
        shownOnce_ = true;
        gotoAndStop(geometry().barFrame);
    });
    on(rt::EventType::Swipe, [this](rt::Event& e) { onBarSwipe(e.dx, e.dy); });
}

ItemsBar::~ItemsBar() {
    if (place_ && *place_ == this) *place_ = nullptr;
}

ItemMc** ItemsBar::field(const std::string& id) {
    ItemMc** fields[kItems] = {&arrow,  &bird,   &birdok,  &caidao, &chuizi,  &coinok, &coinsgold, &cookie, &endkeycat,
                               &fengmi, &keystar, &luosi,  &meathe, &mianfen, &milk,   &oilyou,    &pijiu,  &sengfish,
                               &tomato, &tonluo, &yimian, &yuanbao, &zaji,    &pencil, &yimian2,   &fish};
    const int i = Inventory::indexOf(id);
    return i < 0 ? nullptr : fields[i];
}

ItemMc* ItemsBar::item(const std::string& id) const {
    ItemMc** f = const_cast<ItemsBar*>(this)->field(id);
    return f ? *f : nullptr;
}

ItemMc* ItemsBar::last_item() const {
    const std::string_view id = inventory.selected();
    return id.empty() ? nullptr : item(std::string(id));
}

void ItemsBar::init_items() {
    inventory.startLevel();
    for (const char* id : ids) {
        ItemMc* it = item(id);
        if (!it) continue;
        it->tapChildren = false;
        it->visible = false;
        if (it->itembg) it->itembg->alpha = 0;
    }
}

void ItemsBar::consume_item(ItemMc& it) {
    it.visible = false;
    if (selframe) selframe->visible = false;
    if (zoomin) zoomin->visible = false;
    for (const std::string& id : inventory.spend(it.name))
        if (std::find(closingUp_.begin(), closingUp_.end(), id) == closingUp_.end()) closingUp_.push_back(id);
    if (closingUp_.empty()) return;
    rt::Stage* s = rt::Stage::currentOrNull();
    if (!s) {
        closeUpNow();
        return;
    }
    // A second use during the pause starts it again: the bar closes up once, after the last.
    if (closeUpTimer_) s->clearTimer(closeUpTimer_);
    closeUpTimer_ = s->setTimeout(kCloseUpPause * 1000, [this] {
        closeUpTimer_ = 0;
        closeUpNow();
    }, life());
}

void ItemsBar::closeUpNow() {
    if (closeUpTimer_) {
        if (rt::Stage* s = rt::Stage::currentOrNull()) s->clearTimer(closeUpTimer_);
        closeUpTimer_ = 0;
    }
    std::vector<std::string> sliding;
    sliding.swap(closingUp_);
    for (const std::string& id : sliding) mv_item(id);
}

bool ItemsBar::waitsToCloseUp(const std::string& id) const {
    return std::find(closingUp_.begin(), closingUp_.end(), id) != closingUp_.end();
}

void ItemsBar::mv_item(const std::string& id) {
    ItemMc* it = item(id);
    if (!it || !rt::Stage::exists()) return;
    auto& s = rt::Stage::current();
    // To the slot itself, not one step from where the item is drawn: two items spent in one go
    // close the bar up twice while the first slide still runs, and each slide must end on the slot.
    const BarGeometry& bar = geometry();
    const rt::Point to = bar.slot(it->record->itembar_i);
    constexpr auto ease = rt::Ease::QuadInOut;
    if (bar.alongX) s.startTween(std::make_shared<rt::Tween>(*it, rt::Prop::X, it->x, to.x, kSlide, rt::Units::Seconds, ease));
    else s.startTween(std::make_shared<rt::Tween>(*it, rt::Prop::Y, it->y, to.y, kSlide, rt::Units::Seconds, ease));
    if (it->record->curState == 1) placeMarks(*it, true);
}

void ItemsBar::placeMarks(ItemMc& it, bool slide) { putMarks(geometry().slot(it.record->itembar_i), slide); }

void ItemsBar::putMarks(rt::Point at, bool slide) {
    const BarGeometry& bar = geometry();
    const bool alongX = bar.alongX;
    const rt::Point zoomAt = {at.x + bar.zoominBeside.x, at.y + bar.zoominBeside.y};
    auto put = [&](rt::DisplayObject* mark, rt::Point p) {
        if (!mark) return;
        if (slide && rt::Stage::exists()) {
            // Along the item's axis, from where the mark is drawn, in the item's time.
            auto& s = rt::Stage::current();
            constexpr auto ease = rt::Ease::QuadInOut;
            if (alongX) s.startTween(std::make_shared<rt::Tween>(*mark, rt::Prop::X, mark->x, p.x, kSlide, rt::Units::Seconds, ease));
            else s.startTween(std::make_shared<rt::Tween>(*mark, rt::Prop::Y, mark->y, p.y, kSlide, rt::Units::Seconds, ease));
            if (alongX) mark->y = p.y;
            else mark->x = p.x;
        } else {
            mark->x = p.x;
            mark->y = p.y;
        }
    };
    put(selframe, at);
    put(zoomin, zoomAt);
}

void ItemsBar::toggle(ItemMc& it) {
    // Moving the selection goes straight to the new item; the marks are not hidden in between.
    if (it.record->curState == 1) {
        inventory.deselect();
        if (selframe) selframe->visible = false;
        if (zoomin) zoomin->visible = false;
        return;
    }
    inventory.select(it.name);
    if (selframe) selframe->visible = true;
    if (zoomin) zoomin->visible = true;
    // An item still waiting to slide up behind a gap is marked where it is drawn; the marks go
    // along with it when it slides.
    if (waitsToCloseUp(it.name)) putMarks({it.x, it.y}, false);
    else placeMarks(it);
}

void ItemsBar::view(const std::string& id) {
    Viewmc** viewer = library() ? library()->context.find<Viewmc*>() : nullptr;
    if (viewer && *viewer) (*viewer)->show(id);
}

void ItemsBar::viewItemMc() { view(inventory.selected_item); }

void ItemsBar::draw() {
    closingUp_.clear();
    if (closeUpTimer_) {
        if (rt::Stage* st = rt::Stage::currentOrNull()) st->clearTimer(closeUpTimer_);
        closeUpTimer_ = 0;
    }
    const BarGeometry& bar = geometry();
    rt::Stage* s = rt::Stage::currentOrNull();
    // Set at once, taking over any slide or flight under way.
    auto setNow = [s](rt::DisplayObject& o, rt::Prop p, double v) {
        if (s) s->startTween(std::make_shared<rt::Tween>(o, p, v, v, 0, rt::Units::Ticks));
        if (p == rt::Prop::X) o.x = v;
        else o.y = v;
    };
    for (const char* id : ids) {
        ItemMc* it = item(id);
        if (!it) continue;
        it->visible = inventory.held(id);
        if (!it->visible) continue;
        it->setScale(bar.itemScale);
        const rt::Point at = bar.slot(it->record->itembar_i);
        setNow(*it, rt::Prop::X, at.x);
        setNow(*it, rt::Prop::Y, at.y);
    }
    slideBar(true, 0, rt::Units::Ticks);
    slideBar(false, 0, rt::Units::Ticks);
    x = inventory.itemsbar_x;
    y = inventory.itemsbar_y;
    if (ItemMc* sel = last_item(); sel && sel->visible) {
        placeMarks(*sel);
        if (selframe) selframe->visible = true;
        if (zoomin) zoomin->visible = true;
    } else {
        if (selframe) selframe->visible = false;
        if (zoomin) zoomin->visible = false;
    }
}

// --- Scrolling ----------------------------------------------------------------------------

void ItemsBar::slideBar(bool alongX, double length, rt::Units units, rt::Ease ease) {
    if (!rt::Stage::exists()) return;
    // To the offset stored, so that the drawn bar and the offset agree once it stops; a slide
    // still running is taken over from where it has got to.
    const double from = alongX ? x : y;
    const double to = alongX ? inventory.itemsbar_x : inventory.itemsbar_y;
    auto slide = std::make_shared<rt::Tween>(*this, alongX ? rt::Prop::X : rt::Prop::Y, from, to, length, units, ease);
    slide->onEnd = [this, alive = life()] {
        if (alive.expired() || !barHoldsTaps) return;
        barHoldsTaps = false;
        unlock_stage();
    };
    rt::Stage::current().startTween(slide);
}

void ItemsBar::scrollBarBy(bool alongX, int by) {
    if (!rt::Stage::exists()) return;
    rt::Stage::current().tapChildren = false;
    barHoldsTaps = true;
    (alongX ? inventory.itemsbar_x : inventory.itemsbar_y) += by;
    slideBar(alongX, 0.4, rt::Units::Seconds);
}

void ItemsBar::unlock_stage() {
    if (rt::Stage::exists()) rt::Stage::current().tapChildren = true;
}

// The left and right buttons move the tablets' row, up and down the phones' column; each acts on
// its own axis whatever the layout (the shell hides the row's buttons on phones).
namespace {
const BarGeometry& row() { return BarGeometry::of(Layout::tablets()); }
const BarGeometry& column() { return BarGeometry::of(Layout::phones()); }
}  // namespace

void ItemsBar::scroll_left() {
    if (inventory.itemsbar_x >= row().home) return;
    scrollBarBy(true, row().step);
    inventory.scroll_i += 1;
}

void ItemsBar::scroll_right() {
    if (inventory.itemsbar_x <= row().buttonsReach) return;
    scrollBarBy(true, -row().step);
    inventory.scroll_i -= 1;
}

void ItemsBar::scroll_up() {
    if (inventory.itemsbar_y >= column().home) return;
    scrollBarBy(false, column().step);
    inventory.scroll_i += 1;
}

void ItemsBar::scroll_down() {
    if (inventory.itemsbar_y <= column().buttonsReach) return;
    scrollBarBy(false, -column().step);
    inventory.scroll_i -= 1;
}

void ItemsBar::onBarSwipe(int dx, int dy) {
    if (!rt::Stage::exists()) return;
    const BarGeometry& bar = geometry();
    const int d = bar.alongX ? dx : dy;
    int move = 0;
    if (d == 1 && inventory.scroll_i < 0) {
        move = bar.step;
        inventory.scroll_i += 1;
    } else if (d == -1 && inventory.scroll_i > -bar.swipesReach) {
        move = -bar.step;
        inventory.scroll_i -= 1;
    } else {
        return;
    }
    inventory.offset(bar) += move;
    slideBar(bar.alongX, 8, rt::Units::Ticks, rt::Ease::QuadInOut);
}

}  // namespace inventory
