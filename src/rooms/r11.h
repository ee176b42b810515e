#pragma once
// The portrait of the house cat over the sideboard, with the card of four suits tucked into its
// frame and the sticky note's lower edge over the coat hooks. Nothing to take or use: it only
// shows what the wall shows there, the dorayaki cat's ears under the frame until it has been fed
// and has gone to the hall.

#include "rooms/ViewClip.h"

namespace rooms {

class r11 : public ViewClip {
public:
    explicit r11(const rt::ClipInit& init);
};

}  // namespace rooms
