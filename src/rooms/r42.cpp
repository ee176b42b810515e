#include "rooms/r42.h"


namespace rooms {

r42::r42(const rt::ClipInit& init) : ViewClip(init) {
    // With its arrows it is out hunting (the tree empty) until the bird is down.
    restoredAt([this] { return !used("arrow") ? 0 : run.r3_catsj ? 5 : 6; });
    useOn("area1", "arrow", "lang36", "lang37", [this] { gotoAndPlay(2); });
    onFrame(5, [this] {
        if (used("birdok")) {
            gotoAndStop(6);
            return;
        }
        stop();
        // Before the hunt it dreams of the open birdcage; once the bird is down, of the bird roasted.
        const bool shot = run.r3_catsj;
        showIf("wish_bird", !shot);
        showIf("wish_birdok", shot);
    });
    onTap("cat", [this] { tapCat(); });
}

void r42::tapCat() {
    if (selected("birdok")) {
        if (use("birdok", "lang43", "")) gotoAndStop(6);
        return;
    }
    say(run.r3_catsj ? "lang44" : "lang52");
}

}  // namespace rooms
