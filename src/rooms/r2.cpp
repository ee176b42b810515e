#include "rooms/r2.h"

#include "rooms/KitchenSpots.h"
#include "shell/MainGame.h"

namespace rooms {

r2::r2(const rt::ClipInit& init) : ViewClip(init) {
    if (!_r) return;
    showIf("lock1", !_r->r21_op);
    showIf("tips", used("pencil"));
    KitchenSpots::showPipeKitten(*this);
    KitchenSpots::showChestCat(*this);
    KitchenSpots::showSinkTin(*this);
    KitchenSpots::showPantry(*this);
}

}  // namespace rooms
