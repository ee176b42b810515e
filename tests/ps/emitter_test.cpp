#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "ParticleHelpers.h"
#include "gamecore/ps/Emitter.h"
#include "gamecore/ps/Particle.h"
#include "runtime/Bitmap.h"
#include "runtime/StageFixture.h"

namespace {

using ps::Emitter;
using ps::Particle;
using pstest::alphaAt;
using pstest::order;
using pstest::picture;
using pstest::ScriptedRandom;

// A particle of the life, speed and heading given, standing at (x, y).
std::shared_ptr<Particle> particle(double x, double y, uint32_t life, double speed = 0, double degree = -90,
                                   std::shared_ptr<rt::BitmapData> pic = nullptr) {
    auto p = std::make_shared<Particle>(x, y, std::move(pic));
    p->totalFrames = life;
    p->speed = speed;
    p->degree = degree;
    return p;
}

bool transparent(const rt::BitmapData& b) {
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x)
            if (b.getPixel32(x, y) != 0) return false;
    return true;
}

// --- Making ---------------------------------------------------------------------------------

TEST(EmitterMade, ATransparentBitmapOfItsSizeWithMatchingBounds) {
    struct Case {
        double w, h;
        int pw, ph;
    };
    for (const auto& c : std::vector<Case>{{1136, 768, 1136, 768}, {40, 30, 40, 30}, {10.2, 9.5, 11, 10}, {0, -5, 0, 0}}) {
        Emitter e(c.w, c.h);
        ASSERT_NE(e.bitmapData, nullptr);
        EXPECT_EQ(e.bitmapData->width(), c.pw) << c.w;
        EXPECT_EQ(e.bitmapData->height(), c.ph) << c.h;
        EXPECT_EQ(e.bounds, (rt::Rect{0, 0, static_cast<double>(c.pw), static_cast<double>(c.ph)}));
        EXPECT_EQ(e.particles.length, 0u);
        EXPECT_FALSE(e.onDone);
        EXPECT_FALSE(e.started());
        if (c.pw > 0 && c.w < 100) {
            EXPECT_TRUE(transparent(*e.bitmapData));
        }
    }
}

// --- Motion ---------------------------------------------------------------------------------

TEST(EmitterMotion, ALifeOf30AtSpeed4RisesLessEachTickAndEndsOnTheThirtieth) {
    ScriptedRandom r;
    for (int i = 0; i < 5; ++i) r.push(0.37);  // no spread is set, so any numbers do
    Emitter e(200, 200);
    e.random = &r;
    auto p = particle(100, 150, 30, 4, -90);
    Particle* raw = p.get();
    e.append(std::move(p));

    double y = 150;
    for (int tick = 1; tick <= 29; ++tick) {
        e.tick();
        ASSERT_EQ(e.particles.length, 1u) << "tick " << tick;
        // On tick k the age has become k + 1: the step is 4 x (1 - (k + 1) / 30).
        const double step = 4.0 * (1.0 - (tick + 1) / 30.0);
        EXPECT_NEAR(y - raw->y, step, 1e-9) << "tick " << tick;
        EXPECT_NEAR(raw->x, 100, 1e-9) << "straight up";
        y = raw->y;
    }
    EXPECT_NEAR(150 - raw->y, 4 * (27.0 / 2 + 1.0 / 30), 1e-9) << "the whole rise over the life";
    EXPECT_EQ(raw->currentFrame, 30u);
    e.tick();
    EXPECT_EQ(e.particles.length, 0u) << "unlinked on tick 30";
    EXPECT_EQ(e.particles.first, nullptr);
}

TEST(EmitterMotion, TheHeadingTurnsClockwiseFromTheRight) {
    struct Case {
        double degree, dx, dy;  // the first step of a life of 4 at speed 3: 1.5 pixels
    };
    const double d = 1.5 / std::numbers::sqrt2;
    const std::vector<Case> cases = {
        {0, 1.5, 0}, {90, 0, 1.5}, {180, -1.5, 0}, {-90, 0, -1.5}, {45, d, d}, {-135, -d, -d}, {270, 0, -1.5},
    };
    for (const auto& c : cases) {
        Emitter e(10, 10);
        ScriptedRandom r{0, 0, 0, 0, 0};
        e.random = &r;
        auto p = particle(5, 5, 4, 3, c.degree);
        Particle* raw = p.get();
        e.append(std::move(p));
        e.tick();
        EXPECT_NEAR(raw->x - 5, c.dx, 1e-9) << c.degree;
        EXPECT_NEAR(raw->y - 5, c.dy, 1e-9) << c.degree;
    }
}

