#include "rooms/r01.h"


namespace rooms {

r01::r01(const rt::ClipInit& init) : ViewClip(init), keyWasDown_(run.doorkey_down) {
    restoredOnceUsed("zaji", 20);
    useOn("area1", "zaji", "lang45", "lang46", [this] { gotoAndPlay(2); });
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
