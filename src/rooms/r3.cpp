/*
 * Shows the money cat only while its gift is unspent.
 */
#include "rooms/r3.h"

namespace rooms {

r3::r3(const rt::ClipInit& init) : ViewClip(init) { showIf("cats", !used("coinok")); }

}  // namespace rooms
