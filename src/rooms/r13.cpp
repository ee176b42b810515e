#include "rooms/r13.h"

#include "rooms/EntranceWall.h"

namespace rooms {

r13::r13(const rt::ClipInit& init) : ViewClip(init) {
    showEntrance(*this);
    restoredOnceUsed("tonluo", 5, {{"eatmv", "gone"}});
    useOn("area1", "tonluo", "lang1", "lang3", [this] { gotoAndPlay(2); });
    onFrame(5, [this] { stop(); });
}

}  // namespace rooms
