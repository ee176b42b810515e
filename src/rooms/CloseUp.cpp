#include "rooms/CloseUp.h"

#include <algorithm>

#include "rooms/EntranceWall.h"

namespace rooms {

CloseUp::CloseUp(const rt::ClipInit& init, const CloseUpRow& r) : ViewClip(init), row(r) {
    if (row.entrance) showEntrance(*this);
    for (const auto& s : row.shown) showIf(s.instance, (s.flag ? run.*s.flag : used(s.item)) != s.untilUsed);
    // A panel over the prize shows while its lock is closed; a panel of a closed door waits
    // hidden for a tap on the door.
    const bool door = !row.panel.area.empty();
    if (row.panel.open) showIf(row.panel.instance, !door && !(run.*row.panel.open));
    hideFoundPictures();

    for (const auto& p : row.pickups) pickupOn(p.picture, p.item, p.message);
    for (const auto& u : row.uses) onTap(u.area, [this, &u] { tapUse(u); });
    for (const auto& g : row.goes) onTap(g.area, [this, f = g.frame] { gotoAndStop(f); });
    if (door && row.panel.open)
        onTap(row.panel.area, [this] {
            if (run.*row.panel.open) react(row.panel.then);
            else show(row.panel.instance);
        });

    // Every frame the view comes to hides the pictures already found; a stop frame ends a
    // reaction that plays.
    for (int f = 2; f <= totalFrames(); ++f)
        onFrame(f, [this, f] {
            if (std::find(row.stops.begin(), row.stops.end(), f) != row.stops.end()) stop();
            hideFoundPictures();
        });
    if (row.restored.frame > 0) {
        restoredOnceUsed(row.restored.item, row.restored.frame, row.restored.settled);
    } else {
        onFrame(1, [this, door] {
            if (door) hide(row.panel.instance);
            hideFoundPictures();
        });
    }
}

void CloseUp::resumed() {
    int frame = 0;
    if (!row.panel.area.empty() && row.panel.open && run.*row.panel.open) {
        // Where the door's opening ends: the frame it stands on, or the stop its play comes to.
        frame = row.panel.then.stand;
        for (int stop : row.stops)
            if (frame == 0 && row.panel.then.play > 0 && stop >= row.panel.then.play) frame = stop;
    }
    for (const auto& u : row.uses)
        if (u.spent > 0 && used(u.item)) frame = u.spent;
    if (row.resumed.frame > 0 && found(row.resumed.item)) frame = row.resumed.frame;
    if (frame > 0 && frame != currentFrame()) gotoAndStop(frame);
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
    if (use(u.item, u.success, u.hint)) react(u.then);
}

void CloseUp::react(const CloseUpRow::Reaction& then) {
    if (then.play > 0) gotoAndPlay(then.play);
    else if (then.stand > 0) gotoAndStop(then.stand);
    if (!then.show.empty()) show(then.show);
}

}  // namespace rooms
