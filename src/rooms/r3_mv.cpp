#include "rooms/r3_mv.h"


namespace rooms {

r3_mv::r3_mv(const rt::ClipInit& init) : ViewClip(init) {
    onFrame(1, [this] { arrive(); });
    onFrame(20, [this] { hunterWaits(); });
    onFrame(105, [this] { shotDown(); });
    pickupOn("bird", "bird", "lang33");
}

void r3_mv::arrive() {
    // The checks in this order: a bird already shot outranks the waiting hunter, and the waiting
    // hunter outranks the empty sky.
    if (run.r3_catsj) {
        gotoAndStop(105);
    } else if (used("arrow")) {
        gotoAndStop(20);
    } else {
        if (run.r32_door) hide("caged");
        else cageShut();
        stop();
    }
}

void r3_mv::hunterWaits() {
    if (run.r32_door) {
        // Set before the shot plays: whatever happens to this showing, the bird has been shot.
        run.r3_catsj = true;
        gotoAndPlay(21);
    } else {
        stop();
        cageShut();
    }
}

void r3_mv::shotDown() {
    stop();
    hideFound("bird");
}

void r3_mv::cageShut() {
    hide("bird1");
    hide("bird0");
    hide("cagedoor");
}

}  // namespace rooms
