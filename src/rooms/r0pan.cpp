#include "rooms/r0pan.h"

#include "rooms/rd.h"

namespace rooms {

r0pan::r0pan(const rt::ClipInit& init) : ViewClip(init) {
    showTableFoods(*this);
    showIf("endkeycat", run.doorkey_down && !found("endkeycat"));
    pickupOn("endkeycat", "endkeycat", "lang47");
}

}  // namespace rooms
