/*
 * Drives ps::Emitter tick by tick and checks its particle list, the particles' places and the
 * pixels it draws. The first groups call tick() by hand; the stage tests let the stage's timers do
 * it after start(), and the later ones put the emitter under a scaled parent or look at which
 * pixels a tick touches. An append draws five random numbers, for x, y, life, speed and heading in
 * that order, so a test sets its ScriptedRandom on the emitter first, with five numbers for each
 * particle. Ownership moves into the emitter on append, so the raw pointers kept by tests hold
 * good only while the particle is linked.
 */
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
#include "runtime/Renderer.h"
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
    // The constructor takes only the place and the picture, so the rest is set as fields. The
    // heading is in degrees with y pointing down, which makes the default of -90 straight up.
    auto p = std::make_shared<Particle>(x, y, std::move(pic));
    p->totalFrames = life;
    p->speed = speed;
    p->degree = degree;
    return p;
}

// The whole 32-bit pixel has to be 0, colour as well as alpha. A bitmap without pixels counts as
// transparent.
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
    // Sizes round up to whole pixels, 10.2 x 9.5 becoming 11 x 10, and a negative side becomes 0.
    // The bounds follow the rounded size, not the one asked for.
    for (const auto& c : std::vector<Case>{{1136, 768, 1136, 768}, {40, 30, 40, 30}, {10.2, 9.5, 11, 10}, {0, -5, 0, 0}}) {
        Emitter e(c.w, c.h);
        ASSERT_NE(e.bitmapData, nullptr);
        EXPECT_EQ(e.bitmapData->width(), c.pw) << c.w;
        EXPECT_EQ(e.bitmapData->height(), c.ph) << c.h;
        EXPECT_EQ(e.bounds, (rt::Rect{0, 0, static_cast<double>(c.pw), static_cast<double>(c.ph)}));
        EXPECT_EQ(e.particles.length, 0u);
        EXPECT_FALSE(e.onDone);
        EXPECT_FALSE(e.started());
        // Reading every pixel of the 1136 x 768 case would take 872,448 calls, so only the small
        // bitmaps are scanned.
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
    // The emitter owns the particle after the move. This pointer is last read after tick 29, while
    // the particle is still linked, and must not be used once tick 30 has dropped it.
    Particle* raw = p.get();
    e.append(std::move(p));

    double y = 150;
    for (int tick = 1; tick <= 29; ++tick) {
        e.tick();
        ASSERT_EQ(e.particles.length, 1u) << "tick " << tick;
        // On tick k the age has become k + 1: the step is 4 x (1 - (k + 1) / 30).
        const double step = 4.0 * (1.0 - (tick + 1) / 30.0);
        // Tick 1 rises 4 x 28 / 30 = 3.733 pixels. Tick 29, at age 30, does not move the particle
        // at all, yet leaves it linked.
        EXPECT_NEAR(y - raw->y, step, 1e-9) << "tick " << tick;
        EXPECT_NEAR(raw->x, 100, 1e-9) << "straight up";
        y = raw->y;
    }
    // The steps add up to 4 x (28 + 27 + ... + 0) / 30 = 4 x 406 / 30 = 54.133, which is the same
    // as 4 x (27 / 2 + 1 / 30).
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
    // On a diagonal the step of 1.5 pixels splits into 1.5 / 1.4142 = 1.0607 on each axis. The 270
    // case repeats -90, so a heading beyond half a turn must work too.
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
    // The age starts at 1 and becomes 2 on the first tick, past the life of 1. The removal has to
    // come before the drawing, or the large picture would leave pixels behind.
    e.append(particle(0, 0, 1, 5, 0, picture(64, 64)));
    e.tick();
    EXPECT_EQ(e.particles.length, 0u);
    EXPECT_TRUE(transparent(*e.bitmapData));
}

TEST(EmitterMotion, ASpreadThatTakesTheLifeBelowNothingEndsTheParticleAtOnce) {
    Emitter e(80, 80);
    // The third number is the life's: 2 + (0.0 - 0.5) x 40 = -18. Simply converted to a 32-bit
    // unsigned count, that would be a life of over four billion ticks, so a result below nothing
    // must end the particle instead.
    ScriptedRandom r{0.5, 0.5, 0.0, 0.5, 0.5};  // life 2 - 20
    e.random = &r;
    e.variance.totalFrames = 40;
    e.append(particle(0, 0, 2, 5, 0, picture(8, 8)));
    int done = 0;
    e.onDone = [&] { ++done; };
    e.tick();
    EXPECT_EQ(e.particles.length, 0u);
    // The first tick only unlinks the particle; this one finds the list empty and calls onDone.
    e.tick();
    EXPECT_EQ(done, 1);
}

