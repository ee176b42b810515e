#pragma once
// The house as a room view sees it: the run it plays in and the few things a view asks of the
// game around it. A view finds the house in its library's context (`rt::Context`) when it is
// made; the shell puts it there and answers every verb. A view knows nothing else of the shell.

#include <string>

#include "rooms/LevelData.h"
#include "rooms/PuzzleState.h"

namespace rt {
class DisplayObject;
}
namespace inventory {
class ItemMc;
}
namespace scene {
class GameScene1;
}

namespace rooms {

class House {
public:
    virtual ~House() = default;

    // The run's puzzle fields: locks, dials, dishes, the cats' stories.
    virtual PuzzleState& run() = 0;
    // The level's fixed answers: the solutions of the fixed locks and the blackboard's sequence.
    virtual const LevelData& level() = 0;
    // The record of an item by its id ("milk"); null for an unknown id.
    virtual inventory::ItemMc* item(const std::string& id) = 0;

    // A find: the award for the time since the last one, the item found, and its flight from
    // the picture in the room into the lowest free slot. When every slot is taken the item stays
    // where it lies, not found.
    virtual void pickUp(rt::DisplayObject& picture, inventory::ItemMc& item) = 0;
    // The same flight for an item found before (taken back out of the pan): no award. The item's
    // `finds` is 0 afterwards when the bar had no free slot.
    virtual void intoBar(rt::DisplayObject& picture, inventory::ItemMc& item) = 0;
    // An item given at its target: out of the bar, which closes up.
    virtual void spend(inventory::ItemMc& item) = 0;
    // A message of the table ("lang42") in the pop-up.
    virtual void showMessage(const std::string& key) = 0;
    // The scene that shows the rooms, which a view leaves to another room through; null when the
    // level is not on screen.
    virtual scene::GameScene1* scene() = 0;
    // The golden door opened: the run's result is kept and the ending plays.
    virtual void endRun() = 0;
};

}  // namespace rooms
