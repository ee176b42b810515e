#pragma once
// The chest of sixteen drawers, close up. The player only chooses a drawer here (the hotspots
// are the scene's); drawer 11 has no knob until the screw has been fitted there as its handle,
// and from then on the screw `luosi` shows on it here too. Drawers 2 and 7 show their locks
// (`lock2`, `lock7`) until these are opened, and stand pulled out after (`open2`, `open7`); drawer
// 5 stands open with the top of the picture card in it showing. No messages.

#include "rooms/ViewClip.h"

namespace rooms {

class r36 : public ViewClip {
public:
    explicit r36(const rt::ClipInit& init);
};

// The locks of drawers 2 and 7 as a view of the chest shows them: this close-up and wall 3 alike.
void showDrawerLocks(ViewClip& chest);

}  // namespace rooms
