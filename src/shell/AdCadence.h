#pragma once
// When adverts are asked for: a banner at each level start and again every 5401 ticks on any
// screen, an interstitial at each level start and after every 32 taps on the scene's arrows. It
// only counts and calls the advertising extension; an extension that is not supported makes
// every call a no-op. The counters live for the app run: no reset of the game touches them.

#include <cstdint>
#include <string>

#include "platform/Platform.h"

namespace shell {

class AdCadence {
public:
    int32_t adTick = 0;        // arrow taps since the last interstitial this rule asked for
    int32_t adTotal = 32;      // arrow taps per interstitial
    int32_t time_add = 0;      // ticks since the banner was last shown again
    int32_t time_jiange = 5400;

    platform::Ads* ads = nullptr;
    bool supported = false;
    bool initialised = false;
    std::string interstitialUnit;

    // Once per app run: asks the extension whether it works here and, if it does, initialises it.
    void init(platform::Ads* extension, const std::string& bannerUnit, const std::string& interstitialUnitId);
    void showBanner();
    void removeBanner();
    void requestInterstitial();
    // One per-frame tick of the shell.
    void tick();
    // A tap whose target carries this instance name; only the scene's arrows count.
    void arrowTap();
};

}  // namespace shell
