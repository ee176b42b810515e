#include "rooms/r25.h"

#include "rooms/KitchenSpots.h"

namespace rooms {

r25::r25(const rt::ClipInit& init) : ViewClip(init) {
    // The pipe at the left: its kitten peeks out until it has had its milk.
    KitchenSpots::showPipeKitten(*this);
    restoredOnceUsed("sengfish", 6);
    useOn("area1", "sengfish", "lang12", "lang13", [this] { gotoAndPlay(2); });
    onFrame(6, [this] { stop(); });
    onTap("area2", [this] { gotoAndPlay(7); });
    onFrame(11, [this] {
        stop();
        showIf("chuizi", !found("chuizi"));
    });
    pickupOn("chuizi", "chuizi", "lang14");
    onTap("area3", [this] { gotoAndStop(6); });
}

}  // namespace rooms
