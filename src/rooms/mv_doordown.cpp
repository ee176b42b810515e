#include "rooms/mv_doordown.h"


namespace rooms {

mv_doordown::mv_doordown(const rt::ClipInit& init) : ViewClip(init) {
    onFrame(1, [this] {
        run.doorkey_down = true;
    });
    onFrame(15, [this] { stop(); });
    play();
}

}  // namespace rooms
