#pragma once
// The sideboard under the portrait. Frame 1 shows both doors shut; the left door (`area1`) opens
// on frame 2 (the tea things), the right door (`area2`) on frame 3, where the bag of flour stands
// on the lower shelf (`mianfen`, picked up with "lang6", gone once found). With a door open,
// its leaf (`area0`) shuts it again, and the other door still opens. Every visit starts with
// both doors shut.

#include "rooms/ViewClip.h"

namespace rooms {

class r110 : public ViewClip {
public:
    explicit r110(const rt::ClipInit& init);
};

}  // namespace rooms
