#include "app/Main.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <stdexcept>

#include "app/Game.h"
#include "app/Headless.h"
#include "app/Options.h"
#include "app/Program.h"
#include "platform/FileStorage.h"
#include "platform/sdl/CurlHttp.h"
#include "platform/sdl/NoAds.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlBrowser.h"
#include "platform/sdl/SdlClock.h"
#include "platform/sdl/SdlDisplay.h"
#include "platform/sdl/SdlLocale.h"
#include "platform/sdl/StdRandom.h"
#include "platform/headless/SeededRandom.h"
#include "platform/headless/FixedLocale.h"
#include "runtime/Library.h"

#ifndef CATHALL_ASSET_DIR
#define CATHALL_ASSET_DIR "assets"
#endif

namespace app {

namespace {

std::string defaultAssets() {
    // Beside the program first (an installed game), then the folder it was built from.
    if (const char* env = std::getenv("CATHALL_ASSETS")) return env;
    return CATHALL_ASSET_DIR;
}

int checkAssets(const Options& o) {
    registerGameClasses();
    rt::Library library;
    library.loadFolder(o.assets);
    library.checkClasses();
    expectArtwork(library);
    library.checkExpectations();
    for (auto& p : library.problems()) std::cout << p.str() << "\n";
    if (library.problems().empty()) {
        std::cout << "The artwork in " << o.assets << " has no problems: " << library.symbols().size() << " symbols, "
                  << library.sounds().size() << " sounds.\n";
        return 0;
    }
    std::cout << library.problems().size() << " problem(s) in the artwork in " << o.assets << "\n";
    return 1;
}

bool displayAvailable() {
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (w && *w);
}

int runWindow(const Options& o) {
    std::unique_ptr<platform::SdlDisplay> display;
    try {
        display = std::make_unique<platform::SdlDisplay>(o.fullscreen, o.width, o.height);
    } catch (const std::exception& e) {
        std::cerr << "cathall: no window (" << e.what() << "); playing the headless demo instead.\n";
        return -1;
    }
    platform::SdlClock clock;
    platform::StdRandom systemRandom;
    platform::SeededRandom seededRandom(o.seed);
    platform::SdlAudio audio;
    platform::CurlHttp http;
    platform::SdlBrowser browser;
    platform::SdlLocale systemLocale;
    platform::FixedLocale fixedLocale(o.lang);
    platform::NoAds ads;
    std::string saveDir = o.saveDir;
    if (saveDir.empty()) {
        char* pref = SDL_GetPrefPath("CatHall", "cathall");
        saveDir = pref ? pref : ".cathall";
        SDL_free(pref);
    }
    platform::FileStorage storage(saveDir);
    platform::Platform p;
    p.clock = &clock;
    p.random = o.seedGiven ? static_cast<platform::Random*>(&seededRandom) : &systemRandom;
    p.display = display.get();
    p.audio = &audio;
    p.storage = &storage;
    p.ads = &ads;
    p.http = &http;
    p.browser = &browser;
    p.locale = o.lang.empty() ? static_cast<platform::Locale*>(&systemLocale) : &fixedLocale;

    Program program(p, o.assets);
    if (!program.start()) return 2;
    while (!program.quitting) {
        // At most a few ticks catch up after a stall, as a display drops frames.
        program.step(4);
        program.draw();
        uint64_t now = clock.nowMs(), next = program.stage.nextTickAt();
        if (next > now) SDL_Delay(static_cast<uint32_t>(std::min<uint64_t>(next - now, 50)));
    }
    return 0;
}

}  // namespace

int run(int argc, char** argv) {
    Options o;
    std::string error;
    if (!parseOptions(argc, argv, o, error)) {
        std::cerr << "cathall: " << error << "\n";
        return 2;
    }
    if (o.help) {
        std::cout << usage();
        return 0;
    }
    if (o.assets.empty()) o.assets = defaultAssets();
    if (o.checkAssets) return checkAssets(o);
    if (!o.preview.empty()) return runPreview(o);
    if (o.headless) return o.script.empty() ? runHeadlessDemo(o) : runHeadlessScript(o);
    if (displayAvailable()) {
        int status = runWindow(o);
        if (status >= 0) return status;
    } else {
        std::cerr << "cathall: no display; playing the headless demo instead.\n";
    }
    return runHeadlessDemo(o);
}

}  // namespace app