TEST(EmitterMotion, ALifeOfOneIsUnlinkedOnItsFirstTickUndrawn) {
    Emitter e(80, 80);
    ScriptedRandom r{0, 0, 0, 0, 0};
    e.random = &r;
    e.append(particle(0, 0, 1, 5, 0, picture(64, 64)));
    e.tick();
    EXPECT_EQ(e.particles.length, 0u);
    EXPECT_TRUE(transparent(*e.bitmapData));
}

TEST(EmitterMotion, ASpreadThatTakesTheLifeBelowNothingEndsTheParticleAtOnce) {
    Emitter e(80, 80);
    ScriptedRandom r{0.5, 0.5, 0.0, 0.5, 0.5};  // life 2 - 20
    e.random = &r;
    e.variance.totalFrames = 40;
    e.append(particle(0, 0, 2, 5, 0, picture(8, 8)));
    int done = 0;
    e.onDone = [&] { ++done; };
    e.tick();
    EXPECT_EQ(e.particles.length, 0u);
    e.tick();
    EXPECT_EQ(done, 1);
}

TEST(EmitterSweep, EveryLiveParticleMovesAndIsDrawnOnceWhicheverDieAlongside) {
    // Four particles side by side, each moving 1 pixel down on its first tick (a life of 4 at speed
    // 2); those chosen to die have a life of 1. Every choice of dying ones: the first, the last,
    // runs, all.
    constexpr int kCount = 4;
    for (int dying = 0; dying < (1 << kCount); ++dying) {
        SCOPED_TRACE("dying mask " + std::to_string(dying));
        Emitter e(400, 100);
        ScriptedRandom r;
        for (int i = 0; i < 5 * kCount; ++i) r.push(0.5);
        e.random = &r;
        auto star = picture(10, 10);
        std::vector<Particle*> all;
        for (int i = 0; i < kCount; ++i) {
            auto p = particle(i * 100, 10, (dying >> i) & 1 ? 1 : 4, 2, 90, star);
            all.push_back(p.get());
            e.append(std::move(p));
        }
        std::vector<Particle*> survivors;
        for (int i = 0; i < kCount; ++i)
            if (!((dying >> i) & 1)) survivors.push_back(all[i]);

        e.tick();
        std::vector<Particle*> linked;
        for (Particle* p = e.particles.first.get(); p; p = p->right.get()) linked.push_back(p);
        EXPECT_EQ(survivors, linked);
        EXPECT_EQ(order(e.particles).size(), survivors.size());
        for (int i = 0; i < kCount; ++i) {
            if ((dying >> i) & 1) {
                EXPECT_EQ(alphaAt(*e.bitmapData, i * 100 + 5, 16), 0u) << "dead particle " << i << " drawn";
                continue;
            }
            EXPECT_DOUBLE_EQ(all[i]->y, 11) << "one step of particle " << i;
            EXPECT_EQ(all[i]->currentFrame, 2u);
            // Cell 5 of a life of 4 at age 2: alpha 127 once; a second drawing would show more.
            EXPECT_EQ(alphaAt(*e.bitmapData, i * 100 + 5, 16), 127u) << "particle " << i;
            EXPECT_EQ(alphaAt(*e.bitmapData, i * 100 + 5, 10), 0u) << "particle " << i << " drawn before its step";
        }
    }
}

TEST(EmitterSweep, EachTickStartsFromAClearedBitmapAndFadesInTenSteps) {
    Emitter e(100, 100);
    ScriptedRandom r{0, 0, 0, 0, 0};
    e.random = &r;
    e.append(particle(10, 10, 10, 0, 0, picture(64, 64)));
    e.bitmapData->fillRect({0, 0, 100, 100}, 0xFF808080);  // whatever was there before
    const std::vector<uint32_t> alphas = {204, 178, 153, 127, 102, 76, 51, 25, 0};
    for (size_t i = 0; i < alphas.size(); ++i) {
        e.tick();
        EXPECT_EQ(alphaAt(*e.bitmapData, 40, 40), alphas[i]) << "tick " << i + 1;
        EXPECT_EQ(e.bitmapData->getPixel32(5, 5), 0u) << "tick " << i + 1 << " left old pixels";
    }
    e.tick();
    EXPECT_EQ(e.particles.length, 0u);
    EXPECT_TRUE(transparent(*e.bitmapData));
}

