#pragma once
// The dorayaki cat on its cushion on the sideboard. It waits on frame 1, dreaming of a dorayaki;
// the dorayaki used on the cat (`area1`) feeds it ("lang1"), and the view plays from frame 2: the
// cat eats (the clip `eatmv`), content, then hops down and goes to the hall, and the view stops on
// frame 5. Anything else, or nothing, selected gets the hint "lang3". Once fed the cat stays fed
// and away: every later visit stands on frame 5 with the meal over (`eatmv` on "gone") and only
// its plate left on the cushion, as the wall shows it.

#include "rooms/ViewClip.h"

namespace rooms {

class r13 : public ViewClip {
public:
    explicit r13(const rt::ClipInit& init);
};

}  // namespace rooms
