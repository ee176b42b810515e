#pragma once
// One close-up of the house told as data: what the player can pick up there, which item it takes
// and what that shows, what it shows of the run so far and how it stands on a later visit. The
// house's rows are the table in CloseUps.cpp; the view CloseUp plays any of them.
//
// Names are the artwork's instance names, frames the view's own frame numbers, messages the keys
// of the message table ("lang38"), items the bar's item ids ("luosi").

#include <string>
#include <vector>

#include "rooms/PuzzleState.h"
#include "rooms/ViewClip.h"

namespace rooms {

struct CloseUpRow {
    // A picture that a tap picks up as its item, with the item's message; it is hidden on every
    // frame the view stands on once the item has been found.
    struct Pickup {
        std::string picture{}, item{}, message{};
    };
    // What a successful use shows: the view plays on from a frame, or stands on one, and an
    // instance shows (any of these that is set).
    struct Reaction {
        int play = 0;
        int stand = 0;
        std::string show{};
    };
    // A tap on `area` is the use of `item`: its success or hint message, then the reaction. Once
    // the item is spent, a tap there goes straight to the frame `spent` (0: the tap does nothing
    // more than the hint).
    struct Use {
        std::string area{}, item{}, success{}, hint{};
        Reaction then{};
        int spent = 0;
    };
    // `instance` shows once `item` has been used, or, with a `flag`, once that puzzle of the run
    // is solved (a lock open); with `untilUsed`, only until then.
    struct Shown {
        std::string instance{}, item{};
        bool untilUsed = false;
        bool PuzzleState::*flag = nullptr;
    };
    // A tap on `area` turns the view to `frame` (a door, a drawer, a curtain).
    struct Go {
        std::string area{};
        int frame = 0;
    };
    // On a later visit: once `item` has been used the view opens on `frame`, each settled clip
    // on its label (none: the view starts on frame 1 on every visit).
    struct Restored {
        std::string item{};
        int frame = 0;
        ViewClip::Settled settled{};
    };
    // A lock panel guarding the prize. Without an `area` it lies over the prize until its lock is
    // open. With one, the view stands closed with the panel hidden whenever it comes to frame 1;
    // a tap on the area shows the panel while the lock is closed, and once it is open does `then`
    // (the door opens).
    struct Panel {
        std::string instance{};
        bool PuzzleState::*open = nullptr;
        std::string area{};
        Reaction then{};
    };

    // A continued run that stands in this view: once `item` has been found the view shows
    // `frame`, the door or drawer open on the place where it lay, as the player left it.
    struct Resumed {
        std::string item{};
        int frame = 0;
    };

    std::string view{};     // the class name of the view's symbol
    bool entrance = false;  // a close-up of the entrance wall, which shows its pieces (EntranceWall)
    std::vector<Pickup> pickups{};
    std::vector<Use> uses{};
    std::vector<Shown> shown{};
    std::vector<Go> goes{};
    std::vector<int> stops{};  // the frames the view stops on when it plays into them
    Restored restored{};
    Panel panel{};
    Resumed resumed{};
};

}  // namespace rooms
