#include "rooms/r18.h"

#include "rooms/EntranceWall.h"

namespace rooms {

r18::r18(const rt::ClipInit& init) : ViewClip(init) {
    showEntrance(*this);
}

}  // namespace rooms
