// Scrolling the inventory bar: one slot step per tap on its buttons (with every tap on the
// display held off until the slide ends) or per swipe across it.
#include "inventory/BarGeometry.h"
#include "inventory/ItemsBar.h"
#include "inventory/Viewmc.h"
#include "runtime/Stage.h"
#include "runtime/Tween.h"
#include "scene/GameScene1.h"
#include "shell/MainGame.h"

namespace shell {

void MainGame::slideBar(bool alongX, double length, rt::Units units, rt::Ease ease) {
    if (!itemsbar || !rt::Stage::exists()) return;
    // To the offset stored, so that the drawn bar and the offset agree once it stops; a slide
    // still running is taken over from where it has got to.
    const double from = alongX ? itemsbar->x : itemsbar->y;
    const double to = alongX ? itemsbar_x : itemsbar_y;
    auto slide = std::make_shared<rt::Tween>(*itemsbar, alongX ? rt::Prop::X : rt::Prop::Y, from, to, length, units, ease);
    slide->onEnd = [this] {
        if (!barHoldsTaps) return;
        barHoldsTaps = false;
        unlock_stage();
    };
    rt::Stage::current().startTween(slide);
}

void MainGame::scrollBarBy(bool alongX, double by) {
    if (!itemsbar || !rt::Stage::exists()) return;
    rt::Stage::current().tapChildren = false;
    barHoldsTaps = true;
    if (alongX) itemsbar_x += static_cast<int>(by);
    else itemsbar_y += static_cast<int>(by);
    slideBar(alongX, 0.4, rt::Units::Seconds);
}

void MainGame::unlock_stage() {
    if (rt::Stage::exists()) rt::Stage::current().tapChildren = true;
}

// The left and right buttons move the row of the tablets' bar, up and down the phones' column;
// each acts on its own axis whatever the layout (the shell hides the row's buttons on phones).
namespace {
const inventory::BarGeometry& row() { return inventory::BarGeometry::of(inventory::Layout::tablets()); }
const inventory::BarGeometry& column() { return inventory::BarGeometry::of(inventory::Layout::phones()); }
}  // namespace

void MainGame::scroll_left() {
    if (itemsbar_x >= row().home || !itemsbar) return;
    scrollBarBy(true, row().step);
    scroll_i += 1;
}

void MainGame::scroll_right() {
    if (itemsbar_x <= row().buttonsReach || !itemsbar) return;
    scrollBarBy(true, -row().step);
    scroll_i -= 1;
}

void MainGame::scroll_up() {
    if (itemsbar_y >= column().home || !itemsbar) return;
    scrollBarBy(false, column().step);
    scroll_i += 1;
}

void MainGame::scroll_down() {
    if (itemsbar_y <= column().buttonsReach || !itemsbar) return;
    scrollBarBy(false, -column().step);
    scroll_i -= 1;
}

void MainGame::onBarSwipe(int dx, int dy) {
    if (!itemsbar || !rt::Stage::exists()) return;
    const inventory::BarGeometry& bar = inventory::BarGeometry::of(cur_os);
    const int d = bar.alongX ? dx : dy;
    int move = 0;
    if (d == 1 && scroll_i < 0) {
        move = bar.step;
        scroll_i += 1;
    } else if (d == -1 && scroll_i > -bar.swipesReach) {
        move = -bar.step;
        scroll_i -= 1;
    } else {
        return;
    }
    (bar.alongX ? itemsbar_x : itemsbar_y) += move;
    slideBar(bar.alongX, 8, rt::Units::Ticks, rt::Ease::QuadInOut);
}

void MainGame::wireLevel() {
    itemsbar = child<inventory::ItemsBar>("itemsbar");
    // The bar is made before the scene (whose rooms need it) but drawn above it, so that an item
    // flying out of a room into its slot is never hidden by the room.
    if (auto* scene = mg(); scene && itemsbar && childIndex(itemsbar) < childIndex(scene))
        setChildIndex(itemsbar, static_cast<size_t>(childIndex(scene)));
    viewmc = child<inventory::Viewmc>("viewmc");
    auto wire = [this](const char* n, void (MainGame::*fn)()) {
        if (auto* b = child(n)) {
            b->buttonMode = true;
            b->on(rt::EventType::Tap, [this, fn](rt::Event&) { (this->*fn)(); });
        }
    };
    wire("itemsbar_left", &MainGame::scroll_left);
    wire("itemsbar_right", &MainGame::scroll_right);
    wire("itemsbar_up", &MainGame::scroll_up);
    wire("itemsbar_down", &MainGame::scroll_down);
    if (itemsbar) itemsbar->on(rt::EventType::Swipe, [this](rt::Event& e) { onBarSwipe(e.dx, e.dy); });
}

}  // namespace shell
