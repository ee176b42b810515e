#pragma once
// The blackboard of view r22 (`blackboard`). Four big chalk arrows take taps: `area1` left ("l"),
// `area2` right ("r"), `area3` up ("u"), `area4` down ("p"). Each tap adds its letter to the tap
// history `str` and plays a little chalk animation: frames 2 to 10 for left and up (the duster
// sweeps the slate), 11 to 20 for right and down (chalk dust sparkles); frames 10 and 20 come back
// to rest on frame 1.
//
// After every tap the board is tested: once its last ten taps are the level's sequence
// (LevelData::board), `r22_bordok` is set, the board hides itself and sends r22 to frame 5, the
// compartment behind it. Wrong taps before the right ten do no harm. The history lives here, so
// the ten taps must be made in one visit; once the board is solved, any one tap on a later visit
// leads on at once.
//
// The pinned paper (`area0`) takes the pencil ("lang54"): rubbed over, the paper shows the arrows
// pressed into it (`tip`). Without the pencil selected, and on every visit after it was spent, the
// paper says "lang53". The clue pictures `tip`, `gb1` and `gb2` (the same arrows in chalk, shown
// by the animations) stay hidden until the pencil has been spent.
//
// At rest the slate shows the last ten taps as small chalk arrows (`entered1` to `entered10`,
// oldest on the left; each a clip whose frame 1 is blank and 2 to 5 point left, right, up and
// down), so that a player sees every tap taken and can read back what the board has.

#include <string>

#include "rooms/ViewClip.h"

namespace rooms {

class r22_mv : public ViewClip {
public:
    explicit r22_mv(const rt::ClipInit& init);

    // The letters of the arrows tapped on this visit, oldest first.
    std::string str;

private:
    void press(char letter, int animationFrame);
    void testBoard();
    void leadOn();
    void showEntered();
    static int markFrame(char letter);
    void hideClueUnlessPencil(const char* clue);
};

}  // namespace rooms
