#pragma once
// The window over the desk. Frame 1 shows the curtains drawn; a tap on them (`area1`) opens them
// on the sunny garden (frame 2), and a tap on the window there (`area2`) draws them again.
// Nothing to take, no messages; every visit starts with the curtains drawn.

#include "rooms/ViewClip.h"

namespace rooms {

class r12 : public ViewClip {
public:
    explicit r12(const rt::ClipInit& init);
};

}  // namespace rooms