TEST(EmitterSweep, EveryLiveParticleMovesAndIsDrawnOnceWhicheverDieAlongside) {
    // Four particles side by side, each moving 1 pixel down on its first tick (a life of 4 at speed
    // 2); those chosen to die have a life of 1. Every choice of dying ones: the first, the last,
    // runs, all.
    constexpr int kCount = 4;
    // Bit i of the mask says whether particle i dies: mask 5, binary 0101, kills particles 0 and
    // 2. The 16 masks cover removal at either end, of neighbours, of everything and of nothing.
    for (int dying = 0; dying < (1 << kCount); ++dying) {
        SCOPED_TRACE("dying mask " + std::to_string(dying));
        Emitter e(400, 100);
        ScriptedRandom r;
        for (int i = 0; i < 5 * kCount; ++i) r.push(0.5);
        e.random = &r;
        auto star = picture(10, 10);
        std::vector<Particle*> all;
        for (int i = 0; i < kCount; ++i) {
            // Standing 100 pixels apart, the 10-pixel pictures cannot overlap, so a pixel read
            // near i * 100 speaks for particle i alone.
            auto p = particle(i * 100, 10, (dying >> i) & 1 ? 1 : 4, 2, 90, star);
            all.push_back(p.get());
            e.append(std::move(p));
        }
        std::vector<Particle*> survivors;
        for (int i = 0; i < kCount; ++i)
            if (!((dying >> i) & 1)) survivors.push_back(all[i]);

        e.tick();
        std::vector<Particle*> linked;
        // The forward links are compared with the survivors in their order of appending; order()
        // below then checks the back links, last and length, which a faulty unlinking could break
        // on its own.
        for (Particle* p = e.particles.first.get(); p; p = p->right.get()) linked.push_back(p);
        EXPECT_EQ(survivors, linked);
        EXPECT_EQ(order(e.particles).size(), survivors.size());
        for (int i = 0; i < kCount; ++i) {
            // A particle that died may already be freed, so all[i] is not to be followed here.
            // Only its pixels are checked.
            if ((dying >> i) & 1) {
                EXPECT_EQ(alphaAt(*e.bitmapData, i * 100 + 5, 16), 0u) << "dead particle " << i << " drawn";
                continue;
            }
            EXPECT_DOUBLE_EQ(all[i]->y, 11) << "one step of particle " << i;
            EXPECT_EQ(all[i]->currentFrame, 2u);
            // Cell 5 of a life of 4 at age 2: alpha 127 once; a second drawing would show more.
            EXPECT_EQ(alphaAt(*e.bitmapData, i * 100 + 5, 16), 127u) << "particle " << i;
            // The step takes y from 10 to 11, so the picture covers rows 11 to 20. Ink on row 10
            // would mean it was drawn at its old place.
            EXPECT_EQ(alphaAt(*e.bitmapData, i * 100 + 5, 10), 0u) << "particle " << i << " drawn before its step";
        }
    }
}

