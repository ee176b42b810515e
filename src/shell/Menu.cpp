// The pause menu's operations on the shell: opening and closing it, muting and leaving.
#include "runtime/Stage.h"
#include "shell/MainGame.h"
#include "shell/mcMenu.h"

namespace shell {

void MainGame::showmenu() {
    playmusic("menu_click");
    if (auto* m = child<mcMenu>("menumc")) {
        m->showMute();
        m->visible = true;
    }
}

void MainGame::hidemenu() {
    playmusic("menu_click");
    if (auto* m = child("menumc")) m->visible = false;
}

bool MainGame::menuShown() const {
    const rt::DisplayObject* m = child("menumc");
    return m && m->visible;
}

void MainGame::togglemute() {
    if (mute_i == 1) {
        // Where the music stood, so that unmuting goes on from there.
        if (channel) {
            pausePosition = channel->position();
            channel->onComplete = nullptr;
            channel->stop();
        }
        isplay = false;
        mute_i = 2;
    } else {
        mute_i = 1;
        isplay = true;
        channel.reset();
        if (!drum1.empty()) {
            if (rt::Stage* s = rt::Stage::currentOrNull(); s && s->sounds) channel = s->sounds->play(drum1, pausePosition);
        }
        if (channel) channel->onComplete = [this] { playagain1(); };
    }
    playmusic("menu_click");
}

void MainGame::menuback() {
    keepRun(true);
    removeClockTexts();
    playmusic("menu_click");
    init_v();
    gotoAndStop(kTitle);
}

}  // namespace shell
