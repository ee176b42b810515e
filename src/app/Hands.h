#pragma once
// What the walkthrough makes its moves with: taps of objects by instance name or path, waits
// of game ticks or milliseconds, and pictures of the screen. The headless game's hands make
// each move at once; a page's are a finger outside it, and the walkthrough pauses at each move
// until they report it made (see app/Play.h). Between moves the walkthrough looks at the
// game's state through the same hands.

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "app/Play.h"

namespace app {

class Hands {
public:
    struct Move {
        enum class Kind { Tap, Ticks, Ms, Shot };
        Kind kind = Kind::Tap;
        std::string what;     // Tap: the object's name or path; Shot: the picture's file
        uint64_t amount = 0;  // Ticks, Ms: how many
    };

    virtual ~Hands() = default;
    // Makes the move now and returns true, or keeps `resume` to resume once the move is made,
    // and returns false.
    virtual bool make(const Move& move, co::coroutine_handle<> resume) = 0;
    // The game's state as the automation's dump gives it.
    virtual nlohmann::json dump() = 0;
    // The game's clock, in milliseconds.
    virtual uint64_t nowMs() = 0;

    // What went wrong with the last move made; empty when nothing did.
    std::string error;
    // When the game took the last tap, on its clock.
    uint64_t tappedAt = 0;

    // `co_await hands(move)` inside a play, with the move a named value (GCC 12 destroys a
    // braced temporary inside a co_await twice).
    struct Making {
        Hands& hands;
        const Move& move;
        bool await_ready() const noexcept { return false; }
        bool await_suspend(co::coroutine_handle<> h) {
            hands.error.clear();
            return !hands.make(move, h);
        }
        void await_resume() const noexcept {}
    };
    Making operator()(const Move& move) { return Making{*this, move}; }
};

}  // namespace app
