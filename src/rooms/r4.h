#pragma once
// Wall 4, seen from across the room: the doorway into the hall (t_r_main), the hunter cat's cat
// tree (t_r42), the kitty's basket on its pouf (t_r41) and the shelf with the tool caddy (t_r43).
// The player looks and walks on; the hotspots are the scene's and the wall shows no message.
//
// Each cat shows here as its close-up shows it. The kitty (`kitty`) sits hungry in its basket
// until it has had the doughnut; from then on it is in the hall, and its slate (`pwdtt`) shows the
// digits it chalked there. The hunter cat (`jcat`) sits sad on its tree with no arrows (frame
// "sad"); once it has them it is away on wall 3 hunting until the bird is shot, then back home
// with its arrows in the quiver, waiting for the bird to be roasted (frame "ready"); once it has
// had the roasted bird it is in the hall.

#include "rooms/ViewClip.h"

namespace rooms {

class r4 : public ViewClip {
public:
    explicit r4(const rt::ClipInit& init);
};

}  // namespace rooms
