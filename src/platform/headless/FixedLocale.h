#pragma once
// A system language chosen by the test or the automation script (`--lang`), reported as a
// system's would be: a Chinese code comes as the game's "zh-CN" or "zh-TW".

#include "platform/Platform.h"

#include <string>

namespace platform {

class FixedLocale : public Locale {
public:
    explicit FixedLocale(std::string code = "en-US");
    std::string systemLanguage() override;

    std::string code;
};

}  // namespace platform
