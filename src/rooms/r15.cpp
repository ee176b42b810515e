#include "rooms/r15.h"

#include "rooms/EntranceWall.h"

namespace rooms {

r15::r15(const rt::ClipInit& init) : ViewClip(init) {
    showEntrance(*this);
}

}  // namespace rooms
