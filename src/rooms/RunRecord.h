#pragma once
// Everything a run is: the puzzles' state and what the player carries.

#include "inventory/Inventory.h"
#include "rooms/PuzzleState.h"

namespace rooms {

struct RunRecord {
    inventory::Inventory inventory;

    bool operator==(const RunRecord&) const = default;
};

}  // namespace rooms
