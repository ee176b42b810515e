#include "rooms/r110.h"

#include "rooms/EntranceWall.h"

#include <string>
#include <utility>

namespace rooms {

r110::r110(const rt::ClipInit& init) : ViewClip(init) {
    showEntrance(*this);
    // Each tap area leads to the same frame wherever the artwork places it.
    static const std::pair<const char*, int> kDoors[] = {{"area0", 1}, {"area1", 2}, {"area2", 3}};
    for (auto [area, frame] : kDoors) onTap(area, [this, f = frame] { gotoAndStop(f); });
    onFrame(3, [this] { hideFound("mianfen"); });
    pickupOn("mianfen", "mianfen", "lang6");
}

}  // namespace rooms
