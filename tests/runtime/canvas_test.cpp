// The canvas's own short cuts must draw what the general way draws: a surface laid on whole pixels
// at an opacity (the curtain of every room fade) is blended by the canvas itself, and must come
// out exactly as when the same drawing goes through a group, which the compositor blends; the
// sparkles blended at full strength as each laid through the compositor; and the fade's copy
// and blend done in one pass as the two done one after the other.

#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "runtime/gfx/Canvas.h"

namespace {

// Random premultiplied pixels: opaque ones and translucent ones, whose colour never exceeds
// their alpha.
std::unique_ptr<gfx::Surface> noise(int w, int h, unsigned seed, bool opaque) {
    auto s = gfx::Surface::create(w, h);
    std::mt19937 rng(seed);
    uint8_t* px = s->pixels();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint32_t a = opaque ? 255 : rng() % 256;
            const uint32_t r = a ? rng() % (a + 1) : 0, g = a ? rng() % (a + 1) : 0, b = a ? rng() % (a + 1) : 0;
            const uint32_t v = (a << 24) | (r << 16) | (g << 8) | b;
            std::memcpy(px + static_cast<std::ptrdiff_t>(y) * s->stride() + x * 4, &v, 4);
        }
    s->pixelsChanged();
    return s;
}

// Pixels that differ between two surfaces of a size; the first few are reported.
int differences(const gfx::Surface& got, const gfx::Surface& expected) {
    int wrong = 0;
    for (int y = 0; y < expected.height(); ++y)
        for (int x = 0; x < expected.width(); ++x)
            if (got.pixel(x, y) != expected.pixel(x, y) && wrong++ < 3)
                ADD_FAILURE() << "at " << x << ", " << y << ": " << std::hex << got.pixel(x, y) << " instead of "
                              << expected.pixel(x, y);
    return wrong;
}

TEST(Canvas, ASurfaceLaidOnWholePixelsAtAnOpacityBlendsAsTheCompositorDoes) {
    const struct {
        int width;  // odd widths leave pixels past the last full run of the wide loop
        double alpha;
        bool opaque;
        double atX, atY;
    } cases[] = {
        {64, 0.5, true, 3, 2},    {37, 0.2, true, 0, 0},     {13, 0.999, false, 5, 1},
        {9, 0.01, false, 2, 7},   {101, 0.73, false, -4, 3}, {1, 0.5, false, 0, 0},
        {48, 0.37, true, 10.4, 3.6},  // a fraction of a pixel off: laid on the nearest whole one
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " wide at " << c.alpha);
        auto source = noise(c.width, 11, 7 + static_cast<unsigned>(c.width), c.opaque);
        auto direct = noise(120, 20, 99, false), grouped = noise(120, 20, 99, false);
        {
            gfx::Canvas canvas(*direct);
            canvas.clipDevice({{0, 0, 60, 20}, {70, 0, 50, 20}});  // two rectangles, as a repaint has
            canvas.translate(c.atX, c.atY);
            canvas.drawSurface(*source, c.alpha, gfx::Filter::Nearest);
        }
        {
            gfx::Canvas canvas(*grouped);
            canvas.clipDevice({{0, 0, 60, 20}, {70, 0, 50, 20}});
            canvas.pushGroup();
            canvas.translate(c.atX, c.atY);
            canvas.drawSurface(*source, 1.0, gfx::Filter::Nearest);
            canvas.popGroup(c.alpha);
        }
        EXPECT_EQ(differences(*direct, *grouped), 0);
    }
}

TEST(Canvas, SpritesBlendAtFullStrengthAsTheCompositorDoes) {
    // Translucent sprites, some overlapping, one half off the surface; the clip two rectangles.
    auto a = noise(37, 9, 3, false), b = noise(8, 5, 4, false), c = noise(64, 3, 5, false);
    const std::vector<gfx::Canvas::SpriteAt> sprites = {{a.get(), 3, 2}, {b.get(), 20, 6}, {a.get(), 25, 4}, {c.get(), 90, 15}};
    auto direct = noise(120, 20, 99, false), painted = noise(120, 20, 99, false);
    {
        gfx::Canvas canvas(*direct);
        canvas.clipDevice({{0, 0, 60, 20}, {70, 0, 50, 20}});
        canvas.blendSprites(sprites);
    }
    {
        gfx::Canvas canvas(*painted);
        canvas.clipDevice({{0, 0, 60, 20}, {70, 0, 50, 20}});
        for (const auto& s : sprites) {
            canvas.setMatrix(rt::Matrix::translation(s.x, s.y));
            canvas.drawSurface(*s.sprite, 1.0, gfx::Filter::Nearest);
        }
    }
    EXPECT_EQ(differences(*direct, *painted), 0);
}

TEST(Canvas, ACopyUnderAPictureIsTheCopyThenThePictureLaidOverIt) {
    const struct {
        const char* what;
        double alpha;
        bool opaque;    // the picture over
        int overX, overY;
        bool grouped;  // drawn inside a translucent group: the canvas cannot write straight through
    } cases[] = {
        {"a fade's middle", 0.5, true, 6, 3, false},
        {"its first frame", 1.0, true, 6, 3, false},
        {"a picture with translucent pixels", 0.73, false, 8, 4, false},
        {"translucent pixels at full strength", 1.0, false, 8, 4, false},
        {"nearly gone", 0.004, true, 6, 3, false},
        {"reaching past the picture under", 0.5, true, 80, 3, false},
        {"inside a group", 0.4, true, 6, 3, true},
    };
    auto under = noise(90, 16, 11, true);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto over = noise(61, 12, 12, c.opaque);
        auto fused = noise(120, 20, 99, false), apart = noise(120, 20, 99, false);
        const std::vector<gfx::IntRect> clip = {{0, 0, 60, 20}, {70, 2, 50, 15}};
        auto draw = [&](gfx::Surface& target, bool inOne) {
            gfx::Canvas canvas(target);
            canvas.clipDevice(clip);
            if (c.grouped) canvas.pushGroup();
            if (inOne) {
                canvas.copyUnder(*under, 4, 2, *over, c.overX, c.overY, c.alpha);
            } else {
                canvas.copy(*under, 4, 2);
                canvas.setMatrix(rt::Matrix::translation(c.overX, c.overY));
                canvas.drawSurface(*over, c.alpha, gfx::Filter::Nearest);
            }
            if (c.grouped) canvas.popGroup(0.8);
        };
        draw(*fused, true);
        draw(*apart, false);
        EXPECT_EQ(differences(*fused, *apart), 0);
    }
}

}  // namespace
