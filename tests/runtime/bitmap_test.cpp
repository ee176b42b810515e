#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/TempFolder.h"
#include "runtime/Bitmap.h"
#include "runtime/BitmapData.h"
#include "runtime/DisplayObject.h"

namespace {

using rt::BitmapData;

// The surface's own premultiplied word for a pixel.
uint32_t rawPixel(const BitmapData& b, int x, int y) { return b.surface().pixel(x, y); }

// A shift of 24 picks alpha, 16 red, 8 green and 0 blue.
int channel(uint32_t argb, int shift) { return static_cast<int>((argb >> shift) & 0xFF); }

// A bitmap whose every pixel differs: red is x, green is y, opaque.
std::shared_ptr<BitmapData> numbered(int w, int h) {
    // Both sizes must stay within 256 for x and y to fit their channels. The constant blue of 1
    // sets pixel (0, 0) apart from plain black.
    auto b = std::make_shared<BitmapData>(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            b->fillRect({static_cast<double>(x), static_cast<double>(y), 1, 1},
                        0xFF000000u | static_cast<uint32_t>(x << 16) | static_cast<uint32_t>(y << 8) | 0x01);
    return b;
}

// --- Filling -------------------------------------------------------------------------------

struct FillCase {
    const char* what;
    uint32_t argb;
    uint32_t premultiplied;  // as stored
    uint32_t readBack;       // from getPixel32
};

// Each stored channel is channel x alpha / 255: for 0x33FFFFFF that is 255 x 51 / 255 = 51, so all
// four bytes are 0x33, and reading divides by the alpha again. At alpha 0 no colour can be
// recovered, so the pixel reads as 0.
TEST(BitmapDataFill, StoresPremultipliedAndReadsBackStraight) {
    const std::vector<FillCase> cases = {
        {"opaque", 0xFF336699, 0xFF336699, 0xFF336699},
        {"half red", 0x80FF0000, 0x80800000, 0x80FF0000},
        {"faint white", 0x33FFFFFF, 0x33333333, 0x33FFFFFF},
        {"transparent colour is nothing", 0x00FF00FF, 0x00000000, 0x00000000},
        {"one step of alpha", 0x01FFFFFF, 0x01010101, 0x01FFFFFF},
    };
    for (const auto& c : cases) {
        BitmapData b(4, 4, 0xFF00FF00);  // replaced, not blended with
        // The rectangle covers pixels 1 and 2 in both directions; (1, 1) and (2, 2) are its
        // opposite corners.
        b.fillRect({1, 1, 2, 2}, c.argb);
        EXPECT_EQ(rawPixel(b, 1, 1), c.premultiplied) << c.what;
        EXPECT_EQ(rawPixel(b, 2, 2), c.premultiplied) << c.what;
        EXPECT_EQ(b.getPixel32(2, 1), c.readBack) << c.what;
        // Pixels around the rectangle keep the first fill.
        EXPECT_EQ(b.getPixel32(0, 0), 0xFF00FF00u) << c.what;
        EXPECT_EQ(b.getPixel32(3, 3), 0xFF00FF00u) << c.what;
        EXPECT_EQ(b.getPixel32(0, 2), 0xFF00FF00u) << c.what;
    }
}

TEST(BitmapDataFill, RectanglesAreClippedToTheBitmap) {
    BitmapData b(4, 3);
    b.fillRect({-2, -5, 4, 6}, 0xFFFFFFFF);  // covers x 0..1, y 0
    b.fillRect({3, 2, 100, 100}, 0xFF0000FF);
    b.fillRect({10, 10, 5, 5}, 0xFFFF0000);  // wholly outside
    b.fillRect({1, 1, -3, 2}, 0xFFFF0000);   // negative size: nothing
    // Listed row by row, four pixels to a row: two white ones at the start of row 0 and a single
    // blue one at the end of row 2.
    std::vector<uint32_t> expect = {0xFFFFFFFF, 0xFFFFFFFF, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF0000FF};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x) EXPECT_EQ(b.getPixel32(x, y), expect[static_cast<size_t>(y * 4 + x)]) << x << "," << y;
}

TEST(BitmapDataFill, ConstructorFillsAndOutsidePixelsReadAsNothing) {
    BitmapData b(3, 2, 0x80102030);
    EXPECT_EQ(b.width(), 3);
    EXPECT_EQ(b.height(), 2);
    // At alpha 0x80 the channels 0x10, 0x20 and 0x30 come to about half: 0x08, 0x10 and 0x18.
    EXPECT_EQ(rawPixel(b, 2, 1), 0x80081018u);
    // One step past each edge, then a point so far off that an unchecked index would leave the
    // buffer altogether.
    for (auto [x, y] : std::vector<std::pair<int, int>>{{-1, 0}, {0, -1}, {3, 0}, {0, 2}, {1 << 20, 1 << 20}})
        EXPECT_EQ(b.getPixel32(x, y), 0u) << x << "," << y;
    // A bitmap without pixels must still accept a fill and a read.
    BitmapData empty(0, 0);
    empty.fillRect({0, 0, 10, 10}, 0xFFFFFFFF);
    EXPECT_EQ(empty.getPixel32(0, 0), 0u);
}

// The version is read afresh before each change, so each kind of change has to raise it by itself.
TEST(BitmapDataFill, EveryChangeBumpsTheVersion) {
    BitmapData b(8, 8);
    auto other = numbered(8, 8);
    uint64_t v = b.version();
    b.fillRect({0, 0, 2, 2}, 0xFFFFFFFF);
    EXPECT_GT(b.version(), v);
    v = b.version();
    b.copyPixels(*other, {0, 0, 8, 8}, {});
    EXPECT_GT(b.version(), v);
    v = b.version();
    rt::Bitmap child(other);
    b.draw(child);
    EXPECT_GT(b.version(), v);
    v = b.version();
    b.touched();
    EXPECT_GT(b.version(), v);
}

// --- Copying -------------------------------------------------------------------------------

// The particle emitter's use: a white picture through one cell of a mask sheet.
class MaskedCopyTest : public ::testing::Test {
protected:
    BitmapData picture{64, 64, 0xFFFFFFFF};
    BitmapData mask{128, 64};  // left cell opaque, right cell alpha 0x33
    void SetUp() override {
        // Both cells are black and differ only in alpha, so any mask colour leaking into a copy
        // would darken the white picture.
        mask.fillRect({0, 0, 64, 64}, 0xFF000000);
        mask.fillRect({64, 0, 64, 64}, 0x33000000);
    }
};

TEST_F(MaskedCopyTest, OverTransparentGivesTheMaskAlpha) {
    BitmapData target(64, 64);
    // The mask point is matched with the corner of the source rectangle, so starting at (64, 0)
    // takes the whole copy through the right-hand cell.
    target.copyPixels(picture, {0, 0, 64, 64}, {0, 0}, &mask, {64, 0}, true);
    for (auto [x, y] : std::vector<std::pair<int, int>>{{0, 0}, {63, 63}, {31, 7}}) {
        uint32_t p = target.getPixel32(x, y);
        EXPECT_NEAR(channel(p, 24), 0x33, 1) << x << "," << y;
        EXPECT_EQ(p & 0xFFFFFF, 0xFFFFFFu) << "white stays white";
    }
    BitmapData whole(64, 64);
    whole.copyPixels(picture, {0, 0, 64, 64}, {0, 0}, &mask, {0, 0}, true);
    EXPECT_EQ(whole.getPixel32(10, 10), 0xFFFFFFFFu);
}

TEST_F(MaskedCopyTest, OverAnOpaqueTargetBlends) {
    BitmapData target(64, 64, 0xFF0000FF);
    target.copyPixels(picture, {0, 0, 64, 64}, {0, 0}, &mask, {64, 0}, true);
    // White thinned to 0x33 over opaque blue: red and green gain 0x33, while blue gets 0x33 + 0xCC
    // and stays at 0xFF.
    uint32_t p = target.getPixel32(20, 20);
    EXPECT_EQ(channel(p, 24), 0xFF);
    EXPECT_NEAR(channel(p, 16), 0x33, 1);
    EXPECT_NEAR(channel(p, 8), 0x33, 1);
    EXPECT_EQ(channel(p, 0), 0xFF);
}

TEST_F(MaskedCopyTest, WithoutMergeTheResultReplacesTheTarget) {
    BitmapData target(64, 64, 0xFF0000FF);
    target.copyPixels(picture, {0, 0, 64, 64}, {0, 0}, &mask, {64, 0}, false);
    uint32_t p = target.getPixel32(20, 20);
    // With merging off the opaque blue is discarded, not covered, so the result is as translucent
    // as the mask.
    EXPECT_NEAR(channel(p, 24), 0x33, 1);
    EXPECT_EQ(p & 0xFFFFFF, 0xFFFFFFu);
}

TEST_F(MaskedCopyTest, MaskPixelsOutsideTheMaskAreTransparent) {
    // The mask point puts the lower half of the copy below the mask.
    BitmapData merged(64, 64, 0xFF00FF00), replaced(64, 64, 0xFF00FF00);
    // Row y of the copy uses mask row y + 32: row 5 reads row 37, which is opaque, and row 40
    // would need row 72 of a mask that has only 64.
    merged.copyPixels(picture, {0, 0, 64, 64}, {0, 0}, &mask, {0, 32}, true);
    replaced.copyPixels(picture, {0, 0, 64, 64}, {0, 0}, &mask, {0, 32}, false);
    EXPECT_EQ(merged.getPixel32(5, 5), 0xFFFFFFFFu);
    EXPECT_EQ(merged.getPixel32(5, 40), 0xFF00FF00u);  // nothing blended over
    EXPECT_EQ(replaced.getPixel32(5, 5), 0xFFFFFFFFu);
    EXPECT_EQ(replaced.getPixel32(5, 40), 0u);  // replaced by nothing
}

// Every mask alpha, through a translucent picture onto a translucent target: each channel is
// rounded to nearest, as 8-bit premultiplied compositing should be.
TEST(BitmapDataCopy, MaskedCopyIsExactForEveryMaskAlpha) {
    auto div255 = [](uint32_t v) { return (v + 127) / 255; };  // v / 255 rounded, v <= 255 * 255
    BitmapData picture(256, 1, 0xC0FF8040), mask(256, 1), target(256, 1), replaced(256, 1);
    // Column x of the mask has alpha x, so a single copy of one row covers all 256 alphas and
    // pixel m is the case for mask alpha m.
    for (int x = 0; x < 256; ++x) mask.fillRect({static_cast<double>(x), 0, 1, 1}, static_cast<uint32_t>(x) << 24);
    target.fillRect({0, 0, 256, 1}, 0x9010E0A0);
    replaced.fillRect({0, 0, 256, 1}, 0x9010E0A0);
    // Taken in stored form before the copies, since the target is about to be overwritten.
    const uint32_t s = rawPixel(picture, 0, 0), d = rawPixel(target, 0, 0);
    target.copyPixels(picture, {0, 0, 256, 1}, {}, &mask, {}, true);
    replaced.copyPixels(picture, {0, 0, 256, 1}, {}, &mask, {}, false);
    // The expectation follows the compositing in two rounded steps: the stored source, alpha
    // included, is scaled by m, then the old target is scaled by what the masked alpha leaves over
    // and added. Rounding only once at the end could differ by a step. At m = 0 masked is 0 and
    // over is the old target unchanged.
    for (uint32_t m = 0; m < 256; ++m) {
        uint32_t masked = 0, over = 0;
        for (int shift = 0; shift < 32; shift += 8) masked |= div255(((s >> shift) & 0xFF) * m) << shift;
        for (int shift = 0; shift < 32; shift += 8)
            over |= (((masked >> shift) & 0xFF) + div255(((d >> shift) & 0xFF) * (255 - (masked >> 24)))) << shift;
        ASSERT_EQ(rawPixel(replaced, static_cast<int>(m), 0), masked) << "mask alpha " << m;
        ASSERT_EQ(rawPixel(target, static_cast<int>(m), 0), over) << "mask alpha " << m;
    }
}

TEST(BitmapDataCopy, TranslucentPixelsCopyExactlyAndBlendOver) {
    BitmapData src(1, 1, 0x80FF0000);
    BitmapData replaced(1, 1, 0xFF0000FF), merged(1, 1, 0xFF0000FF);
    replaced.copyPixels(src, {0, 0, 1, 1}, {});
    merged.copyPixels(src, {0, 0, 1, 1}, {}, nullptr, {}, true);
    // Compared as stored words, so a copy that went through straight colour and lost a step on the
    // way would fail.
    EXPECT_EQ(rawPixel(replaced, 0, 0), rawPixel(src, 0, 0));
    // 0x80 of red over opaque blue: red 0x80, blue 0xFF * (1 - 0x80 / 0xFF).
    EXPECT_EQ(merged.getPixel32(0, 0), 0xFF80007Fu);
}

// The corner of sourceRect lands on dest even when that corner lies outside the source, so
// clipping cuts a copy without moving it. With the rectangle starting at (-2, -3) and dest (0, 0),
// source pixel (0, 0) lands on target pixel (2, 3).
struct ClipCase {
    const char* what;
    rt::Rect sourceRect;
    rt::Point dest;
};

TEST(BitmapDataCopy, CopiesAreClippedAtEveryEdge) {
    const int sw = 6, sh = 5, tw = 5, th = 4;
    const std::vector<ClipCase> cases = {
        {"inside", {1, 1, 3, 2}, {1, 1}},
        {"negative destination", {0, 0, 4, 4}, {-2, -1}},
        {"past the right and bottom of the target", {0, 0, 6, 5}, {3, 2}},
        {"source rect starting before the source", {-2, -3, 5, 5}, {0, 0}},
        {"source rect running past the source", {4, 3, 10, 10}, {1, 1}},
        {"both sides clipped", {-1, -1, 8, 7}, {-2, 1}},
        {"wholly outside the source", {10, 10, 3, 3}, {0, 0}},
        {"wholly outside the target", {0, 0, 3, 3}, {5, 0}},
        {"empty rect", {1, 1, 0, 3}, {0, 0}},
    };
    auto source = numbered(sw, sh);
    for (const auto& c : cases) {
        BitmapData target(tw, th, 0xFF0000FF);
        target.copyPixels(*source, c.sourceRect, c.dest);
        for (int y = 0; y < th; ++y) {
            for (int x = 0; x < tw; ++x) {
                // Works backwards from the target: i and j are the pixel's offsets within the
                // copied rectangle, sx and sy the source pixel it should hold. It counts as copied
                // only when it lies within both the rectangle and the source; otherwise the blue
                // must remain.
                int i = x - static_cast<int>(c.dest.x), j = y - static_cast<int>(c.dest.y);
                int sx = static_cast<int>(c.sourceRect.x) + i, sy = static_cast<int>(c.sourceRect.y) + j;
                bool copied = i >= 0 && j >= 0 && i < c.sourceRect.width && j < c.sourceRect.height && sx >= 0 &&
                              sy >= 0 && sx < sw && sy < sh;
                uint32_t expect = copied ? source->getPixel32(sx, sy) : 0xFF0000FF;
                ASSERT_EQ(target.getPixel32(x, y), expect) << c.what << " at " << x << "," << y;
            }
        }
    }
}

TEST(BitmapDataCopy, OverlappingCopyWithinOneBitmapReadsTheOldPixels) {
    auto b = numbered(5, 1);
    // The old row is saved first, because b is both source and target.
    std::vector<uint32_t> before;
    for (int x = 0; x < 5; ++x) before.push_back(b->getPixel32(x, 0));
    // Moves four pixels one place to the right. A simple loop from left to right would read what
    // it had just written and spread pixel 0 along the row.
    b->copyPixels(*b, {0, 0, 4, 1}, {1, 0});
    EXPECT_EQ(b->getPixel32(0, 0), before[0]);
    for (int x = 1; x < 5; ++x) EXPECT_EQ(b->getPixel32(x, 0), before[static_cast<size_t>(x - 1)]) << x;
}

TEST(BitmapDataCopy, AnUnrecordedCopyChangesThePixelsAndLeavesTheRecordToTheCaller) {
    BitmapData b(16, 16);
    BitmapData picture(4, 4, 0xFFFFFFFF);
    const uint64_t v = b.version();
    const gfx::IntRect first = b.copyPixelsUnrecorded(picture, {0, 0, 4, 4}, {2, 3});
    // A 4 x 4 picture at (14, -2) spans x 14 to 17 and y -2 to 1; the 16 x 16 bitmap leaves 2 x 2
    // of it at (14, 0). The returned area is the clipped one, which is what the caller must pass
    // on to touched().
    const gfx::IntRect second = b.copyPixelsUnrecorded(picture, {0, 0, 4, 4}, {14, -2});  // clipped
    EXPECT_EQ(first, (gfx::IntRect{2, 3, 4, 4}));
    EXPECT_EQ(second, (gfx::IntRect{14, 0, 2, 2}));
    EXPECT_EQ(b.getPixel32(3, 4), 0xFFFFFFFFu);
    EXPECT_EQ(b.version(), v) << "not recorded yet";
    EXPECT_EQ(b.copyPixelsUnrecorded(picture, {0, 0, 4, 4}, {40, 40}), gfx::IntRect{}) << "wholly outside";

    b.touched(std::vector<gfx::IntRect>{first, second});
    EXPECT_GT(b.version(), v);
    std::vector<rt::Rect> areas;
    // Asked from the version before the copies, the record must give back the two areas separately
    // and in the order they were reported.
    ASSERT_TRUE(b.changedSince(v, areas));
    EXPECT_EQ(areas, (std::vector<rt::Rect>{{2, 3, 4, 4}, {14, 0, 2, 2}})) << "both areas under one new version";
    const uint64_t after = b.version();
    // An empty list must leave the version alone, or a caller whose copies were all clipped away
    // would announce a change that never happened.
    b.touched(std::vector<gfx::IntRect>{});
    EXPECT_EQ(b.version(), after) << "no area, no change";
}

TEST(BitmapDataCopy, AFadedCopyIsTheMaskedCopyThroughAMaskOfThatAlpha) {
    // Every alpha, over a target of every kind and from pictures of every kind, blended over or
    // replacing: the single alpha gives the very pixels the mask of that alpha does.
    BitmapData picture(4, 1);
    // Opaque, half translucent, faint and empty, one of each to a pixel, so every pass tests all
    // four at once.
    const uint32_t pictures[4] = {0xFFFFFFFF, 0x80FF8040, 0x11223344, 0};
    for (int x = 0; x < 4; ++x) picture.fillRect({double(x), 0, 1, 1}, pictures[x]);
    for (bool merge : {true, false}) {
        for (uint32_t target : {0x00000000u, 0xFF102030u, 0x7F00FF00u}) {
            for (uint32_t alpha = 0; alpha < 256; ++alpha) {
                // A mask of one alpha throughout is the same request as the single number given to
                // the faded copy, which makes the masked copy the reference here.
                BitmapData mask(4, 1, alpha << 24);
                BitmapData masked(4, 4, target), faded(4, 4, target);
                masked.copyPixels(picture, {0, 0, 4, 1}, {0, 1}, &mask, {0, 0}, merge);
                faded.copyPixelsFadedUnrecorded(picture, {0, 0, 4, 1}, {0, 1}, static_cast<uint8_t>(alpha), merge);
                for (int x = 0; x < 4; ++x)
                    ASSERT_EQ(rawPixel(faded, x, 1), rawPixel(masked, x, 1))
                        << "alpha " << alpha << ", picture pixel " << x << ", target " << std::hex << target
                        << (merge ? ", over" : ", replacing");
                // The copies go to row 1, so row 0 must still hold the target's first colour in
                // both bitmaps.
                ASSERT_EQ(rawPixel(faded, 0, 0), rawPixel(masked, 0, 0)) << "outside the copy";
            }
        }
    }
}

TEST(BitmapDataCopy, ASurfaceAreaReplacesEveryPixelAndWhatLiesOutsideItIsCleared) {
    auto frame = gfx::Surface::create(6, 4);
    auto numbers = numbered(6, 4);
    frame->copyFrom(numbers->surface(), {0, 0, 6, 4});
    struct Case {
        const char* what;
        gfx::IntRect area;
    };
    for (const Case& c : {Case{"inside", {1, 1, 3, 2}}, Case{"over the right edge", {4, 2, 3, 2}},
                          Case{"over the top left corner", {-1, -1, 3, 2}}}) {
        SCOPED_TRACE(c.what);
        // Starting from opaque green shows up a pixel that copySurface() skipped instead of
        // clearing.
        BitmapData b(3, 2, 0xFF00FF00);
        const uint64_t v = b.version();
        b.copySurface(*frame, c.area);
        EXPECT_GT(b.version(), v);
        // One comparison serves copied and cleared pixels alike, because it relies on a position
        // outside the frame reading as nothing. For the area {4, 2, 3, 2}, column 2 of b
        // corresponds to column 6 of a frame that ends at column 5.
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x)
                EXPECT_EQ(rawPixel(b, x, y), frame->pixel(c.area.x + x, c.area.y + y)) << x << "," << y;
    }
}

