#include "rooms/r37.h"

namespace rooms {

r37::r37(const rt::ClipInit& init) : ViewClip(init) {
    restoredOnceUsed("chuizi", 5);
    useOn("area1", "chuizi", "lang25", "lang26", [this] { gotoAndPlay(2); });
    onFrame(5, [this] {
        stop();
        hideFound("yuanbao");
    });
    pickupOn("yuanbao", "yuanbao", "lang27");
}

}  // namespace rooms
