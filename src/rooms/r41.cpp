#include "rooms/r41.h"

#include "runtime/TextField.h"

namespace rooms {

r41::r41(const rt::ClipInit& init) : ViewClip(init), fedBefore_(used("cookie")) {
    restoredOnceUsed("cookie", 5);
    useOn("area1", "cookie", "lang34", "lang35", [this] { gotoAndPlay(2); });
    onFrame(5, [this] {
        stop();
        if (auto* slate = obj<rt::TextField>("pwdtt")) slate->text = code();
        if (fedBefore_) hide("kitty");
    });
}

std::string r41::code() const { return code(run); }

std::string r41::code(const PuzzleState& state) {
    std::string s;
    for (int d : {state.r22_p1, state.r22_p2, state.r22_p3, state.r22_p4}) s += std::to_string(d);
    return s;
}

}  // namespace rooms
