// How long the game takes from nothing to its first frame of the title, headless on the real
// artwork: a new Program in a fresh process each time (fonts, classes and the artwork all cold),
// started, stepped and drawn as the window's loop does, until a drawn frame shows the title.

#include <benchmark/benchmark.h>

#include <SDL.h>

#include <chrono>
#include <cstdlib>

#include "InChild.h"
#include "app/Headless.h"
#include "platform/sdl/SdlAudio.h"
#include "runtime/Library.h"
#include "shell/MainGame.h"
#include "text/Langs.h"

namespace {

void BM_ColdStartToTitle(benchmark::State& state) {
    for (auto _ : state) {
        auto figures = benchsupport::inChild("BM_ColdStartToTitle", 2, [](std::vector<double>& out) {
            const auto t0 = std::chrono::steady_clock::now();
            text::Langs::init_texts();
            app::Options o;
            o.headless = true;
            o.assets = CATHALL_ASSET_DIR;
            o.lang = "en-US";
            o.width = 1136;
            o.height = 640;
            app::Headless h(o);
            if (!h.start()) _exit(2);
            auto* game = dynamic_cast<shell::MainGame*>(h.program->root.get());
            if (!game) _exit(2);
            // Headless steps may draw too: the first drawn frame showing the title ends it.
            bool titled = false;
            int frames = 0;
            h.program->onDrawn = [&] {
                ++frames;
                if (game->currentFrame() == shell::MainGame::kTitle) titled = true;
            };
            for (int step = 0; !titled; ++step) {
                h.program->draw();
                if (titled) break;
                if (step > 300) _exit(3);
                h.waitTicks(1);
            }
            out[0] = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
            out[1] = frames;
        });
        if (figures.empty()) {
            state.SkipWithError("the child did not reach the title");
            return;
        }
        state.SetIterationTime(figures[0] / 1000);
        state.counters["frames"] = figures[1];
    }
}
BENCHMARK(BM_ColdStartToTitle)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// What the game's thread spends on the library's sounds as loading finishes (every `load` of the
// real artwork's sounds, on SDL's dummy driver), and when the audio's own thread has opened the
// device and decoded them all. A fresh process each time: SDL's sound system starts cold.
void BM_SoundsAtTheEndOfLoading(benchmark::State& state) {
    rt::Library library;
    library.deferPictures = true;
    if (!library.loadFolder(CATHALL_ASSET_DIR) || library.sounds().empty()) {
        state.SkipWithError("the artwork did not load");
        return;
    }
    const auto sounds = library.sounds();
    for (auto _ : state) {
        auto figures = benchsupport::inChild("BM_SoundsAtTheEndOfLoading", 2, [&sounds](std::vector<double>& out) {
            setenv("SDL_AUDIODRIVER", "dummy", 1);
            const auto t0 = std::chrono::steady_clock::now();
            platform::SdlAudio audio;
            for (const auto& [name, path] : sounds) {
                std::string error;
                if (!audio.load(name, path, error)) _exit(2);
            }
            const auto loaded = std::chrono::steady_clock::now();
            if (audio.silent()) _exit(3);
            for (const auto& [name, path] : sounds)
                while (!audio.ready(name)) SDL_Delay(1);
            const auto decoded = std::chrono::steady_clock::now();
            out[0] = std::chrono::duration<double, std::milli>(loaded - t0).count();
            out[1] = std::chrono::duration<double, std::milli>(decoded - t0).count();
        });
        if (figures.empty()) {
            state.SkipWithError("the child could not load the sounds");
            return;
        }
        state.SetIterationTime(figures[0] / 1000);
        state.counters["all_decoded_ms"] = figures[1];
    }
}
BENCHMARK(BM_SoundsAtTheEndOfLoading)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
