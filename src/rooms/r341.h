#pragma once
// The little chest on the bookcase, open: the gold coins lie on its velvet. A tap on them
// (`coinsgold`) picks them up with "lang22"; once found they are gone from here.

#include "rooms/ViewClip.h"

namespace rooms {

class r341 : public ViewClip {
public:
    explicit r341(const rt::ClipInit& init);
};

}  // namespace rooms
