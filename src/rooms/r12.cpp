#include "rooms/r12.h"

#include "rooms/EntranceWall.h"

#include <utility>

namespace rooms {

r12::r12(const rt::ClipInit& init) : ViewClip(init) {
    showEntrance(*this);
    static const std::pair<const char*, int> kCurtains[] = {{"area1", 2}, {"area2", 1}};
    for (auto [area, frame] : kCurtains) onTap(area, [this, f = frame] { gotoAndStop(f); });
}

}  // namespace rooms
