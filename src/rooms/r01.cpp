#include "rooms/r01.h"


namespace rooms {

r01::r01(const rt::ClipInit& init) : ViewClip(init), keyWasDown_(run.doorkey_down) {
    restoredOnceUsed("zaji", 20);
    useOn("area1", "zaji", "lang45", "lang46", [this] { gotoAndPlay(2); });
    // The golden key under the blade is what the player wants, and the cat is what it takes: a tap
    // on the key swings it on its ring and answers as the cat does, fried chicken included.
    onTap("area2", [this] {
        wobble("keyhang");
        if (use("zaji", "lang45", "lang46")) gotoAndPlay(2);
    });
    onFrame(20, [this] {
        stop();
        if (keyWasDown_) {
            if (auto* fall = obj<rt::Clip>("doorkeymv")) {
                fall->stop();
                fall->visible = false;
            }
        } else {
            say("lang48");
        }
    });
}

}  // namespace rooms
