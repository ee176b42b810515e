#include "inventory/ItemsBar.h"

#include "inventory/BarGeometry.h"
#include "inventory/Viewmc.h"
#include "rooms/GameVars.h"
#include "runtime/Stage.h"
#include "runtime/Tween.h"
#include "shell/MainGame.h"

namespace inventory {

const std::array<const char*, ItemsBar::kItems> ItemsBar::ids = {
    "arrow",  "bird",   "birdok", "caidao", "chuizi",  "coinok", "coinsgold", "cookie", "endkeycat",
    "fengmi", "keystar", "luosi", "meathe", "mianfen", "milk",   "oilyou",    "pijiu",  "sengfish",
    "tomato", "tonluo", "yimian", "yuanbao", "zaji",   "pencil", "yimian2",   "fish"};

namespace {

const BarGeometry& geometry() {
    return BarGeometry::of(shell::MainGame::instance ? shell::MainGame::instance->cur_os : Layout{});
}

}  // namespace

ItemsBar::ItemsBar(const rt::ClipInit& init) : rt::Clip(init) {
    // The rooms of the level's scene, made right after the bar, find it through the shell.
    if (auto* g = shell::MainGame::instance) g->itemsbar = this;
    for (const char* id : ids)
        if (ItemMc** f = field(id)) *f = child<ItemMc>(id);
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
    // The first showing picks the layout's frame and asks the shell to lay itself out again.
    on(rt::EventType::Added, [this](rt::Event& e) {
        if (e.target != this || shownOnce_) return;
        shownOnce_ = true;
        gotoAndStop(geometry().barFrame);
        if (auto* g = shell::MainGame::instance) {
            g->resizeSwell = false;
            if (rt::Stage::exists()) {
                auto& s = rt::Stage::current();
                s.resize(s.surfaceWidth, s.surfaceHeight);
            }
        }
    });
}

ItemsBar::~ItemsBar() {
    if (auto* g = shell::MainGame::instance; g && g->itemsbar == this) g->itemsbar = nullptr;
}

ItemMc** ItemsBar::field(const std::string& id) {
    ItemMc** fields[kItems] = {&arrow,  &bird,   &birdok,  &caidao, &chuizi,  &coinok, &coinsgold, &cookie, &endkeycat,
                               &fengmi, &keystar, &luosi,  &meathe, &mianfen, &milk,   &oilyou,    &pijiu,  &sengfish,
                               &tomato, &tonluo, &yimian, &yuanbao, &zaji,    &pencil, &yimian2,   &fish};
    for (int i = 0; i < kItems; ++i)
        if (id == ids[static_cast<size_t>(i)]) return fields[i];
    return nullptr;
}

ItemMc* ItemsBar::item(const std::string& id) const {
    ItemMc** f = const_cast<ItemsBar*>(this)->field(id);
    return f ? *f : nullptr;
}

void ItemsBar::init_items() {
    for (const char* id : ids) {
        ItemMc* it = item(id);
        if (!it) continue;
        it->tapChildren = false;
        it->visible = false;
        it->puton = false;
        if (it->itembg) it->itembg->alpha = 0;
        it->finds = 0;
    }
}

void ItemsBar::consume_item(ItemMc& it) {
    it.puton = true;
    it.visible = false;
    it.curState = 0;
    if (selframe) selframe->visible = false;
    if (zoomin) zoomin->visible = false;
    if (last_item == &it) last_item = nullptr;
    auto* g = shell::MainGame::instance;
    if (g && it.itembar_i >= 1 && it.itembar_i <= shell::MainGame::kSlots) {
        g->myArray[static_cast<size_t>(it.itembar_i - 1)] = 0;
        g->items_curget[static_cast<size_t>(it.itembar_i - 1)].clear();
    }
    refresh_bar();
}

void ItemsBar::refresh_bar() {
    auto* g = shell::MainGame::instance;
    if (!g) return;
    int last = 0, gap = -1;
    for (int i = 0; i < shell::MainGame::kSlots; ++i) {
        if (g->myArray[static_cast<size_t>(i)] == 1) last = i;
        else if (gap < 0) gap = i;
    }
    if (gap < 0) gap = 0;
    const int n = last - gap;
    for (int j = 0; j < n; ++j) {
        const std::string id = g->items_curget[static_cast<size_t>(gap + 1 + j)];
        if (ItemMc* it = item(id)) {
            it->itembar_i -= 1;
            mv_item(id);
        }
    }
    // The gap leaves both lists; each keeps its 23 entries.
    for (int i = gap; i + 1 < shell::MainGame::kSlots; ++i) {
        g->myArray[static_cast<size_t>(i)] = g->myArray[static_cast<size_t>(i + 1)];
        g->items_curget[static_cast<size_t>(i)] = g->items_curget[static_cast<size_t>(i + 1)];
    }
    g->myArray[shell::MainGame::kSlots - 1] = 0;
    g->items_curget[shell::MainGame::kSlots - 1].clear();
}

void ItemsBar::mv_item(const std::string& id) {
    ItemMc* it = item(id);
    if (!it || !rt::Stage::exists()) return;
    auto& s = rt::Stage::current();
    // To the slot itself, not one step from where the item is drawn: two items spent in one go
    // close the bar up twice while the first slide still runs, and each slide must end on the slot.
    const BarGeometry& bar = geometry();
    const rt::Point to = bar.slot(it->itembar_i);
    if (bar.alongX) s.startTween(std::make_shared<rt::Tween>(*it, rt::Prop::X, it->x, to.x, 0.1, rt::Units::Seconds));
    else s.startTween(std::make_shared<rt::Tween>(*it, rt::Prop::Y, it->y, to.y, 0.1, rt::Units::Seconds));
    if (last_item == it && it->curState == 1) placeMarks(*it, true);
}

void ItemsBar::placeMarks(ItemMc& it, bool slide) {
    const BarGeometry& bar = geometry();
    const bool alongX = bar.alongX;
    const rt::Point at = bar.slot(it.itembar_i);
    const rt::Point zoomAt = {at.x + bar.zoominBeside.x, at.y + bar.zoominBeside.y};
    auto put = [&](rt::DisplayObject* mark, rt::Point p) {
        if (!mark) return;
        if (slide && rt::Stage::exists()) {
            // Along the item's axis, from where the mark is drawn, in the item's time.
            auto& s = rt::Stage::current();
            if (alongX) s.startTween(std::make_shared<rt::Tween>(*mark, rt::Prop::X, mark->x, p.x, 0.1, rt::Units::Seconds));
            else s.startTween(std::make_shared<rt::Tween>(*mark, rt::Prop::Y, mark->y, p.y, 0.1, rt::Units::Seconds));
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

void ItemsBar::viewItemMc() {
    if (auto* g = shell::MainGame::instance; g && g->viewmc) g->viewmc->show(rooms::GameVars::selected_item);
}

}  // namespace inventory
