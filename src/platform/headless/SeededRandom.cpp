/*
 * Scales 53 random bits by 2^-53, so the result stays below 1.
 */
#include "platform/headless/SeededRandom.h"

namespace platform {

double SeededRandom::next() { return static_cast<double>(engine() >> 11) * 0x1.0p-53; }

}  // namespace platform