TEST(EmitterSweep, EachTickStartsFromAClearedBitmapAndFadesInTenSteps) {
    Emitter e(100, 100);
    ScriptedRandom r{0, 0, 0, 0, 0};
    e.random = &r;
    e.append(particle(10, 10, 10, 0, 0, picture(64, 64)));
    // The picture covers 10 to 73 on both axes, so (5, 5) lies outside it and can become 0 only by
    // clearing, while (40, 40) lies inside.
    e.bitmapData->fillRect({0, 0, 100, 100}, 0xFF808080);  // whatever was there before
    // On tick k the age is k + 1 and the cell 10 x (1 - age / 10) = 9 - k, with an alpha of 25.5 x
    // cell cut to a whole number: 204 for cell 8, 178 for cell 7. Tick 9 shows cell 0, so the
    // particle is invisible but still linked until tick 10.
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
        // At age 2 a life of 40 has 1 - 2 / 40 = 0.95 left, or 9.5 cells, which would round to
        // cell 10, while the strip ends at cell 9. That last cell has alpha 25.5 x 9, cut to 229.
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
    // Each value moves by (number - 0.5) x spread. For the first particle x is 50 - 0.5 x 10 = 45,
    // y is 50 + 0.5 x 10 = 55, the life 30 - 0.25 x 40 = 20, the speed stays 4, and the heading is
    // -90 + 0.25 x 90 = -67.5. Every number differs, so a changed order of draws shows up.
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
    // A null particle is ignored without drawing: the script is used up by now, so one more number
    // asked for would fail the test.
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
    // The emitter has to let go of the callback, or it would fire again on each later tick of an
    // empty emitter.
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
    // Entry t belongs to tick t + 1. The life of 3 leaves the list on tick 3 and the life of 5 on
    // tick 5, and the count of calls rises one tick later.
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
    // The callback replaces onDone while it is itself running. The emitter must therefore take the
    // function out before calling it: clearing the field afterwards would wipe the new setting,
    // and calling it in place would destroy the function in mid-run. Tick 1 runs this one, tick 2
    // runs again, and ticks 3 and 4 find nothing.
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
        // At five numbers an append this is enough for 20 particles, and 0.5 is the middle of any
        // spread, so it shifts nothing.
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

    // The counts are compared with this starting value because the stage may have tick handlers of
    // its own.
    const size_t before = stage.timers.tickCount();
    emitter->start();
    emitter->start();
    EXPECT_TRUE(emitter->started());
    EXPECT_EQ(stage.timers.tickCount(), before + 1) << "one tick handler however often started";
    ticks(3);
    // The age starts at 1, so three ticks make it 4. The two idle ticks before start() must not
    // count, and neither may the second start() double the steps.
    EXPECT_EQ(raw->currentFrame, 4u) << "one step a tick";

    // A weak pointer does not keep the particle alive, so expired() shows that stop() gave up the
    // last reference to it. The pointer raw is dead from then on as well.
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
    // Two ticks from age 1. More would mean that the handler from the first start was still at
    // work.
    EXPECT_EQ(second->currentFrame, 3u);
}

TEST_F(EmitterOnStage, StopLeavesAFullyTransparentBitmapAndAnEmptyList) {
    stage.addChild(emitter);
    auto star = picture(64, 64);
    for (int i = 0; i < 6; ++i) emitter->append(particle(i * 30, i * 25, 20, 1, 45, star));
    emitter->start();
    ticks(3);
    // Without this check the test would also pass for an emitter that had never drawn anything.
    ASSERT_FALSE(transparent(*emitter->bitmapData)) << "the particles are shown";
    emitter->stop();
    EXPECT_TRUE(transparent(*emitter->bitmapData));
    EXPECT_EQ(emitter->particles.length, 0u);
    // Clearing the owning chain alone would leave last and current pointing at freed particles.
    EXPECT_EQ(emitter->particles.last, nullptr);
    EXPECT_EQ(emitter->particles.current, nullptr);
}

TEST_F(EmitterOnStage, ADoneCallbackMayTakeTheEmitterOffTheDisplayAndStopIt) {
    // As the sparkle trail ends: the emitter leaves the display when its last particle is gone.
    stage.addChild(emitter);
    emitter->append(particle(10, 10, 3, 1, -90, picture(16, 16)));
    emitter->start();
    int done = 0;
    // This runs from inside the emitter's own tick, so the tick has to bear being stopped and
    // taken off the stage before it returns. The fixture's shared pointer keeps the emitter alive
    // after its parent lets go. The life of 3 ends on tick 3, which puts the call on tick 4.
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
    // Started without a parent, the emitter cannot find the stage through the display list, yet it
    // has to tick.
    emitter->start();
    ticks(2);
    EXPECT_EQ(raw->currentFrame, 3u);
    stage.addChild(emitter);
    ticks(1);
    // Ages run 1, then 3 after two ticks, then 4. A second handler added on showing would make it
    // 5.
    EXPECT_EQ(raw->currentFrame, 4u) << "showing it does not add a second tick";
}

