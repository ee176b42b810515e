#pragma once
// Milliseconds since the clock was made, from SDL's tick counter.

#include "platform/Platform.h"

namespace platform {

class SdlClock : public Clock {
public:
    SdlClock();
    uint64_t nowMs() override;

private:
    uint64_t start_;
};

}  // namespace platform
