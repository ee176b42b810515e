#pragma once
// The golden key's fall from the fan, on frame 20 of the cat on the fan (`doorkeymv` in r01):
// 15 frames from the hook down into the pan on the table below. It plays when made; its first
// frame marks the key as dropped (`doorkey_down`), so that the food corner and the pan show it
// from then on, and it stops on its last frame. It takes no taps and shows no message.

#include "rooms/ViewClip.h"

namespace rooms {

class mv_doordown : public ViewClip {
public:
    explicit mv_doordown(const rt::ClipInit& init);
};

}  // namespace rooms
