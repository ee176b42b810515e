#pragma once
// Random numbers that repeat for the same seed, for tests and recorded runs.

#include "platform/Platform.h"

#include <random>

namespace platform {

class SeededRandom : public Random {
public:
    explicit SeededRandom(uint64_t seed) : engine(seed) {}
    // The top 53 bits of the next draw, as a double in [0, 1).
    double next() override;

    std::mt19937_64 engine;
};

}  // namespace platform
