#pragma once
// Addresses the game opens, set when the game is built (see the README's build settings).

#include <string>

#ifndef CATHALL_WALKTHROUGH_URL
#define CATHALL_WALKTHROUGH_URL "walkthrough/index.html"
#endif

namespace shell::settings {

inline constexpr const char* walkthrough_url = CATHALL_WALKTHROUGH_URL;

#ifndef CATHALL_MENU_WALKTHROUGH_URL
#define CATHALL_MENU_WALKTHROUGH_URL "walkthrough/index.html"
#endif
#ifndef CATHALL_HOME_URL
#define CATHALL_HOME_URL "https://cathall.example/"
#endif
#ifndef CATHALL_BANNER_UNIT_ID
#define CATHALL_BANNER_UNIT_ID ""
#endif
#ifndef CATHALL_INTERSTITIAL_UNIT_ID
#define CATHALL_INTERSTITIAL_UNIT_ID ""
#endif
// The pause menu's walkthrough link; the game's home page, where a promotion tile with no
// address of its own leads; the ad network's unit ids (empty: the network's default units).
inline constexpr const char* menu_walkthrough_url = CATHALL_MENU_WALKTHROUGH_URL;
inline constexpr const char* home_url = CATHALL_HOME_URL;
inline constexpr const char* banner_unit_id = CATHALL_BANNER_UNIT_ID;
inline constexpr const char* interstitial_unit_id = CATHALL_INTERSTITIAL_UNIT_ID;

// The high-score service (Settings.cpp holds the build's values). `submit_url` takes the score
// submissions, `hiscore_url` is its high-score page; --submit-url and --hiscore-url replace
// them for one run. `more_games_url` is the maker's page in the app store. `signing_text`
// (11 characters) signs each submission and must equal the service's.
extern std::string submit_url;
extern std::string hiscore_url;
extern const char* const more_games_url;
extern const char* const signing_text;

}  // namespace shell::settings
