/*
 * Covers the chicken with the lock's panel until the lock's flag is set.
 */
#include "rooms/r367.h"

#include "shell/MainGame.h"

namespace rooms {

r367::r367(const rt::ClipInit& init) : ViewClip(init) {
    showIf("pwd", !(_r && _r->r367_op));
    hideFound("meathe");
    pickupOn("meathe", "meathe", "lang29");
}

}  // namespace rooms
