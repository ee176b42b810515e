#pragma once
// The coat hooks by the door, the sticky note above them and a corner of the portrait with its
// card. Nothing to take or use; the top of the front door shows open once the golden key has
// turned.

#include "rooms/ViewClip.h"

namespace rooms {

class r18 : public ViewClip {
public:
    explicit r18(const rt::ClipInit& init);
};

}  // namespace rooms
