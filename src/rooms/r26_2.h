#pragma once
// The oil cupboard in the cabinet under the counter, locked by the letter lock r262_pwd (`pwd`).
// A tap on the closed door (`area1`) shows the lock's panel; once the lock is open the same tap
// opens the cupboard at once (frame 5), where the bottle of oil stands (`oilyou`, "lang16"). The
// lock opens the cupboard itself when its letters come right. Every visit starts with the door
// shut; it shows no other message.

#include "rooms/ViewClip.h"

namespace rooms {

class r26_2 : public ViewClip {
public:
    explicit r26_2(const rt::ClipInit& init);
};

}  // namespace rooms
