// What a frame of the real game costs, measured against copying the whole surface once (the
// floor of any frame drawn whole), at the phone size and at a large tablet's. Each benchmark
// reports `x_copy`: the frame's time over the copy's, both measured in the same run.
//
//   build/bench/cathall_bench --benchmark_filter='Clock|BarSlide|WorstFrame|FullCopy'

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <chrono>
#include <functional>
#include <memory>
#include <sstream>
#include <vector>

#include "app/Headless.h"
#include "gamecore/ps/Emitter.h"
#include "gamecore/ps/Particle.h"
#include "runtime/PictureArt.h"
#include "runtime/gfx/Canvas.h"
#include "shell/MainGame.h"
#include "text/Langs.h"

namespace {

using Clock = std::chrono::steady_clock;

double seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

// The time of one plain copy of a whole surface of the size: the median of a few.
double fullCopySeconds(int w, int h) {
    auto from = gfx::Surface::create(w, h), to = gfx::Surface::create(w, h);
    {
        gfx::Canvas fill(*from);
        fill.fillOpaque(0xC09050);
    }
    std::vector<double> times;
    for (int i = 0; i < 41; ++i) {
        gfx::Canvas canvas(*to);
        const auto t0 = Clock::now();
        canvas.copy(*from);
        benchmark::DoNotOptimize(to->pixels());
        times.push_back(seconds(t0, Clock::now()));
    }
    std::nth_element(times.begin(), times.begin() + 20, times.end());
    return times[20];
}

// The game in the hall, on the real artwork, at a surface size.
struct Hall {
    std::unique_ptr<app::Headless> h;
    std::ostringstream quiet;
    explicit Hall(int w, int hgt) {
        text::Langs::init_texts();
        app::Options o;
        o.headless = true;
        o.assets = CATHALL_ASSET_DIR;
        o.lang = "en-US";
        o.width = w;
        o.height = hgt;
        h = std::make_unique<app::Headless>(o);
        h->start();
        say("wait 20\ntap startbtn\nwait 40\n");
    }
    void say(const std::string& script) {
        std::istringstream in(script);
        h->run(in, quiet, quiet);
    }
    shell::MainGame& game() { return *dynamic_cast<shell::MainGame*>(h->program->root.get()); }
    rt::Stage& stage() { return h->program->stage; }
    // One tick of the game, then its frame drawn; returns the drawing's time and whether it drew.
    double tickAndDraw(bool& drew) {
        h->clock.set(stage().nextTickAt());
        h->program->step(1);
        const auto t0 = Clock::now();
        drew = h->program->draw();
        return seconds(t0, Clock::now());
    }
};

void report(benchmark::State& state, double frameTotal, int frames, double copy, size_t rastersBefore) {
    const double mean = frames ? frameTotal / frames : 0;
    // Rasters the frames had to make themselves: each is librsvg's work inside a frame.
    state.counters["rasters_made"] = static_cast<double>(rt::PictureArt::rastersMadeOnDemand() - rastersBefore);
    state.counters["x_copy"] = copy > 0 ? mean / copy : 0;
    state.counters["copy_ms"] = copy * 1e3;
    state.counters["frame_ms"] = mean * 1e3;
}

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
    const bool tablet = g.cur_os == "IPA";
    double total = 0;
    int frames = 0, step = 0;
    for (auto _ : state) {
        if (step % 16 == 0) {
            // Back and forth between two slots; the slide takes 0.4 s.
            const bool back = (step / 16) % 2 == 1;
            if (tablet) back ? g.scroll_left() : g.scroll_right();
            else back ? g.scroll_up() : g.scroll_down();
        }
        ++step;
        bool drew = false;
        const double t = hall.tickAndDraw(drew);
        state.SetIterationTime(t);
        if (drew) {
            total += t;
            ++frames;
            if (std::getenv("SHOW_CHANGED") && frames == 2) {
                const auto r = hall.h->program->renderer.changed().front();
                std::function<void(const rt::DisplayObject&)> who = [&](const rt::DisplayObject& o) {
                    if (!o.visible) return;
                    const rt::Matrix m = o.globalMatrix();
                    const rt::Rect b = m.apply(o.contentBounds());
                    if (!o.contentBounds().empty() && b.x < r.x + r.width && b.right() > r.x && b.y < r.y + r.height && b.bottom() > r.y)
                        std::fprintf(stderr, "%s '%s' a=%.2f m=[%.3f %.3f %.3f %.3f %.2f %.2f] box %.1f,%.1f %.1fx%.1f\n", o.className.c_str(), o.name.c_str(), o.alpha, m.a, m.b, m.c, m.d, m.tx, m.ty, b.x, b.y, b.width, b.height);
                    for (auto& c : o.children()) who(*c);
                };
                who(hall.stage());
            }
        }
    }
    report(state, total, frames, copy, rasters);
}
BENCHMARK(BM_BarSlide)->Args({1136, 640})->Args({2048, 1536})->UseManualTime()->Unit(benchmark::kMillisecond);

