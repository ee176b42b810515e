// How long the display takes per frame: drawing the demo's room when something moved, the check
// that finds a frame unchanged, a tick of the timeline, and finding the target of a tap.

#include <benchmark/benchmark.h>

#include "app/Headless.h"

namespace {

std::unique_ptr<app::Headless> demo(int w = 1136, int h = 640) {
    app::Options o;
    o.headless = true;
    o.assets = CATHALL_TEST_DATA "/demo-assets";
    o.width = w;
    o.height = h;
    auto headless = std::make_unique<app::Headless>(o);
    headless->start();
    return headless;
}

void BM_DrawMovedFrame(benchmark::State& state) {
    auto h = demo(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    auto& stage = h->program->stage;
    stage.resize(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    h->program->renderer.render(stage);
    auto* cat = stage.find("cat");
    for (auto _ : state) {
        cat->x += 1;
        benchmark::DoNotOptimize(h->program->renderer.render(stage));
    }
}
BENCHMARK(BM_DrawMovedFrame)->Args({1136, 640})->Args({2048, 1536})->Unit(benchmark::kMillisecond);

void BM_UnchangedFrame(benchmark::State& state) {
    auto h = demo();
    auto& stage = h->program->stage;
    h->program->renderer.render(stage);
    for (auto _ : state) benchmark::DoNotOptimize(h->program->renderer.render(stage));
}
BENCHMARK(BM_UnchangedFrame)->Unit(benchmark::kMicrosecond);

void BM_Tick(benchmark::State& state) {
    auto h = demo();
    for (auto _ : state) h->program->stage.tick();
}
BENCHMARK(BM_Tick)->Unit(benchmark::kMicrosecond);

void BM_TapTarget(benchmark::State& state) {
    auto h = demo();
    auto& stage = h->program->stage;
    rt::Point p{600, 400};
    for (auto _ : state) benchmark::DoNotOptimize(stage.tapTarget(p));
}
BENCHMARK(BM_TapTarget)->Unit(benchmark::kMicrosecond);

}  // namespace
