// The particle emitter's tick (clear, move, draw every particle, unlink the dead) at the sizes a
// trail may reach and well past them.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>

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
