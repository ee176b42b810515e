#include "app/Main.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <stdexcept>

#include "app/Game.h"
#include "app/Headless.h"
#include "app/Options.h"
#include "app/Program.h"
#include "app/StartupTime.h"
#include "platform/AudioFile.h"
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
#include "scene/GameScene1.h"
#include "shell/MainGame.h"

#ifndef CATHALL_ASSET_DIR
#define CATHALL_ASSET_DIR "assets"
#endif

namespace app {

namespace {

std::string defaultAssets() {
    // The environment first, then the installed artwork under the program's own prefix
    // (bin/cathall finds share/cathall, wherever the prefix was moved), then the folder it was
    // built from.
    if (const char* env = std::getenv("CATHALL_ASSETS")) return env;
#ifdef CATHALL_INSTALLED_ASSETS
    // With the define as ../share/cathall, /opt/x/bin/cathall gives /opt/x/share/cathall. A failed
    // read of the link or a missing library.json throws nothing and falls through to the build's
    // folder.
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        std::filesystem::path installed = (exe.parent_path() / CATHALL_INSTALLED_ASSETS).lexically_normal();
        if (std::filesystem::is_regular_file(installed / "library.json", ec)) return installed.string();
    }
#endif
    return CATHALL_ASSET_DIR;
}

// Every sound must measure and decode as the game will play it. The audio runs on SDL's dummy
// driver, so the check needs no sound device.
void checkSounds(rt::Library& library) {
    if (library.sounds().empty()) return;
    // SDL picks its audio driver when the subsystem starts, so the variable is set first; the 1
    // replaces a driver already set in the environment.
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    const bool audio = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0;
    for (auto& [name, path] : library.sounds()) {
        std::string error;
        if (!platform::audioFileLengthMs(path, error)) {
            library.report({library.soundSource(name), name, 0, "the sound " + error});
            continue;
        }
        // Without an open mixer Mix_LoadWAV fails for every file, which would blame the artwork,
        // so only the lengths are checked then.
        if (!audio) continue;
        if (Mix_Chunk* chunk = Mix_LoadWAV(path.c_str())) {
            Mix_FreeChunk(chunk);
        } else {
            library.report({library.soundSource(name), name, 0, "the sound file " + path + " cannot be decoded: " + Mix_GetError()});
        }
    }
    if (audio) Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// The classes are checked after loading, and the expectations after expectArtwork() has named
// them, as in Program::finishLoading(). checkSounds() adds to the same problem list, so it must
// run before the list is printed and decides the status: 0 for an empty list, else 1.
int checkAssets(const Options& o) {
    registerGameClasses();
    rt::Library library;
    library.loadFolder(o.assets);
    library.checkClasses();
    expectArtwork(library);
    library.checkExpectations();
    checkSounds(library);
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
    // A sound whose file measured but did not decode is found while the game runs.
    audio.onLoadFailed = [](const std::string& name, const std::string& error) {
        std::cerr << "cathall: sound '" << name << "': " << error << "\n";
    };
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
    if (o.showRedraw) program.renderer.showRedraw = true;
    if (const char* report = std::getenv("CATHALL_REPORT_FIRST_TITLE"); report && std::string(report) == "1") {
        // One line once the window has been handed the first picture of the title screen.
        program.onDrawn = [&program, reported = false]() mutable {
            const auto* game = dynamic_cast<const shell::MainGame*>(program.root.get());
            if (reported || !game || game->currentFrame() != shell::MainGame::kTitle) return;
            reported = true;
            bool fromProcessStart = false;
            const double ms = msSinceStart(fromProcessStart);
            std::cerr << "first title frame after " << static_cast<long>(ms) << " ms\n";
        };
    }
    std::FILE* frameLog = nullptr;
    if (const char* path = std::getenv("CATHALL_FRAME_LOG"); path && *path) {
        // One line per picture handed to the window: the clock's reading, the game's screen and
        // the room shown, for measuring the gaps between frames (scripts/measure-window.sh); then
        // what the frame cost, to tell what made a gap: the step before it, its drawing and its
        // present in milliseconds, and the pictures rastered on the spot since the frame before.
        frameLog = std::fopen(path, "w");
        if (!frameLog) std::cerr << "cathall: cannot write the frame log " << path << "\n";
    }
    if (frameLog) {
        program.onDrawn = [&program, &clock, frameLog, before = std::move(program.onDrawn)] {
            if (before) before();
            const auto* game = dynamic_cast<const shell::MainGame*>(program.root.get());
            const auto* scene = game ? game->mg() : nullptr;
            const Program::Costs& c = program.lastCosts;
            std::fprintf(frameLog, "%llu %d %s %d %.1f %.1f %.1f %zu\n", static_cast<unsigned long long>(clock.nowMs()),
                         game ? game->currentFrame() : 0, scene ? scene->curRoom.c_str() : "-",
                         scene && scene->fading() ? 1 : 0, c.stepMs, c.drawMs, c.presentMs, c.rastersOnDemand);
            std::fflush(frameLog);
        };
        // And one for each release of the mouse or a finger: the moment a tap was made.
        program.onInput = [&clock, frameLog](const platform::InputEvent& e) {
            if (e.type != platform::InputEvent::Type::PointerUp) return;
            std::fprintf(frameLog, "%llu tap\n", static_cast<unsigned long long>(clock.nowMs()));
        };
    }
    struct CloseLog {
        std::FILE* f;
        ~CloseLog() {
            if (f) std::fclose(f);
        }
    } closeLog{frameLog};
    if (!program.start()) return 2;
    bool slept = false;
    while (!program.quitting) {
        // After a sleep, the ticks that came due meanwhile run first, every one of them and
        // before the input that woke the game: its time is what it would have been had it
        // ticked all along.
        if (slept) program.stage.catchUp();
        // At most a few ticks catch up after a stall, as a display drops frames.
        program.step(4);
        program.draw();
        // While anything moves the loop runs every tick; at rest it sleeps until a timer, a
        // tick that does something, or input. Loading and a request on its way are polled.
        const uint64_t now = clock.nowMs(), next = program.stage.nextTickAt();
        uint64_t wake = program.stage.nextWakeAt();
        if (program.loading() || http.waiting()) wake = std::min(wake, next);
        slept = wake > next;
        if (wake > now) display->waitEvents(static_cast<int>(std::min<uint64_t>(wake - now, slept ? 5000 : 50)));
    }
    return 0;
}

}  // namespace

int run(int argc, char** argv) {
    markMainStarted();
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
    // The first match wins: --check-assets goes before --preview, and both before --headless.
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
