/*
 * Hands a web address to the system's browser through SDL once its scheme has passed the check; a
 * failure is only printed to stderr.
 */
#include "platform/sdl/SdlBrowser.h"

#include <SDL.h>

#include <cctype>
#include <cstdio>

namespace platform {

bool SdlBrowser::webAddress(const std::string& url) {
    std::string scheme;
    for (char c : url) {
        if (c == ':') break;
        scheme += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    if (scheme != "http" && scheme != "https") return false;
    return url.compare(scheme.size(), 3, "://") == 0 && url.size() > scheme.size() + 3;
}

void SdlBrowser::open(const std::string& url) {
    if (!webAddress(url)) return;
    if (SDL_OpenURL(url.c_str()) != 0) {
        std::fprintf(stderr, "cannot open %s in the browser: %s\n", url.c_str(), SDL_GetError());
    }
}

}  // namespace platform
