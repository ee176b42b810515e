#include "rooms/r11.h"

#include "rooms/EntranceWall.h"

namespace rooms {

r11::r11(const rt::ClipInit& init) : ViewClip(init) {
    showEntrance(*this);
    showIf("cat", !used("tonluo"));
}

}  // namespace rooms
