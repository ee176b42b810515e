#include "rooms/r14.h"

#include "rooms/EntranceWall.h"

namespace rooms {

r14::r14(const rt::ClipInit& init) : ViewClip(init) {
    showEntrance(*this);
    restoredOnceUsed("yimian2", 5, {{"eatmv", "content"}});
    useOn("area1", "yimian2", "lang2", "lang4", [this] { gotoAndPlay(2); });
    onFrame(5, [this] {
        stop();
        hideFound("arrow");
    });
    pickupOn("arrow", "arrow", "lang5");
}

}  // namespace rooms
