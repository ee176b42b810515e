#include "rooms/r23_ca.h"

#include "rooms/KitchenSpots.h"

namespace rooms {

r23_ca::r23_ca(const rt::ClipInit& init) : ViewClip(init) {
    restoredOnceUsed("milk", 30);
    onFrame(30, [this] {
        stop();
        // While the view is still being built (a later visit) the scene does not hold it yet; the
        // view hides the saucer and shows the bucket the kitten left under the sink itself when it is
        // built.
        if (auto* pipe = view<ViewClip>("r23")) {
            pipe->hide("milk");
            KitchenSpots::showSinkTin(*pipe);
        }
        say("lang56");
    });
}

}  // namespace rooms
