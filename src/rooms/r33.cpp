#include "rooms/r33.h"

namespace rooms {

r33::r33(const rt::ClipInit& init) : ViewClip(init) {
    // Fed on an earlier visit: the cat is in the hall, its cushion empty.
    restoredOnceUsed("coinok", 5, {{"catleave", "gone"}});
    useOn("area1", "coinok", "lang20", "lang21", [this] { gotoAndPlay(2); });
    onFrame(5, [this] { stop(); });
}

}  // namespace rooms
