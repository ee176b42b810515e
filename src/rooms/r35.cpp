/*
 * Offers the doughnut for pickup, unless found earlier.
 */
#include "rooms/r35.h"

namespace rooms {

r35::r35(const rt::ClipInit& init) : ViewClip(init) {
    hideFound("cookie");
    pickupOn("cookie", "cookie", "lang23");
}

}  // namespace rooms
