#include "app/Options.h"

#include <charconv>
#include <cstdlib>
#include <cstring>
#include <iostream>

#include "platform/LanguageCode.h"
#include "platform/Platform.h"

#include "shell/Settings.h"

namespace app {

namespace {
bool parseSize(const std::string& s, int& w, int& h) {
    auto x = s.find('x');
    if (x == std::string::npos) return false;
    auto a = std::from_chars(s.data(), s.data() + x, w);
    auto b = std::from_chars(s.data() + x + 1, s.data() + s.size(), h);
    return a.ec == std::errc() && a.ptr == s.data() + x && b.ec == std::errc() && b.ptr == s.data() + s.size() &&
           w > 0 && h > 0;
}
}  // namespace

const char* usage() {
    return R"(Cat Hall: escape from the locked house of the cats.

Usage:
  cathall [--fullscreen] [--size WxH] [--lang CODE] [--save-dir DIR] [--seed N]
          [--submit-url URL] [--hiscore-url URL] [--show-redraw]
      Plays in a window (F11 toggles full screen). With no display, plays the
      headless demo instead and says where it wrote its pictures.
  cathall --headless [--size WxH] [--seed N] [--lang CODE] [--save-dir DIR]
          [--script FILE|-] [--shots DIR] [--taps FILE] [--real-http] [--no-browser]
      Runs without a window, on a deterministic clock and random numbers.
      Without --script it plays the whole game, every cat fed and out through the
      door, and writes screenshots to DIR (default ./cathall-shots).
  cathall --check-assets
      Loads all the artwork and lists every problem; exits non-zero if any.
  cathall --preview SYMBOL[@FRAME] FILE.png [--scale S]
      Draws one symbol of the artwork, at a frame number or label, into a PNG:
      for artists checking a room, a screen or an item without playing.

Options:
  --assets DIR    the artwork folder (default: share/cathall under the installed
                  program's prefix, else the one the game was built with)
  --size WxH      the window's first size, or the headless surface (default 1136x640)
  --seed N        seed of the random numbers (headless default 1; a window with it
                  draws the same numbers as a headless run with the same seed)
  --taps FILE     (headless) writes every tap as "X Y MS": its surface point and
                  the clock's reading, for replaying the run in a window
  --show-redraw   outlines in magenta what each frame draws again (so does
                  CATHALL_SHOW_REDRAW=1), to see what a change costs
  --lang CODE     system language to report, such as en-US, zh-CN, zh-TW
  --save-dir DIR  folder of the saved game
  --submit-url URL   where the results screen sends the score (default: the build's,
                     the high-score service on this machine)
  --hiscore-url URL  the high-score page the results screen opens
  --real-http     (headless) sends requests through libcurl instead of writing
                  them down; `sleep MS` lets their answers arrive
  --no-browser    (headless) plays a machine on which no web page opens: the hint
                  buttons and the more-games button say so

Automation script, one command a line ('#' starts a comment):
  tap NAME | tap A/B/C    tap the centre of the topmost visible object with that
                          instance name (or that path of names from the root)
  dtap NAME               double tap
  swipe NAME DX DY        swipe across it; DX, DY are -1, 0 or 1
  tapxy X Y               tap at surface pixels
  key back|menu|exit|escape  a device key (escape: a keyboard's Escape)
  activate | deactivate   the app comes to the foreground / goes to the background
  resize W H              the surface changes size
  type NAME TEXT          puts TEXT into that input field
  wait N                  advances N ticks (30 a second)
  waitms N                advances the clock by N ms, ticking as time passes
  answer STATUS BODY      answers the oldest waiting request (or the next one sent)
                          with that status and body (the rest of the line)
  answer fail             fails it as a transport error
  sleep MS                lets MS of real time pass while answers arrive (--real-http)
  shot FILE               writes the surface as a PNG
  dump                    prints one line of JSON with the game's state
  tree [NAME]             prints the display tree below NAME as JSON
An unknown name or command prints one error line on standard error and the
script goes on.
)";
}

bool parseOptions(int argc, char** argv, Options& o, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                error = a + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--check-assets") {
            o.checkAssets = true;
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
        } else if (a == "--show-redraw") {
            o.showRedraw = true;
        } else if (a == "--size") {
            if (!value(v)) return false;
            if (!parseSize(v, o.width, o.height)) {
                error = "--size takes WIDTHxHEIGHT, such as 1024x768, not '" + v + "'";
                return false;
            }
            if (platform::capSurfaceSize(o.width, o.height))
                std::cerr << "cathall: --size " << v << " is larger than the game draws; it uses " << o.width << "x"
                          << o.height << "\n";
        } else if (a == "--seed") {
            if (!value(v)) return false;
            o.seedGiven = true;
            auto r = std::from_chars(v.data(), v.data() + v.size(), o.seed);
            if (r.ec != std::errc() || r.ptr != v.data() + v.size()) {
                error = "--seed takes a whole number, not '" + v + "'";
                return false;
            }
        } else if (a == "--lang") {
            if (!value(o.lang)) return false;
            o.lang = platform::gameLanguage(o.lang);  // it stands in for the system's code
        } else if (a == "--save-dir") {
            if (!value(o.saveDir)) return false;
        } else if (a == "--script") {
            if (!value(o.script)) return false;
        } else if (a == "--assets") {
            if (!value(o.assets)) return false;
        } else if (a == "--preview") {
            if (!value(o.preview) || !value(o.previewOut)) return false;
        } else if (a == "--scale") {
            if (!value(v)) return false;
            char* end = nullptr;
            o.previewScale = std::strtod(v.c_str(), &end);
            if (end != v.c_str() + v.size() || !(o.previewScale > 0 && o.previewScale <= 8)) {
                error = "--scale takes a number from 0 to 8, not '" + v + "'";
                return false;
            }
        } else if (a == "--taps") {
            if (!value(o.tapsFile)) return false;
        } else if (a == "--shots") {
            if (!value(o.shotsDir)) return false;
        } else if (a == "--real-http") {
            o.realHttp = true;
        } else if (a == "--no-browser") {
            o.noBrowser = true;
        } else if (a == "--submit-url" || a == "--hiscore-url") {
            if (!value(v)) return false;
            if (v.rfind("http://", 0) != 0 && v.rfind("https://", 0) != 0) {
                error = a + " takes an http:// or https:// address, not '" + v + "'";
                return false;
            }
            (a == "--submit-url" ? o.submitUrl : o.hiscoreUrl) = v;
        } else {
            error = "unknown option '" + a + "' (try --help)";
            return false;
        }
    }
    if (!o.script.empty() && !o.headless) {
        error = "--script needs --headless";
        return false;
    }
    if (o.noBrowser && !o.headless) {
        error = "--no-browser needs --headless";
        return false;
    }
    if (o.realHttp && !o.headless) {
        error = "--real-http needs --headless (a window always sends for real)";
        return false;
    }
    // The service's addresses are the game's settings for the whole run, window or headless.
    if (!o.submitUrl.empty()) shell::settings::submit_url = o.submitUrl;
    if (!o.hiscoreUrl.empty()) shell::settings::hiscore_url = o.hiscoreUrl;
    return true;
}

}  // namespace app
