// What the player carries, without the bar that draws it: slots claimed, released and closed up,
// the selection, and the scroll that brings a new item into view.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "inventory/Inventory.h"

namespace {

using inventory::BarGeometry;
using inventory::Inventory;
using inventory::Layout;

const BarGeometry& column() { return BarGeometry::of(Layout::phones()); }
const BarGeometry& row() { return BarGeometry::of(Layout::tablets()); }

std::vector<std::string> held(const Inventory& inv) {
    std::vector<std::string> v;
    for (int k = 0; k < Inventory::kSlots && inv.myArray[static_cast<size_t>(k)] == 1; ++k)
        v.push_back(inv.items_curget[static_cast<size_t>(k)]);
    return v;
}

Inventory holding(const std::vector<std::string>& ids) {
    Inventory inv;
    for (auto& id : ids) EXPECT_GT(inv.add(id, column()), 0) << id;
    return inv;
}

TEST(Inventory, SpendingClosesTheGapBehindTheItem) {
    struct Case {
        const char* spent;
        std::vector<std::string> after, moved;
    };
    const Case cases[] = {
        {"fish", {"milk", "pencil", "bird"}, {"pencil", "bird"}},
        {"milk", {"fish", "pencil", "bird"}, {"fish", "pencil", "bird"}},
        {"bird", {"milk", "fish", "pencil"}, {}},
    };
    for (auto& c : cases) {
        Inventory inv = holding({"milk", "fish", "pencil", "bird"});
        inv.select(c.spent);
        EXPECT_EQ(inv.spend(c.spent), c.moved) << c.spent;
        EXPECT_EQ(held(inv), c.after) << c.spent;
        for (size_t k = 0; k < c.after.size(); ++k) EXPECT_EQ(inv.item(c.after[k])->itembar_i, int(k + 1)) << c.after[k];
        const auto& spent = *inv.item(c.spent);
        EXPECT_TRUE(spent.puton);
        EXPECT_EQ(spent.curState, 0) << "a spent item is no longer selected";
        EXPECT_FALSE(inv.held(c.spent));
        EXPECT_EQ(inv.items_curget[Inventory::kSlots - 1], "");
        EXPECT_EQ(inv.myArray[Inventory::kSlots - 1], 0);
    }
}

TEST(Inventory, AFullBarLeavesTheItemUnfound) {
    Inventory inv;
    for (int k = 0; k < Inventory::kSlots; ++k) ASSERT_EQ(inv.add(Inventory::ids[static_cast<size_t>(k)], row()), k + 1);
    const char* extra = Inventory::ids[Inventory::kSlots];
    EXPECT_EQ(inv.add(extra, row()), 0);
    EXPECT_EQ(inv.item(extra)->finds, 0);
    EXPECT_EQ(inv.item(extra)->itembar_i, 0);
    // A released slot is claimed again, at the end of the run of taken ones.
    inv.spend(Inventory::ids[3]);
    EXPECT_EQ(inv.add(extra, row()), Inventory::kSlots);
}

TEST(Inventory, APickupScrollsTheBarToShowItsSlot) {
    Inventory inv;
    for (int k = 1; k <= 6; ++k) inv.add(Inventory::ids[static_cast<size_t>(k - 1)], row());
    EXPECT_EQ(inv.itemsbar_x, 1024) << "six fit in the row";
    inv.add(Inventory::ids[6], row());
    EXPECT_EQ(inv.itemsbar_x, 1024 - 128);
    EXPECT_EQ(inv.scroll_i, -1);
    EXPECT_EQ(inv.itemsbar_y, 40) << "the other axis stays";
    // Scrolled far on, then a low slot freed: the bar comes back to show it in the first place.
    inv.itemsbar_x = 1024 - 5 * 128;
    inv.scroll_i = -5;
    for (int k = 1; k <= 7; ++k) inv.spend(Inventory::ids[static_cast<size_t>(k - 1)]);
    inv.add("fish", row());
    EXPECT_EQ(inv.item("fish")->itembar_i, 1);
    EXPECT_EQ(inv.itemsbar_x, 1024);
    EXPECT_EQ(inv.scroll_i, 0);
}

TEST(Inventory, OneItemIsSelectedAtATimeAndTheLastOneIsRemembered) {
    Inventory inv = holding({"milk", "fish"});
    EXPECT_EQ(inv.selected(), "");
    inv.select("milk");
    inv.select("fish");
    EXPECT_EQ(inv.item("milk")->curState, 0);
    EXPECT_EQ(inv.item("fish")->curState, 1);
    EXPECT_EQ(inv.selected(), "fish");
    inv.deselect();
    EXPECT_EQ(inv.selected(), "");
    EXPECT_EQ(inv.selected_item, "fish") << "kept after deselection";
    inv.select("no such item");
    EXPECT_EQ(inv.selected_item, "fish");
}

TEST(Inventory, TakingBackAndJoining) {
    Inventory inv = holding({"milk", "tomato", "yuanbao", "coinsgold"});
    inv.spend("tomato");  // put down in the pan
    EXPECT_EQ(inv.takeBack("tomato", column()), 4);
    EXPECT_TRUE(inv.held("tomato"));
    EXPECT_FALSE(inv.item("tomato")->puton);
    EXPECT_EQ(inv.join("yuanbao", "coinsgold", "coinok", column()), 3);
    EXPECT_EQ(held(inv), (std::vector<std::string>{"milk", "tomato", "coinok"}));
    EXPECT_TRUE(inv.item("yuanbao")->puton && inv.item("coinsgold")->puton);
    // With no free slot a taken-back item stays put down, and stays found.
    Inventory full;
    for (int k = 0; k < Inventory::kSlots; ++k) full.add(Inventory::ids[static_cast<size_t>(k)], column());
    full.item("fish")->finds = 1;
    full.item("fish")->puton = true;
    EXPECT_EQ(full.takeBack("fish", column()), 0);
    EXPECT_EQ(full.item("fish")->finds, 1);
    EXPECT_TRUE(full.item("fish")->puton);
}

TEST(Inventory, ALevelStartForgetsWhatWasFoundAndHeld) {
    Inventory inv = holding({"milk", "fish"});
    inv.spend("milk");
    inv.select("fish");
    inv.startLevel();
    for (const char* id : Inventory::ids) {
        EXPECT_EQ(inv.item(id)->finds, 0) << id;
        EXPECT_FALSE(inv.item(id)->puton) << id;
    }
    EXPECT_TRUE(held(inv).empty());
}

}  // namespace
