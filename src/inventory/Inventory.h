#pragma once
// What the player carries in a run: the bar's 23 slots, the record of each of the 26 items, the
// selection and how far the bar is scrolled. The bar (`ItemsBar`) and its items (`ItemMc`) draw
// it; the shell's pickup and the room views change it through the operations below. Slot k is
// entry k - 1 of `myArray` and `items_curget`; the taken slots always form one unbroken run from
// slot 1, since every release closes the gap it leaves.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "inventory/BarGeometry.h"

namespace inventory {

// One item's record.
struct Item {
    int finds = 0;       // 1 once picked up in this run
    bool puton = false;  // true once used at its target
    int curState = 0;    // 1 while it is the bar's selected item
    int itembar_i = 0;   // its slot, from 1; 0 before its first pickup; kept when it is used
    bool operator==(const Item&) const = default;
};

struct Inventory {
    static constexpr int kSlots = 23;
    static constexpr int kItems = 26;
    // The items in the bar's own order; `items` holds their records in this order.
    static const std::array<const char*, kItems> ids;

    std::array<int, kSlots> myArray{};             // 1 where the slot is taken
    std::array<std::string, kSlots> items_curget;  // the item id in each slot, empty when free
    std::array<Item, kItems> items{};
    // The id of the item selected last: written at every selection, never cleared (the zoom
    // button opens the viewer on it).
    std::string selected_item;
    // The bar's position in the game's coordinates, and how many slot steps it is scrolled from
    // the start: one less for each step that brings later slots into view.
    int itemsbar_x = BarGeometry::kHomeX, itemsbar_y = BarGeometry::kHomeY, scroll_i = 0;

    bool operator==(const Inventory&) const = default;

    // The index of an item in `ids` and `items`; -1 for an unknown id.
    static int indexOf(std::string_view id);
    Item* item(std::string_view id);
    const Item* item(std::string_view id) const;
    // The offset along the axis of the bar in that layout.
    int& offset(const BarGeometry& bar) { return bar.alongX ? itemsbar_x : itemsbar_y; }
    int offset(const BarGeometry& bar) const { return bar.alongX ? itemsbar_x : itemsbar_y; }

    // A level starts: no item found, used or held (the selection and the slot each item held
    // last stay as they were).
    void startLevel();
    // The pickup: the item found and held in the lowest free slot, with the bar scrolled so that
    // the slot shows. Returns the slot; 0 when every slot is taken, and the item is not found.
    int add(std::string_view id, const BarGeometry& bar);
    // An item used at its target: marked used, no longer selected, its slot freed and the gap
    // closed. Returns the items that moved one slot towards slot 1.
    std::vector<std::string> spend(std::string_view id);
    // An item put down in a room (the kitchen's pan) back into the bar: held again in the lowest
    // free slot and no longer used, and found, whether or not there was room for it (when there
    // was none, it stays where it lies and 0 is returned).
    int takeBack(std::string_view id, const BarGeometry& bar);
    // Two items joined into a third (the gold ingot and the coins): both spent, and the joined
    // one picked up. Returns the joined item's slot.
    int join(std::string_view a, std::string_view b, std::string_view into, const BarGeometry& bar);
    // The selection: the item selected, any other one no longer; or no item selected.
    void select(std::string_view id);
    void deselect();
    // The selected item's id, or "" when none is.
    std::string_view selected() const;
    // Closes the gap a release left: every item behind it moves one slot towards slot 1, and
    // both slot lists keep 23 entries. Returns the items that moved.
    std::vector<std::string> closeGaps();
    // Scrolls so that slot k shows, just far enough to bring it to the nearer end of the view.
    // Returns how far the offset moved (0 when the slot showed already).
    int scrollToShow(int k, const BarGeometry& bar);
    // Whether an item is in the bar now (found, not used, in its slot).
    bool held(std::string_view id) const;
};

}  // namespace inventory
