// Scrolling the inventory bar: one slot step per tap on its buttons (with every tap on the
// display held off until the slide ends) or per swipe across it.
#include "inventory/ItemsBar.h"
#include "inventory/Viewmc.h"
#include "runtime/Stage.h"
#include "runtime/Tween.h"
#include "scene/GameScene1.h"
#include "shell/MainGame.h"

namespace shell {

void MainGame::scrollBarBy(bool alongX, double by) {
    if (!itemsbar || !rt::Stage::exists()) return;
    auto& s = rt::Stage::current();
    s.tapChildren = false;
    double from = alongX ? itemsbar_x : itemsbar_y;
    auto slide = std::make_shared<rt::Tween>(*itemsbar, alongX ? rt::Prop::X : rt::Prop::Y, from, from + by, 0.4,
                                             rt::Units::Seconds);
    slide->onEnd = [this] { unlock_stage(); };
    s.startTween(slide);
}

void MainGame::unlock_stage() {
    if (rt::Stage::exists()) rt::Stage::current().tapChildren = true;
}

void MainGame::scroll_left() {
    if (itemsbar_x >= 1024) return;
    scrollBarBy(true, 128);
    itemsbar_x += 128;
    scroll_i += 1;
}

void MainGame::scroll_right() {
    if (itemsbar_x <= -256) return;
    scrollBarBy(true, -128);
    itemsbar_x -= 128;
    scroll_i -= 1;
}

void MainGame::scroll_up() {
    if (itemsbar_y >= 40) return;
    scrollBarBy(false, 112);
    itemsbar_y += 112;
    scroll_i += 1;
}

void MainGame::scroll_down() {
    if (itemsbar_y <= _up) return;
    scrollBarBy(false, -112);
    itemsbar_y -= 112;
    scroll_i -= 1;
}

void MainGame::onBarSwipe(int dx, int dy) {
    if (!itemsbar || !rt::Stage::exists()) return;
    const bool tablet = cur_os == "IPA";
    const int d = tablet ? dx : dy;
    int move = 0;
    if (d == 1 && scroll_i < 0) {
        move = tablet ? 128 : 112;
        scroll_i += 1;
    } else if (d == -1 && scroll_i > (tablet ? -9 : -11)) {
        move = tablet ? -128 : -112;
        scroll_i -= 1;
    } else {
        return;
    }
    // From wherever the bar is drawn now, which may be inside another slide.
    double from = tablet ? itemsbar->x : itemsbar->y;
    rt::Stage::current().startTween(std::make_shared<rt::Tween>(*itemsbar, tablet ? rt::Prop::X : rt::Prop::Y, from,
                                                                from + move, 8, rt::Units::Ticks, rt::Ease::QuadInOut));
    if (tablet) itemsbar_x += move;
    else itemsbar_y += move;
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