TEST(EmitterSweep, ALongLifeIsSeenFromItsFirstTick) {
    // A life of 40 or more starts past the last cell; it is drawn as the strongest one.
    for (uint32_t life : {40u, 49u, 1000u}) {
        Emitter e(100, 100);
        ScriptedRandom r{0, 0, 0, 0, 0};
        e.random = &r;
        e.append(particle(10, 10, life, 0, 0, picture(64, 64)));
        e.tick();
        EXPECT_EQ(alphaAt(*e.bitmapData, 40, 40), 229u) << life;
    }
}

TEST(EmitterAppend, TheEmittersSpreadComesFromItsRandomSourceOnEveryAppend) {
    Emitter e(100, 100);
    e.variance.x = 10;
    e.variance.y = 10;
    e.variance.speed = 8;
    e.variance.degree = 90;
    e.variance.totalFrames = 40;
    ScriptedRandom r{0.0, 1.0, 0.25, 0.5, 0.75, /* second */ 0.5, 0.5, 0.5, 0.0, 0.0};
    e.random = &r;
    auto a = particle(50, 50, 30, 4, -90), b = particle(20, 20, 30, 4, -90);
    Particle *pa = a.get(), *pb = b.get();
    e.append(std::move(a));
    e.append(std::move(b));
    EXPECT_EQ(r.draws, 10);
    EXPECT_DOUBLE_EQ(pa->x, 45);
    EXPECT_DOUBLE_EQ(pa->y, 55);
    EXPECT_EQ(pa->totalFrames, 20u);
    EXPECT_DOUBLE_EQ(pa->speed, 4);
    EXPECT_DOUBLE_EQ(pa->degree, -67.5);
    EXPECT_DOUBLE_EQ(pb->x, 20);
    EXPECT_EQ(pb->totalFrames, 30u);
    EXPECT_DOUBLE_EQ(pb->speed, 0);
    EXPECT_DOUBLE_EQ(pb->degree, -135);
    EXPECT_EQ((std::vector<double>{45, 20}), order(e.particles));
    e.append(nullptr);
    EXPECT_EQ(e.particles.length, 2u);
}

// --- onDone ---------------------------------------------------------------------------------

TEST(EmitterDone, AnEmptyEmitterCallsItOnItsFirstTickOnce) {
    Emitter e(10, 10);
    int done = 0;
    e.onDone = [&] { ++done; };
    e.tick();
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(e.onDone) << "cleared after the call";
    e.tick();
    e.tick();
    EXPECT_EQ(done, 1);
}

TEST(EmitterDone, ItFiresOnTheTickAfterTheLastParticleIsUnlinked) {
    // Lives of 3 and 5: the last is unlinked on tick 5, so tick 6 calls onDone.
    Emitter e(10, 10);
    ScriptedRandom r;
    for (int i = 0; i < 10; ++i) r.push(0.5);
    e.random = &r;
    e.append(particle(0, 0, 3));
    e.append(particle(0, 0, 5));
    int done = 0;
    e.onDone = [&] { ++done; };
    const std::vector<uint32_t> lengths = {2, 2, 1, 1, 0, 0, 0};
    const std::vector<int> calls = {0, 0, 0, 0, 0, 1, 1};
    for (size_t t = 0; t < lengths.size(); ++t) {
        e.tick();
        EXPECT_EQ(e.particles.length, lengths[t]) << "tick " << t + 1;
        EXPECT_EQ(done, calls[t]) << "tick " << t + 1;
    }
}

TEST(EmitterDone, ItMaySetItselfAgainAndFiresOncePerSetting) {
    Emitter e(10, 10);
    int done = 0;
    std::function<void()> again = [&] { ++done; };
    e.onDone = [&] {
        ++done;
        e.onDone = again;
    };
    for (int t = 0; t < 4; ++t) e.tick();
    EXPECT_EQ(done, 2);
    EXPECT_FALSE(e.onDone);
}

TEST(EmitterDone, ParticlesAppendedBeforeTheEmptyTickPutItOff) {
    Emitter e(10, 10);
    ScriptedRandom r;
    for (int i = 0; i < 5; ++i) r.push(0.5);
    e.random = &r;
    int done = 0;
    e.onDone = [&] { ++done; };
    e.append(particle(0, 0, 2));
    e.tick();
    e.tick();
    EXPECT_EQ(done, 0) << "the particle was alive on tick 1 and unlinked on tick 2";
    e.tick();
    EXPECT_EQ(done, 1);
}

// --- On the stage -----------------------------------------------------------------------------

struct EmitterOnStage : StageFixture {
    std::shared_ptr<Emitter> emitter = std::make_shared<Emitter>(200, 200);
    ScriptedRandom r;
    void SetUp() override {
        for (int i = 0; i < 100; ++i) r.push(0.5);
        emitter->random = &r;
    }
};

