#include "rooms/r0.h"

#include "scene/GameScene1.h"
#include "shell/MainGame.h"

namespace rooms {

r0::r0(const rt::ClipInit& init) : scene::Room(init) {}

void r0::init() {
    for (const char* wall : {"r1", "r4"}) {
        auto* button = child(std::string("back_") + wall);
        if (!button) continue;
        button->buttonMode = true;
        button->on(rt::EventType::Tap, [this, w = std::string(wall)](rt::Event&) { leaveTo(w); });
    }
}

void r0::leaveTo(const std::string& wall) {
    if (auto* scene = _r ? _r->mg() : nullptr) scene->leaveTo(wall);
}

}  // namespace rooms