TEST(BitmapDataCopy, AScaledCopyIsLargerWithTheSamePicture) {
    BitmapData b(10, 6, 0xFF3366CC);
    for (double scale : {2.0, 1.5, 0.5}) {
        auto s = b.scaled(scale);
        // The three scales give 20 x 12, 15 x 9 and 5 x 3.
        EXPECT_EQ(s->width(), static_cast<int>(std::ceil(10 * scale))) << scale;
        EXPECT_EQ(s->height(), static_cast<int>(std::ceil(6 * scale))) << scale;
        // The middle is compared because filtering could mix transparency into pixels at the
        // edges.
        EXPECT_EQ(s->getPixel32(s->width() / 2, s->height() / 2), 0xFF3366CCu) << scale;
    }
}

// --- Snapshots of the display tree ----------------------------------------------------------

TEST(BitmapDataDraw, DrawsTheSubtreeWithoutTheSourcesOwnTransform) {
    auto red = std::make_shared<BitmapData>(2, 2, 0xFFFF0000);
    auto room = std::make_shared<rt::DisplayObject>();
    room->x = 50;  // left out: the room stands at the origin of the snapshot
    room->y = 50;
    room->setScale(3);
    room->alpha = 0.2;
    auto milk = std::make_shared<rt::Bitmap>(red);
    milk->x = 2;
    milk->y = 3;
    room->addChild(milk);

    BitmapData shot(10, 10);
    // Only the child's offset and the matrix count: milk at (2, 3) moved by (1, 1) covers x 3 to 4
    // and y 4 to 5. Had the room's own position been applied, nothing would have landed on this 10
    // x 10 bitmap.
    shot.draw(*room, rt::Matrix::translation(1, 1));
    std::vector<std::pair<int, int>> inked;
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            if (shot.getPixel32(x, y)) inked.emplace_back(x, y);
    EXPECT_EQ(inked, (std::vector<std::pair<int, int>>{{3, 4}, {4, 4}, {3, 5}, {4, 5}}));
    EXPECT_EQ(shot.getPixel32(3, 4), 0xFFFF0000u);

    // The matrix maps the whole snapshot.
    BitmapData big(10, 10);
    big.draw(*room, rt::Matrix::scaling(2, 2));
    // At twice the size the picture covers x 4 to 7 and y 6 to 9. Two opposite corners are tested,
    // then a neighbour just outside on each side.
    EXPECT_EQ(big.getPixel32(4, 6), 0xFFFF0000u);
    EXPECT_EQ(big.getPixel32(7, 9), 0xFFFF0000u);
    EXPECT_EQ(big.getPixel32(8, 9), 0u);
    EXPECT_EQ(big.getPixel32(3, 6), 0u);
}

