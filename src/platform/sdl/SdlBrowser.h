#pragma once
// Opens web pages in the system's browser.

#include "platform/Platform.h"

#include <string>

namespace platform {

class SdlBrowser : public Browser {
public:
    // Opens http and https addresses; anything else (files, other apps' schemes) is ignored.
    void open(const std::string& url) override;

    // True for an address starting with "http://" or "https://" in any letter case.
    static bool webAddress(const std::string& url);
};

}  // namespace platform
