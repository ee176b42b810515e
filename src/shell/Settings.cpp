#include "shell/Settings.h"

// The build gives these (CMake cache variables of the same names); the fallbacks are the
// development defaults: a service on this machine, and a signing text for development only.
#ifndef CATHALL_SUBMIT_URL
#define CATHALL_SUBMIT_URL "http://127.0.0.1:8088/submit"
#endif
#ifndef CATHALL_HISCORE_URL
#define CATHALL_HISCORE_URL "http://127.0.0.1:8088/"
#endif
#ifndef CATHALL_MORE_GAMES_URL
#define CATHALL_MORE_GAMES_URL "https://cathall.example/developer"
#endif
#ifndef CATHALL_SIGNING_TEXT
#define CATHALL_SIGNING_TEXT "cathall-dev"
#endif

static_assert(sizeof(CATHALL_SIGNING_TEXT) - 1 == 11, "CATHALL_SIGNING_TEXT is 11 characters");

namespace shell::settings {

std::string submit_url = CATHALL_SUBMIT_URL;
std::string hiscore_url = CATHALL_HISCORE_URL;
const char* const more_games_url = CATHALL_MORE_GAMES_URL;
const char* const signing_text = CATHALL_SIGNING_TEXT;

}  // namespace shell::settings
