#pragma once
// The hunter cat on the top of its cat tree, close up. On frame 1 it sits sad, a bow and no
// arrows; the arrows used on it (`area1`) make it happy ("lang36"), anything else or nothing
// gets the hint "lang37" (it needs arrows). The arrows fly into its quiver (frames 2 to 4) and
// it stands ready (frame 5, the cat `cat`). Once it has the arrows it goes to wall 3 to shoot
// the bird, so a later visit finds the tree empty (frame 6) until the bird is down, and then the
// cat back on frame 5, waiting to have the bird roasted. Its bubble shows what it wants now: the
// bird to shoot (`wish_bird`) before the hunt, the roasted bird (`wish_birdok`) after it.
//
// A tap on the cat with the roasted bird selected feeds it ("lang43"); it leaves for the hall
// and the tree stands empty (frame 6) for good. Without the roasted bird the cat says what it
// wants: "lang44" (is the bird roasted yet?) once the bird is down, "lang52" (it wants to go and
// shoot a bird) before.

#include "rooms/ViewClip.h"

namespace rooms {

class r42 : public ViewClip {
public:
    explicit r42(const rt::ClipInit& init);

private:
    void tapCat();
};

}  // namespace rooms
