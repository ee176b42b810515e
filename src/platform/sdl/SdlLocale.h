#pragma once
// The system language: the user's first preferred language as SDL reports it, else the POSIX
// locale environment, else American English; a Chinese code comes as the game's "zh-CN" or "zh-TW"
// (see LanguageCode.h).

#include "platform/Platform.h"

#include <optional>
#include <string>

namespace platform {

class SdlLocale : public Locale {
public:
    std::string systemLanguage() override;

    // "zh" + "cn" -> "zh-CN"; a language without a country stays alone ("en"). nullopt when
    // the language is not a two- or three-letter code.
    static std::optional<std::string> code(const std::string& language, const std::string& country);
    // A POSIX locale such as "zh_CN.UTF-8" or "sr_RS@latin" -> "zh-CN", "sr-RS"; nullopt for
    // the neutral "C" and "POSIX" locales and for empty values.
    static std::optional<std::string> fromPosix(const std::string& value);

private:
    std::string reported();  // the code as the system gives it
};

}  // namespace platform
