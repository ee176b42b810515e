#include "rooms/r3611.h"

namespace rooms {

r3611::r3611(const rt::ClipInit& init) : ViewClip(init) {
    onFrame(1, [this] {
        stop();
        showIf("luosi", used("luosi"));
    });
    onTap("area1", [this] { tapFront(); });
    onFrame(5, [this] {
        stop();
        hideFound("yimian");
    });
    pickupOn("yimian", "yimian", "lang32");
}

void r3611::tapFront() {
    if (used("luosi")) {
        gotoAndStop(5);
        return;
    }
    // Fitting the handle is all this tap does; pulling the drawer open is the next one's.
    if (use("luosi", "lang30", "lang31")) show("luosi");
}

}  // namespace rooms
