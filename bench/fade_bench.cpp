// A room fade on the real artwork with a trail of 300 sparkles over it, at the phone's size and a
// large tablet's: the fade's first frame (the tap that changes the room, its tick and its
// drawing) and the frames in the middle of the fade (tick and drawing), each as a multiple of one
// plain copy of the whole surface measured in the same run (`x_copy`).
//
//   build/bench/cathall_bench --benchmark_filter='Fade'

#include <benchmark/benchmark.h>

#include "GameInHall.h"
#include "scene/GameScene1.h"

namespace {

using benchsupport::Clock;
using benchsupport::fullCopySeconds;
using benchsupport::seconds;

// The game in the hall, with the hall's fade behind it.
struct FadeRun : benchsupport::GameInHall {
    bool there = false;  // in the room behind the hall's hotspot, or in the hall
    double tapSeconds = 0, stepSeconds = 0;  // of the first frames, summed
    FadeRun(int w, int hgt) : GameInHall(w, hgt) {
        // Both rooms seen once, as in play.
        say("tap t_r0_1\nwait 12\ntap a_down\nwait 12\n");
    }
    // The tap that changes the room, the trail refilled, and the first frame of the fade; the
    // time of the tap, the tick and the drawing.
    double firstFrame() {
        trail();
        const auto t0 = Clock::now();
        say(there ? "tap a_down\n" : "tap t_r0_1\n");
        const auto t1 = Clock::now();
        tick();
        const auto t2 = Clock::now();
        draw();
        const double t = seconds(t0, Clock::now());
        tapSeconds += seconds(t0, t1);
        stepSeconds += seconds(t1, t2);
        there = !there;
        return t;
    }
};

// Which frames of the fade are timed.
enum class Part { First, Middle };

void fade(benchmark::State& state, Part part) {
    const int w = static_cast<int>(state.range(0)), hgt = static_cast<int>(state.range(1));
    FadeRun run(w, hgt);
    const double copy = fullCopySeconds(w, hgt);
    const size_t rasters = rt::PictureArt::rastersMadeOnDemand();
    auto* scene = run.game().mg();
    double total = 0, middleTick = 0;
    int frames = 0, middleFrames = 0;
    for (auto _ : state) {
        const double first = run.firstFrame();
        if (!scene->fading()) {
            state.SkipWithError("the tap did not change the room");
            break;
        }
        double middle = 0;
        int counted = 0;
        // Ticks 2 to 7 of the eight: the curtain between fully on and gone, the trail alive.
        for (int tick = 2; tick <= scene::Scene::kFadeTicks - 1; ++tick) {
            const auto t0 = Clock::now();
            run.tick();
            const auto t1 = Clock::now();
            run.draw();
            const auto t2 = Clock::now();
            middle += seconds(t0, t2);
            middleTick += seconds(t0, t1);
            ++counted;
        }
        // The rest of the fade, untimed, so that the next one starts from a still room.
        for (int tick = 0; tick < 4; ++tick) {
            run.tick();
            run.draw();
        }
        middleFrames += counted;
        const double t = part == Part::First ? first : middle / counted;
        state.SetIterationTime(t);
        total += t;
        ++frames;
    }
    benchsupport::report(state, total, frames, copy, rasters);
    if (part == Part::First && frames) {
        // Of the first frame: the tap (the curtain taken, the new room built) and the tick.
        state.counters["tap_ms"] = run.tapSeconds / frames * 1e3;
        state.counters["tick_ms"] = run.stepSeconds / frames * 1e3;
    }
    // Of a middle frame: the tick (the fade's step, the trail's sparkles moved and drawn).
    if (part == Part::Middle && middleFrames) state.counters["tick_ms"] = middleTick / middleFrames * 1e3;
    // The curtain's width: the surface's pixels under the scene, not the scene's 1024.
    state.counters["star_width"] = run.game().pickup.particlePicture()->width();
    state.counters["curtain_width"] = scene->curtainData ? scene->curtainData->width() : 0;
}

void BM_FadeFirstFrame(benchmark::State& state) { fade(state, Part::First); }
void BM_FadeMiddleFrame(benchmark::State& state) { fade(state, Part::Middle); }
BENCHMARK(BM_FadeFirstFrame)->Args({1136, 640})->Args({2048, 1536})->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FadeMiddleFrame)->Args({1136, 640})->Args({2048, 1536})->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
