#include "rooms/r262_pwd.h"

#include "rooms/LevelData.h"

namespace rooms {

// Value 1 shows Y and value 9 shows O.
const std::vector<std::string> r262_pwd::arr = {"I", "Y", "B", "Z", "A", "C", "U", "T", "D", "O"};

r262_pwd::r262_pwd(const rt::ClipInit& init)
    : TextDialLock(init, "tt", arr, 1,
                   {&PuzzleState::r262_p1, &PuzzleState::r262_p2, &PuzzleState::r262_p3, &PuzzleState::r262_p4},
                   &PuzzleState::r262_op) {}

std::array<int, 4> r262_pwd::solution() const { return LevelData::current().r262_pwd; }

void r262_pwd::opened() {
    visible = false;
    if (auto* compartment = view("r262")) {
        // The panel is put away here because the compartment's own script hides it on frame 1, not
        // on frame 5.
        if (auto* panel = compartment->child("pwd")) panel->visible = false;
        compartment->gotoAndStop(5);
    }
}

}  // namespace rooms
