// Sparkles blended straight into the display's frame: each lands on the very pixels the
// emitter's bitmap would give it, a frame drawn in part is the frame drawn whole, and only what
// moved, faded or went is drawn again.

#include <gtest/gtest.h>

#include <memory>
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
using pstest::ScriptedRandom;

// A soft sparkle: colour and alpha vary across it, so that the premultiplied arithmetic shows.
std::shared_ptr<rt::BitmapData> softStar(int side) {
    auto b = std::make_shared<rt::BitmapData>(side, side);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const uint32_t a = static_cast<uint32_t>(255 - 20 * std::abs(x - side / 2) - 13 * std::abs(y - side / 2));
            if (a > 255) continue;  // the corners stay transparent
            b->fillRect({double(x), double(y), 1, 1}, (a << 24) | ((40u + 17u * x) << 16) | ((200u - 9u * y) << 8) | 0x90u);
        }
    return b;
}

// Stripes of opaque and translucent colour under the sparkles.
std::shared_ptr<rt::Bitmap> ground(int w, int h) {
    auto b = std::make_shared<rt::BitmapData>(w, h, 0xFF204060);
    for (int x = 0; x < w; x += 16) b->fillRect({double(x), 0, 7, double(h)}, 0x80F0C020);
    for (int y = 0; y < h; y += 12) b->fillRect({0, double(y), double(w), 5}, 0xFFE0E0E0);
    return std::make_shared<rt::Bitmap>(b);
}

// The stage with the ground, and an emitter in a holder scaled as the game's screen is.
struct Swarm : StageFixture {
    std::shared_ptr<rt::DisplayObject> holder = std::make_shared<rt::DisplayObject>();
    ScriptedRandom r;
    void build(double scale, int w, int h) {
        stage.surfaceWidth = w;
        stage.surfaceHeight = h;
        stage.addChild(ground(w, h));
        holder->setScale(scale);
        holder->x = 3;  // a move of whole pixels keeps the sparkles on the pixel grid
        stage.addChild(holder);
        for (int i = 0; i < 5000; ++i) r.push(0.5);
    }
    std::shared_ptr<Emitter> emitter(bool intoFrame) {
        auto e = std::make_shared<Emitter>(200, 150);
        e->drawsIntoFrame = intoFrame;
        e->random = &r;
        return e;
    }
    // The frame drawn whole by a renderer of its own.
    std::vector<uint32_t> drawnWhole() {
        rt::Renderer whole;
        whole.dirtyRegions = false;
        EXPECT_TRUE(whole.render(stage));
        return pixels(*whole.frame());
    }
    static std::vector<uint32_t> pixels(const gfx::Surface& s) {
        std::vector<uint32_t> out;
        for (int y = 0; y < s.height(); ++y)
            for (int x = 0; x < s.width(); ++x) out.push_back(s.pixel(x, y));
        return out;
    }
};

std::shared_ptr<Particle> particle(double x, double y, uint32_t life, double speed, double degree,
                                   std::shared_ptr<rt::BitmapData> pic) {
    auto p = std::make_shared<Particle>(x, y, std::move(pic));
    p->totalFrames = life;
    p->speed = speed;
    p->degree = degree;
    return p;
}

// How many pixels of two frames differ, and where the first does.
std::string differences(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b, int width) {
    if (a.size() != b.size()) return "frames of different sizes";
    int wrong = 0;
    std::string first;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i] && wrong++ == 0)
            first = " first at " + std::to_string(i % width) + ", " + std::to_string(i / width);
    return wrong ? std::to_string(wrong) + " pixels differ," + first : "";
}

struct SwarmAtScale : Swarm, ::testing::WithParamInterface<double> {};

