#pragma once
// The brass pan on the hall's feeding table, close up. Once the golden key has fallen from the
// fan it lies here on the velvet (`endkeycat`); a tap takes it ("lang47"). Before the fall, and
// after the key has been taken, the pan is empty. The dishes at the edges show the foods given.

#include "rooms/ViewClip.h"

namespace rooms {

class r0pan : public ViewClip {
public:
    explicit r0pan(const rt::ClipInit& init);
};

}  // namespace rooms
