#pragma once
// The wall shelf's tool caddy, close up. The screw (`luosi`) lies in it until the player taps it
// and takes it ("lang38"); it becomes the missing handle of a drawer on wall 3.

#include "rooms/ViewClip.h"

namespace rooms {

class r43 : public ViewClip {
public:
    explicit r43(const rt::ClipInit& init);
};

}  // namespace rooms
