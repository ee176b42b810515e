#include "rooms/RunRecord.h"

#include <algorithm>
#include <limits>

namespace rooms {

using nlohmann::json;

void to_json(json& j, const RunRecord& r) {
    j = static_cast<const PuzzleState&>(r);
    j["scr"] = r.scr;
    j["addscr"] = r.addscr;
    j["passTime"] = r.passTime;
    j["startTime"] = r.startTime;
    j["lastTime"] = r.lastTime;
    j["curdt"] = r.curdt;
    const inventory::Inventory& inv = r.inventory;
    j["myArray"] = inv.myArray;
    json slots = json::array();
    for (const std::string& id : inv.items_curget) slots.push_back(id.empty() ? json(0) : json(id));
    j["items_curget"] = std::move(slots);
    j["itemsbar_x"] = inv.itemsbar_x;
    j["itemsbar_y"] = inv.itemsbar_y;
    j["scroll_i"] = inv.scroll_i;
    j["selected_item"] = inv.selected_item;
    json items = json::object();
    for (size_t i = 0; i < inv.items.size(); ++i) {
        const inventory::Item& it = inv.items[i];
        items[inventory::Inventory::ids[i]] = {
            {"finds", it.finds}, {"puton", it.puton}, {"curState", it.curState}, {"itembar_i", it.itembar_i}};
    }
    j["items"] = std::move(items);
}

namespace {

// A whole number in [lo, hi], read into `out`.
template <class T>
bool whole(const json& j, const char* key, int64_t lo, int64_t hi, T& out) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_number_integer()) return false;
    if (it->is_number_unsigned()) {
        const uint64_t u = it->get<uint64_t>();
        if (hi < 0 || u > static_cast<uint64_t>(hi)) return false;
        if (lo > 0 && u < static_cast<uint64_t>(lo)) return false;
        out = static_cast<T>(u);
        return true;
    }
    const int64_t v = it->get<int64_t>();
    if (v < lo || v > hi) return false;
    out = static_cast<T>(v);
    return true;
}

bool flag(const json& j, const char* key, bool& out) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_boolean()) return false;
    out = it->get<bool>();
    return true;
}

constexpr int64_t kInt32Min = std::numeric_limits<int32_t>::min(), kInt32Max = std::numeric_limits<int32_t>::max();
constexpr int64_t kUint32Max = std::numeric_limits<uint32_t>::max();
constexpr int64_t kInt64Max = std::numeric_limits<int64_t>::max();

}  // namespace

std::optional<RunRecord> readRunRecord(const json& j, std::string& why) {
    if (!j.is_object()) {
        why = "holds no run";
        return std::nullopt;
    }
    RunRecord r;
    // The puzzle fields: flags, and dials and digits that stand from 0 to 9.
    json puzzle = static_cast<const PuzzleState&>(r);
    for (auto& [key, fresh] : puzzle.items()) {
        auto it = j.find(key);
        const bool fits = it != j.end() && (fresh.is_boolean() ? it->is_boolean() : it->is_number_integer() &&
                                                                                       it->get<int64_t>() >= 0 &&
                                                                                       it->get<int64_t>() <= 26);
        if (!fits) {
            why = it == j.end() ? "lacks the puzzle field " + key
                                : "holds " + key + " = " + it->dump(-1, ' ', true) + ", which no run makes";
            return std::nullopt;
        }
        fresh = *it;
    }
    static_cast<PuzzleState&>(r) = puzzle.get<PuzzleState>();
    if (!whole(j, "scr", kInt32Min, kInt32Max, r.scr) || !whole(j, "addscr", kInt32Min, kInt32Max, r.addscr) ||
        !whole(j, "passTime", 0, kUint32Max, r.passTime)) {
        why = "holds a score no run makes";
        return std::nullopt;
    }
    if (!whole(j, "startTime", 0, kInt64Max, r.startTime) || !whole(j, "lastTime", 0, kInt64Max, r.lastTime) ||
        !whole(j, "curdt", 0, kInt64Max, r.curdt)) {
        why = "holds a clock no run makes";
        return std::nullopt;
    }
    inventory::Inventory& inv = r.inventory;
    constexpr int kSlots = inventory::Inventory::kSlots;
    // The offsets lie on whole slot steps within the reach of the scroll buttons.
    const auto& row = inventory::BarGeometry::of(inventory::Layout::tablets());
    const auto& column = inventory::BarGeometry::of(inventory::Layout::phones());
    if (!whole(j, "itemsbar_x", row.buttonsReach, row.home, inv.itemsbar_x) ||
        !whole(j, "itemsbar_y", column.buttonsReach, column.home, inv.itemsbar_y) ||
        !whole(j, "scroll_i", -kSlots, 0, inv.scroll_i) || (row.home - inv.itemsbar_x) % row.step != 0 ||
        (column.home - inv.itemsbar_y) % column.step != 0) {
        why = "holds a bar scrolled where no run scrolls it";
        return std::nullopt;
    }
    const json& selected = j.value("selected_item", json());
    if (!selected.is_string() ||
        (!selected.get<std::string>().empty() && inventory::Inventory::indexOf(selected.get<std::string>()) < 0)) {
        why = "holds a selection that is no item";
        return std::nullopt;
    }
    inv.selected_item = selected.get<std::string>();
    const json& items = j.value("items", json());
    if (!items.is_object() || items.size() != inventory::Inventory::kItems) {
        why = "holds no item records";
        return std::nullopt;
    }
    for (auto& [id, rec] : items.items()) {
        inventory::Item* it = inv.item(id);
        if (!it || !rec.is_object() || !whole(rec, "finds", 0, 1, it->finds) || !flag(rec, "puton", it->puton) ||
            !whole(rec, "curState", 0, 1, it->curState) || !whole(rec, "itembar_i", 0, kSlots, it->itembar_i)) {
            why = "holds an item record no run makes (" + id + ")";
            return std::nullopt;
        }
    }
    if (std::count_if(inv.items.begin(), inv.items.end(), [](auto& it) { return it.curState == 1; }) > 1) {
        why = "holds two selected items";
        return std::nullopt;
    }
    // The bar: the held slots come first with no gap, each holds an item found and not used
    // whose record names that slot, and no item is held twice.
    const json& taken = j.value("myArray", json());
    const json& slots = j.value("items_curget", json());
    if (!taken.is_array() || !slots.is_array() || taken.size() != kSlots || slots.size() != kSlots) {
        why = "holds no bar";
        return std::nullopt;
    }
    bool gap = false;
    for (size_t k = 0; k < kSlots; ++k) {
        const json& s = slots[k];
        const bool free = s == 0;
        if (!free && !s.is_string()) {
            why = "holds a bar slot that is no item";
            return std::nullopt;
        }
        const std::string id = free ? "" : s.get<std::string>();
        const inventory::Item* it = free ? nullptr : inv.item(id);
        if (taken[k] != (free ? 0 : 1) || (free ? false : (gap || !it || it->itembar_i != int(k + 1) || it->puton ||
                                                          it->finds != 1 || id.empty()))) {
            why = "holds a bar that no run makes (slot " + std::to_string(k + 1) + ")";
            return std::nullopt;
        }
        gap = gap || free;
        inv.myArray[k] = free ? 0 : 1;
        inv.items_curget[k] = id;
    }
    return r;
}

}  // namespace rooms
