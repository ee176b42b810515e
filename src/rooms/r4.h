#pragma once
// Wall 4, seen from across the room: the doorway into the hall (t_r_main), the hunter cat's cat
// tree (t_r42), the kitty's basket on its pouf (t_r41) and the shelf with the tool caddy (t_r43).
// The player looks and walks on; the hotspots are the scene's and the wall shows no message.
//
// The kitty (`kitty`) sits in its basket until it has had the doughnut; from then on it is in
// the hall. The hunter cat (`jcat`) sits on its tree until it has had the roasted bird, except
// while it is away on wall 3 hunting: from the moment it has the arrows until the bird is shot.

#include "rooms/ViewClip.h"

namespace rooms {

class r4 : public ViewClip {
public:
    explicit r4(const rt::ClipInit& init);
};

}  // namespace rooms
