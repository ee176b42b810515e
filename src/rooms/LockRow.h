#pragma once
// One combination lock of the house told as data, of either kind: its open flag, its dials, its
// solution and what its opening does to the view it guards. The house's rows are the tables in
// Locks.cpp; TextDialLock and PictureDialLock play them.

#include <array>
#include <string>
#include <vector>

#include "rooms/LevelData.h"
#include "rooms/PuzzleState.h"

namespace rooms {

// What a lock's opening does besides setting its flag and hiding its own panel: the view it
// guards (by its instance name in the scene, "r21"), which of that view's instances then hide,
// the frame the view then stands on (0: it stays where it is), a message (none when empty), the
// frame from which the view then plays (0: none; a drawer sliding out), and the item the opening
// hands over (none when empty): its picture in the view, named by its id, flies into the bar
// with the message, so that the message never says "got" while the thing still lies there.
struct LockOpens {
    std::string view;
    std::vector<std::string> hides{};
    int frame = 0;
    std::string message{};
    int play = 0;
    std::string hands{};
};

// A lock of four text dials, letters or digits, whose values stand in the puzzle state.
struct TextLockRow {
    std::string lock;               // the class name of the panel's symbol
    std::string field;              // each dial's text field: "tt" for letters, "num" for digits
    std::vector<std::string> arr;   // the face of each value
    int wrapTo = 1;                 // the value a dial steps to from 9
    std::array<int PuzzleState::*, 4> values{};
    bool PuzzleState::*flag = nullptr;
    // The solution: the level's fixed code, or (when that is null) the run's drawn digits.
    LevelData::Code LevelData::*code = nullptr;
    std::array<int PuzzleState::*, 4> drawn{};
    LockOpens opens{};
};

// A lock of four picture dials, each a clip whose frame v shows face v; the values belong to the
// panel and start at 1 on every visit.
struct PictureLockRow {
    std::string lock;  // the class name of the panel's symbol
    std::string dial;  // the dials' name without its number ("p" for p1..p4)
    int faces = 0;     // how many pictures each dial has
    bool PuzzleState::*flag = nullptr;
    LevelData::Code LevelData::*code = nullptr;
    LockOpens opens{};
    // The close button hides the whole view under the panel, not only the panel: nothing there
    // can be reached until the player walks away and comes back.
    bool closeHidesView = false;
};

}  // namespace rooms
