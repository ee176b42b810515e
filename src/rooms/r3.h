#pragma once
// Wall 3, seen from across the room: the bookcase, the hen painting, the tea table, the chest of
// sixteen drawers, the birdcage, the money cat's stand and the big pumpkin. The player looks and
// walks on (the hotspots are the scene's); the only tap of its own is the shot bird, which the
// hunt `r3mv` answers. It shows no message itself.
//
// The money cat `cats` sits on its stand until it has been given the gold ingot and coins; from
// then on it is in the hall. The pumpkin shows the hammer's hole (`pumpkinhole`) once it has been
// struck, with the gold ingot (`ingot`) in it until that is picked up; the chest shows the screw
// fitted as drawer 11's handle (`luosi`) and the locks of drawers 2 and 7 as the chest's close-up
// does (`lock2`, `open2`, `lock7`, `open7`); the doughnut (`cookie`) lies on the tea table's plate
// until it is picked up in r35.

#include "rooms/ViewClip.h"

namespace rooms {

class r3 : public ViewClip {
public:
    explicit r3(const rt::ClipInit& init);
};

}  // namespace rooms
