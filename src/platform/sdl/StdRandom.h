#pragma once
// Random numbers for the real game, different on every run.

#include "platform/Platform.h"

#include <random>

namespace platform {

class StdRandom : public Random {
public:
    StdRandom();
    // The top 53 bits of the next draw, as a double in [0, 1).
    double next() override;

private:
    std::mt19937_64 engine_;
};

}  // namespace platform
