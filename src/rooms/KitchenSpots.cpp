#include "rooms/KitchenSpots.h"

#include "rooms/ViewClip.h"
#include "runtime/Clip.h"

namespace rooms {

namespace {
void stopOn(ViewClip& view, const char* instance, int frame) {
    if (auto* clip = view.obj<rt::Clip>(instance)) clip->gotoAndStop(frame);
}
}  // namespace

void KitchenSpots::showPipeKitten(ViewClip& view) { stopOn(view, "pipecat", view.used("milk") ? 2 : 1); }

void KitchenSpots::showChestCat(ViewClip& view) {
    const bool fed = view.used("sengfish");
    stopOn(view, "chestcat", fed ? 2 : 1);
    view.showIf("chestthink", !fed);
}

void KitchenSpots::showSinkTin(ViewClip& view) {
    view.showIf("tong", view.used("milk"));
    view.showIf("key", !view.found("keystar"));
}

}  // namespace rooms
