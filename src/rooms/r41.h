#pragma once
// The kitty in its basket, close up. It sits on frame 1 dreaming of a doughnut; the doughnut
// used on the kitty (`area1`) feeds it ("lang34"), anything else or nothing gets the hint
// "lang35" (the kitty likes doughnuts). It eats (frames 2 to 4) and on frame 5 points at its
// slate, where `pwdtt` shows the four digits of the kitchen's digit lock, one after another with
// no separators: the digits of this run, read each time frame 5 is shown. Then the kitty (`kitty`)
// hops off to the hall. Once fed, every later visit stands on frame 5 with the basket empty.

#include <string>

#include "rooms/ViewClip.h"

namespace rooms {

class r41 : public ViewClip {
public:
    explicit r41(const rt::ClipInit& init);

    // The kitchen lock's code as the kitty writes it: "5817".
    std::string code() const;
    static std::string code(const PuzzleState& state);

private:
    // Whether the kitty had been fed before this showing: then it is in the hall, not here.
    bool fedBefore_ = false;
};

}  // namespace rooms
