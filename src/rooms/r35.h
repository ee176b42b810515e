#pragma once
// The tea table, close up: a doughnut on the plate. A tap on it (`cookie`) picks it up with
// "lang23"; once found it is gone from here.

#include "rooms/ViewClip.h"

namespace rooms {

class r35 : public ViewClip {
public:
    explicit r35(const rt::ClipInit& init);
};

}  // namespace rooms
