#pragma once
// The cook cat in the pantry (`catmv` of the r21 view). It rests on frame 1. The pan plays it
// from frame 2 when a pair of ingredients, or the bird, is in: it stirs, and at frame 5 the
// cooking takes effect (the dish's flag is set and the ingredients leave the pan); at frame 65
// the dish comes out and shows in the pan. Then it plays on to its last frame and comes back to
// rest on frame 1. It shows no message.
//
// At frame 5 a dish cooks only if all its ingredients lie in the pan at that moment: an
// ingredient taken back while the cat began leaves its partner waiting, nothing cooks, and the
// cat goes back to rest. Both scripts go through every dish, not only the one being cooked; for a
// dish cooked earlier they change nothing (its flag is set, and once taken its dish is found). A
// player who walks away before frame 5 cooks nothing; after frame 5 the dish is cooked and waits
// in the pan.

#include "rooms/ViewClip.h"

namespace rooms {

class r2_catmv : public ViewClip {
public:
    explicit r2_catmv(const rt::ClipInit& init);

private:
    void cookingTakesEffect();
    void dishComesOut();
};

}  // namespace rooms
