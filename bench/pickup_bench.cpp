// A whole frame of a pickup: the item's flight into the bar, the sparkle trail behind it and the
// bar's scroll, ticked and drawn; next to it the plain full-surface copy, the floor of any frame.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <sstream>

#include "StandInArtwork.h"
#include "app/Headless.h"
#include "gamecore/ps/Emitter.h"
#include "runtime/gfx/Canvas.h"

namespace {

struct PickupRun {
    std::string artwork = gametest::writeStandInArtwork();
    std::unique_ptr<app::Headless> h;
    std::ostringstream quiet;
    PickupRun() {
        rt::ClassRegistry::global().bind<gametest::TestPickupRoom>("TestPickupRoom");
        app::Options o;
        o.headless = true;
        o.assets = artwork;
        h = std::make_unique<app::Headless>(o);
        h->start();
        say("wait 2\ntap startbtn\nwait 9\ntap back_r1\nwait 9\ntap a_right\nwait 9\ntap t_r24\nwait 9\n");
        // Four items already in the column, so each pickup scrolls the bar too.
        for (const char* id : {"milk", "fish", "pencil", "bird"}) say(std::string("tap mg/r24/") + id + "\nwaitms 1500\n");
    }
    ~PickupRun() {
        h.reset();
        std::filesystem::remove_all(artwork);
    }
    void say(const std::string& script) {
        std::istringstream in(script);
        h->run(in, quiet, quiet);
    }
    shell::MainGame& game() { return *dynamic_cast<shell::MainGame*>(h->program->root.get()); }
    // Picks the cookie up from the room (again), putting it back first if it is in the bar.
    void startPickup() {
        auto& g = game();
        auto* cookie = g.itemsbar->item("cookie");
        if (cookie->record->itembar_i) {
            g.itemsbar->consume_item(*cookie);
            cookie->record->itembar_i = 0;
            cookie->x = cookie->y = 0;
        }
        g.mg()->child("r24")->child("cookie")->visible = true;
        say("tap mg/r24/cookie\n");
    }
};

void BM_PickupFrame(benchmark::State& state) {
    PickupRun run;
    auto& g = run.game();
    g.allowEffect = state.range(0) != 0;
    auto& stage = run.h->program->stage;
    run.startPickup();
    for (auto _ : state) {
        if (!g.pickup.flying) {
            state.PauseTiming();
            run.say("wait 60\n");
            run.startPickup();
            state.ResumeTiming();
        }
        run.h->clock.set(stage.nextTickAt());
        stage.update(1);
        benchmark::DoNotOptimize(run.h->program->renderer.render(stage));
    }
    state.SetLabel(g.allowEffect ? "with trail" : "no trail");
}
BENCHMARK(BM_PickupFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_FullSurfaceCopy(benchmark::State& state) {
    auto from = gfx::Surface::create(1136, 640), to = gfx::Surface::create(1136, 640);
    {
        // A source with something in it, so that nothing can skip the copy.
        gfx::Canvas fill(*from);
        fill.fillRect({0, 0, 1136, 640}, 0xE6CC994Cu);
    }
    for (auto _ : state) {
        gfx::Canvas canvas(*to);
        canvas.copy(*from);
        benchmark::DoNotOptimize(to->pixels());
    }
}
BENCHMARK(BM_FullSurfaceCopy)->Unit(benchmark::kMillisecond);

}  // namespace
