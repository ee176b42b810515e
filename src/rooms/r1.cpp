#include "rooms/r1.h"

#include "rooms/EntranceWall.h"

namespace rooms {

r1::r1(const rt::ClipInit& init) : ViewClip(init) {
    showEntrance(*this);
    showIf("cat", !used("tonluo"));
    onTap("doorop", [this] {
        if (house) house->endRun();
    });
}

}  // namespace rooms
