// The particle emitter's tick (clear, move, draw every particle, unlink the dead) at the sizes a
// trail may reach and well past them, and next to the bare pixel work it stands on.

#include <benchmark/benchmark.h>

#include <pixman.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "gamecore/ps/Emitter.h"
#include "gamecore/ps/Particle.h"
#include "runtime/BitmapData.h"

namespace {

// A star of the trail's size: a bright cross with a softer square round it, in a 64 x 64 cell.
std::shared_ptr<rt::BitmapData> star() {
    auto b = std::make_shared<rt::BitmapData>(64, 64);
    b->fillRect({16, 16, 32, 32}, 0x80FFF0A0);
    b->fillRect({28, 4, 8, 56}, 0xFFFFFFC0);
    b->fillRect({4, 28, 56, 8}, 0xFFFFFFC0);
    return b;
}

class BenchRandom : public platform::Random {
public:
    double next() override { return std::generate_canonical<double, 53>(engine); }
    std::mt19937_64 engine{12345};
};

void addParticle(ps::Emitter& e, BenchRandom& r, const std::shared_ptr<rt::BitmapData>& picture, uint32_t life,
                 double speed) {
    auto p = std::make_shared<ps::Particle>(r.next() * 1072, 64 + r.next() * 640, picture);
    p->totalFrames = life;
    p->speed = speed;
    e.append(std::move(p));
}

// A steady swarm over the game's whole drawing area: every particle lives through the run and is
// stepped (at speed 0, so that it stays on the bitmap however long the run) and drawn each tick.
void BM_EmitterTick(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    ps::Emitter e(1136, 768);
    BenchRandom r;
    e.random = &r;
    e.variance.degree = 90;
    auto picture = star();
    for (int i = 0; i < count; ++i) addParticle(e, r, picture, 4000000000u, 0);
    for (auto _ : state) {
        e.tick();
        benchmark::DoNotOptimize(e.bitmapData->version());
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_EmitterTick)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The trail's own mix: lives of 10 to 49 ticks, and each tick new particles take the place of the
// ones that died, so the tick also unlinks and the time includes the appends that refill it.
void BM_EmitterTickWithTurnover(benchmark::State& state) {
    const auto count = static_cast<uint32_t>(state.range(0));
    ps::Emitter e(1136, 768);
    BenchRandom r;
    e.random = &r;
    e.variance.totalFrames = 40;
    e.variance.speed = 8;
    e.variance.degree = 90;
    e.variance.x = 10;
    e.variance.y = 10;
    auto picture = star();
    while (e.particles.length < count) addParticle(e, r, picture, 30, 4);
    for (int warm = 0; warm < 60; ++warm) {
        e.tick();
        while (e.particles.length < count) addParticle(e, r, picture, 30, 4);
    }
    for (auto _ : state) {
        e.tick();
        while (e.particles.length < count) addParticle(e, r, picture, 30, 4);
        benchmark::DoNotOptimize(e.bitmapData->version());
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_EmitterTickWithTurnover)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The steady swarm again, next to the same pixel work done straight through pixman: each tick
// clears the boxes the last one drew and lays each particle's picture over, through the one
// alpha of its cell of the strip, one composite per particle, into a bitmap of the same size.
// Both run in turns in one loop; `ratio` is the emitter's time over pixman's. The second argument is the device scale of
// the emitter's parent (2 on a 2048 x 1536 tablet), at which the pictures, the strip and the
// bitmap are all twice the size.
void BM_EmitterTickAgainstPixman(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    const double scale = static_cast<double>(state.range(1));
    auto parent = std::make_shared<rt::DisplayObject>();
    parent->setScale(scale);
    auto e = std::make_shared<ps::Emitter>(1136, 768);
    parent->addChild(e);
    BenchRandom r;
    e->random = &r;
    e->variance.degree = 90;
    auto picture = star();
    for (int i = 0; i < count; ++i) addParticle(*e, r, picture, 4000000000u, 0);
    e->tick();

    // The same pictures at the same scale, and where each particle lands.
    const std::shared_ptr<rt::BitmapData> scaledPicture = scale == 1 ? picture : picture->scaled(scale);
    const rt::BitmapData& strip = ps::Particle::alphaStripAt(scale);
    rt::BitmapData target(e->bitmapData->width(), e->bitmapData->height());
    auto imageOf = [](const rt::BitmapData& b) {
        auto& s = b.surface();
        return pixman_image_create_bits(PIXMAN_a8r8g8b8, s.width(), s.height(),
                                        reinterpret_cast<uint32_t*>(s.pixels()), s.stride());
    };
    pixman_image_t* pic = imageOf(*scaledPicture);
    pixman_image_t* solid[256];
    for (int a = 0; a < 256; ++a) {
        const pixman_color_t c{0, 0, 0, static_cast<uint16_t>(a * 257)};
        solid[a] = pixman_image_create_solid_fill(&c);
    }
    pixman_image_t* dst = imageOf(target);
    struct Landing {
        int x, y, alpha;
    };
    std::vector<Landing> landings;
    for (const ps::Particle* p = e->particles.first.get(); p; p = p->right.get())
        landings.push_back({static_cast<int>(std::floor(p->x * scale + 0.5)), static_cast<int>(std::floor(p->y * scale + 0.5)),
                            static_cast<int>(strip.getPixel32(p->cell() * ps::Particle::cellSizeAt(scale), 0) >> 24)});
    const int w = scaledPicture->width(), h = scaledPicture->height();
    uint32_t* bits = pixman_image_get_data(dst);
    const int strideWords = pixman_image_get_stride(dst) / 4;
    auto pixmanTick = [&] {
        for (const Landing& l : landings) {
            const int x0 = std::max(0, l.x), y0 = std::max(0, l.y);
            const int x1 = std::min(target.width(), l.x + w), y1 = std::min(target.height(), l.y + h);
            if (x1 > x0 && y1 > y0) pixman_fill(bits, strideWords, 32, x0, y0, x1 - x0, y1 - y0, 0);
        }
        for (const Landing& l : landings)
            pixman_image_composite32(PIXMAN_OP_OVER, pic, solid[l.alpha], dst, 0, 0, 0, 0, l.x, l.y, w, h);
    };
    pixmanTick();

    using Clock = std::chrono::steady_clock;
    double emitterSeconds = 0, pixmanSeconds = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        e->tick();
        const auto t1 = Clock::now();
        pixmanTick();
        const auto t2 = Clock::now();
        benchmark::DoNotOptimize(e->bitmapData->version());
        benchmark::DoNotOptimize(bits[0]);
        const double te = std::chrono::duration<double>(t1 - t0).count();
        emitterSeconds += te;
        pixmanSeconds += std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(te);
    }
    pixman_image_unref(pic);
    for (pixman_image_t* m : solid) pixman_image_unref(m);
    pixman_image_unref(dst);
    const double n = static_cast<double>(state.iterations());
    state.counters["emitter_us"] = emitterSeconds / n * 1e6;
    state.counters["pixman_us"] = pixmanSeconds / n * 1e6;
    state.counters["ratio"] = emitterSeconds / pixmanSeconds;
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_EmitterTickAgainstPixman)
    ->Args({300, 1})
    ->Args({300, 2})
    ->Args({1000, 1})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// The same steady swarm without pictures: what the list and the motion cost on their own, next
// to the masked copies above.
void BM_EmitterTickStepsOnly(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    ps::Emitter e(1136, 768);
    BenchRandom r;
    e.random = &r;
    e.variance.degree = 90;
    for (int i = 0; i < count; ++i) addParticle(e, r, nullptr, 4000000000u, 0);
    for (auto _ : state) {
        e.tick();
        benchmark::DoNotOptimize(e.particles.first->y);
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_EmitterTickStepsOnly)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
