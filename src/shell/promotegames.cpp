#include "shell/promotegames.h"

#include "shell/MainGame.h"

namespace shell {

promotegames::promotegames(const rt::ClipInit& init) : rt::Clip(init) {
    stop();
    auto* close = child("btnclose");
    if (MainGame::instance && MainGame::instance->cur_os.tablet()) {
        if (close) {
            close->x -= 56;
            close->y += 64;
        }
        if (auto* list = child("mainlist")) {
            list->x = 0;
            list->y = 64;
        }
    }
    if (close) {
        close->buttonMode = true;
        close->on(rt::EventType::Tap, [this](rt::Event&) { visible = false; });
    }
}

}  // namespace shell
