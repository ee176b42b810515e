#pragma once
// Opens web pages, and the game's own pages on disk, in the system's browser.

#include "platform/Platform.h"

#include <string>
#include <vector>

namespace platform {

class SdlBrowser : public Browser {
public:
    ~SdlBrowser() override;

    // Opens http and https addresses, and file addresses of an HTML page that is there (the
    // walkthrough installed with the game); anything else (other files, other apps' schemes) is
    // refused. False, with the reason on standard error, when the page could not be handed on.
    bool open(const std::string& url) override;

    // True for an address starting with "http://" or "https://" in any letter case.
    static bool webAddress(const std::string& url);
    // The path of a "file://" address naming an existing .html or .htm file by an absolute path
    // (its query and anchor aside, percent escapes decoded); empty for any other address.
    static std::string localPage(const std::string& url);

    // How long `open` waits to hear whether the opener failed, in milliseconds. An opener still
    // running then has found a browser (it may stay with it for the browser's whole life).
    int waitMs = 800;

private:
    std::vector<int> running_;  // openers still running, reaped later
    void reap();
};

}  // namespace platform
