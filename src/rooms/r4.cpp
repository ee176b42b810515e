/*
 * Whether each cat is on the wall follows from the items already used.
 */
#include "rooms/r4.h"

#include "shell/MainGame.h"

namespace rooms {

r4::r4(const rt::ClipInit& init) : ViewClip(init) {
    showIf("kitty", !used("cookie"));
    // With `_r` null, used arrows alone keep the hunter away.
    const bool hunting = used("arrow") && !(_r && _r->r3_catsj);
    showIf("jcat", !used("birdok") && !hunting);
}

}  // namespace rooms
