#pragma once
// One item the player can carry: its clip in the bar, hidden until picked up, and its record.

#include <string>

#include "runtime/Clip.h"

namespace inventory {

class ItemsBar;

class ItemMc : public rt::Clip {
public:
    explicit ItemMc(const rt::ClipInit& init);

    int finds = 0;        // 1 once picked up in this run
    bool puton = false;   // true once used at its target
    int curState = 0;     // 1 while it is the bar's selected item
    int itembar_i = 0;    // its slot, from 1; 0 before its first pickup
    std::string selected_item;
    rt::DisplayObject* itembg = nullptr;

    // A tap selects it, or deselects it when it was selected.
    void onclickitem();
    // A double tap opens the item viewer on it.
    void viewItemMc();

private:
    ItemsBar* bar() const;
};

}  // namespace inventory
