#pragma once
// The money cat on its stand, close up. It wants the gold ingot joined with the gold coins
// ("coinok"): a tap on the cat (`area1`) with that selected gives it ("lang20"); the cat shuts its
// eyes with joy as the gift lands beside it and its paw waves (frames 2 to 4), then it is happy a
// while and goes to the hall with its gold (frame 5, the clip `catleave`). Every later visit shows
// the cushion empty (`catleave` at its frame "gone"), as wall 3 does. A tap without the gift says
// "lang21" (the money cat likes gold coins and gold ingots).

#include "rooms/ViewClip.h"

namespace rooms {

class r33 : public ViewClip {
public:
    explicit r33(const rt::ClipInit& init);
};

}  // namespace rooms
