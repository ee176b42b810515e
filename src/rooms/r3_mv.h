#pragma once
// The birds and the hunt over wall 3 (`r3mv` in the wall's view).
//
// Two birds (`bird0`, `bird1`) fly loose over the wall once the birdcage of r32 stands open, and
// the cage shows its door open (`cagedoor`); before that they sit shut in the cage (`caged`). The
// hunter cat of wall 4 comes here once it has its arrows, and waits on the chest of drawers
// (frame 20), dreaming of the open cage, until there are birds to shoot. With both, the next showing of the wall plays the shot (frames 21
// to 104): the hunter draws and lets fly, a bird tumbles down (`birddown`) and the hunter goes
// home, its arrow left in the wall and the other bird back in the cage. From then on the wall
// stands at frame 105, where the shot bird `bird` lies until the player taps it: it is picked up
// with "lang33".
//
// The hunt counts as done (`r3_catsj`) the moment the shot starts, so a wall left during the shot
// shows the bird lying at frame 105 next time, and the hunter is back on wall 4 at once.

#include "rooms/ViewClip.h"

namespace rooms {

class r3_mv : public ViewClip {
public:
    explicit r3_mv(const rt::ClipInit& init);

private:
    void arrive();        // frame 1
    void hunterWaits();   // frame 20
    void shotDown();      // frame 105
    void cageShut();  // no birds loose, the cage door shut
};

}  // namespace rooms
