#pragma once
// Everything a run is: the puzzles' state (its fields under their own names), what the player
// carries, and the score with the clock readings it is worked out from. The shell holds one; a
// new game is one assignment of a fresh record, plus a new draw of the kitchen lock's digits.
//
// One serialiser writes it, for the automation's `dump` and for the run kept to be continued
// alike, so that neither can leave a field out: every puzzle field, `scr`, `addscr`, `passTime`,
// `startTime`, `lastTime`, `curdt`, `myArray`, `items_curget` (0 for a free slot), `itemsbar_x`,
// `itemsbar_y`, `scroll_i`, `selected_item`, and `items` with each item's `finds`, `puton`,
// `curState` and `itembar_i`.

#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "inventory/Inventory.h"
#include "rooms/PuzzleState.h"

namespace rooms {

struct RunRecord : PuzzleState {
    inventory::Inventory inventory;
    // The score: the total, the latest award and the whole seconds it was worked out from.
    int32_t scr = 0, addscr = 0;
    uint32_t passTime = 0;
    // Readings of the level's clock, in milliseconds (kept in 64 bits: a device's uptime passes
    // 2^32 ms): the level's start, the previous pickup, the latest award.
    uint64_t startTime = 0, lastTime = 0, curdt = 0;

    bool operator==(const RunRecord&) const = default;
};

void to_json(nlohmann::json& j, const RunRecord& r);
// The record that to_json wrote; nullopt, with `why` ("holds ..."), for one that no run makes: a
// field missing or out of its range, or a bar whose slots and items disagree.
std::optional<RunRecord> readRunRecord(const nlohmann::json& j, std::string& why);

}  // namespace rooms
