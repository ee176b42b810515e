/*
 * Counts frame ticks and arrow taps and turns them into advert requests, which reach the extension
 * only when init found it supported.
 */
#include "shell/AdCadence.h"

namespace shell {

void AdCadence::init(platform::Ads* extension, const std::string& bannerUnit, const std::string& interstitialUnitId) {
    if (initialised) return;
    // Set before the support check, so a null or unsupported extension is not tried again.
    initialised = true;
    ads = extension;
    interstitialUnit = interstitialUnitId;
    supported = ads && ads->supported();
    if (supported) ads->initialise(bannerUnit);
}

void AdCadence::showBanner() {
    if (supported) ads->showBanner("centre", "bottom");
}

void AdCadence::removeBanner() {
    if (supported) ads->removeBanner();
}

void AdCadence::requestInterstitial() {
    if (supported) ads->loadInterstitial(interstitialUnit, true);
}

void AdCadence::tick() {
    ++time_add;
    // Strictly greater: with the default 5400, a count of 5400 still waits and 5401 fires.
    if (time_add > time_jiange) {
        time_add = 0;
        showBanner();
    }
}

void AdCadence::arrowTap() {
    ++adTick;
    if (adTick >= adTotal) {
        adTick = 0;
        requestInterstitial();
    }
}

}  // namespace shell
