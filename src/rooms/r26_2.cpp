#include "rooms/r26_2.h"


namespace rooms {

r26_2::r26_2(const rt::ClipInit& init) : ViewClip(init) {
    onFrame(1, [this] {
        stop();
        hide("pwd");
    });
    onTap("area1", [this] {
        if (run.r262_op) {
            gotoAndStop(5);
        } else {
            show("pwd");
        }
    });
    onFrame(5, [this] {
        stop();
        hideFound("oilyou");
    });
    pickupOn("oilyou", "oilyou", "lang16");
}

}  // namespace rooms
