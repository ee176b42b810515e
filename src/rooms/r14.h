#pragma once
// The spaghetti cat by the umbrella stand, sitting on a bundle of arrows. It waits on frame 1,
// dreaming of spaghetti; the spaghetti used on the cat (`area1`) feeds it ("lang2"), and the view
// plays from frame 2: the cat hops aside and eats (the clip `eatmv`), and the view stops on frame
// 5 with the arrows lying free. A tap on them (`arrow`) picks them up ("lang5"). Anything else,
// or nothing, selected gets the hint "lang4". After the meal every visit stands on frame 5 at
// once, the arrows there until they are taken.

#include "rooms/ViewClip.h"

namespace rooms {

class r14 : public ViewClip {
public:
    explicit r14(const rt::ClipInit& init);
};

}  // namespace rooms
