/*
 * Covers the honey with the lock's panel until the lock's flag is set.
 */
#include "rooms/r362.h"

#include "shell/MainGame.h"

namespace rooms {

r362::r362(const rt::ClipInit& init) : ViewClip(init) {
    showIf("pwd", !(_r && _r->r362_op));
    hideFound("fengmi");
    pickupOn("fengmi", "fengmi", "lang28");
}

}  // namespace rooms
