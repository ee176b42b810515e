/*
 * Decides while the view is built whether the bucket shows.
 */
#include "rooms/r24.h"

namespace rooms {

r24::r24(const rt::ClipInit& init) : ViewClip(init) { showIf("tong", used("milk")); }

}  // namespace rooms
