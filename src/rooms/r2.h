#pragma once
// The kitchen wall, seen from across the room. The player only looks here and walks on: the
// hotspots to the pantry, the blackboard, the pipe, the sink, the cat chest and the cabinet are
// the scene's. It shows no message of its own, but it tells the story so far: the pantry's
// padlock `lock1` hangs on its doors until the pantry's letter lock is solved, and the chalk
// clue `tips` shows on the blackboard once the pencil has been used on the blackboard's paper.
// The pipe kitten, the tuxedo cat, the kitten's bucket under the sink and the pantry's inside
// behind its glazed doors (the milk, the pan, the cook cat) show as their close-ups do
// (KitchenSpots).

#include "rooms/ViewClip.h"

namespace rooms {

class r2 : public ViewClip {
public:
    explicit r2(const rt::ClipInit& init);
};

}  // namespace rooms
