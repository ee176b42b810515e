#include "rooms/r17.h"

#include "rooms/EntranceWall.h"

namespace rooms {

r17::r17(const rt::ClipInit& init) : ViewClip(init) {
    showEntrance(*this);
}

}  // namespace rooms
