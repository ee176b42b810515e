#include "rooms/r2.h"

#include "rooms/KitchenSpots.h"

namespace rooms {

r2::r2(const rt::ClipInit& init) : ViewClip(init) {
    showIf("lock1", !run.r21_op);
    showIf("tips", used("pencil"));
    KitchenSpots::showPipeKitten(*this);
    KitchenSpots::showChestCat(*this);
    KitchenSpots::showSinkTin(*this);
    KitchenSpots::showPantry(*this);
}

}  // namespace rooms
