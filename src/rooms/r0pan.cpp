#include "rooms/r0pan.h"

#include "rooms/rd.h"
#include "shell/MainGame.h"

namespace rooms {

r0pan::r0pan(const rt::ClipInit& init) : ViewClip(init) {
    showTableFoods(*this);
    showIf("endkeycat", _r && _r->doorkey_down && !found("endkeycat"));
    pickupOn("endkeycat", "endkeycat", "lang47");
}

}  // namespace rooms
