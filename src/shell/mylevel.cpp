/*
 * Stops the panel on each of its three frames, so only a call from code or a tap on continue turns
 * it.
 */
#include "shell/mylevel.h"

#include "shell/MainGame.h"

namespace shell {

mylevel::mylevel(const rt::ClipInit& init) : rt::Clip(init) {
    addFrameScript(1, [this] { onFrame1(); });
    addFrameScript(2, [this] { stop(); });
    addFrameScript(3, [this] { stop(); });
}

void mylevel::onFrame1() {
    stop();
    if (auto* b = child("btn_continue")) {
        b->visible = false;
        b->buttonMode = true;
        b->on(rt::EventType::Tap, [this](rt::Event&) { gotoAndStop(2); });
    }
    const int lit = MainGame::instance ? MainGame::instance->star_i : 0;
    // Stars already earned show lit straight away; they are not counted again.
    if (lit < 1 || lit > 5) return;
    // With `star_i` 3, `star1` to `star3` jump to frame 50, past the frame 31 script that would
    // raise `star_i`; 0 or 6 lights none.
    for (int k = 1; k <= lit; ++k)
        if (auto* star = child<rt::Clip>("star" + std::to_string(k))) star->gotoAndStop(50);
}

}  // namespace shell
