/*
 * Offers the star key for pickup, unless it was found earlier.
 */
#include "rooms/r24_1.h"

namespace rooms {

r24_1::r24_1(const rt::ClipInit& init) : ViewClip(init) {
    hideFound("keystar");
    pickupOn("keystar", "keystar", "lang11");
}

}  // namespace rooms
