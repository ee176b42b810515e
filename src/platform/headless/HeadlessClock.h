#pragma once
// A clock that only moves when told to, so tests and automation replay exactly. Starts at 0.

#include "platform/Platform.h"

namespace platform {

class HeadlessClock : public Clock {
public:
    uint64_t nowMs() override { return now_; }
    void advance(uint64_t ms) { now_ += ms; }
    // Jumps to `ms`; a time earlier than now is ignored, as the game's clock never goes back.
    void set(uint64_t ms);

private:
    uint64_t now_ = 0;
};

}  // namespace platform
