#pragma once
// What the frame benchmarks share: the game on the real artwork, in the hall of the level, a
// trail of sparkles as a pickup leaves it, and the full-surface copy every frame is measured
// against.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/Headless.h"
#include "gamecore/ps/Emitter.h"
#include "gamecore/ps/Particle.h"
#include "runtime/PictureArt.h"
#include "runtime/gfx/Canvas.h"
#include "shell/MainGame.h"
#include "text/Langs.h"

namespace benchsupport {

using Clock = std::chrono::steady_clock;

inline double seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

// One plain copy of a whole surface of the size from a picture kept for it (the floor of any
// frame drawn whole): the median of a few.
inline double fullCopySeconds(int w, int h) {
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

// The same copy with neither surface in any cache (both pushed out by writing through a buffer
// larger than the caches first): what a copy costs when the frame comes from main memory, as it
// does on a phone whose caches are far smaller than a frame. The median of a few.
inline double fullCopyFromMemorySeconds(int w, int h) {
    auto from = gfx::Surface::create(w, h), to = gfx::Surface::create(w, h);
    {
        gfx::Canvas fill(*from);
        fill.fillOpaque(0xC09050);
    }
    std::vector<unsigned char> flush(size_t{128} << 20);
    std::vector<double> times;
    for (int i = 0; i < 9; ++i) {
        std::fill(flush.begin(), flush.end(), static_cast<unsigned char>(i));
        benchmark::DoNotOptimize(flush.data());
        benchmark::ClobberMemory();
        gfx::Canvas canvas(*to);
        const auto t0 = Clock::now();
        canvas.copy(*from);
        benchmark::DoNotOptimize(to->pixels());
        times.push_back(seconds(t0, Clock::now()));
    }
    std::nth_element(times.begin(), times.begin() + 4, times.end());
    return times[4];
}

// The counters of a frame benchmark: the mean frame (`frames` of them, `frameTotal` seconds in
// all) as a multiple of the copy (and of the copy from main memory), and the rasters the frames had to make themselves (librsvg's
// work inside a frame) since `rastersBefore`.
inline void report(benchmark::State& state, double frameTotal, int frames, double copy, size_t rastersBefore) {
    const double mean = frames ? frameTotal / frames : 0;
    state.counters["rasters_made"] = static_cast<double>(rt::PictureArt::rastersMadeOnDemand() - rastersBefore);
    state.counters["x_copy"] = copy > 0 ? mean / copy : 0;
    state.counters["copy_ms"] = copy * 1e3;
    state.counters["frame_ms"] = mean * 1e3;
    // Beside the copy from the caches, the one from main memory, measured in the same run.
    const double fromMemory =
        fullCopyFromMemorySeconds(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    state.counters["copy_memory_ms"] = fromMemory * 1e3;
    state.counters["x_copy_memory"] = fromMemory > 0 ? mean / fromMemory : 0;
}

struct GameInHall {
    std::unique_ptr<app::Headless> h;
    std::ostringstream quiet;
    GameInHall(int w, int hgt) {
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
    // One tick of the game, as the game loop runs it.
    void tick() {
        h->clock.set(stage().nextTickAt());
        h->program->step(1);
    }
    // The frame drawn and shown; the time it took, and whether anything was drawn.
    double draw(bool* drew = nullptr) {
        const auto t0 = Clock::now();
        const bool did = h->program->draw();
        if (drew) *drew = did;
        return seconds(t0, Clock::now());
    }
    // A trail of 300 sparkles of the game's star, of every age, along a flight from the room to
    // the bar, as the pickup leaves it.
    void trail() {
        auto& g = game();
        if (!g.pickup.ps_emitter) return;
        if (!g.pickup.ps_emitter->parent()) g.addChild(g.pickup.ps_emitter);
        g.pickup.ps_emitter->stop();
        const auto& star = g.pickup.particlePicture();
        for (int i = 0; i < 300; ++i) {
            const double along = i / 300.0;
            auto p = std::make_shared<ps::Particle>(150 + 800 * along + (i * 37) % 60, 420 - 330 * along + (i * 53) % 60,
                                                    star);
            p->totalFrames = 30 + static_cast<uint32_t>(i % 20);
            p->currentFrame = 1 + static_cast<uint32_t>(i % 12);
            p->speed = 4;
            p->degree = -90 + (i * 29) % 90 - 45;
            g.pickup.ps_emitter->particles.append(p);
        }
        g.pickup.ps_emitter->start();
    }
};

}  // namespace benchsupport
