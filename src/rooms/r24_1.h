#pragma once
// The pipe kitten's bucket under the sink (`tong` of view r24), the star key standing in it.
// Tapping the key (`keystar`) picks it up ("lang11"); once found it stays gone.

#include "rooms/ViewClip.h"

namespace rooms {

class r24_1 : public ViewClip {
public:
    explicit r24_1(const rt::ClipInit& init);
};

}  // namespace rooms
