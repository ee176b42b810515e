/*
 * Keeps a screw already taken out of sight.
 */
#include "rooms/r43.h"

namespace rooms {

r43::r43(const rt::ClipInit& init) : ViewClip(init) {
    hideFound("luosi");
    pickupOn("luosi", "luosi", "lang38");
}

}  // namespace rooms
