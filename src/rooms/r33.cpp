#include "rooms/r33.h"

namespace rooms {

r33::r33(const rt::ClipInit& init) : ViewClip(init) {
    onFrame(1, [this] {
        stop();
        if (!used("coinok")) return;
        // Fed on an earlier visit: the cat is in the hall, its cushion empty.
        gotoAndStop(5);
        if (auto* leave = obj<rt::Clip>("catleave")) leave->gotoAndStop("gone");
    });
    useOn("area1", "coinok", "lang20", "lang21", [this] { gotoAndPlay(2); });
    onFrame(5, [this] { stop(); });
}

}  // namespace rooms
