#include "platform/sdl/SdlLocale.h"

#include <SDL.h>

#include "platform/LanguageCode.h"

#include <cctype>
#include <cstdlib>

namespace platform {

namespace {

bool allLetters(const std::string& s) {
    // The cast matters: isalpha is undefined for a negative char, which a byte of UTF-8 text can
    // be.
    for (char c : s) {
        if (!std::isalpha(static_cast<unsigned char>(c))) return false;
    }
    return true;
}

std::string cased(std::string s, bool upper) {
    for (char& c : s) {
        c = static_cast<char>(upper ? std::toupper(static_cast<unsigned char>(c))
                                    : std::tolower(static_cast<unsigned char>(c)));
    }
    return s;
}

}  // namespace

std::optional<std::string> SdlLocale::code(const std::string& language, const std::string& country) {
    // ISO 639 codes are two or three letters; this also turns away "C" and "POSIX".
    if (language.size() < 2 || language.size() > 3 || !allLetters(language)) return std::nullopt;
    std::string out = cased(language, false);
    if (!country.empty()) out += "-" + cased(country, true);
    return out;
}

std::optional<std::string> SdlLocale::fromPosix(const std::string& value) {
    // language[_territory][.codeset][@modifier]
    const std::string name = value.substr(0, value.find_first_of(".@"));
    if (name == "C" || name == "POSIX") return std::nullopt;
    const size_t split = name.find_first_of("_-");
    if (split == std::string::npos) return code(name, "");
    return code(name.substr(0, split), name.substr(split + 1));
}

std::string SdlLocale::systemLanguage() { return gameLanguage(reported()); }

std::string SdlLocale::reported() {
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        std::optional<std::string> first;
        if (locales[0].language) first = code(locales[0].language, locales[0].country ? locales[0].country : "");
        SDL_free(locales);
        if (first) return *first;
    }
    // The POSIX order: LC_ALL overrides LC_MESSAGES, which overrides LANG.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (!value || !*value) continue;
        if (auto parsed = fromPosix(value)) return *parsed;
        return "en-US";  // set to "C" or "POSIX": the neutral locale, the game's default
    }
    return "en-US";
}

}  // namespace platform
