#pragma once
// The walkthrough that ships with the game (assets/walkthrough/): every step of the house in the
// order a player can take them, each behind a nudge, a hint and the answer. The hint buttons open
// it at the player's next step: the first step of the table that the run has not done yet. The
// table is in play order, so every step before that one is done and the step can be taken now,
// whatever order the player went in.
//
// A step is done when an item has been picked up (`finds`), an item has been spent at its
// target (`puton`) or a puzzle flag is set. The page names its steps by the same ids
// (`#step-pencil` ...); a test keeps the two lists in step.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "rooms/PuzzleState.h"

namespace shell {

class WalkthroughPage {
public:
    // What the table asks of an item record.
    struct ItemMarks {
        int finds = 0;
        bool puton = false;
    };
    using Items = std::function<ItemMarks(std::string_view id)>;

    struct Step {
        enum class Done { Found, Used, Flag, Never };
        const char* id;         // the page's anchor is "step-" and this
        Done done;
        const char* item;       // Found, Used: the item
        bool rooms::PuzzleState::*flag;  // Flag: the puzzle field
    };

    // Every step of the house, in play order; the last (out through the door) is never done
    // while the level is played.
    static const std::vector<Step>& steps();
    static bool done(const Step& step, const rooms::PuzzleState& puzzles, const Items& items);
    // The id of the first step not done yet.
    static std::string nextStep(const rooms::PuzzleState& puzzles, const Items& items);

    // The address to open: `base` (a build setting) with the page's language and the step's
    // anchor. A `base` without a scheme is a page of the game's own, relative to its artwork
    // `folder`: it becomes a file:// address when that file is there, and stays relative
    // otherwise (for a build served from a web page, beside which the pages stand). The language
    // is "en", "zh-Hans" or "zh-Hant"; an empty `base` gives an empty address.
    static std::string address(const std::string& base, const std::string& folder, std::string_view language,
                               std::string_view step);
};

}  // namespace shell
