#pragma once
// The walkthrough on the page's own game (?walk=1): its moves are made by a finger outside the
// page, a browser test's touch taps. The page says which move comes next and, for a tap, where
// (the centre of the object the walkthrough names, found in the display tree as the headless
// automation finds it) and whether the game is ready for it: no picture being decoded, nothing
// held back, and the object standing where it stood a frame ago (no fade, flight or scroll
// moving it). A wait ends when the game's ticks or clock have run it; a tap when the game has
// taken a finger's release. Then the walkthrough goes on to its next move.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/Hands.h"
#include "app/Program.h"
#include "app/Walkthrough.h"
#include "platform/Platform.h"

namespace web {

class PageHands : public app::Hands {
public:
    PageHands(app::Program& program, platform::Clock& clock, const std::string& assets);

    bool make(const Move& move, app::co::coroutine_handle<> resume) override;
    nlohmann::json dump() override;
    uint64_t nowMs() override { return clock_.nowMs(); }

    // Begins the walkthrough (on the title).
    void begin();
    // A finger's release is about to reach the game. It makes the move when next() last said
    // the move was ready, whatever the frames since have found (a frame held back for a
    // picture, the object a pixel off): the finger was lifted on that word.
    void releaseArriving() {
        if (move_ && move_->kind == Move::Kind::Tap && announced_ == number_ && !tapTaken_) release_ = true;
    }
    // The game is about to take its pending events: a release among them that arrived while the
    // move was ready is the tap made.
    void beforeEvents();
    // After each of the game's steps, with whether pictures are still being decoded or the
    // frame held back: a wait that has run its time, or a tap the game has taken, is over, and
    // the walkthrough goes on to its next move.
    void afterStep(bool picturesPending);
    // The next move as JSON: {"number", "move": "tap" | "ticks" | "ms" | "none", "what",
    // "ready", "at": [x, y] in the canvas's pixels}; with "done" and "result" once it has ended.
    nlohmann::json next() const;
    bool begun() const { return walk_ != nullptr; }
    bool ended() const { return ended_; }
    // The run's result: won, the pickups, the failed checks and the game's state at the end.
    nlohmann::json result() const;

    // How long a tap waits for its object to be shown before the move is given up as failed.
    static constexpr uint64_t kShownWithinMs = 15000;

private:
    void goOn();

    app::Program& program_;
    platform::Clock& clock_;
    std::string assets_;
    std::unique_ptr<app::Walkthrough> walk_;
    std::optional<app::Play> play_;
    bool ended_ = false;
    std::string stopped_;  // what stopped the run, when something did

    std::optional<Move> move_;
    app::co::coroutine_handle<> resume_;
    int number_ = 0;
    uint64_t began_ = 0, until_ = 0;
    bool release_ = false, tapTaken_ = false;
    bool ready_ = false;
    mutable int announced_ = 0;  // the move next() last said was ready
    std::optional<std::pair<double, double>> at_, lastAt_;
};

}  // namespace web
