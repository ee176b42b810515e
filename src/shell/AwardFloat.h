#pragma once
// The award of a pickup, floating for a moment beside the score line ("+9,870", "−26,060"), so
// that a score that suddenly drops is understood: the later a pickup comes, the less it earns,
// and after ten minutes it costs. It is text in the layer of the score line, in the score line's
// face, bold, with a dark shadow so that it reads over any room; rises into place, stays, and
// fades. A new award replaces the one still showing.

#include <cstdint>
#include <memory>
#include <string>

#include "runtime/TextField.h"

namespace shell {

class AwardFloat {
public:
    // How long it shows in all, in seconds.
    static constexpr double kRise = 0.2, kStay = 1.4, kFade = 0.6;
    // Space between the score line's box and the award, in the game's pixels.
    static constexpr double kGap = 8;
    // Light green for a gain, light red for a loss: both readable over the dark and the light
    // parts of the rooms with the shadow under them.
    static constexpr uint32_t kGain = 0x9CF29C, kLoss = 0xFF9C8C;

    // The award as shown: a sign (a real minus sign, U+2212, for a loss), then the digits in
    // groups of three.
    static std::string text(int64_t award);

    // Shows `award` beside `scoreLine`, in the same parent, just above it in the drawing order.
    void show(const rt::TextField& scoreLine, int64_t award);
    // Takes it off the display at once.
    void remove();
    // The award's text while it shows, else empty.
    std::string shown() const;

private:
    std::shared_ptr<rt::DisplayObject> float_;
    std::shared_ptr<rt::TextField> text_;
};

}  // namespace shell
