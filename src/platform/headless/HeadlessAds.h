#pragma once
// Adverts without an ad network: every call is written down, so that tests see when the game
// asks for a banner or an interstitial.

#include <string>
#include <vector>

#include "platform/Platform.h"

namespace platform {

class HeadlessAds : public Ads {
public:
    // Whether the extension says it is supported; tests may turn it off.
    bool isSupported = true;
    // Each call as text: "initialise UNIT", "showBanner centre bottom", "removeBanner",
    // "loadInterstitial UNIT show".
    std::vector<std::string> calls;

    bool supported() override { return isSupported; }
    void initialise(const std::string& bannerUnitId) override { calls.push_back("initialise " + bannerUnitId); }
    void showBanner(const std::string& horizontal, const std::string& vertical) override {
        calls.push_back("showBanner " + horizontal + " " + vertical);
    }
    void removeBanner() override { calls.push_back("removeBanner"); }
    void loadInterstitial(const std::string& unitId, bool showWhenLoaded) override {
        calls.push_back("loadInterstitial " + unitId + (showWhenLoaded ? " show" : " wait"));
    }
};

}  // namespace platform
