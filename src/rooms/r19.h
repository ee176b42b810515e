#pragma once
// The writing desk under the window. Frame 1 shows both drawers shut; the left drawer (`area2`)
// pulls out on frame 2, where the pencil lies (`pencil`, picked up with "lang8", gone once
// found), and its front (`area3`) pushes it back; the right drawer (`area1`) pulls out on frame
// 3, letters and a tape measure, and its front (`area4`) pushes it back. Only one drawer comes out
// at a time: with one out, the other rattles in its place (`shake_drawer_left`,
// `shake_drawer_right`). Every visit starts with both drawers shut.

#include "rooms/ViewClip.h"

namespace rooms {

class r19 : public ViewClip {
public:
    explicit r19(const rt::ClipInit& init);
};

}  // namespace rooms
