#include "scene/Room.h"

namespace scene {

Room::Room(const rt::ClipInit& init) : rt::Clip(init) {
    stop();
    on(rt::EventType::Added, [this](rt::Event& e) {
        if (e.target != this || initDone_) return;
        initDone_ = true;
        this->init();
    });
}

}  // namespace scene
