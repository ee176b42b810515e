/*
 * Derives every dish and the key from item and puzzle state at construction.
 */
#include "rooms/r02.h"

#include "shell/MainGame.h"

namespace rooms {

r02::r02(const rt::ClipInit& init) : ViewClip(init) {
    for (const char* food : foods) showIf(food, used(food));
    showIf("endkeycat", _r && _r->doorkey_down && !found("endkeycat"));
}

}  // namespace rooms