TEST_P(SwarmAtScale, EachSparkleLandsOnThePixelsTheBitmapWouldGiveIt) {
    build(GetParam(), 640, 480);
    // The two ways of drawing side by side, in holders placed alike; one shown at a time.
    auto other = std::make_shared<rt::DisplayObject>();
    other->setScale(GetParam());
    other->x = holder->x;
    stage.addChild(other);
    auto star = softStar(12);
    auto inBitmap = emitter(false), inFrame = emitter(true);
    holder->addChild(inBitmap);
    other->addChild(inFrame);
    // Apart from one another, of lives that put them at different steps of the fade, and at
    // positions with fractions.
    for (int i = 0; i < 6; ++i)
        for (auto* e : {inBitmap.get(), inFrame.get()}) e->append(particle(10.3 + 30 * i, 20.7 + 11 * i, 6 + 5 * i, 0, 0, star));
    for (int t = 0; t < 3; ++t) {
        inBitmap->tick();
        inFrame->tick();
    }
    EXPECT_EQ(inFrame->bitmapData->width(), 0) << "no bitmap to clear and lay over the frame";
    other->visible = false;
    const std::vector<uint32_t> expected = drawnWhole();
    other->visible = true;
    holder->visible = false;
    EXPECT_EQ(differences(drawnWhole(), expected, 640), "");
}

INSTANTIATE_TEST_SUITE_P(Scales, SwarmAtScale, ::testing::Values(1.0, 2.0, 1.5),
                         [](const auto& param) { return std::to_string(static_cast<int>(param.param * 10)); });

TEST_F(Swarm, AFrameDrawnInPartIsTheFrameDrawnWhole) {
    // A swarm that overlaps itself, moves by fractions of a pixel and dies off, with the
    // display's clip cutting through sparkles.
    build(2, 500, 360);
    auto e = emitter(true);
    holder->addChild(e);
    auto star = softStar(16);
    for (int i = 0; i < 40; ++i) e->append(particle(40 + 3.3 * i, 120 - 1.7 * i, 8 + i % 17, 3.5, -90 + 7 * (i % 13), star));
    e->start();
    rt::Renderer renderer;
    ASSERT_TRUE(renderer.render(stage));
    const auto whole = static_cast<uint64_t>(stage.surfaceWidth) * static_cast<uint64_t>(stage.surfaceHeight);
    bool drewInPart = false;
    for (int t = 1; t <= 26; ++t) {
        SCOPED_TRACE("tick " + std::to_string(t));
        ticks(1);
        const uint64_t before = renderer.pixelsDrawn;
        renderer.render(stage);
        drewInPart = drewInPart || (renderer.pixelsDrawn > before && renderer.pixelsDrawn - before < whole);
        ASSERT_EQ(differences(Swarm::pixels(*renderer.frame()), drawnWhole(), stage.surfaceWidth), "");
    }
    EXPECT_TRUE(drewInPart) << "the frames were drawn in part";
    EXPECT_EQ(e->particles.length, 0u) << "every sparkle has died";
}

TEST_F(Swarm, OnlyTheBoxesOfWhatMovedAreDrawnAgainAndStopTakesEveryOneAway) {
    build(2, 400, 300);
    auto e = emitter(true);
    holder->addChild(e);
    const std::vector<uint32_t> bare = drawnWhole();
    // A 6 x 6 picture moving down: 12 device pixels square, from (103, 108) to (103, 116).
    e->append(particle(50, 50, 1000, 4, 90, softStar(6)));
    e->start();
    rt::Renderer renderer;
    ticks(1);
    renderer.render(stage);
    ticks(1);
    ASSERT_TRUE(renderer.render(stage));
    gfx::IntRect drawn;
    for (const gfx::IntRect& area : renderer.changed()) drawn = drawn.united(area);
    EXPECT_FALSE(drawn.empty());
    EXPECT_TRUE(drawn.intersected({97, 102, 24, 32}) == drawn)
        << "drawn again: " << drawn.x << "," << drawn.y << " " << drawn.width << "x" << drawn.height;
    e->stop();
    ASSERT_TRUE(renderer.render(stage)) << "the sparkle's box is drawn again";
    EXPECT_EQ(differences(Swarm::pixels(*renderer.frame()), bare, stage.surfaceWidth), "") << "nothing of it is left";
    EXPECT_FALSE(renderer.render(stage)) << "and then nothing changes";
}

}  // namespace
