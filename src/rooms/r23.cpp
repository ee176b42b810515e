#include "rooms/r23.h"

#include "rooms/KitchenSpots.h"

namespace rooms {

r23::r23(const rt::ClipInit& init) : ViewClip(init) {
    hide("milk");
    // The bucket under the sink at the left shows from the moment the kitten has gone (r23_ca).
    KitchenSpots::showSinkTin(*this);
    KitchenSpots::showChestCat(*this);
    // The star key in the bucket is in reach from here as well as from under the sink.
    onTap("keyarea", [this] {
        auto* key = obj("key");
        if (!key || found("keystar")) return;
        pickup(*key, "keystar", "lang11");
        hide("keyarea");
    });
    useOn("area1", "milk", "lang9", "lang10", [this] {
        if (auto* cat = obj<rt::Clip>("cat")) cat->gotoAndPlay(2);
        show("milk");
        hide("area1");
    });
}

}  // namespace rooms
