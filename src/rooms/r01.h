#pragma once
// The cat on the ceiling fan, close up. It sits on a blade dreaming of fried chicken while the
// golden key hangs from the hook under the lamp (frame 1). The fried chicken used on the cat
// (`area1`) feeds it ("lang45"); anything else, or nothing, selected gets the hint "lang46". A tap
// on the hanging key (`area2`) swings it and answers the same way: the key is the cat's. The
// cat eats and the fan wobbles (frames 2 to 19); on frame 20 the cat sits fed, and the first time
// the player sees that, "lang48" says the key has dropped and the key-drop clip `doorkeymv`
// lets it fall into the pan below. Every later visit stands on frame 20, the hook empty, with no
// message. A visit left while the cat was still eating finds frame 20 straight away next time,
// message and fall included.

#include "rooms/ViewClip.h"

namespace rooms {

class r01 : public ViewClip {
public:
    explicit r01(const rt::ClipInit& init);

private:
    // Whether the key had dropped before this showing. The key-drop clip is made with frame 20
    // and sets the flag from its own first frame, which runs before frame 20's script here; the
    // test of frame 20 asks about the flag as it stood before that clip existed.
    bool keyWasDown_ = false;
};

}  // namespace rooms
