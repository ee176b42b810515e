#pragma once
// The front door's lock seen close: a brass cat's head with a big keyhole. The lock only waits
// for its key. A tap on the keyhole (`area1`) with the golden key selected turns it ("lang49",
// the door is open) and leads straight back to the wall, whose door now stands open. Without the
// key, or with anything else selected, a tap does nothing at all: no message, no change. Until
// the key has been found, the lock (`doorlock`) rattles when tapped (`shake_doorlock`).

#include <string>

#include "rooms/ViewClip.h"

namespace rooms {

class r16 : public ViewClip {
public:
    explicit r16(const rt::ClipInit& init);
    void init() override;

    // What the lock is doing; it only ever waits, since the key sends the player away at once.
    std::string state;

private:
    void turnKey();
};

}  // namespace rooms
