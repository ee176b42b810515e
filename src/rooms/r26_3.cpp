/*
 * Takes the star key at the door and offers the ketchup behind it.
 */
#include "rooms/r26_3.h"

namespace rooms {

r26_3::r26_3(const rt::ClipInit& init) : ViewClip(init) {
    onTap("area1", [this] {
        // Checked first, so a key already spent is not asked for again.
        if (used("keystar")) {
            gotoAndStop(5);
        } else if (use("keystar", "lang17", "lang18")) {
            gotoAndPlay(2);
        }
    });
    onFrame(5, [this] {
        stop();
        hideFound("tomato");
    });
    pickupOn("tomato", "tomato", "lang19");
}

}  // namespace rooms
