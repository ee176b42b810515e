#pragma once
// The fig plant in its paw pot, with the little menu board on its stake, and the writing desk
// beside it. Nothing to take or use: the board and the desk's drawers only rattle here (the drawers
// open in the desk's own close-up); the front door shows open once the golden key has turned.

#include "rooms/ViewClip.h"

namespace rooms {

class r17 : public ViewClip {
public:
    explicit r17(const rt::ClipInit& init);
};

}  // namespace rooms
