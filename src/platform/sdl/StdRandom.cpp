/*
 * Seeds a 64-bit Mersenne Twister from the system's random device and scales its draws to doubles.
 */
#include "platform/sdl/StdRandom.h"

namespace platform {

namespace {

uint64_t freshSeed() {
    std::random_device device;
    return static_cast<uint64_t>(device()) << 32 | device();
}

}  // namespace

StdRandom::StdRandom() : engine_(freshSeed()) {}

// Dropping 11 of 64 bits leaves 53, which a double holds exactly, so the largest result stays
// below 1.
double StdRandom::next() { return static_cast<double>(engine_() >> 11) * 0x1.0p-53; }

}  // namespace platform