TEST(BitmapDataDraw, BlendsOverWhatIsThere) {
    auto white = std::make_shared<BitmapData>(4, 4, 0xFFFFFFFF);
    // The glass needs a parent, because draw() leaves out the alpha of the very object it is
    // given.
    auto holder = std::make_shared<rt::DisplayObject>();
    auto glass = std::make_shared<rt::Bitmap>(white);
    glass->alpha = 0.5;
    holder->addChild(glass);
    BitmapData shot(4, 4, 0xFF000000);
    shot.draw(*holder);
    uint32_t p = shot.getPixel32(1, 1);
    EXPECT_EQ(channel(p, 24), 0xFF);
    EXPECT_NEAR(channel(p, 16), 0x80, 1);
    EXPECT_NEAR(channel(p, 0), 0x80, 1);
}

TEST(BitmapDataPng, WritesAFileThatReadsBack) {
    BitmapData b(3, 2, 0xFF112233);
    b.fillRect({2, 1, 1, 1}, 0x80FFFFFF);
    testing_support::TempFolder folder;
    const std::string path = folder.file("shot.png");
    ASSERT_TRUE(b.writePng(path));
    std::string error;
    auto back = gfx::Surface::loadPng(path, error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->width(), 3);
    EXPECT_EQ(back->height(), 2);
    EXPECT_EQ(back->pixel(0, 0), 0xFF112233u);
    EXPECT_EQ(back->pixel(2, 1), rawPixel(b, 2, 1));
    EXPECT_FALSE(b.writePng(folder.file("no/such/folder/shot.png")));
}