TEST_F(EmitterOnStage, ADroppedEmitterStopsTickingByItself) {
    emitter->start();
    const size_t withEmitter = stage.timers.tickCount();
    // The emitter was never added to the stage, so this drops its last reference and destroys it
    // without a call to stop().
    emitter.reset();
    ticks(2);
    // The count is read after two ticks, so it does not matter whether the handler goes at once or
    // on the next tick.
    EXPECT_EQ(stage.timers.tickCount(), withEmitter - 1);
}

TEST_F(EmitterOnStage, TapsGoThroughTheSparklesToWhatLiesBelow) {
    auto below = std::make_shared<rt::Bitmap>(picture(100, 100, 0xFF336699));
    below->name = "milk";
    stage.addChild(below);
    // Added second, the emitter lies above the bitmap and would catch the tap if it took part in
    // hit testing.
    stage.addChild(emitter);
    emitter->append(particle(0, 0, 1000, 0, 0, picture(64, 64)));
    emitter->start();
    ticks(1);
    ASSERT_GT(alphaAt(*emitter->bitmapData, 20, 20), 0u) << "a sparkle covers the point";
    EXPECT_EQ(stage.tapTarget({20, 20}), below.get());
    // This point is inside the emitter's 200 x 200 area but outside the 100 x 100 picture, so the
    // tap falls through to the stage itself.
    EXPECT_EQ(stage.tapTarget({150, 150}), &stage);
}

}  // namespace

// --- At the device's scale --------------------------------------------------------------------

// An emitter in a parent scaled as the game's screen is on a larger display.
struct ScaledEmitter {
    std::shared_ptr<rt::DisplayObject> parent = std::make_shared<rt::DisplayObject>();
    std::shared_ptr<Emitter> emitter;
    ScriptedRandom r;
    ScaledEmitter(double scale, double w, double h) : emitter(std::make_shared<Emitter>(w, h)) {
        // Set before the first tick, since a tick is what fits the bitmap to the scale of the
        // parents.
        parent->setScale(scale);
        parent->x = 3;  // a move of whole pixels keeps the bitmap on the pixel grid
        parent->addChild(emitter);
        for (int i = 0; i < 100; ++i) r.push(0.5);
        emitter->random = &r;
    }
};

TEST(EmitterAtDeviceScale, TheBitmapIsMadeAtTheParentsScaleAndLandsOneToOne) {
    for (double scale : {2.0, 1.5, 0.5}) {
        SCOPED_TRACE("scale " + std::to_string(scale));
        ScaledEmitter s(scale, 200, 100);
        s.emitter->append(particle(10, 20, 10, 0, 0, picture(8, 8)));
        s.emitter->tick();
        const auto& b = *s.emitter->bitmapData;
        EXPECT_EQ(s.emitter->deviceScale(), scale);
        EXPECT_EQ(b.width(), static_cast<int>(std::ceil(200 * scale)));
        EXPECT_EQ(b.height(), static_cast<int>(std::ceil(100 * scale)));
        const rt::Matrix g = s.emitter->globalMatrix();
        // The emitter's own scale cancels its parent's, 2 x 0.5 = 1 for a scale of 2, so a bitmap
        // pixel falls on exactly one device pixel. The parent's move of 3 is all that is left.
        EXPECT_NEAR(g.a, 1, 1e-12);
        EXPECT_NEAR(g.d, 1, 1e-12);
        EXPECT_NEAR(g.tx, 3, 1e-12);
        EXPECT_FALSE(s.emitter->smoothing) << "drawn one to one, nothing to smooth";
        EXPECT_EQ(s.emitter->bounds, (rt::Rect{0, 0, 200, 100})) << "still in the emitter's own units";
        // The picture, made at the scale, at (10, 20) times the scale through cell 8 (a life of
        // 10 at age 2).
        const int x0 = static_cast<int>(std::floor(10 * scale + 0.5)), y0 = static_cast<int>(std::floor(20 * scale + 0.5));
        // At scale 1.5 the picture starts at (15, 30) and is 12 pixels wide; at 0.5 it starts at
        // (5, 10) and is 4 wide. The probes below take its middle and the first pixel beyond three
        // of its edges, so a picture one pixel too large is caught.
        const int side = static_cast<int>(std::ceil(8 * scale));
        EXPECT_EQ(alphaAt(b, x0 + side / 2, y0 + side / 2), 204u);
        EXPECT_EQ(alphaAt(b, x0 - 1, y0 + side / 2), 0u) << "left of the picture";
        EXPECT_EQ(alphaAt(b, x0 + side, y0 + side / 2), 0u) << "right of the picture";
        EXPECT_EQ(alphaAt(b, x0 + side / 2, y0 + side), 0u) << "below the picture";
    }
}