// The worst frame of play: a room fading in over the last one, a trail of 300 sparkles, the bar
// sliding and the clock ticking, all at once.
void BM_WorstFrame(benchmark::State& state) {
    const int w = static_cast<int>(state.range(0)), hgt = static_cast<int>(state.range(1));
    Hall hall(w, hgt);
    const double copy = fullCopySeconds(w, hgt);
    const size_t rasters = rt::PictureArt::rastersMadeOnDemand();
    auto& g = hall.game();
    const bool tablet = g.cur_os == "IPA";
    auto sparkle = std::make_shared<rt::BitmapData>(24, 24, 0xC0FFF4B0);
    // Two rooms to and fro; both have been seen once, as in play.
    hall.say("tap t_r0_1\nwait 12\ntap a_down\nwait 12\n");
    double total = 0, worst = 0;
    int frames = 0, round = 0;
    // A cycle of 14 ticks: the fade takes 8, the bar's slide 12 (and holds taps while it runs).
    constexpr int kCycle = 14;
    for (auto _ : state) {
        state.PauseTiming();
        const int tick = round % kCycle;
        if (tick == 0) {
            const int cycle = round / kCycle;
            hall.say(cycle % 2 == 0 ? "tap t_r0_1\n" : "tap a_down\n");
            if (tablet) cycle % 4 < 2 ? g.scroll_right() : g.scroll_left();
            else cycle % 4 < 2 ? g.scroll_down() : g.scroll_up();
            if (g.ps_emitter) {
                if (!g.ps_emitter->parent()) g.addChild(g.ps_emitter);
                g.ps_emitter->stop();
                // A trail as a pickup leaves it: along the item's flight, from the room to the bar.
                for (int i = 0; i < 300; ++i) {
                    const double along = i / 300.0;
                    auto p = std::make_shared<ps::Particle>(200 + 700 * along + (i * 37) % 40 - 20,
                                                            420 - 320 * along + (i * 53) % 40 - 20, sparkle);
                    p->totalFrames = 40;
                    p->speed = 3;
                    p->degree = (i * 29) % 360;
                    g.ps_emitter->particles.append(p);
                }
                g.ps_emitter->start();
            }
        }
        ++round;
        state.ResumeTiming();
        bool drew = false;
        const double t = hall.tickAndDraw(drew);
        state.SetIterationTime(t);
        // The frames of the fade itself (the curtain goes after eight).
        if (tick < 8) {
            total += t;
            worst = std::max(worst, t);
            ++frames;
        }
    }
    report(state, total, frames, copy, rasters);
    state.counters["raster_MB"] = static_cast<double>(rt::PictureArt::cachedBytes()) / (1 << 20);
    state.counters["budget_MB"] = static_cast<double>(rt::PictureArt::cacheBudget()) / (1 << 20);
    state.counters["worst_x_copy"] = copy > 0 ? worst / copy : 0;
}
BENCHMARK(BM_WorstFrame)->Args({1136, 640})->Args({2048, 1536})->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_FullCopy(benchmark::State& state) {
    const int w = static_cast<int>(state.range(0)), hgt = static_cast<int>(state.range(1));
    auto from = gfx::Surface::create(w, hgt), to = gfx::Surface::create(w, hgt);
    {
        gfx::Canvas fill(*from);
        fill.fillOpaque(0xC09050);
    }
    for (auto _ : state) {
        gfx::Canvas canvas(*to);
        canvas.copy(*from);
        benchmark::DoNotOptimize(to->pixels());
    }
}
BENCHMARK(BM_FullCopy)->Args({1136, 640})->Args({2048, 1536})->Unit(benchmark::kMillisecond);

}  // namespace
