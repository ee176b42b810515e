#pragma once
// Wall 1, the entrance wall with the big front door. The dorayaki cat (`cat`) waits on its
// cushion on the sideboard until it has been fed (then it has gone to the hall, leaving its plate);
// the spaghetti cat sits by the umbrella stand for good, content once fed (see EntranceWall.h).
// Once the golden key has turned in the lock (r16) the door stands open (`doorop`) on every
// visit, and a tap on it ends the run (the house keeps the level's result and plays the ending).
// No messages here.

#include "rooms/ViewClip.h"

namespace rooms {

class r1 : public ViewClip {
public:
    explicit r1(const rt::ClipInit& init);
};

}  // namespace rooms
