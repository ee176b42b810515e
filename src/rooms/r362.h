#pragma once
// Drawer 2 of the chest (room r36_2): the honey, under the honey jar's picture lock `pwd`. The
// panel takes every tap until it is solved (it says "lang28" then and goes for good); its close
// button hides this whole view until the player walks away and comes back. Once the panel is gone
// a tap on the honey (`fengmi`) picks it up with "lang28".

#include "rooms/ViewClip.h"

namespace rooms {

class r362 : public ViewClip {
public:
    explicit r362(const rt::ClipInit& init);
};

}  // namespace rooms
