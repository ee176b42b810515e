/*
 * Shows the screw on its drawer once it is spent.
 */
#include "rooms/r36.h"

namespace rooms {

r36::r36(const rt::ClipInit& init) : ViewClip(init) { showIf("luosi", used("luosi")); }

}  // namespace rooms
