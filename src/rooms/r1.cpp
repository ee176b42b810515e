#include "rooms/r1.h"

#include "rooms/EntranceWall.h"
#include "runtime/Stage.h"
#include "shell/MainGame.h"

namespace rooms {

namespace {
// The game has one level; its result is entry 1 of the saved lists (entry 0 is never written).
constexpr size_t kLevel = 1;
}  // namespace

r1::r1(const rt::ClipInit& init) : ViewClip(init) {
    showEntrance(*this);
    showIf("cat", !used("tonluo"));
    onTap("doorop", [this] { leaveHouse(); });
}

void r1::leaveHouse() {
    if (!_r) return;
    shell::MainGame& g = *_r;
    const uint64_t now = g.clockNow();
    if (g.solc) {
        g.solc->setListEntry("lv_scores", kLevel, g.scr);
        // Whole seconds since the level started, rounded down: 59 999 ms is 59.
        g.solc->setListEntry("lv_usedtimes", kLevel, static_cast<int64_t>((now - g.startTime) / 1000));
        g.solc->set("level_ok", 1);
    }
    // Written before the ending starts, so that a run ended by closing the app keeps its result.
    g.flushSave();
    g.playEnding();
}

}  // namespace rooms
