// The rasters of pictures within their memory budget: the pictures of a room left behind let
// theirs go for the next room's, and a raster made at once makes room before it is made.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/TempFolder.h"
#include "runtime/PictureArt.h"
#include "runtime/gfx/Canvas.h"
#include "runtime/gfx/Surface.h"

namespace fs = std::filesystem;

namespace {

class RasterBudget : public ::testing::Test {
protected:
    void SetUp() override {
        // Each picture drawn 16 times larger is a raster of about 10 MB: four of them are past
        // the least budget (about 35 MB), three are not.
        std::ofstream(fs::path(dir) / "room.svg")
            << "<svg xmlns='http://www.w3.org/2000/svg' width='400' height='100'>"
               "<rect id='a' x='0' width='100' height='100' fill='red'/>"
               "<rect id='b' x='100' width='100' height='100' fill='green'/>"
               "<rect id='c' x='200' width='100' height='100' fill='blue'/>"
               "<rect id='d' x='300' width='100' height='100' fill='gray'/></svg>";
        for (const char* id : {"a", "b", "c", "d"}) {
            std::string error;
            pictures.push_back(rt::PictureArt::load((fs::path(dir) / "room.svg").string(), id, std::nullopt, error));
            ASSERT_TRUE(pictures.back()) << error;
        }
    }
    void TearDown() override { pictures.clear(); }
    // One frame of a small surface (the least budget) showing these pictures at 16 times.
    void frame(const std::vector<int>& shown) {
        rt::PictureArt::nextFrame(1136, 640, 1136.0 * 768.0);
        auto target = gfx::Surface::create(32, 32);
        gfx::Canvas canvas(*target);
        canvas.scale(16, 16);
        for (int i : shown) {
            pictures[static_cast<size_t>(i)]->seen();
            pictures[static_cast<size_t>(i)]->draw(canvas, 1);
        }
    }
    testing_support::TempFolder scratch;
    std::string dir = scratch.path;
    std::vector<std::shared_ptr<rt::PictureArt>> pictures;
};

TEST_F(RasterBudget, ARoomLeftLetsItsRastersGoForTheNextOnes) {
    struct Case {
        const char* what;
        bool displayChanged;
        bool withinBudget;
    };
    const Case cases[] = {
        {"the display told of the change: the room left is no longer on it", true, true},
        {"not told: the room left counts as shown for a few frames more", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        frame({0, 1, 2});
        ASSERT_LE(rt::PictureArt::cachedBytes(), rt::PictureArt::cacheBudget());
        if (c.displayChanged) rt::PictureArt::displayChanged();
        // The next room's first frame: its picture is rastered at once, beside the others.
        frame({3});
        EXPECT_EQ(rt::PictureArt::cachedBytes() <= rt::PictureArt::cacheBudget(), c.withinBudget)
            << rt::PictureArt::cachedBytes() << " bytes held, " << rt::PictureArt::cacheBudget() << " allowed";
        // Either way, once the room left is off the display for good, the cache is back in
        // its budget without waiting for another raster.
        for (int i = 0; i < 6; ++i) frame({3});
        EXPECT_LE(rt::PictureArt::cachedBytes(), rt::PictureArt::cacheBudget());
    }
}

}  // namespace
