#include "shell/mcMenu.h"

#include "shell/MainGame.h"
#include "shell/Settings.h"

namespace shell {

mcMenu::mcMenu(const rt::ClipInit& init) : rt::Clip(init) {
    stop();
    auto wire = [this](const char* button, std::function<void()> fn) {
        auto* b = child(button);
        if (!b) return;
        b->buttonMode = true;
        b->on(rt::EventType::Tap, [fn = std::move(fn)](rt::Event&) { fn(); });
    };
    showMute();
    wire("btn_resume", [] {
        if (auto* g = MainGame::instance) g->hidemenu();
    });
    wire("mubtn", [this] {
        if (auto* g = MainGame::instance) g->togglemute();
        showMute();
    });
    wire("backbtn", [] {
        if (auto* g = MainGame::instance) g->menuback();
    });
    wire("wk", [] {
        if (auto* g = MainGame::instance) g->openWalkthrough(settings::menu_walkthrough_url);
    });
}

// `mute_i` 1 gives frame 1 and any other value frame 2; with no game it falls back to frame 1.
void mcMenu::showMute() {
    auto* mu = child<rt::Clip>("mubtn");
    if (!mu) return;
    const MainGame* g = MainGame::instance;
    mu->gotoAndStop(g && g->mute_i != 1 ? 2 : 1);
}

}  // namespace shell
