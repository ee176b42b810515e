/*
 * Moves the time forward only; setting the current time changes nothing.
 */
#include "platform/headless/HeadlessClock.h"

namespace platform {

void HeadlessClock::set(uint64_t ms) {
    if (ms > now_) now_ = ms;
}

}  // namespace platform
