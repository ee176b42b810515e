/*
 * Hangs the panel's reset on frame 30, finding the panel through the game only then; without a
 * game or panel the animation just stops.
 */
#include "shell/mc_loading2.h"

#include "shell/MainGame.h"

namespace shell {

mc_loading2::mc_loading2(const rt::ClipInit& init) : rt::Clip(init) {
    addFrameScript(30, [this] {
        stop();
        auto* g = MainGame::instance;
        auto* panel = g ? g->child<rt::Clip>("mylevels") : nullptr;
        if (!panel) return;
        panel->visible = false;
        panel->gotoAndStop(1);
        if (auto* b = panel->child("btn_continue")) b->visible = false;
    });
}

}  // namespace shell
