#include "rooms/r13.h"

#include "rooms/EntranceWall.h"

namespace rooms {

r13::r13(const rt::ClipInit& init) : ViewClip(init) {
    showEntrance(*this);
    onFrame(1, [this] {
        if (!used("tonluo")) return;
        gotoAndStop(5);
        // The meal was eaten on an earlier visit: straight to its end, not played again.
        if (auto* meal = obj<rt::Clip>("eatmv")) meal->gotoAndStop("gone");
    });
    useOn("area1", "tonluo", "lang1", "lang3", [this] { gotoAndPlay(2); });
    onFrame(5, [this] { stop(); });
}

}  // namespace rooms