// --- Bitmap ---------------------------------------------------------------------------------

TEST(BitmapObject, HitsOnlyWherePixelsShow) {
    auto data = std::make_shared<BitmapData>(4, 4);
    data->fillRect({1, 1, 1, 1}, 0x01FFFFFF);  // barely there still counts
    rt::Bitmap b(data);
    EXPECT_EQ(b.className, "Bitmap");
    EXPECT_EQ(b.contentBounds(), (rt::Rect{0, 0, 4, 4}));
    EXPECT_TRUE(b.hitContent({1.5, 1.5}));
    EXPECT_TRUE(b.hitContent({1.0, 1.99}));
    EXPECT_FALSE(b.hitContent({2.5, 2.5}));
    EXPECT_FALSE(b.hitContent({0.5, 1.5}));
    EXPECT_FALSE(b.hitContent({-0.5, 1.5}));
    // The content runs from 0 up to but not including 4, so 4.0 is already outside.
    EXPECT_FALSE(b.hitContent({4.0, 1.5}));

    // Through the tree: scaled and moved.
    auto holder = std::make_shared<rt::DisplayObject>();
    auto shown = std::make_shared<rt::Bitmap>(data);
    shown->x = 10;
    shown->setScale(2);
    holder->addChild(shown);
    // Taken back through the offset and the scale, (13, 3) is content point (1.5, 1.5), on the one
    // visible pixel, while (11, 1) becomes (0.5, 0.5), inside the bounds but transparent.
    EXPECT_TRUE(shown->hitTestPoint({13, 3}));
    EXPECT_FALSE(shown->hitTestPoint({11, 1}));

    // Without data there is no pixel to hit and no area to report.
    rt::Bitmap none;
    EXPECT_FALSE(none.hitContent({0, 0}));
    EXPECT_TRUE(none.contentBounds().empty());
}

