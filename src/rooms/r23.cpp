/*
 * Puts down the saucer and starts the kitten when the milk is used.
 */
#include "rooms/r23.h"

namespace rooms {

r23::r23(const rt::ClipInit& init) : ViewClip(init) {
    hide("milk");
    useOn("area1", "milk", "lang9", "lang10", [this] {
        // Playing from 2 passes over the kitten's frame 1 script, which jumps to 30 once the milk
        // is spent.
        if (auto* cat = obj<rt::Clip>("cat")) cat->gotoAndPlay(2);
        show("milk");
        hide("area1");
    });
}

}  // namespace rooms
