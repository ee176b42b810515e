#pragma once
// The command line of cathall.

#include <cstdint>
#include <string>

namespace app {

struct Options {
    bool help = false;
    bool headless = false;
    bool checkAssets = false;
    bool fullscreen = false;
    int width = 1136, height = 640;
    uint64_t seed = 1;
    bool seedGiven = false;  // a window with --seed draws the same numbers as a headless run
    // --taps FILE (headless): every tap, its surface point and the clock's reading, one a line
    std::string tapsFile;
    std::string lang;     // empty: the system's (window) or "en-US" (headless)
    std::string saveDir;  // empty: the per-user data folder (window) or a fresh temporary one (headless)
    std::string script;   // automation script file, "-" for standard input; empty: the built-in demo
    std::string assets;   // the artwork folder
    std::string shotsDir = "cathall-shots";  // where the headless demo writes its pictures
    // --preview SYMBOL[@FRAME] FILE: draws one symbol of the artwork into a PNG
    std::string preview, previewOut;
    double previewScale = 1;
    // --real-http (headless): requests go out through libcurl instead of the recorder
    bool realHttp = false;
    // --no-browser (headless): a machine where no web page can be opened
    bool noBrowser = false;
    // --show-redraw (or CATHALL_SHOW_REDRAW=1): outlines what each frame draws again
    bool showRedraw = false;
    // --submit-url, --hiscore-url: the high-score service for this run, instead of the build's
    std::string submitUrl, hiscoreUrl;
};

// Parses the arguments; on a mistake returns false with a message in `error`.
bool parseOptions(int argc, char** argv, Options& out, std::string& error);
const char* usage();

}  // namespace app
