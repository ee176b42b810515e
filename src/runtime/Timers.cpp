#include "runtime/Timers.h"

#include <algorithm>
#include <cmath>

namespace rt {

TimerId Timers::every(uint64_t now, double intervalMs, std::function<void()> fn, std::optional<LifeToken> owner) {
    // The floor of 1 ms also keeps the interval above 0, which runDue takes to mean a one-shot
    // timer.
    double interval = std::max(1.0, intervalMs);
    TimerId id = next_++;
    timers_.push_back({id, static_cast<double>(now) + interval, interval, std::move(fn), std::move(owner)});
    return id;
}

TimerId Timers::after(uint64_t now, double delayMs, std::function<void()> fn, std::optional<LifeToken> owner) {
    TimerId id = next_++;
    timers_.push_back({id, static_cast<double>(now) + std::max(0.0, delayMs), 0, std::move(fn), std::move(owner)});
    return id;
}

TimerId Timers::everyTick(std::function<void()> fn, std::optional<LifeToken> owner,
                          std::function<uint64_t()> needsTickAt) {
    TimerId id = next_++;
    ticks_.push_back({id, std::move(fn), std::move(owner), std::move(needsTickAt)});
    return id;
}

bool Timers::ticksWait(uint64_t& until) const {
    for (const Tick& tk : ticks_) {
        if (gone(tk.owner)) continue;
        if (!tk.needsTickAt) return false;
        until = std::min(until, tk.needsTickAt());
    }
    return true;
}

uint64_t Timers::nextDue() const {
    double due = -1;
    for (const Timer& t : timers_)
        if (!gone(t.owner) && (due < 0 || t.due < due)) due = t.due;
    if (due < 0) return UINT64_MAX;
    // A timer fires on the first reading at or past its due time.
    return static_cast<uint64_t>(std::ceil(std::max(0.0, due)));
}

void Timers::cancel(TimerId id) {
    std::erase_if(timers_, [id](const Timer& t) { return t.id == id; });
    std::erase_if(ticks_, [id](const Tick& t) { return t.id == id; });
}

bool Timers::active(TimerId id) const {
    return std::any_of(timers_.begin(), timers_.end(), [id](const Timer& t) { return t.id == id; }) ||
           std::any_of(ticks_.begin(), ticks_.end(), [id](const Tick& t) { return t.id == id; });
}

void Timers::runDue(uint64_t now) {
    const double t = static_cast<double>(now);
    std::erase_if(timers_, [](const Timer& tm) { return gone(tm.owner); });
    // Fire one at a time, always the earliest due, so that timers that cancel or add others see
    // a consistent list.
    for (int guard = 0; guard < 100000; ++guard) {
        auto it = std::min_element(timers_.begin(), timers_.end(), [](const Timer& a, const Timer& b) {
            return a.due < b.due || (a.due == b.due && a.id < b.id);
        });
        if (it == timers_.end() || it->due > t) return;
        if (gone(it->owner)) {
            timers_.erase(it);
            continue;
        }
        std::function<void()> fn = it->fn;
        ++fired_;
        if (it->interval > 0) {
            it->due += it->interval;
        } else {
            timers_.erase(it);
        }
        fn();
    }
}

void Timers::runTicks() {
    std::erase_if(ticks_, [](const Tick& tk) { return gone(tk.owner); });
    // Handlers added during the pass have no id in this list and first run on the next one.
    std::vector<TimerId> ids;
    ids.reserve(ticks_.size());
    for (auto& tk : ticks_) ids.push_back(tk.id);
    for (TimerId id : ids) {
        auto it = std::find_if(ticks_.begin(), ticks_.end(), [id](const Tick& tk) { return tk.id == id; });
        if (it == ticks_.end() || gone(it->owner)) continue;
        std::function<void()> fn = it->fn;
        fn();
    }
}

}  // namespace rt
