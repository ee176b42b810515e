#pragma once
// Drawer 7 of the chest (room r36_7): the chicken, in the cool box of the digit lock `pwd`. The
// panel takes every tap until its code is dialled, and has no close button: the player leaves
// with the down arrow. Once it is open a tap on the chicken (`meathe`) picks it up with "lang29".

#include "rooms/ViewClip.h"

namespace rooms {

class r367 : public ViewClip {
public:
    explicit r367(const rt::ClipInit& init);
};

}  // namespace rooms
