// The canvas's own short cuts must draw what the general way draws: a surface laid on whole pixels
// at an opacity (the curtain of every room fade) is blended by the canvas itself, and must come
// out exactly as when the same drawing goes through a group, which the compositor blends.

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
        int wrong = 0;
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 120; ++x)
                if (direct->pixel(x, y) != grouped->pixel(x, y) && wrong++ < 3)
                    ADD_FAILURE() << "at " << x << ", " << y << ": " << std::hex << direct->pixel(x, y) << " instead of "
                                  << grouped->pixel(x, y);
        EXPECT_EQ(wrong, 0);
    }
}

}  // namespace
