// A room fade on the real artwork with a trail of 300 sparkles over it, at the phone's size and a
// large tablet's: the fade's first frame (the tap that changes the room, its tick and its
// drawing) and the frames in the middle of the fade (tick and drawing), each as a multiple of one
// plain copy of the whole surface measured in the same run (`x_copy`).
//
//   build/bench/cathall_bench --benchmark_filter='Fade'

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <sstream>
#include <vector>

#include "app/Headless.h"
#include "gamecore/ps/Emitter.h"
#include "gamecore/ps/Particle.h"
#include "runtime/Library.h"
#include "runtime/PictureArt.h"
#include "runtime/gfx/Canvas.h"
#include "scene/GameScene1.h"
#include "shell/MainGame.h"
#include "text/Langs.h"

namespace {

using Clock = std::chrono::steady_clock;

double seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

// One copy of a whole surface of the size from a picture kept for it: the median of a few.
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

// The game in the hall on the real artwork, with the hall's fade behind it.
struct FadeRun {
    std::unique_ptr<app::Headless> h;
    std::ostringstream quiet;
    bool there = false;  // in the room behind the hall's hotspot, or in the hall
    double tapSeconds = 0, stepSeconds = 0;  // of the first frames, summed
    int starWidth = 0;
    FadeRun(int w, int hgt) {
        text::Langs::init_texts();
        app::Options o;
        o.headless = true;
        o.assets = CATHALL_ASSET_DIR;
        o.lang = "en-US";
        o.width = w;
        o.height = hgt;
        h = std::make_unique<app::Headless>(o);
        h->start();
        // Both rooms seen once, as in play.
        say("wait 20\ntap startbtn\nwait 40\ntap t_r0_1\nwait 12\ntap a_down\nwait 12\n");
    }
    void say(const std::string& script) {
        std::istringstream in(script);
        h->run(in, quiet, quiet);
    }
    shell::MainGame& game() { return *dynamic_cast<shell::MainGame*>(h->program->root.get()); }
    rt::Stage& stage() { return h->program->stage; }
    // One tick and its frame drawn and shown, as the game loop runs them.
    void tickAndDraw() {
        h->clock.set(stage().nextTickAt());
        h->program->step(1);
        h->program->draw();
    }
    // A trail of 300 sparkles of the game's star across the room, of every age, as the pickup
    // leaves behind a flight.
    void trail() {
        auto& g = game();
        if (!g.ps_emitter) return;
        if (!g.ps_emitter->parent()) g.addChild(g.ps_emitter);
        g.ps_emitter->stop();
        if (!g.ps_particleBMPD) {
            // The star as the pickup draws it, once, into a bitmap of its own.
            auto star = g.library() ? g.library()->make("Starr") : nullptr;
            if (!star) {
                g.ps_particleBMPD = std::make_shared<rt::BitmapData>(40, 40, 0xC0FFF4B0);
            } else {
                const rt::Rect b = star->bounds();
                g.ps_particleBMPD = std::make_shared<rt::BitmapData>(std::max(1, static_cast<int>(std::ceil(b.width))),
                                                                     std::max(1, static_cast<int>(std::ceil(b.height))));
                g.ps_particleBMPD->draw(*star, rt::Matrix::translation(-b.x, -b.y));
            }
        }
        starWidth = g.ps_particleBMPD->width();
        for (int i = 0; i < 300; ++i) {
            const double along = i / 300.0;
            auto p = std::make_shared<ps::Particle>(150 + 800 * along + (i * 37) % 60, 420 - 330 * along + (i * 53) % 60,
                                                    g.ps_particleBMPD);
            p->totalFrames = 30 + static_cast<uint32_t>(i % 20);
            p->currentFrame = 1 + static_cast<uint32_t>(i % 12);
            p->speed = 4;
            p->degree = -90 + (i * 29) % 90 - 45;
            g.ps_emitter->particles.append(p);
        }
        g.ps_emitter->start();
    }
    // The tap that changes the room, the trail refilled, and the first frame of the fade; the
    // time of the tap, the tick and the drawing.
    double firstFrame() {
        trail();
        const auto t0 = Clock::now();
        say(there ? "tap a_down\n" : "tap t_r0_1\n");
        const auto t1 = Clock::now();
        h->clock.set(stage().nextTickAt());
        h->program->step(1);
        const auto t2 = Clock::now();
        h->program->draw();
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
            run.h->clock.set(run.stage().nextTickAt());
            run.h->program->step(1);
            const auto t1 = Clock::now();
            run.h->program->draw();
            const auto t2 = Clock::now();
            middle += seconds(t0, t2);
            middleTick += seconds(t0, t1);
            ++counted;
        }
        // The rest of the fade, untimed, so that the next one starts from a still room.
        for (int tick = 0; tick < 4; ++tick) run.tickAndDraw();
        middleFrames += counted;
        const double t = part == Part::First ? first : middle / counted;
        state.SetIterationTime(t);
        total += t;
        ++frames;
    }
    const double mean = frames ? total / frames : 0;
    state.counters["x_copy"] = copy > 0 ? mean / copy : 0;
    state.counters["copy_ms"] = copy * 1e3;
    // Pictures the frames had to rasterise themselves (librsvg's work inside a frame).
    state.counters["rasters_made"] = static_cast<double>(rt::PictureArt::rastersMadeOnDemand() - rasters);
    state.counters["frame_ms"] = mean * 1e3;
    if (part == Part::First && frames) {
        // Of the first frame: the tap (the curtain taken, the new room built) and the tick.
        state.counters["tap_ms"] = run.tapSeconds / frames * 1e3;
        state.counters["tick_ms"] = run.stepSeconds / frames * 1e3;
    }
    // Of a middle frame: the tick (the fade's step, the trail's sparkles moved and drawn).
    if (part == Part::Middle && middleFrames) state.counters["tick_ms"] = middleTick / middleFrames * 1e3;
    // The curtain's width: the surface's pixels under the scene, not the scene's 1024.
    state.counters["star_width"] = run.starWidth;
    state.counters["curtain_width"] = scene->curtainData ? scene->curtainData->width() : 0;
}

void BM_FadeFirstFrame(benchmark::State& state) { fade(state, Part::First); }
void BM_FadeMiddleFrame(benchmark::State& state) { fade(state, Part::Middle); }
BENCHMARK(BM_FadeFirstFrame)->Args({1136, 640})->Args({2048, 1536})->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FadeMiddleFrame)->Args({1136, 640})->Args({2048, 1536})->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
