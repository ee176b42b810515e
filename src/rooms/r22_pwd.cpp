#include "rooms/r22_pwd.h"

#include "rooms/LevelData.h"

namespace rooms {

r22_pwd::r22_pwd(const rt::ClipInit& init)
    : TextDialLock(init, "num", digits, 0,
                   {&PuzzleState::c_p1, &PuzzleState::c_p2, &PuzzleState::c_p3, &PuzzleState::c_p4},
                   &PuzzleState::r22_op) {}

std::array<int, 4> r22_pwd::solution() const { return {run.r22_p1, run.r22_p2, run.r22_p3, run.r22_p4}; }

void r22_pwd::opened() {
    visible = false;
    // The panel stands on the compartment's frame 5 only: turning the view drops it.
    if (auto* compartment = view("r22")) compartment->gotoAndStop(6);
}

}  // namespace rooms
