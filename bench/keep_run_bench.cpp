// What a tick of the level pays to learn whether the run changed since it was last kept: the
// record compared with the one kept, against writing both out as the kept file's JSON and
// comparing that, for a run halfway through the house (ten items held, a few spent, locks open).

#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "rooms/RunRecord.h"

namespace {

rooms::RunRecord halfway() {
    rooms::RunRecord r;
    const auto& bar = inventory::BarGeometry::of(inventory::Layout::phones());
    for (int k = 0; k < 14; ++k) r.inventory.add(inventory::Inventory::ids[static_cast<size_t>(k)], bar);
    for (const char* id : {"bird", "caidao", "chuizi", "cookie"}) r.inventory.spend(id);
    r.inventory.select("milk");
    r.r21_op = r.r22_op = r.r262_op = true;
    r.scr = 98765;
    r.startTime = 1000;
    r.lastTime = r.curdt = 4'000'000;
    return r;
}

void BM_UnchangedRunAsRecord(benchmark::State& state) {
    const rooms::RunRecord kept = halfway();
    rooms::RunRecord now = halfway();
    for (auto _ : state) {
        benchmark::DoNotOptimize(now);
        bool same = now == kept;
        benchmark::DoNotOptimize(same);
    }
}
BENCHMARK(BM_UnchangedRunAsRecord);

void BM_UnchangedRunAsJson(benchmark::State& state) {
    const nlohmann::json kept = halfway();
    rooms::RunRecord now = halfway();
    for (auto _ : state) {
        benchmark::DoNotOptimize(now);
        bool same = nlohmann::json(now) == kept;
        benchmark::DoNotOptimize(same);
    }
}
BENCHMARK(BM_UnchangedRunAsJson);

}  // namespace
