#include "rooms/r362_pwd.h"

#include "rooms/LevelData.h"

namespace rooms {

r362_pwd::r362_pwd(const rt::ClipInit& init) : PictureDialLock(init, "j", 4, &PuzzleState::r362_op) {}

std::array<int, 4> r362_pwd::solution() const { return LevelData::current().r362_pwd; }

void r362_pwd::opened() {
    visible = false;
    if (auto* shelf = view<ViewClip>("r362")) shelf->hide("pwd");
    say("lang28");
}

void r362_pwd::close() {
    // The lock's flag is untouched, so the panel is back on the next visit.
    if (auto* shelf = view("r362")) shelf->visible = false;
}
}  // namespace rooms
