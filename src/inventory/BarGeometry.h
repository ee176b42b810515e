#pragma once
// Where the bar's slots stand in each layout, and how far the bar scrolls: a row of 128-pixel
// slots on tablets, a column of 112-pixel slots on phones. The bar's offsets are its position in
// the game's coordinates; it stands at (1024, 40) when a level starts, in either layout, and
// scrolls along its own axis only.

#include "inventory/Layout.h"
#include "runtime/Geometry.h"

namespace inventory {

struct BarGeometry {
    // The offsets at the start, along x and along y.
    static constexpr int kHomeX = 1024, kHomeY = 40;

    bool alongX = false;     // the axis the slots follow and the bar scrolls along
    int step = 112;          // from one slot to the next, along the axis
    rt::Point firstSlot;     // slot 1 in the bar's own coordinates
    double itemScale = 1;    // an item's 112-pixel picture, drawn at the slot's size
    int home = kHomeY;       // the offset along the axis at the start
    // A slot is in view while its place along the axis plus the offset lies in [firstShown,
    // lastShown]: 6 slots on tablets, 4 on phones.
    int firstShown = 40, lastShown = 376;
    int buttonsReach = -1192;  // the lowest offset the scroll buttons take the bar to
    int swipesReach = 11;      // how many steps from the start swipes take it
    rt::Point zoominBeside;    // where the zoom button stands from the selected item's origin
    int barFrame = 1;          // the bar's frame in the artwork

    static const BarGeometry& of(Layout layout);

    // Where slot k (from 1) stands in the bar.
    rt::Point slot(int k) const {
        const double along = (k - 1) * static_cast<double>(step);
        return alongX ? rt::Point{firstSlot.x + along, firstSlot.y} : rt::Point{firstSlot.x, firstSlot.y + along};
    }
    // Slot k's place along the axis in the game's coordinates, with the bar at `offset`.
    int shownAt(int k, int offset) const { return (k - 1) * step + offset; }
    // How far the offset must move so that slot k shows: 0 when it shows now; otherwise just far
    // enough to bring it to the nearer end of the view.
    int moveToShow(int k, int offset) const {
        const int at = shownAt(k, offset);
        if (at > lastShown) return lastShown - at;
        if (at < firstShown) return firstShown - at;
        return 0;
    }
};

}  // namespace inventory
