#pragma once
// The birdcage of wall 3, close up. A tap on the cage (`area1`), whatever is selected, opens its
// little door on the two birds (`caged`): the door swings open (frames 2 to 4) and stays open
// (frame 5) for good (`r32_door`), and the birds are loose on the wall, where the hunter cat can
// shoot one. At frame 5 a bird flies off past the doorway (`bird`, only a picture) while they are
// loose; once one has been shot, the other is back, standing in the doorway (`birdhome`).
// No messages.

#include "rooms/ViewClip.h"

namespace rooms {

class r32 : public ViewClip {
public:
    explicit r32(const rt::ClipInit& init);
};

}  // namespace rooms