TEST(BitmapObject, ContentVersionFollowsThePixelsAndTheData) {
    auto a = std::make_shared<BitmapData>(2, 2), c = std::make_shared<BitmapData>(2, 2);
    rt::Bitmap b(a);
    uint64_t v = b.contentVersion();
    // Asking must not alter the number, or anything cached under it would be redone on each look.
    EXPECT_EQ(b.contentVersion(), v);
    a->fillRect({0, 0, 1, 1}, 0xFFFFFFFF);
    // Only a difference is required here, not a larger number.
    EXPECT_NE(b.contentVersion(), v);
    v = b.contentVersion();
    b.bitmapData = c;
    EXPECT_NE(b.contentVersion(), v);
    v = b.contentVersion();
    // Smoothing touches no pixel but changes how they look when scaled, so it has to count as a
    // change too.
    b.smoothing = !b.smoothing;
    EXPECT_NE(b.contentVersion(), v);
}

TEST(BitmapObject, SmoothingChoosesTheScalingFilter) {
    auto data = std::make_shared<BitmapData>(2, 1, 0xFF000000);
    // One black pixel beside one white one: a shade strictly between them can come only from
    // interpolation.
    data->fillRect({1, 0, 1, 1}, 0xFFFFFFFF);
    auto holder = std::make_shared<rt::DisplayObject>();
    auto b = std::make_shared<rt::Bitmap>(data);
    b->setScale(8);
    // As draw() ignores the scale of the object it is given, the bitmap is drawn through a parent.
    holder->addChild(b);

    // Counts the in-between shades along one row of the enlarged picture. Both source pixels are
    // opaque, so the alpha must stay full out to the borders, where a filter could otherwise fade
    // into the emptiness around them.
    auto grays = [&] {
        BitmapData shot(16, 8);
        shot.draw(*holder);
        int between = 0;
        for (int x = 0; x < 16; ++x) {
            int g = channel(shot.getPixel32(x, 4), 0);
            EXPECT_EQ(channel(shot.getPixel32(x, 4), 24), 0xFF) << "edges stay opaque, x " << x;
            if (g != 0 && g != 0xFF) ++between;
        }
        return between;
    };
    b->smoothing = false;
    // Each source pixel becomes a plain block eight pixels wide, with a hard step from black to
    // white.
    EXPECT_EQ(grays(), 0);
    b->smoothing = true;
    EXPECT_GT(grays(), 2);
}

TEST(BitmapObject, DrawsWithItsAlpha) {
    auto holder = std::make_shared<rt::DisplayObject>();
    auto b = std::make_shared<rt::Bitmap>(std::make_shared<BitmapData>(2, 2, 0xFFFFFFFF));
    b->alpha = 0.25;
    holder->addChild(b);
    BitmapData shot(2, 2);
    shot.draw(*holder);
    // A quarter of 255 is 63.75, so 64 give or take one step; the colour stays white, because
    // dividing by the alpha undoes the premultiplying.
    EXPECT_NEAR(channel(shot.getPixel32(0, 0), 24), 64, 1);
    EXPECT_EQ(shot.getPixel32(0, 0) & 0xFFFFFF, 0xFFFFFFu);
}

}  // namespace
