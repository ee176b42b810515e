#include "rooms/r16.h"

#include "rooms/EntranceWall.h"

#include "scene/GameScene1.h"

namespace rooms {

r16::r16(const rt::ClipInit& init) : ViewClip(init) {
    showEntrance(*this);
    // Until the golden key has been found the lock only rattles under the hand; from then on the
    // keyhole waits for the key.
    showIf("shake_doorlock", !found("endkeycat"));
}

void r16::init() {
    state = "wait";
    onTap("area1", [this] { turnKey(); });
}

void r16::turnKey() {
    // The key leaves the bar (which closes up) before the wall is shown, so the wall's view,
    // made afresh, finds the key spent and shows the door open.
    if (!use("endkeycat", "lang49", "")) return;
    if (auto* s = scene()) s->leaveTo("r1");
}

}  // namespace rooms
