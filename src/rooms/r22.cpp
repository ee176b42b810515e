#include "rooms/r22.h"


namespace rooms {

r22::r22(const rt::ClipInit& init) : ViewClip(init) {
    onFrame(5, [this] {
        // The panel of the lock stands on this frame; an open lock has nothing more to say.
        if (run.r22_op) {
            gotoAndStop(6);
        } else {
            stop();
        }
    });
    onFrame(6, [this] {
        stop();
        // Either the fish, or the spot where it lay, takes the tap.
        if (found("fish")) {
            hide("fish");
        } else {
            hide("fisharea");
        }
    });
    onFrame(7, [this] { stop(); });
    pickupOn("fish", "fish", "lang55", [this] { show("fisharea"); });
    onTap("fisharea", [this] { gotoAndStop(7); });
}

}  // namespace rooms
