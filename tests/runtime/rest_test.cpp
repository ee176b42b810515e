// A game at rest: when the stage may let its loop sleep, and that sleeping and then catching up
// leaves the game exactly where ticking all along would have.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "StageFixture.h"
#include "runtime/Clip.h"
#include "runtime/Tween.h"

namespace {

const char* kArt = R"({
  "symbols": {
    "box": {"type": "shape", "parts": [{"rect": [0, 0, 10, 10], "fill": "#ff0000"}]},
    "Blink": {"type": "clip", "frames": 4, "children": [{"symbol": "box"}]},
    "Still": {"type": "clip", "frames": 1, "children": [{"symbol": "box"}]}
  }
})";

// One game's stage on a clock moved by hand; several can be made in one test.
struct RestTest : TestStage {
    std::vector<std::shared_ptr<rt::DisplayObject>> kept;

    RestTest() { load(kArt); }
    // A tick handler like the clock's: it counts ticks and acts on every `every`th, noting the
    // tick and the clock's reading; it tells the stage when that next comes.
    struct Counter {
        int tik = 0;
        std::vector<std::pair<uint64_t, uint64_t>> acted;  // (tick, clock)
    };
    void addCounter(Counter& c, int every) {
        stage.onTick(
            [this, &c, every] {
                if (++c.tik < every) return;
                c.tik = 0;
                c.acted.push_back({stage.ticksDone(), stage.now()});
            },
            {}, [this, &c, every] { return stage.tickDueAt(static_cast<uint64_t>(every - c.tik)); });
    }
    // Plays `ms` of the clock as the window's loop does: sleeping until the stage's next wake,
    // then catching up; or, with `sleep` false, running every tick on time.
    void run(uint64_t ms, bool sleep, int* wakes = nullptr) {
        const uint64_t end = clock.nowMs() + ms;
        for (;;) {
            const uint64_t wake = sleep ? stage.nextWakeAt() : stage.nextTickAt();
            if (wake > end) break;
            clock.set(std::max(wake, clock.nowMs()));
            stage.catchUp();
            if (wakes) ++*wakes;
        }
        clock.set(end);
        stage.catchUp();
    }
};

