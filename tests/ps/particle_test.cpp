/*
 * Pins down how a single particle looks and varies: the mask strip shared by all particles, the
 * choice of a cell from age and life, drawing a picture through that cell, and the random spread
 * applied by adjust(). The cell falls from 9 to 0 as currentFrame nears totalFrames, and draw()
 * takes its mask from it; the drawing tests therefore use a life of 10, where the cell is simply
 * 10 minus the age. The spread tests feed adjust() scripted numbers so that results can be worked
 * out by hand, and the last one compares the stage's own numbers with a twin generator seeded
 * alike.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "ParticleHelpers.h"
#include "gamecore/ps/Particle.h"
#include "gamecore/ps/Variance.h"
#include "platform/headless/SeededRandom.h"
#include "runtime/StageFixture.h"

namespace {

using ps::Particle;
using ps::Variance;
using pstest::alphaAt;
using pstest::picture;
using pstest::ScriptedRandom;

constexpr uint32_t kMost = std::numeric_limits<uint32_t>::max();

TEST(ParticleDefaults, AFreshParticleLivesOneTickAndHeadsUpAtOnePixel) {
    auto star = picture(8, 8);
    Particle p(12.5, -3, star);
    EXPECT_EQ(p.x, 12.5);
    EXPECT_EQ(p.y, -3);
    EXPECT_EQ(p.bitmapData, star);
    EXPECT_EQ(p.totalFrames, 1u);
    // Ages count from 1, so a fresh particle with a life of one tick is already at the end of it.
    EXPECT_EQ(p.currentFrame, 1u);
    EXPECT_EQ(p.speed, 1);
    EXPECT_EQ(p.degree, -90);
    EXPECT_EQ(p.left, nullptr);
    EXPECT_EQ(p.right, nullptr);
}

// --- The alpha strip -----------------------------------------------------------------------

TEST(AlphaStrip, TenCellsOfYellowFadingFromNothingTo229) {
    Particle first(0, 0, nullptr);
    const auto& strip = Particle::alphaBitmapData;
    ASSERT_NE(strip, nullptr) << "made with the first particle";
    ASSERT_EQ(strip->width(), 640);
    ASSERT_EQ(strip->height(), 64);
    // Cell k has k tenths of 255, cut down to a whole number: cell 3 comes to 76.5 and is stored
    // as 76, or 0x4C.
    const uint32_t alphas[10] = {0x00, 0x19, 0x33, 0x4C, 0x66, 0x7F, 0x99, 0xB2, 0xCC, 0xE5};
    for (int cell = 0; cell < 10; ++cell) {
        SCOPED_TRACE("cell " + std::to_string(cell));
        // Pixels are stored premultiplied, so a fully transparent one keeps no colour and reads
        // back as 0, not as 0x00FFFF00.
        const uint32_t want = cell == 0 ? 0u : (alphas[cell] << 24) | 0xFFFF00u;
        // Every corner and the middle of the cell.
        const int left = cell * 64;
        for (auto [px, py] : std::vector<std::pair<int, int>>{{0, 0}, {63, 0}, {0, 63}, {63, 63}, {32, 31}})
            EXPECT_EQ(strip->getPixel32(left + px, py), want) << px << "," << py;
    }
}

TEST(AlphaStrip, OneStripServesEveryParticle) {
    Particle a(0, 0, nullptr);
    auto strip = Particle::alphaBitmapData;
    Particle b(1, 1, picture(4, 4));
    // The pointers are compared, not the pixels: a second particle must not build a new strip in
    // place of the first.
    EXPECT_EQ(Particle::alphaBitmapData, strip);
    EXPECT_EQ(Particle::alphaStrip(), strip);
}

// --- The fade cell -------------------------------------------------------------------------

struct CellCase {
    uint32_t totalFrames, currentFrame;
    int cell;
    const char* why;
};

// The cell is (totalFrames - currentFrame) / totalFrames x 10, rounded half up and held within 0
// to 9. For {20, 11} that is 9 / 20 x 10 = 4.5, so 5, where rounding to even would give 4. Two
// rows guard the arithmetic: a life of 0 must not be divided by, and an age of 11 in a life of 10
// must not wrap round in unsigned subtraction.
TEST(ParticleCell, TenStepsFromBirthToDeathRoundedHalfUp) {
    const std::vector<CellCase> cases = {
        {30, 2, 9, "first drawn tick of a life of 30: 9.33"},
        {10, 2, 8, "first drawn tick of a life of 10: exactly 8"},
        {10, 1, 9, "not yet aged: exactly 9"},
        {30, 28, 1, "0.67 rounds up"},
        {30, 29, 0, "0.33 rounds down"},
        {30, 30, 0, "the last drawing is invisible"},
        {4, 3, 3, "an exact half, 2.5, rounds up"},
        {20, 13, 4, "3.5 rounds up"},
        {20, 11, 5, "4.5 rounds up"},
        {40, 2, 9, "a life of 40 comes to 9.5, which rounds to 10: drawn as 9"},
        {50, 2, 9, "9.6 rounds to 10: drawn as 9"},
        {kMost, 2, 9, "the longest life"},
        {10, 11, 0, "past its life"},
        {1, 1, 0, "a life of one tick"},
        {0, 1, 0, "no life at all"},
    };
    for (const auto& c : cases) {
        Particle p(0, 0, nullptr);
        p.totalFrames = c.totalFrames;
        p.currentFrame = c.currentFrame;
        EXPECT_EQ(p.cell(), c.cell) << c.why;
    }
}

// --- Drawing -------------------------------------------------------------------------------

TEST(ParticleDraw, ThePictureComesThroughTheAlphaOfItsCell) {
    const uint32_t alphas[10] = {0, 25, 51, 76, 102, 127, 153, 178, 204, 229};
    // A life of 10 puts the particle in cell 10 - currentFrame.
    for (uint32_t age = 1; age <= 10; ++age) {
        SCOPED_TRACE("age " + std::to_string(age));
        rt::BitmapData target(100, 100);
        // An opaque white picture over an empty target leaves exactly the alpha of the cell, so no
        // tolerance is needed for it below.
        Particle p(10, 20, picture(64, 64, 0xFFFFFFFF));
        p.totalFrames = 10;
        p.currentFrame = age;
        const int cell = static_cast<int>(10 - age);
        // Asserted first, so that a wrong cell is not mistaken for a fault in the drawing.
        ASSERT_EQ(p.cell(), cell);
        p.draw(target);
        // The whole 64 x 64 picture, every pixel through the same mask cell.
        for (auto [px, py] : std::vector<std::pair<int, int>>{{10, 20}, {73, 20}, {10, 83}, {73, 83}, {40, 50}})
            EXPECT_EQ(alphaAt(target, px, py), alphas[cell]) << px << "," << py;
        // One pixel beyond each edge: the picture spans x 10 to 73 and y 20 to 83.
        for (auto [px, py] : std::vector<std::pair<int, int>>{{9, 20}, {74, 20}, {10, 19}, {10, 84}})
            EXPECT_EQ(target.getPixel32(px, py), 0u) << "outside the picture " << px << "," << py;
        if (cell > 0) {
            // The strip's colour does not show; the picture's does.
            uint32_t c = target.getPixel32(40, 50);
            // Blue is the telling channel, since the yellow strip has none. The tolerance covers
            // recovering a colour from premultiplied bytes.
            EXPECT_NEAR(static_cast<int>(c & 0xFF), 255, 3) << "blue of a white picture";
        }
    }
}

TEST(ParticleDraw, PictureAlphaTimesMaskAlphaBlendedOverTheTarget) {
    struct Case {
        const char* what;
        uint32_t pictureArgb, targetArgb;
        uint32_t cell;  // currentFrame for a life of 10 is 10 - cell
        uint32_t wantArgb;
    };
    // In the red over green row, cell 9 has alpha 229, so red comes to 229 (0xE5) and green keeps
    // 255 - 229 = 26 (0x1A).
    const std::vector<Case> cases = {
        {"half-transparent picture, strongest cell", 0x80FFFFFF, 0, 9, 0x73FFFFFF},   // 128 x 229 / 255
        {"faint picture, faint cell", 0x40FF0000, 0, 1, 0x06FF0000},                 // 64 x 25 / 255
        {"white over opaque blue, cell 5", 0xFFFFFFFF, 0xFF0000FF, 5, 0xFF7F7FFF},   // half way to white
        {"red over opaque green, cell 9", 0xFFFF0000, 0xFF00FF00, 9, 0xFFE51A00},
        {"invisible cell leaves the target", 0xFFFFFFFF, 0xFF123456, 0, 0xFF123456},
    };
    for (const auto& c : cases) {
        rt::BitmapData target(8, 8, c.targetArgb);
        Particle p(2, 2, picture(3, 3, c.pictureArgb));
        p.totalFrames = 10;
        p.currentFrame = 10 - c.cell;
        p.draw(target);
        uint32_t got = target.getPixel32(3, 3);
        // Channels are compared one at a time with a slack of 2, because masking, blending and
        // reading back a straight colour can each round.
        for (int shift : {24, 16, 8, 0}) {
            int want = static_cast<int>((c.wantArgb >> shift) & 0xFF), have = static_cast<int>((got >> shift) & 0xFF);
            EXPECT_LE(std::abs(want - have), 2) << c.what << ": channel at bit " << shift << std::hex << ", got 0x" << got;
        }
        EXPECT_EQ(target.getPixel32(0, 0), c.targetArgb) << c.what << ": outside the picture";
    }
}

TEST(ParticleDraw, FractionalPositionsLandOnTheNearestPixel) {
    struct Case {
        double x, y;
        int px, py;  // the picture's top-left pixel
    };
    // Halves go up, 4.5 to 5, and not to the even number. The negative row needs a true floor:
    // -1.2 + 0.5 is -0.7, which must become -1, while cutting it toward zero would give 0.
    const std::vector<Case> cases = {
        {3, 4, 3, 4}, {3.4, 4.49, 3, 4}, {3.5, 4.5, 4, 5}, {3.6, 3.51, 4, 4}, {-0.4, 0.4, 0, 0}, {-1.2, 1, -1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
        rt::BitmapData target(12, 12);
        Particle p(c.x, c.y, picture(2, 2));
        p.totalFrames = 10;  // cell 9
        p.draw(target);
        // All 144 pixels are checked, so a picture smeared over its neighbours by interpolation
        // would fail as surely as a shifted one.
        for (int yy = 0; yy < 12; ++yy)
            for (int xx = 0; xx < 12; ++xx) {
                bool inside = xx >= c.px && xx < c.px + 2 && yy >= c.py && yy < c.py + 2;
                EXPECT_EQ(alphaAt(target, xx, yy), inside ? 229u : 0u) << xx << "," << yy;
            }
    }
}

TEST(ParticleDraw, APartlyOutsideOrMissingPictureIsSafe) {
    rt::BitmapData target(16, 16);
    // The picture would cover x 12 to 75 and y -30 to 33, so only columns 12 to 15 of the target
    // receive it.
    Particle edge(12, -30, picture(64, 64));
    edge.totalFrames = 10;
    edge.draw(target);
    EXPECT_EQ(alphaAt(target, 15, 0), 229u);
    EXPECT_EQ(alphaAt(target, 11, 0), 0u);

    rt::BitmapData untouched(16, 16, 0xFF00FF00);
    Particle none(0, 0, nullptr);
    // Age 1 in a life of 10 is cell 9, the strongest, so only the missing picture can explain the
    // untouched target.
    none.totalFrames = 10;
    none.draw(untouched);
    EXPECT_EQ(untouched.getPixel32(0, 0), 0xFF00FF00u);
}

// --- The spread ----------------------------------------------------------------------------

TEST(ParticleAdjust, EachFieldTakesItsOwnDrawInTheOrderXYLifeSpeedHeading) {
    // Numbers and spreads chosen so that a field given another field's draw comes out different.
    ScriptedRandom r{0.0, 0.25, 0.9, 0.75, 0.5};
    Variance v;
    v.x = 10;
    v.y = 4;
    v.totalFrames = 40;
    v.speed = 8;
    v.degree = 90;
    Particle p(100, 200, nullptr);
    p.totalFrames = 30;
    // A field gains (draw - 0.5) times its spread. The life takes the third number, 0.9, and so
    // gains 0.4 x 40 = 16.
    p.adjust(v, r);
    EXPECT_EQ(r.draws, 5);
    EXPECT_DOUBLE_EQ(p.x, 95);          // -0.5 x 10
    EXPECT_DOUBLE_EQ(p.y, 199);         // -0.25 x 4
    EXPECT_EQ(p.totalFrames, 46u);      // 30 + 0.4 x 40
    EXPECT_DOUBLE_EQ(p.speed, 3);       // 1 + 0.25 x 8
    EXPECT_DOUBLE_EQ(p.degree, -90);    // -90 + 0 x 90
    EXPECT_EQ(p.currentFrame, 1u) << "the age is not spread";
}

// The number of draws does not depend on the spreads, so a particle without any moves the random
// sequence on just as far as one with all five. None of the numbers is 0.5, which would add
// nothing whatever the spread.
TEST(ParticleAdjust, NoSpreadStillDrawsFiveNumbersAndChangesNothing) {
    ScriptedRandom r{0.9, 0.1, 0.7, 0.3, 0.99};
    Particle p(5, 6, nullptr);
    p.totalFrames = 30;
    p.speed = 4;
    p.adjust(Variance{}, r);
    EXPECT_EQ(r.draws, 5);
    EXPECT_EQ(p.x, 5);
    EXPECT_EQ(p.y, 6);
    EXPECT_EQ(p.totalFrames, 30u);
    EXPECT_EQ(p.speed, 4);
    EXPECT_EQ(p.degree, -90);
}

// The sum has to be formed outside the unsigned counter and brought into its range before it is
// stored. A life of 1 with a spread of 40 and a draw of 0 comes to 1 - 20 = -19, which is held at
// 0; a sum above kMost is held at kMost.
TEST(ParticleAdjust, TheLifeIsCutDownToWholeTicksAndKeptWithinTheCounter) {
    struct Case {
        uint32_t life;
        double spread, r;
        uint32_t want;
        const char* why;
    };
    const std::vector<Case> cases = {
        {30, 40, 0.0, 10, "the shortest of 30 +- 20"},
        {30, 40, 0.9999999, 49, "the longest of 30 +- 20"},
        {30, 40, 0.5, 30, "the middle"},
        {30, 3, 0.9, 31, "31.2 is cut down"},
        {30, 3, 0.1, 28, "28.8 is cut down, not rounded"},
        {1, 40, 0.0, 0, "below nothing is no life, not a near endless one"},
        {5, 10, 0.0, 0, "exactly nothing"},
        {kMost, 10, 0.99, kMost, "past the counter's top"},
    };
    for (const auto& c : cases) {
        // Only the life's draw varies; 0.5 leaves the other fields where they are.
        ScriptedRandom r{0.5, 0.5, c.r, 0.5, 0.5};
        Variance v;
        v.totalFrames = c.spread;
        Particle p(0, 0, nullptr);
        p.totalFrames = c.life;
        p.adjust(v, r);
        EXPECT_EQ(p.totalFrames, c.want) << c.why;
    }
}

TEST(ParticleAdjust, TheSpreadRangesOverHalfTheVarianceEitherWay) {
    // The trail's spread, over the extremes of the random numbers.
    Variance v;
    v.totalFrames = 40;
    v.speed = 8;
    v.degree = 90;
    v.x = 10;
    v.y = 10;
    // The upper number stops just short of 1, so the longest life comes to 49.999996 and is cut
    // down to 49, while the other fields reach their limits to within the tolerance.
    for (double r : {0.0, 0.9999999}) {
        ScriptedRandom rs{r, r, r, r, r};
        Particle p(50, 50, nullptr);
        p.totalFrames = 30;
        p.speed = 4;
        p.adjust(v, rs);
        bool low = r == 0.0;
        EXPECT_NEAR(p.x, low ? 45 : 55, 1e-5);
        EXPECT_NEAR(p.y, low ? 45 : 55, 1e-5);
        EXPECT_EQ(p.totalFrames, low ? 10u : 49u);
        EXPECT_NEAR(p.speed, low ? 0 : 8, 1e-5);
        EXPECT_NEAR(p.degree, low ? -135 : -45, 1e-5);
    }
}

struct StageRandomTest : StageFixture {};

TEST_F(StageRandomTest, WithoutASourceTheSpreadUsesTheStagesRandomNumbers) {
    platform::SeededRandom twin{7};  // the same numbers as the fixture's stage
    Variance v;
    v.x = 10;
    v.y = 20;
    v.totalFrames = 40;
    v.speed = 8;
    v.degree = 90;
    // Repeated because both generators must stay in step: an extra or missing draw in the first
    // particle would put the second one's comparisons out.
    for (int i = 0; i < 3; ++i) {
        Particle p(0, 0, nullptr);
        p.totalFrames = 30;
        p.adjust(v);
        // Initialisers within one declaration run from left to right, so these draws follow the
        // order in which adjust() takes them.
        double rx = twin.next(), ry = twin.next(), rl = twin.next(), rs = twin.next(), rd = twin.next();
        EXPECT_DOUBLE_EQ(p.x, (rx - 0.5) * 10);
        EXPECT_DOUBLE_EQ(p.y, (ry - 0.5) * 20);
        EXPECT_EQ(p.totalFrames, static_cast<uint32_t>(30 + (rl - 0.5) * 40));
        EXPECT_DOUBLE_EQ(p.speed, 1 + (rs - 0.5) * 8);
        EXPECT_DOUBLE_EQ(p.degree, -90 + (rd - 0.5) * 90);
    }
}

}  // namespace
