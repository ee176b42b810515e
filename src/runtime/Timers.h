#pragma once
// Interval timers, one-shot timers and per-frame tick handlers of the stage. Each may belong to
// a display object; it stops by itself once that object is gone.

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "runtime/DisplayObject.h"

namespace rt {

using TimerId = uint64_t;

class Timers {
public:
    // Calls `fn` every `intervalMs` (at least 1 ms) from `now` on, until cancelled.
    TimerId every(uint64_t now, double intervalMs, std::function<void()> fn, std::optional<LifeToken> owner = {});
    // Calls `fn` once, `delayMs` after `now`.
    TimerId after(uint64_t now, double delayMs, std::function<void()> fn, std::optional<LifeToken> owner = {});
    // Calls `fn` on every frame tick until removed.
    TimerId everyTick(std::function<void()> fn, std::optional<LifeToken> owner = {});
    void cancel(TimerId id);
    bool active(TimerId id) const;

    // Fires every timer due at or before `now`, earliest first.
    void runDue(uint64_t now);
    // Runs every tick handler once, in the order they were added.
    void runTicks();

    size_t timerCount() const { return timers_.size(); }
    size_t tickCount() const { return ticks_.size(); }

private:
    struct Timer {
        TimerId id;
        double due;
        double interval;  // 0 for one-shot
        std::function<void()> fn;
        std::optional<LifeToken> owner;
    };
    struct Tick {
        TimerId id;
        std::function<void()> fn;
        std::optional<LifeToken> owner;
    };
    static bool gone(const std::optional<LifeToken>& owner) { return owner && owner->expired(); }

    TimerId next_ = 1;
    std::vector<Timer> timers_;
    std::vector<Tick> ticks_;
};

}  // namespace rt
