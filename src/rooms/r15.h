#pragma once
// The pendulum clock and the window's curtain rod, where the mayonnaise recipe card hangs on its
// clothes pegs. Nothing to take or use; the edge of the front door shows open once the golden key
// has turned.

#include "rooms/ViewClip.h"

namespace rooms {

class r15 : public ViewClip {
public:
    explicit r15(const rt::ClipInit& init);
};

}  // namespace rooms
