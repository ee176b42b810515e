#include "rooms/r26_1.h"


namespace rooms {

r26_1::r26_1(const rt::ClipInit& init) : ViewClip(init) {
    onFrame(1, [this] {
        stop();
        hide("pwd");
    });
    onTap("area1", [this] {
        if (run.r261_op) {
            gotoAndPlay(2);
        } else {
            show("pwd");
        }
    });
    onFrame(5, [this] {
        stop();
        hideFound("caidao");
    });
    pickupOn("caidao", "caidao", "lang15");
}

}  // namespace rooms
