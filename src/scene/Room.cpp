#include "scene/Room.h"

#include "shell/MainGame.h"

namespace scene {

Room::Room(const rt::ClipInit& init) : rt::Clip(init) {
    stop();
    on(rt::EventType::Added, [this](rt::Event& e) {
        if (e.target != this || initDone_) return;
        initDone_ = true;
        _r = shell::MainGame::instance;
        _i = _r ? _r->itemsbar : nullptr;
        this->init();
    });
}

}  // namespace scene
