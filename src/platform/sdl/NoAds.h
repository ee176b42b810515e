#pragma once
// A desktop has no ad network: the extension reports itself unsupported, and the game, which
// asks first, then leaves adverts out.

#include "platform/Platform.h"

namespace platform {

class NoAds : public Ads {
public:
    bool supported() override { return false; }
    void initialise(const std::string&) override {}
    void showBanner(const std::string&, const std::string&) override {}
    void removeBanner() override {}
    void loadInterstitial(const std::string&, bool) override {}
};

}  // namespace platform
