#include "rooms/r367_pwd.h"

#include "rooms/LevelData.h"

namespace rooms {

// The lowest dial value is 1, so no 0 appears, unlike r22_pwd, which passes 0.
r367_pwd::r367_pwd(const rt::ClipInit& init)
    : TextDialLock(init, "num", digits, 1,
                   {&PuzzleState::r367_p1, &PuzzleState::r367_p2, &PuzzleState::r367_p3, &PuzzleState::r367_p4},
                   &PuzzleState::r367_op) {}

std::array<int, 4> r367_pwd::solution() const { return LevelData::current().r367_pwd; }

void r367_pwd::opened() {
    visible = false;
    if (auto* box = view<ViewClip>("r367")) box->hide("pwd");
}

}  // namespace rooms
