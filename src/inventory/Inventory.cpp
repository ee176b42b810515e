#include "inventory/Inventory.h"

#include <algorithm>

namespace inventory {

const std::array<const char*, Inventory::kItems> Inventory::ids = {
    "arrow",  "bird",   "birdok", "caidao", "chuizi",  "coinok", "coinsgold", "cookie", "endkeycat",
    "fengmi", "keystar", "luosi", "meathe", "mianfen", "milk",   "oilyou",    "pijiu",  "sengfish",
    "tomato", "tonluo", "yimian", "yuanbao", "zaji",   "pencil", "yimian2",   "fish"};

int Inventory::indexOf(std::string_view id) {
    for (int i = 0; i < kItems; ++i)
        if (id == ids[static_cast<size_t>(i)]) return i;
    return -1;
}

Item* Inventory::item(std::string_view id) {
    const int i = indexOf(id);
    return i < 0 ? nullptr : &items[static_cast<size_t>(i)];
}

const Item* Inventory::item(std::string_view id) const { return const_cast<Inventory*>(this)->item(id); }

void Inventory::startLevel() {
    for (Item& it : items) {
        it.finds = 0;
        it.puton = false;
    }
    myArray.fill(0);
}

int Inventory::add(std::string_view id, const BarGeometry& bar) {
    Item* it = item(id);
    if (!it) return 0;
    int k = 0;
    for (int i = 0; i < kSlots && k == 0; ++i)
        if (myArray[static_cast<size_t>(i)] == 0) k = i + 1;
    if (k == 0) {
        // Every slot is taken: the item stays where it lies in the room, to be picked up later.
        it->finds = 0;
        return 0;
    }
    myArray[static_cast<size_t>(k - 1)] = 1;
    scrollToShow(k, bar);
    it->finds = 1;
    it->itembar_i = k;
    items_curget[static_cast<size_t>(k - 1)] = std::string(id);
    return k;
}

std::vector<std::string> Inventory::spend(std::string_view id) {
    Item* it = item(id);
    if (!it) return {};
    it->puton = true;
    it->curState = 0;
    if (it->itembar_i >= 1 && it->itembar_i <= kSlots) {
        myArray[static_cast<size_t>(it->itembar_i - 1)] = 0;
        items_curget[static_cast<size_t>(it->itembar_i - 1)].clear();
    }
    return closeGaps();
}

int Inventory::takeBack(std::string_view id, const BarGeometry& bar) {
    Item* it = item(id);
    if (!it) return 0;
    const int k = add(id, bar);
    // Found before it was put down, it stays found when the bar has no room for it.
    it->finds = 1;
    if (k != 0) it->puton = false;
    return k;
}

int Inventory::join(std::string_view a, std::string_view b, std::string_view into, const BarGeometry& bar) {
    spend(a);
    spend(b);
    return add(into, bar);
}

void Inventory::select(std::string_view id) {
    Item* chosen = item(id);
    if (!chosen) return;
    for (Item& it : items) it.curState = 0;
    chosen->curState = 1;
    selected_item = std::string(id);
}

void Inventory::deselect() {
    for (Item& it : items) it.curState = 0;
}

std::string_view Inventory::selected() const {
    for (int i = 0; i < kItems; ++i)
        if (items[static_cast<size_t>(i)].curState == 1) return ids[static_cast<size_t>(i)];
    return {};
}

std::vector<std::string> Inventory::closeGaps() {
    int last = 0, gap = -1;
    for (int i = 0; i < kSlots; ++i) {
        if (myArray[static_cast<size_t>(i)] == 1) last = i;
        else if (gap < 0) gap = i;
    }
    if (gap < 0) gap = 0;
    std::vector<std::string> moved;
    for (int j = 0; j < last - gap; ++j) {
        const std::string& id = items_curget[static_cast<size_t>(gap + 1 + j)];
        if (Item* it = item(id)) {
            it->itembar_i -= 1;
            moved.push_back(id);
        }
    }
    // The gap leaves both lists; each keeps its 23 entries.
    std::rotate(myArray.begin() + gap, myArray.begin() + gap + 1, myArray.end());
    std::rotate(items_curget.begin() + gap, items_curget.begin() + gap + 1, items_curget.end());
    myArray[kSlots - 1] = 0;
    items_curget[kSlots - 1].clear();
    return moved;
}

int Inventory::scrollToShow(int k, const BarGeometry& bar) {
    int& at = offset(bar);
    const int d = bar.moveToShow(k, at);
    at += d;
    scroll_i += d / bar.step;
    return d;
}

bool Inventory::held(std::string_view id) const {
    const Item* it = item(id);
    return it && it->finds == 1 && !it->puton && it->itembar_i >= 1 &&
           items_curget[static_cast<size_t>(it->itembar_i - 1)] == id;
}

}  // namespace inventory
