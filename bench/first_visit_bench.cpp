// The longest frame of the first fade into each room of the house, on the real artwork at the
// phone's size and at a large tablet's, touring the whole house once in a fresh process; and
// the peak memory of the process after that tour.

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include "InChild.h"
#include <fstream>
#include <string>

#include "Tour.h"

namespace {

void BM_FirstVisitLongestFrame(benchmark::State& state) {
    const int w = static_cast<int>(state.range(0)), hgt = static_cast<int>(state.range(1));
    const bool linger = state.range(2) != 0;
    for (auto _ : state) {
        auto figures = benchsupport::inChild("BM_FirstVisitLongestFrame/" + std::to_string(w) + "/" + std::to_string(hgt) + "/" + std::to_string(state.range(2)), 3, [&](std::vector<double>& out) {
            benchsupport::Tour tour;
            tour.linger = linger;
            if (!tour.start(w, hgt)) _exit(2);
            tour.walkAll();
            out[0] = tour.longestFirstFrameMs;
            out[1] = tour.rooms;
            // The peak of this process's own memory (getrusage would count the program that
            // started it too): VmHWM in kB.
            std::ifstream status("/proc/self/status");
            for (std::string line; std::getline(status, line);)
                if (line.rfind("VmHWM:", 0) == 0) out[2] = std::stod(line.substr(6)) / 1024;
        });
        if (figures.empty()) {
            state.SkipWithError("the tour did not finish");
            return;
        }
        state.SetIterationTime(figures[0] / 1000);
        state.counters["max_ms"] = figures[0];
        state.counters["rooms"] = figures[1];
        state.counters["peak_rss_MB"] = figures[2];
    }
}
// Width, height, and whether the player lingers in each room long enough for the rooms next
// to it to be made ready.
BENCHMARK(BM_FirstVisitLongestFrame)
    ->Args({1136, 640, 1})
    ->Args({2048, 1536, 1})
    ->Args({1136, 640, 0})
    ->Args({2048, 1536, 0})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
