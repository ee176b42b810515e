#include "rooms/EntranceWall.h"

#include "rooms/ViewClip.h"
#include "runtime/Clip.h"

namespace rooms {

namespace {
// Every room of the house is drawn on this box.
constexpr double kRoomWidth = 1024, kRoomHeight = 520;
}  // namespace

void showEntrance(ViewClip& view) {
    view.scrollRect = rt::Rect{0, 0, kRoomWidth, kRoomHeight};
    view.showIf("doorop", view.used("endkeycat"));
    view.showIf("meal", view.used("tonluo"));
    if (auto* cat = view.obj<rt::Clip>("siamese")) {
        cat->gotoAndStop(view.used("yimian2") ? "fed" : "wait");
        view.showIf("arrows", !view.found("arrow"));
    }
}

}  // namespace rooms
