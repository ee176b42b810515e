#pragma once
// The big pumpkin, close up. A tap on it (`area1`) with the hammer selected strikes a hole into
// it ("lang25"): the hammer swings and the pumpkin cracks (frames 2 to 4), and the hole stays
// (frame 5) with the gold ingot (`yuanbao`) inside, picked up with "lang27". A tap without the
// hammer says "lang26" (a big pumpkin).

#include "rooms/ViewClip.h"

namespace rooms {

class r37 : public ViewClip {
public:
    explicit r37(const rt::ClipInit& init);
};

}  // namespace rooms
