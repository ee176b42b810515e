#include "rooms/r2.h"

#include "rooms/KitchenSpots.h"

namespace rooms {

r2::r2(const rt::ClipInit& init) : ViewClip(init) {
    showIf("lock1", !run.r21_op);
    showIf("tips", used("pencil"));
    // The cabinet's doors under the counter stand ajar once opened, as the cabinet's close-ups show.
    showIf("oilajar", run.r262_op);
    showIf("starajar", used("keystar"));
    KitchenSpots::showPipeKitten(*this);
    KitchenSpots::showChestCat(*this);
    KitchenSpots::showSinkTin(*this);
    KitchenSpots::showPantry(*this);
}

}  // namespace rooms
