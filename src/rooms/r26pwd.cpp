#include "rooms/r26pwd.h"

#include "rooms/LevelData.h"

namespace rooms {

r26pwd::r26pwd(const rt::ClipInit& init) : PictureDialLock(init, "p", 7, &PuzzleState::r261_op) {}

std::array<int, 4> r26pwd::solution() const { return LevelData::current().r26pwd; }

void r26pwd::opened() {
    visible = false;
    if (auto* compartment = view<ViewClip>("r261")) compartment->hide("pwd");
}

}  // namespace rooms