TEST(EmitterAtDeviceScale, TheStripAtAScaleHasTheSameTenAlphasInLargerCells) {
    for (double scale : {1.0, 2.0, 1.8, 0.5}) {
        SCOPED_TRACE("scale " + std::to_string(scale));
        const rt::BitmapData& strip = Particle::alphaStripAt(scale);
        const int side = Particle::cellSizeAt(scale);
        // Taking off 1e-9 before rounding up keeps a product that is a hair above a whole number
        // from gaining a pixel. Scale 1.8 gives 115.2 and so cells of 116.
        EXPECT_EQ(side, static_cast<int>(std::ceil(64 * scale - 1e-9)));
        EXPECT_EQ(strip.width(), 10 * side);
        EXPECT_EQ(strip.height(), side);
        // The first, middle and last pixel on each cell's diagonal must have the same alpha, so no
        // cell may blend into its neighbour when the strip is scaled.
        for (int cell = 0; cell < 10; ++cell)
            for (int at : {0, side / 2, side - 1})
                EXPECT_EQ(alphaAt(strip, cell * side + at, at), static_cast<uint32_t>(25.5 * cell)) << "cell " << cell;
        // The same address twice means that the strip is kept per scale, not built anew for each
        // call.
        EXPECT_EQ(&Particle::alphaStripAt(scale), &strip) << "made once";
    }
    EXPECT_EQ(&Particle::alphaStripAt(1), Particle::alphaStrip().get()) << "the strip itself at 1";
}

TEST(EmitterAtDeviceScale, AChangeOfScaleRemakesTheBitmapAndTheParticlesKeepTheirPlaces) {
    ScaledEmitter s(1, 100, 100);
    // With a life of 1000 the particle stays in the strongest cell throughout, so the alpha of 229
    // does not change between the ticks.
    s.emitter->append(particle(10, 10, 1000, 0, 0, picture(4, 4)));
    s.emitter->tick();
    EXPECT_EQ(s.emitter->bitmapData->width(), 100);
    EXPECT_EQ(alphaAt(*s.emitter->bitmapData, 12, 12), 229u);
    s.parent->setScale(2);
    s.emitter->tick();
    EXPECT_EQ(s.emitter->bitmapData->width(), 200);
    EXPECT_DOUBLE_EQ(s.emitter->scaleX, 0.5);
    // The 4 x 4 picture at (10, 10) is now 8 x 8 at (20, 20): pixel 24 lies in it, and pixel 12,
    // covered before, must be empty.
    EXPECT_EQ(alphaAt(*s.emitter->bitmapData, 24, 24), 229u);
    EXPECT_EQ(alphaAt(*s.emitter->bitmapData, 12, 12), 0u);
    s.emitter->removeFromParent();
    s.emitter->tick();
    EXPECT_EQ(s.emitter->bitmapData->width(), 100) << "off the display: one pixel to a unit";
    // The counter-scale has to go back to 1 along with the bitmap; 0.5 left over would show the
    // emitter at half its size.
    EXPECT_EQ(s.emitter->scaleX, 1);
}

// --- What a tick changes ----------------------------------------------------------------------

// The boxes a bitmap says changed since `version`, as one box; empty when it cannot say.
gfx::IntRect changedBox(const rt::BitmapData& b, uint64_t version) {
    std::vector<rt::Rect> areas;
    // When the bitmap cannot tell what changed, the result is its whole area, so a comparison with
    // a small expected box fails instead of passing unnoticed.
    if (!b.changedSince(version, areas)) return {0, 0, b.width(), b.height()};
    gfx::IntRect box;
    for (const rt::Rect& a : areas)
        box = box.united({static_cast<int>(a.x), static_cast<int>(a.y), static_cast<int>(a.width), static_cast<int>(a.height)});
    return box;
}

