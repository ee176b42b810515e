// A raster made ahead a band of rows at a time, as a page makes them in the slices of time
// between its frames: the same pixels as a raster made at once, each band a call of its own,
// and nothing made when the raster cannot fit in the budget.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "runtime/PictureArt.h"
#include "runtime/gfx/Canvas.h"
#include "runtime/gfx/Surface.h"

namespace fs = std::filesystem;

namespace {

class BandedRaster : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/cathall-bands-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        // Tall, with slanted and curved edges and a gradient crossing every band.
        std::ofstream(fs::path(dir) / "tall.svg")
            << "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='400'>"
               "<defs><linearGradient id='g' x1='0' y1='0' x2='0' y2='1'>"
               "<stop offset='0' stop-color='#204080'/><stop offset='1' stop-color='#f0c060' stop-opacity='0.5'/>"
               "</linearGradient></defs>"
               "<g id='shape'><path d='M10,5 L90,60 L30,390 Z' fill='url(#g)'/>"
               "<circle cx='50' cy='200' r='33.3' fill='none' stroke='#803020' stroke-width='3.7'/></g></svg>";
        rt::PictureArt::nextFrame(1136, 640, 1136.0 * 640.0);
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    std::shared_ptr<rt::PictureArt> load(const std::string& element) {
        std::string error;
        auto p = rt::PictureArt::load((fs::path(dir) / "tall.svg").string(), element, std::nullopt, error);
        EXPECT_TRUE(p) << error;
        return p;
    }
    // The picture drawn at `scale` from its raster, on a surface of its size.
    static std::unique_ptr<gfx::Surface> drawn(const rt::PictureArt& p, double scale) {
        const rt::Rect b = p.box();
        auto target = gfx::Surface::create(static_cast<int>(b.width * scale) + 4, static_cast<int>(b.height * scale) + 4);
        gfx::Canvas canvas(*target);
        canvas.scale(scale, scale);
        canvas.translate(-b.x, -b.y);
        p.draw(canvas, 1);
        return target;
    }
    std::string dir;
};

TEST_F(BandedRaster, BandByBandMakesTheSamePixelsAsAtOnce) {
    for (const char* element : {"", "shape"}) {
        SCOPED_TRACE(std::string("element '") + element + "'");
        const double scale = 6;
        auto banded = load(element), whole = load(element);
        ASSERT_TRUE(banded && whole);
        // No time at all: one band a call.
        int calls = 1;
        rt::PictureArt::Progress progress;
        while ((progress = banded->prepareSome(scale, 0)) == rt::PictureArt::Progress::More) ++calls;
        EXPECT_EQ(progress, rt::PictureArt::Progress::Made);
        EXPECT_GE(calls, 3) << "a raster of 2400 rows is made in bands";
        EXPECT_EQ(banded->prepareSome(scale, 0), rt::PictureArt::Progress::Made) << "made once";
        ASSERT_TRUE(whole->prepare(scale));

        const size_t onDemand = rt::PictureArt::rastersMadeOnDemand();
        auto a = drawn(*banded, scale), b = drawn(*whole, scale);
        EXPECT_EQ(rt::PictureArt::rastersMadeOnDemand(), onDemand) << "both drawn from the rasters made ahead";
        ASSERT_EQ(a->width(), b->width());
        ASSERT_EQ(a->height(), b->height());
        // (A gradient's colours are worked out from the device's pixels and may round a step or two
        // the other way when the drawing is moved by whole rows; a band in the wrong place or an edge
        // cut short is far more.)
        size_t differing = 0, painted = 0;
        for (int y = 0; y < a->height(); ++y) {
            const uint8_t* ra = a->pixels() + static_cast<std::ptrdiff_t>(y) * a->stride();
            const uint8_t* rb = b->pixels() + static_cast<std::ptrdiff_t>(y) * b->stride();
            for (int x = 0; x < a->width(); ++x) {
                bool near = true;
                for (int k = 0; k < 4; ++k) near = near && std::abs(ra[x * 4 + k] - rb[x * 4 + k]) <= 2;
                if (!near) ++differing;
                if (ra[x * 4 + 3]) ++painted;
            }
        }
        EXPECT_GT(painted, static_cast<size_t>(a->width()) * a->height() / 10);
        EXPECT_EQ(differing, 0u);
    }
}

TEST_F(BandedRaster, ARasterPastTheBudgetIsNotBegun) {
    auto p = load("");
    ASSERT_TRUE(p);
    // 100 x 400 at 64 times is past the budget of a window of 1136 x 640.
    const size_t before = rt::PictureArt::cachedBytes();
    EXPECT_EQ(p->prepareSome(64, 1000), rt::PictureArt::Progress::Full);
    EXPECT_EQ(rt::PictureArt::cachedBytes(), before);
}

}  // namespace
