#pragma once
// The close-up that only picks something up, or only shows something once an item has been used:
// one view for every row of the house's table of close-ups (CloseUps.cpp), bound to the class name
// of each row's symbol. It reads its row and nothing else; what it shows comes from the run as in
// every view.

#include "rooms/CloseUpRow.h"
#include "rooms/ViewClip.h"

namespace rooms {

class CloseUp : public ViewClip {
public:
    CloseUp(const rt::ClipInit& init, const CloseUpRow& row);
    const CloseUpRow& row;
    // Back in a continued run: a door the run has opened stands open (its lock solved, its
    // item used), and a door opened on a find stands open once the find is made.
    void resumed() override;

private:
    void hideFoundPictures();
    void tapUse(const CloseUpRow::Use& use);
    void react(const CloseUpRow::Reaction& then);
};

}  // namespace rooms
