#include "rooms/r19.h"

#include "rooms/EntranceWall.h"

#include <utility>

namespace rooms {

r19::r19(const rt::ClipInit& init) : ViewClip(init) {
    showEntrance(*this);
    static const std::pair<const char*, int> kDrawers[] = {{"area1", 3}, {"area2", 2}, {"area3", 1}, {"area4", 1}};
    for (auto [area, frame] : kDrawers) onTap(area, [this, f = frame] { gotoAndStop(f); });
    onFrame(2, [this] { hideFound("pencil"); });
    pickupOn("pencil", "pencil", "lang8");
}

}  // namespace rooms
