#include "rooms/CloseUp.h"

#include <algorithm>

#include "rooms/EntranceWall.h"

namespace rooms {

CloseUp::CloseUp(const rt::ClipInit& init, const CloseUpRow& r) : ViewClip(init), row(r) {
    if (row.entrance) showEntrance(*this);
    for (const auto& s : row.shown) showIf(s.instance, used(s.item) != s.untilUsed);
    if (row.panel.open) showIf(row.panel.instance, !(run.*row.panel.open));
    hideFoundPictures();

    for (const auto& p : row.pickups) pickupOn(p.picture, p.item, p.message);
    for (const auto& u : row.uses) onTap(u.area, [this, &u] { tapUse(u); });
    for (const auto& g : row.goes) onTap(g.area, [this, f = g.frame] { gotoAndStop(f); });

    // Every frame the view comes to hides the pictures already found; a stop frame ends a
    // reaction that plays.
    for (int f = 2; f <= totalFrames(); ++f)
        onFrame(f, [this, f] {
            if (std::find(row.stops.begin(), row.stops.end(), f) != row.stops.end()) stop();
            hideFoundPictures();
        });
    if (row.restored.frame > 0) restoredOnceUsed(row.restored.item, row.restored.frame, row.restored.settled);
    else onFrame(1, [this] { hideFoundPictures(); });
}

void CloseUp::hideFoundPictures() {
    for (const auto& p : row.pickups)
        if (found(p.item)) hide(p.picture);
}

void CloseUp::tapUse(const CloseUpRow::Use& u) {
    if (u.spent > 0 && used(u.item)) {
        gotoAndStop(u.spent);
        return;
    }
    if (!use(u.item, u.success, u.hint)) return;
    if (u.then.play > 0) gotoAndPlay(u.then.play);
    else if (u.then.stand > 0) gotoAndStop(u.then.stand);
    if (!u.then.show.empty()) show(u.then.show);
}

}  // namespace rooms
