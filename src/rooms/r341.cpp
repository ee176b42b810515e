/*
 * Offers the gold coins for pickup, unless found earlier.
 */
#include "rooms/r341.h"

namespace rooms {

r341::r341(const rt::ClipInit& init) : ViewClip(init) {
    hideFound("coinsgold");
    pickupOn("coinsgold", "coinsgold", "lang22");
}

}  // namespace rooms
