#include "rooms/r32.h"

#include "shell/MainGame.h"

namespace rooms {

r32::r32(const rt::ClipInit& init) : ViewClip(init) {
    restoredAt([this] { return _r && _r->r32_door ? 5 : 0; });
    onTap("area1", [this] {
        if (!_r) return;
        _r->r32_door = true;
        gotoAndPlay(2);
    });
    onFrame(5, [this] {
        stop();
        // Loose, the birds fly about the room; once the hunter has shot one, the other is back.
        const bool shot = _r && _r->r3_catsj;
        showIf("bird", !shot && !found("bird"));
        showIf("birdhome", shot);
    });
}

}  // namespace rooms
