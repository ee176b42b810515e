#include "rooms/r3.h"

#include "rooms/r36.h"

namespace rooms {

r3::r3(const rt::ClipInit& init) : ViewClip(init) {
    showIf("cats", !used("coinok"));
    // The pumpkin shows the hammer's hole, and the ingot in it until it is taken.
    showIf("pumpkinhole", used("chuizi"));
    showIf("ingot", used("chuizi") && !found("yuanbao"));
    // The screw fitted as the handle of drawer 11 shows on the chest here as in its close-ups.
    showIf("luosi", used("luosi"));
    showDrawerLocks(*this);
    hideFound("cookie");
}

}  // namespace rooms
