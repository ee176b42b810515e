#pragma once
// A system language chosen by the test or the automation script.

#include "platform/Platform.h"

#include <string>

namespace platform {

class FixedLocale : public Locale {
public:
    explicit FixedLocale(std::string code = "en-US");
    std::string systemLanguage() override { return code; }

    std::string code;
};

}  // namespace platform
