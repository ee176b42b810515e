#pragma once
// The blackboard on the kitchen wall, and what hangs behind it. On frame 1 the player sees the
// board (`blackboard`, the clip r22_mv) with its four chalk arrows and its pinned paper; tapping
// the arrows in the right order takes the board down and sends this view to frame 5: the steel
// compartment that it hid, with the digit lock r22_pwd on its door (the lock's own code, with the
// kitty's digits). Opened, the compartment (frame 6) holds the fish: tapping it picks it up
// ("lang55"); tapping where it lay (`fisharea`) then looks closer at the damp floor (frame 7).
//
// Every visit starts on the board, even after it has been solved; one tap on an arrow then leads
// on, past the lock too once the lock is open.

#include "rooms/ViewClip.h"

namespace rooms {

class r22 : public ViewClip {
public:
    explicit r22(const rt::ClipInit& init);
};

}  // namespace rooms