TEST(RestTest, WhatKeepsTheGameAwakeAndWhatLetsItSleep) {
    struct Case {
        const char* what;
        std::function<void(RestTest&)> make;
        bool awake;
    };
    const Case cases[] = {
        {"nothing at all", [](RestTest&) {}, false},
        {"a clip that plays its frames", [](RestTest& t) {
             auto c = t.library.make<rt::Clip>("Blink");
             c->play();
             t.stage.addChild(c);
         }, true},
        {"a playing clip of one frame", [](RestTest& t) {
             auto c = t.library.make<rt::Clip>("Still");
             c->play();
             t.stage.addChild(c);
         }, false},
        {"a stopped clip", [](RestTest& t) {
             auto c = t.library.make<rt::Clip>("Blink");
             c->stop();
             t.stage.addChild(c);
         }, false},
        {"a clip that plays off the stage", [](RestTest& t) {
             auto aside = t.library.make<rt::Clip>("Blink");
             aside->play();
             t.kept.push_back(aside);
         }, false},
        {"a tween", [](RestTest& t) {
             auto c = std::make_shared<rt::Clip>();
             t.stage.addChild(c);
             t.stage.startTween(std::make_shared<rt::Tween>(*c, rt::Prop::X, 0, 100, 1000, rt::Units::Seconds));
         }, true},
        {"a tick handler that needs every tick", [](RestTest& t) { t.stage.onTick([] {}); }, true},
        {"a tick handler that waits", [](RestTest& t) { t.stage.onTick([] {}, {}, [] { return uint64_t{900}; }); },
         false},
        {"a tick handler whose owner is gone", [](RestTest& t) {
             auto owner = std::make_shared<rt::Clip>();
             t.stage.onTick([] {}, owner->life());
         }, false},
        {"a press just now", [](RestTest& t) {
             platform::InputEvent e;
             e.type = platform::InputEvent::Type::PointerDown;
             t.stage.handle(e);
         }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RestTest t;
        t.ticks(5);
        c.make(t);
        if (c.awake) {
            EXPECT_EQ(t.stage.nextWakeAt(), t.stage.nextTickAt());
        } else {
            EXPECT_GT(t.stage.nextWakeAt(), t.stage.nextTickAt());
        }
    }
}

TEST(RestTest, AtRestTheGameWakesForItsTimersAndTheTicksThatAct) {
    RestTest g;
    rt::Stage& stage = g.stage;
    EXPECT_EQ(stage.nextWakeAt(), UINT64_MAX) << "nothing waits: only input wakes it";
    stage.setInterval(500, [] {});
    EXPECT_EQ(stage.nextWakeAt(), 500u);
    RestTest::Counter c;
    g.addCounter(c, 25);
    // The 25th tick is due at 833 ms, after the timer; the timer's firing stirs the game for a
    // few ticks, then it rests until the counter acts.
    g.ms(500);
    EXPECT_EQ(stage.nextWakeAt(), stage.nextTickAt());
    g.ticks(3);
    EXPECT_EQ(stage.nextWakeAt(), 833u);
    // A press keeps it awake for as long as a timer does.
    platform::InputEvent e;
    e.type = platform::InputEvent::Type::PointerMove;
    stage.handle(e);
    EXPECT_EQ(stage.nextWakeAt(), stage.nextTickAt());
}

TEST(RestTest, SleepingAndCatchingUpPlaysTheSameGameAsTickingAllAlong) {
    // Two games side by side: a clock-like counter, a timer that starts a tween now and then,
    // and a clip that plays for a while and stops itself. One ticks on time, the other sleeps.
    struct Record {
        RestTest::Counter counter;
        std::vector<std::tuple<uint64_t, uint64_t, double>> tweenEnds;  // (tick, clock, x) as each ended
        std::vector<std::pair<uint64_t, uint64_t>> clipStops;            // (tick, clock)
        uint64_t ticks = 0;
        int wakes = 0;
    };
    auto play = [](bool sleep) {
        RestTest t;
        Record r;
        t.addCounter(r.counter, 25);
        auto blink = t.library.make<rt::Clip>("Blink");
        t.stage.addChild(blink);
        auto mover = std::make_shared<rt::Clip>();
        t.stage.addChild(mover);
        int round = 0;
        t.stage.setInterval(1700, [&t, &r, blink, mover, &round] {
            ++round;
            auto tween = std::make_shared<rt::Tween>(*mover, rt::Prop::X, 0, 10.0 * round, 9, rt::Units::Ticks);
            tween->onEnd = [&t, &r, mover] { r.tweenEnds.push_back({t.stage.ticksDone(), t.stage.now(), mover->x}); };
            t.stage.startTween(tween);
            blink->gotoAndPlay(1);
            // (The clip's own script holds no shared pointer to it.)
            blink->addFrameScript(4, [&t, &r, b = blink.get()] {
                b->stop();
                r.clipStops.push_back({t.stage.ticksDone(), t.stage.now()});
            });
        });
        t.run(12000, sleep, &r.wakes);
        r.ticks = t.stage.ticksDone();
        return r;
    };
    const Record awake = play(false), asleep = play(true);
    EXPECT_EQ(asleep.ticks, awake.ticks);
    EXPECT_EQ(asleep.ticks, 360u);
    EXPECT_EQ(asleep.counter.acted, awake.counter.acted) << "each act at its own tick and at the time it was due";
    EXPECT_EQ(asleep.tweenEnds, awake.tweenEnds);
    EXPECT_EQ(asleep.clipStops, awake.clipStops);
    ASSERT_EQ(awake.tweenEnds.size(), 6u) << "the seventh is still on its way at the end";
    ASSERT_EQ(awake.counter.acted.size(), 14u);
    EXPECT_EQ(awake.wakes, 360);
    EXPECT_LT(asleep.wakes, 150) << "the sleeping game woke only for what moved and what acted";
}

TEST(RestTest, CatchingUpRunsEveryTickDueWhereAnUpdateDropsThem) {
    RestTest g;
    rt::Stage& stage = g.stage;
    int n = 0;
    bool late = false;
    stage.onTick([&] {
        ++n;
        late = late || stage.catchingUp();
    }, {}, [] { return UINT64_MAX; });
    g.clock.advance(5000);
    stage.catchUp();
    EXPECT_EQ(n, 150);
    EXPECT_TRUE(late);
    EXPECT_FALSE(stage.catchingUp());
    g.clock.advance(5000);
    stage.update(4);
    EXPECT_EQ(n, 154);
}

}  // namespace
