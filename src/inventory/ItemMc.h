#pragma once
// One item the player can carry: its clip in the bar, hidden until picked up. Its record (found,
// used, selected, its slot) is the run's (`record`, an entry of the bar's Inventory); the clip
// only draws it.

#include <string>

#include "inventory/Inventory.h"
#include "runtime/Clip.h"

namespace inventory {

class ItemsBar;

class ItemMc : public rt::Clip {
public:
    explicit ItemMc(const rt::ClipInit& init);

    // Its entry in the inventory the bar draws; a record of its own until a bar takes it in.
    Item* record = &own_;
    rt::DisplayObject* itembg = nullptr;

    // A tap selects it, or deselects it when it was selected.
    void onclickitem();
    // A double tap opens the item viewer on it.
    void viewItemMc();

private:
    Item own_;
    ItemsBar* bar() const;
};

}  // namespace inventory
