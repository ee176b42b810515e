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

// Rasters made ahead for the rooms next to the one shown may push out what no recent room drew,
// but not what the room just left or the one before it showed (the player often turns straight
// back, or comes out of a close-up), nor what was made ahead for this room before them.
class RastersAhead : public ::testing::Test {
protected:
    static constexpr int kPictures = 7;
    static constexpr double kScale = 13;  // a raster of about 6.8 MB: five fit in the least budget
    void SetUp() override {
        char pattern[] = "/tmp/cathall-ahead-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        std::ofstream svg(fs::path(dir) / "house.svg");
        svg << "<svg xmlns='http://www.w3.org/2000/svg' width='700' height='100'>";
        for (int i = 0; i < kPictures; ++i)
            svg << "<rect id='p" << i << "' x='" << i * 100 << "' width='100' height='100' fill='red'/>";
        svg << "</svg>";
        svg.close();
        for (int i = 0; i < kPictures; ++i) {
            std::string error;
            pictures.push_back(
                rt::PictureArt::load((fs::path(dir) / "house.svg").string(), "p" + std::to_string(i), std::nullopt, error));
            ASSERT_TRUE(pictures.back()) << error;
        }
    }
    void TearDown() override {
        pictures.clear();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    // A room showing one picture: its first frame draws it, and a few more only see it there.
    void room(int shown) {
        rt::PictureArt::displayChanged();
        auto target = gfx::Surface::create(32, 32);
        for (int f = 0; f < 3; ++f) {
            rt::PictureArt::nextFrame(1136, 640, 1136.0 * 768.0);
            gfx::Canvas canvas(*target);
            canvas.scale(kScale, kScale);
            pictures[static_cast<size_t>(shown)]->seen();
            if (f == 0) pictures[static_cast<size_t>(shown)]->draw(canvas, 1);
        }
    }
    bool made(int i) const { return !pictures[static_cast<size_t>(i)]->opaqueArea(rt::Matrix::scaling(kScale, kScale)).empty(); }
    std::string dir;
    std::vector<std::shared_ptr<rt::PictureArt>> pictures;
};

TEST_F(RastersAhead, PushOutOnlyWhatNoRecentRoomDrew) {
    for (int i = 0; i < 4; ++i) room(i);
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(made(i)) << "room " << i;
    // Now in the fourth room; the fifth picture fits beside the four.
    EXPECT_TRUE(pictures[4]->prepare(kScale));
    // The sixth does not: the first room's picture goes for it, three rooms back.
    EXPECT_TRUE(pictures[5]->prepare(kScale));
    EXPECT_FALSE(made(0));
    for (int i : {1, 2, 3, 4, 5}) EXPECT_TRUE(made(i)) << "picture " << i;
    // Nothing else may go for a seventh: the two rooms before, the room shown and what was made
    // ahead for it stay, and the seventh is not made.
    EXPECT_FALSE(pictures[6]->prepare(kScale));
    EXPECT_FALSE(made(6));
    for (int i : {1, 2, 3, 4, 5}) EXPECT_TRUE(made(i)) << "picture " << i;
    EXPECT_LE(rt::PictureArt::cachedBytes(), rt::PictureArt::cacheBudget());
}

}  // namespace
