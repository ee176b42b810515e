#pragma once
// Addresses the game opens, set when the game is built (see the README's build settings).

#ifndef CATHALL_WALKTHROUGH_URL
#define CATHALL_WALKTHROUGH_URL "https://cathall.example/walkthrough"
#endif

namespace shell::settings {

inline constexpr const char* walkthrough_url = CATHALL_WALKTHROUGH_URL;

}  // namespace shell::settings
