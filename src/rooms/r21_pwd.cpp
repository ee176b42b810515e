#include "rooms/r21_pwd.h"

#include "rooms/LevelData.h"

namespace rooms {

// Value 1 shows B and value 9 shows Z.
const std::vector<std::string> r21_pwd::arr = {"L", "B", "U", "I", "Y", "M", "D", "A", "O", "Z"};

r21_pwd::r21_pwd(const rt::ClipInit& init)
    : TextDialLock(init, "tt", arr, 1,
                   {&PuzzleState::r21_p1, &PuzzleState::r21_p2, &PuzzleState::r21_p3, &PuzzleState::r21_p4},
                   &PuzzleState::r21_op) {}

std::array<int, 4> r21_pwd::solution() const { return LevelData::current().r21_pwd; }

void r21_pwd::opened() {
    visible = false;
    if (auto* cupboard = view<ViewClip>("r21")) {
        cupboard->hide("pwd");
        cupboard->hide("biglock");
    }
}

}  // namespace rooms
