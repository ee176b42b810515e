#pragma once
// The big drainpipe, where a white kitten peeks out (`cat`, the clip r23_ca). The pipe's mouth
// (`area1`) takes the milk: "lang9", a saucer of milk (`milk`) is put down, and the kitten comes
// out, drinks and runs off down the pipe with it ("lang56"). Without the milk selected the pipe
// says "lang10", also on later visits, when the pipe stands empty and shows "lang56" again.
// The kitten leaves its bucket with the star key under the sink (view r24).

#include "rooms/ViewClip.h"

namespace rooms {

class r23 : public ViewClip {
public:
    explicit r23(const rt::ClipInit& init);
};

}  // namespace rooms
