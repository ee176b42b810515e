#pragma once
// The kitten in the pipe of view r23 (`cat`). On frame 1 it peeks over the pipe's rim and waits.
// Once the milk is down the view plays it from frame 2: it hops out, laps the milk and dashes back
// into the pipe; on frame 30 the saucer has gone with it, the pipe stands empty and "lang56" shows.
// Because the milk is spent before the kitten moves, a visit after the milk (even one left halfway
// through the drinking) goes straight to the empty pipe on frame 30, with "lang56" again.

#include "rooms/ViewClip.h"

namespace rooms {

class r23_ca : public ViewClip {
public:
    explicit r23_ca(const rt::ClipInit& init);
};

}  // namespace rooms
