#pragma once
// What the house's code expects of its artwork, for the artwork check: the named objects and
// frame counts of every view, animation and lock panel, the level's answers in level.json, and
// the clues in the rooms, which must show exactly those answers.

#include <vector>

namespace rt {
class Library;
}

namespace rooms {

struct CloseUpRow;
struct TextLockRow;
struct PictureLockRow;

void expectHouse(rt::Library& library);
// Reads level.json beside the artwork and compares every clue with the answer it gives away.
void checkLevel(rt::Library& library);
// Every shake area `shake_X` of a view has an instance `X` in that view to shake, and every spot
// that a wall's spots.json lists shows its object in each of its views.
void checkViews(rt::Library& library);
// Every row of the table of close-ups names a view that the artwork builds as its class, the
// instances, frames and frame labels that view has, the bar's items and the table's messages.
// Without `rows`, the house's own table.
void checkCloseUps(rt::Library& library, const std::vector<CloseUpRow>& rows);
void checkCloseUps(rt::Library& library);
// Every lock row names a panel that the artwork builds as its class, with the four dials of its
// kind (a text field of the row's name in each text dial, as many frames as faces in each picture
// dial), and a view of the scene that has what its opening hides and the frame it turns to.
void checkLocks(rt::Library& library, const std::vector<TextLockRow>& textRows,
                const std::vector<PictureLockRow>& pictureRows);
void checkLocks(rt::Library& library);

}  // namespace rooms
