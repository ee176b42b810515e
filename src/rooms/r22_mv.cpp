#include "rooms/r22_mv.h"

#include <string>

#include "rooms/LevelData.h"
#include "runtime/Clip.h"

namespace rooms {

r22_mv::r22_mv(const rt::ClipInit& init) : ViewClip(init) {
    onFrame(1, [this] {
        stop();
        hideClueUnlessPencil("tip");
        showEntered();
    });
    onFrame(5, [this] { hideClueUnlessPencil("gb1"); });
    onFrame(10, [this] { gotoAndStop(1); });
    onFrame(11, [this] { hideClueUnlessPencil("tip"); });
    onFrame(15, [this] { hideClueUnlessPencil("gb2"); });
    onFrame(20, [this] { gotoAndStop(1); });

    onTap("area1", [this] { press('l', 2); });
    onTap("area2", [this] { press('r', 11); });
    onTap("area3", [this] { press('u', 2); });
    onTap("area4", [this] { press('p', 11); });
    useOn("area0", "pencil", "lang54", "lang53", [this] { show("tip"); });
}

void r22_mv::hideClueUnlessPencil(const char* clue) {
    if (!used("pencil")) hide(clue);
}

void r22_mv::showEntered() {
    // The newest tap stands in the rightmost mark; marks with no tap yet stay blank.
    constexpr int kMarks = 10;
    const int taps = static_cast<int>(str.size());
    for (int i = 0; i < kMarks; ++i) {
        auto* mark = obj<rt::Clip>("entered" + std::to_string(i + 1));
        if (!mark) continue;
        const int at = taps - kMarks + i;
        mark->gotoAndStop(at >= 0 ? markFrame(str[static_cast<size_t>(at)]) : 1);
    }
}

int r22_mv::markFrame(char letter) {
    switch (letter) {
        case 'l': return 2;
        case 'r': return 3;
        case 'u': return 4;
        case 'p': return 5;
        default: return 1;
    }
}

void r22_mv::press(char letter, int animationFrame) {
    str += letter;
    gotoAndPlay(animationFrame);
    testBoard();
}

void r22_mv::testBoard() {
    if (!run.r22_bordok) {
        const std::string& board = level().board;
        if (board.size() != LevelData::kBoardLength || str.size() < board.size() ||
            str.compare(str.size() - board.size(), board.size(), board) != 0)
            return;
        run.r22_bordok = true;
    }
    leadOn();
}

void r22_mv::leadOn() {
    visible = false;
    // The view drops the board on its next frame: nothing here may run after this.
    if (auto* wall = view("r22")) wall->gotoAndStop(5);
}

}  // namespace rooms
