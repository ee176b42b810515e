// What a frame of the real game costs, measured against copying the whole surface once (the
// floor of any frame drawn whole), at the phone size and at a large tablet's. Each benchmark
// reports `x_copy`: the frame's time over the copy's, both measured in the same run.
//
//   build/bench/cathall_bench --benchmark_filter='Clock|BarSlide|WorstFrame'

#include <benchmark/benchmark.h>

#include "GameInHall.h"
#include "inventory/ItemsBar.h"

namespace {

using benchsupport::fullCopySeconds;
using benchsupport::report;

// The hall; one tick of the game and its frame drawn: the drawing's time and whether it drew.
struct Hall : benchsupport::GameInHall {
    using GameInHall::GameInHall;
    double tickAndDraw(bool& drew) {
        tick();
        return draw(&drew);
    }
};

// The hall with nothing going on but the clock: the frame in which its text changes.
void BM_ClockChange(benchmark::State& state) {
    const int w = static_cast<int>(state.range(0)), hgt = static_cast<int>(state.range(1));
    Hall hall(w, hgt);
    const double copy = fullCopySeconds(w, hgt);
    const size_t rasters = rt::PictureArt::rastersMadeOnDemand();
    double total = 0;
    int frames = 0;
    for (auto _ : state) {
        // Ticks until one draws: in the quiet hall that is the clock's second going by.
        double t = 0;
        bool drew = false;
        for (int i = 0; i < 40 && !drew; ++i) t = hall.tickAndDraw(drew);
        state.SetIterationTime(t);
        total += t;
        ++frames;
    }
    report(state, total, frames, copy, rasters);
    state.counters["pixels_per_change"] =
        static_cast<double>(hall.h->program->renderer.pixelsDrawn) / std::max<uint64_t>(1, hall.h->program->renderer.framesDrawn);
}
BENCHMARK(BM_ClockChange)->Args({1136, 640})->Args({2048, 1536})->UseManualTime()->Unit(benchmark::kMillisecond);

// The item bar sliding a slot along, frame after frame.
void BM_BarSlide(benchmark::State& state) {
    const int w = static_cast<int>(state.range(0)), hgt = static_cast<int>(state.range(1));
    Hall hall(w, hgt);
    const double copy = fullCopySeconds(w, hgt);
    const size_t rasters = rt::PictureArt::rastersMadeOnDemand();
    auto& g = hall.game();
    const bool tablet = g.cur_os.tablet();
    double total = 0;
    int frames = 0, step = 0;
    for (auto _ : state) {
        if (step % 16 == 0) {
            // Back and forth between two slots; the slide takes 0.4 s.
            const bool back = (step / 16) % 2 == 1;
            if (tablet) back ? g.itemsbar->scroll_left() : g.itemsbar->scroll_right();
            else back ? g.itemsbar->scroll_up() : g.itemsbar->scroll_down();
        }
        ++step;
        bool drew = false;
        const double t = hall.tickAndDraw(drew);
        state.SetIterationTime(t);
        if (drew) {
            total += t;
            ++frames;
        }
    }
    report(state, total, frames, copy, rasters);
}
BENCHMARK(BM_BarSlide)->Args({1136, 640})->Args({2048, 1536})->UseManualTime()->Unit(benchmark::kMillisecond);

// The worst frame of play: a room fading in over the last one, a trail of 300 sparkles, the bar
// sliding and the clock ticking, all at once. What a player waits for is the whole frame: the
// tick (the fade's step, the sparkles moved, the bar's slide) and the drawing; `draw_x_copy` is
// the drawing alone.
void BM_WorstFrame(benchmark::State& state) {
    const int w = static_cast<int>(state.range(0)), hgt = static_cast<int>(state.range(1));
    Hall hall(w, hgt);
    const double copy = fullCopySeconds(w, hgt);
    const size_t rasters = rt::PictureArt::rastersMadeOnDemand();
    auto& g = hall.game();
    const bool tablet = g.cur_os.tablet();
    // Two rooms to and fro; both have been seen once, as in play.
    hall.say("tap t_r0_1\nwait 12\ntap a_down\nwait 12\n");
    double total = 0, worst = 0, drawing = 0, worstDrawing = 0;
    int frames = 0, round = 0;
    // A cycle of 14 ticks: the fade takes 8, the bar's slide 12 (and holds taps while it runs).
    constexpr int kCycle = 14;
    for (auto _ : state) {
        state.PauseTiming();
        const int tick = round % kCycle;
        if (tick == 0) {
            const int cycle = round / kCycle;
            hall.say(cycle % 2 == 0 ? "tap t_r0_1\n" : "tap a_down\n");
            if (tablet) cycle % 4 < 2 ? g.itemsbar->scroll_right() : g.itemsbar->scroll_left();
            else cycle % 4 < 2 ? g.itemsbar->scroll_down() : g.itemsbar->scroll_up();
            hall.trail();
        }
        ++round;
        state.ResumeTiming();
        const auto t0 = benchsupport::Clock::now();
        hall.tick();
        const double d = hall.draw();
        const double t = benchsupport::seconds(t0, benchsupport::Clock::now());
        state.SetIterationTime(t);
        // The frames of the fade itself (the curtain goes after eight).
        if (tick < 8) {
            total += t;
            worst = std::max(worst, t);
            drawing += d;
            worstDrawing = std::max(worstDrawing, d);
            ++frames;
        }
    }
    report(state, total, frames, copy, rasters);
    state.counters["draw_x_copy"] = copy > 0 && frames ? drawing / frames / copy : 0;
    state.counters["worst_draw_x_copy"] = copy > 0 ? worstDrawing / copy : 0;
    state.counters["raster_MB"] = static_cast<double>(rt::PictureArt::cachedBytes()) / (1 << 20);
    state.counters["budget_MB"] = static_cast<double>(rt::PictureArt::cacheBudget()) / (1 << 20);
    state.counters["worst_x_copy"] = copy > 0 ? worst / copy : 0;
}
BENCHMARK(BM_WorstFrame)->Args({1136, 640})->Args({2048, 1536})->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
