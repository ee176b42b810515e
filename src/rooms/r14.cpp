#include "rooms/r14.h"

#include "rooms/EntranceWall.h"

namespace rooms {

r14::r14(const rt::ClipInit& init) : ViewClip(init) {
    showEntrance(*this);
    onFrame(1, [this] {
        if (!used("yimian2")) return;
        gotoAndStop(5);
        // The meal was eaten on an earlier visit: straight to its end, not played again.
        if (auto* meal = obj<rt::Clip>("eatmv")) meal->gotoAndStop("content");
    });
    useOn("area1", "yimian2", "lang2", "lang4", [this] { gotoAndPlay(2); });
    onFrame(5, [this] {
        stop();
        hideFound("arrow");
    });
    pickupOn("arrow", "arrow", "lang5");
}

}  // namespace rooms
