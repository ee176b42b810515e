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
    // Calls `fn` on every frame tick until removed. A handler that changes nothing most ticks
    // (a counter that acts every so many) can say with `needsTickAt` the clock's reading by
    // which its next tick that does something is due: the ticks before it may run late, one
    // after another, while the game sleeps. Without it, the handler needs every tick on time.
    TimerId everyTick(std::function<void()> fn, std::optional<LifeToken> owner = {},
                      std::function<uint64_t()> needsTickAt = {});
    void cancel(TimerId id);
    bool active(TimerId id) const;

    // Fires every timer due at or before `now`, earliest first.
    void runDue(uint64_t now);
    // Runs every tick handler once, in the order they were added.
    void runTicks();

    // Whether a tick handler needs every tick on time; else `until` is lowered to the earliest
    // reading by which one needs its tick.
    bool ticksWait(uint64_t& until) const;
    // The earliest reading at which a timer is due, or UINT64_MAX when none runs.
    uint64_t nextDue() const;
    // Timers fired since the counter was made (a fired timer may have changed anything).
    uint64_t fired() const { return fired_; }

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
        std::function<uint64_t()> needsTickAt;
    };
    static bool gone(const std::optional<LifeToken>& owner) { return owner && owner->expired(); }

    TimerId next_ = 1;
    uint64_t fired_ = 0;
    std::vector<Timer> timers_;
    std::vector<Tick> ticks_;
};

}  // namespace rt
