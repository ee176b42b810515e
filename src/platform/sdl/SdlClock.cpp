/*
 * Counts milliseconds by subtracting the SDL tick read at construction.
 */
#include "platform/sdl/SdlClock.h"

#include <SDL.h>

namespace platform {

SdlClock::SdlClock() : start_(SDL_GetTicks64()) {}

uint64_t SdlClock::nowMs() { return SDL_GetTicks64() - start_; }

}  // namespace platform
