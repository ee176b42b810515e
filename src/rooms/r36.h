#pragma once
// The chest of sixteen drawers, close up. The player only chooses a drawer here (the hotspots
// are the scene's); drawer 11 has no knob until the screw has been fitted there as its handle,
// and from then on the screw `luosi` shows on it here too. No messages.

#include "rooms/ViewClip.h"

namespace rooms {

class r36 : public ViewClip {
public:
    explicit r36(const rt::ClipInit& init);
};

}  // namespace rooms