TEST(EmitterDamage, ATickClearsAndRecordsOnlyTheBoxesItDrewBefore) {
    struct Case {
        double scale;
        gfx::IntRect before, after;  // the picture's pixels on the two ticks
    };
    // A 10 x 10 picture at (100, 100) moving right: 5 x (1 - 2 / 100) on the first tick, and
    // 5 x (1 - 3 / 100) on the second: at 104.9 and 109.75, or 209.8 and 219.5 device pixels.
    for (const Case& c : {Case{1, {105, 100, 10, 10}, {110, 100, 10, 10}}, Case{2, {210, 200, 20, 20}, {220, 200, 20, 20}}}) {
        SCOPED_TRACE("scale " + std::to_string(c.scale));
        ScaledEmitter s(c.scale, 400, 300);
        s.emitter->append(particle(100, 100, 100, 5, 0, picture(10, 10)));
        s.emitter->tick();
        const auto& b = *s.emitter->bitmapData;
        // Taken between the two ticks, so the list of changes covers the second tick only.
        const uint64_t v = b.version();
        EXPECT_GT(alphaAt(b, c.before.x + 1, c.before.y + 5), 0u);
        s.emitter->tick();
        // At scale 1 the two boxes join to 15 x 10 pixels at (105, 100), and at scale 2 to 30 x 20
        // at (210, 200). Leaving out the old box would keep stale pixels on the display.
        EXPECT_EQ(changedBox(b, v), c.before.united(c.after)) << "the old box and the new, nothing else";
        // One pixel in from the old left edge is still left of the new box, so only clearing can
        // empty it.
        EXPECT_EQ(alphaAt(b, c.before.x + 1, c.before.y + 5), 0u) << "the old picture is cleared";
        EXPECT_GT(alphaAt(b, c.after.x + 1, c.after.y + 5), 0u);
    }
}

TEST(EmitterDamage, AnEmptyEmitterLeavesItsBitmapAsItIs) {
    Emitter e(100, 100);
    ScriptedRandom r{0.5, 0.5, 0.5, 0.5, 0.5};
    e.random = &r;
    e.append(particle(10, 10, 2, 0, 0, picture(8, 8)));
    e.tick();
    e.tick();  // unlinked; what it drew is cleared
    EXPECT_TRUE(transparent(*e.bitmapData));
    // Read after the tick that unlinked the particle, because clearing what had been drawn counts
    // as a change. From here on neither the ticks nor stop() may touch the bitmap.
    const uint64_t v = e.bitmapData->version();
    for (int i = 0; i < 3; ++i) e.tick();
    EXPECT_EQ(e.bitmapData->version(), v) << "nothing to clear, nothing for the display to draw again";
    e.stop();
    EXPECT_EQ(e.bitmapData->version(), v);
}

TEST_F(EmitterOnStage, TheDisplayDrawsAgainOnlyAroundTheSparkles) {
    rt::Renderer renderer;
    stage.surfaceWidth = 400;
    stage.surfaceHeight = 300;
    auto holder = std::make_shared<rt::DisplayObject>();
    holder->setScale(2);
    stage.addChild(holder);
    auto e = std::make_shared<Emitter>(200, 150);
    e->random = &r;
    holder->addChild(e);
    // At scale 2 the first step ends at 2 x (50 + 3.992) = 107.98 and the second at 2 x 57.98 =
    // 115.96, which gives the rows 108 and 116.
    e->append(particle(50, 50, 1000, 4, 90, picture(6, 6)));
    e->start();
    ticks(1);
    // The first drawing sets the state that the second is measured against; only the second can be
    // limited to what changed.
    renderer.render(stage);
    ticks(1);
    ASSERT_TRUE(renderer.render(stage));
    // The picture, 12 device pixels square, from (100, 108) to (100, 116), with the display's
    // margin of a few pixels round what changed.
    gfx::IntRect drawn;
    for (const gfx::IntRect& area : renderer.changed()) drawn = drawn.united(area);
    // An empty box would pass the containment check below, so it is ruled out first.
    EXPECT_FALSE(drawn.empty());
    // An intersection equal to the box itself means that the box lies inside. The two pictures
    // cover 12 x 20 pixels from (100, 108), and 6 pixels of margin on each side make the 24 x 32
    // allowed.
    EXPECT_TRUE(drawn.intersected({94, 102, 24, 32}) == drawn) << "drawn again: " << drawn.x << "," << drawn.y << " "
                                                               << drawn.width << "x" << drawn.height;
}
