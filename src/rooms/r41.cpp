/*
 * Moves the kitty from hungry to fed, and builds its slate text from the lock's four digits.
 */
#include "rooms/r41.h"

#include "runtime/TextField.h"
#include "shell/MainGame.h"

namespace rooms {

r41::r41(const rt::ClipInit& init) : ViewClip(init) {
    onFrame(1, [this] {
        stop();
        // Entering frame 5 also runs its script, so a later visit gets the slate filled too.
        if (used("cookie")) gotoAndStop(5);
    });
    useOn("area1", "cookie", "lang34", "lang35", [this] { gotoAndPlay(2); });
    onFrame(5, [this] {
        stop();
        if (auto* slate = obj<rt::TextField>("pwdtt")) slate->text = code();
    });
}

std::string r41::code() const {
    if (!_r) return "";
    std::string s;
    for (int d : {_r->r22_p1, _r->r22_p2, _r->r22_p3, _r->r22_p4}) s += std::to_string(d);
    return s;
}

}  // namespace rooms
