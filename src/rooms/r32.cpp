#include "rooms/r32.h"


namespace rooms {

r32::r32(const rt::ClipInit& init) : ViewClip(init) {
    restoredAt([this] { return run.r32_door ? 5 : 0; });
    onTap("area1", [this] {
        run.r32_door = true;
        gotoAndPlay(2);
    });
    onFrame(5, [this] {
        stop();
        // Loose, the birds fly about the room; once the hunter has shot one, the other is back.
        const bool shot = run.r3_catsj;
        showIf("bird", !shot && !found("bird"));
        showIf("birdhome", shot);
    });
}

}  // namespace rooms
