#pragma once
// The cupboard with the star-shaped keyhole, in the cabinet under the counter. Its door (`area1`)
// takes the star key: "lang17", and the door swings open (frames 2 to 5) on the ketchup (`tomato`,
// "lang19"). Without the key selected the door says "lang18". Every visit starts with the door
// shut; once the key is in the lock, one tap opens it at once, without the swing.

#include "rooms/ViewClip.h"

namespace rooms {

class r26_3 : public ViewClip {
public:
    explicit r26_3(const rt::ClipInit& init);
};

}  // namespace rooms
