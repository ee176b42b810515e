#include "scene/Room.h"

#include "shell/MainGame.h"

namespace scene {

Room::Room(const rt::ClipInit& init) : rt::Clip(init) {
    stop();
    // The level's bar is made before its scene, so both are known to every view of the house.
    _r = shell::MainGame::instance;
    _i = _r ? _r->itemsbar : nullptr;
    on(rt::EventType::Added, [this](rt::Event& e) {
        if (e.target != this || initDone_) return;
        initDone_ = true;
        this->init();
    });
}

}  // namespace scene