TEST_F(EmitterOnStage, StartedItMovesItsParticlesOnceAFrameTickUntilStopped) {
    stage.addChild(emitter);
    auto p = particle(50, 100, 1000, 2, 90);
    Particle* raw = p.get();
    emitter->append(std::move(p));
    ticks(2);
    EXPECT_DOUBLE_EQ(raw->y, 100) << "idle until started";

    const size_t before = stage.timers.tickCount();
    emitter->start();
    emitter->start();
    EXPECT_TRUE(emitter->started());
    EXPECT_EQ(stage.timers.tickCount(), before + 1) << "one tick handler however often started";
    ticks(3);
    EXPECT_EQ(raw->currentFrame, 4u) << "one step a tick";

    std::weak_ptr<Particle> watched;
    {
        auto q = particle(0, 0, 1000);
        watched = q;
        emitter->append(std::move(q));
    }
    emitter->stop();
    EXPECT_FALSE(emitter->started());
    EXPECT_EQ(stage.timers.tickCount(), before);
    EXPECT_TRUE(watched.expired()) << "stop drops the particles";
    EXPECT_EQ(emitter->particles.length, 0u);
    EXPECT_EQ(emitter->particles.first, nullptr);
    ticks(2);

    // Started again, it goes on with new particles.
    auto again = particle(50, 100, 1000, 2, 90);
    Particle* second = again.get();
    emitter->append(std::move(again));
    emitter->start();
    ticks(2);
    EXPECT_EQ(second->currentFrame, 3u);
}

TEST_F(EmitterOnStage, StopLeavesAFullyTransparentBitmapAndAnEmptyList) {
    stage.addChild(emitter);
    auto star = picture(64, 64);
    for (int i = 0; i < 6; ++i) emitter->append(particle(i * 30, i * 25, 20, 1, 45, star));
    emitter->start();
    ticks(3);
    ASSERT_FALSE(transparent(*emitter->bitmapData)) << "the particles are shown";
    emitter->stop();
    EXPECT_TRUE(transparent(*emitter->bitmapData));
    EXPECT_EQ(emitter->particles.length, 0u);
    EXPECT_EQ(emitter->particles.last, nullptr);
    EXPECT_EQ(emitter->particles.current, nullptr);
}

TEST_F(EmitterOnStage, ADoneCallbackMayTakeTheEmitterOffTheDisplayAndStopIt) {
    // As the sparkle trail ends: the emitter leaves the display when its last particle is gone.
    stage.addChild(emitter);
    emitter->append(particle(10, 10, 3, 1, -90, picture(16, 16)));
    emitter->start();
    int done = 0;
    emitter->onDone = [this, &done] {
        ++done;
        emitter->removeFromParent();
        emitter->stop();
    };
    ticks(3);
    EXPECT_EQ(done, 0);
    EXPECT_TRUE(emitter->onStage());
    ticks(1);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(emitter->onStage());
    EXPECT_FALSE(emitter->started());
    EXPECT_TRUE(transparent(*emitter->bitmapData));
    ticks(3);
    EXPECT_EQ(done, 1);
}

TEST_F(EmitterOnStage, ItTicksWithTheProgramsStageBeforeItIsShown) {
    auto p = particle(50, 100, 1000, 2, 90);
    Particle* raw = p.get();
    emitter->append(std::move(p));
    emitter->start();
    ticks(2);
    EXPECT_EQ(raw->currentFrame, 3u);
    stage.addChild(emitter);
    ticks(1);
    EXPECT_EQ(raw->currentFrame, 4u) << "showing it does not add a second tick";
}

TEST_F(EmitterOnStage, ADroppedEmitterStopsTickingByItself) {
    emitter->start();
    const size_t withEmitter = stage.timers.tickCount();
    emitter.reset();
    ticks(2);
    EXPECT_EQ(stage.timers.tickCount(), withEmitter - 1);
}

TEST_F(EmitterOnStage, TapsGoThroughTheSparklesToWhatLiesBelow) {
    auto below = std::make_shared<rt::Bitmap>(picture(100, 100, 0xFF336699));
    below->name = "milk";
    stage.addChild(below);
    stage.addChild(emitter);
    emitter->append(particle(0, 0, 1000, 0, 0, picture(64, 64)));
    emitter->start();
    ticks(1);
    ASSERT_GT(alphaAt(*emitter->bitmapData, 20, 20), 0u) << "a sparkle covers the point";
    EXPECT_EQ(stage.tapTarget({20, 20}), below.get());
    EXPECT_EQ(stage.tapTarget({150, 150}), &stage);
}

}  // namespace
