#pragma once
// The knife drawer in the cabinet under the counter, locked by the picture lock r26pwd (`pwd`).
// A tap on the closed drawer (`area1`) shows the lock's panel; once the lock is open the same tap
// slides the drawer out (frames 2 to 5), where the knife lies (`caidao`, "lang15"). The lock's
// own code hides the panel when it opens. Every visit starts with the drawer shut; it shows no
// other message.

#include "rooms/ViewClip.h"

namespace rooms {

class r26_1 : public ViewClip {
public:
    explicit r26_1(const rt::ClipInit& init);
};

}  // namespace rooms
