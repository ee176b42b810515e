// Fitting the two designs to screens of every shape.

#include <gtest/gtest.h>

#include "GameFixture.h"
#include "shell/Layout.h"

namespace {

// Checks the layout rules first as plain functions and then in a running game. The tables feed
// getMode and layoutFor with ratios and surface sizes and compare every result. The fixture tests
// then start the game at a phone or tablet size and read what came of it: the window the stage is
// drawn and hit through, the effects flag, the title button's shift, and which controls each
// layout shows.
TEST(Layout, AspectCodesAndTheirEdges) {
    struct Case {
        double ratio;
        unsigned code;
    };
    // Both ends of the middle band belong to it: 1.4 and 1.6 give 32, while 1.3999 falls to 43 and
    // 1.6001 rises to 169. There is no lower limit, so an upright 0.5 is 43 too.
    const Case cases[] = {{4.0 / 3, 43}, {1.3999, 43}, {1.4, 32}, {1.5, 32}, {1.6, 32}, {1.6001, 169}, {16.0 / 9, 169}, {0.5, 43}};
    for (auto& c : cases) EXPECT_EQ(shell::getMode(c.ratio), c.code) << c.ratio;
}

TEST(Layout, ScaleOriginAndWindowBySurface) {
    struct Case {
        int w, h;
        bool fill;
        const char* os;
        double k, ox, oy;
        rt::Rect window;
    };
    // Fit takes the smaller of the two scales and fill the larger. For 1920x1080, fit uses 1080 /
    // 640 = 1.6875, which makes the design 1917 wide and leaves 1.5 at each side. Fill uses 1920 /
    // 1136, which makes it about 1081.7 high, so the origin is slightly negative and the edges are
    // cut. On tablets, fill moves the window to column 56, half of 1136 - 1024.
    const Case cases[] = {
        {1024, 768, false, "IPA", 1, 0, 0, {0, 0, 1024, 768}},
        {1024, 768, true, "IPA", 1, 0, 0, {56, 0, 1024, 768}},
        {2048, 1536, false, "IPA", 2, 0, 0, {0, 0, 1024, 768}},
        {1280, 800, false, "IPO", 1280.0 / 1136, 0, (800 - 640 * 1280.0 / 1136) / 2, {0, 0, 1280, 720}},
        {1920, 1080, false, "IPO", 1.6875, 1.5, 0, {0, 0, 1280, 720}},
        {1920, 1080, true, "IPO", 1920.0 / 1136, 0, (1080 - 640 * 1920.0 / 1136) / 2, {0, 0, 1136, 640}},
        {1136, 640, true, "IPO", 1, 0, 0, {0, 0, 1136, 640}},
    };
    for (auto& c : cases) {
        auto l = shell::layoutFor(c.w, c.h, c.fill);
        std::string what = std::to_string(c.w) + "x" + std::to_string(c.h) + (c.fill ? " fill" : " fit");
        EXPECT_EQ(l.cur_os, c.os) << what;
        EXPECT_DOUBLE_EQ(l.scale, c.k) << what;
        // The origins are differences of rounded products, so they get a tolerance where the scale
        // is compared exactly.
        EXPECT_NEAR(l.origin.x, c.ox, 1e-9) << what;
        EXPECT_NEAR(l.origin.y, c.oy, 1e-9) << what;
        EXPECT_EQ(l.window, c.window) << what;
    }
}

using gametest::GameFixture;

TEST_F(GameFixture, TheShellIsDrawnThroughItsWindow) {
    startGame(1024, 768);
    // The loading screen is in fill mode: a tablet shows design column 56 at its left edge.
    auto& g = game();
    EXPECT_EQ(g.cur_os, "IPA");
    EXPECT_TRUE(g.resizeSwell);
    rt::Point p = g.localToGlobal({56, 0});
    EXPECT_DOUBLE_EQ(p.x, 0);
    EXPECT_DOUBLE_EQ(p.y, 0);
    EXPECT_EQ(h->program->stage.tapTarget({10, 10}), g.child("loadbg")) << "what is drawn there is also what is hit";
    run("wait 2\n");
    EXPECT_FALSE(g.resizeSwell) << "the title is in fit mode";
    EXPECT_DOUBLE_EQ(g.localToGlobal({0, 0}).x, 0);
}

TEST_F(GameFixture, SmallScreensGoWithoutTrailsForTheWholeRun) {
    startGame();
    EXPECT_TRUE(game().allowEffect);
    // The display's width is set ahead of each resize, so that the new layout is worked out with
    // it.
    h->display.screenWidth = 0;
    run("resize 1024 768\n");
    EXPECT_TRUE(game().allowEffect) << "an unknown full-screen width changes nothing";
    h->display.screenWidth = 720;
    run("resize 1136 640\n");
    EXPECT_FALSE(game().allowEffect);
    h->display.screenWidth = 2400;
    run("resize 2400 1080\n");
    EXPECT_FALSE(game().allowEffect) << "nothing sets it back";
    EXPECT_EQ(game().cur_os, "IPO");
}

TEST_F(GameFixture, TheTitlesButtonShiftHappensOncePerShowingOnTablets) {
    startGame(1024, 768);
    run("wait 2\n");
    auto* start = game().child("startbtn");
    ASSERT_TRUE(start);
    // The authored 500 less the tablet's shift of 60.
    EXPECT_EQ(start->x, 440);
    EXPECT_EQ(start->y, 550);
    EXPECT_FALSE(game().child("mainbg1")->visible);
    EXPECT_TRUE(game().child("mainbg")->visible);
    // Both sizes are 4:3, so the tablet layout holds throughout; a second shift would leave the
    // button at 380.
    run("resize 2048 1536\nresize 1024 768\nwait 1\n");
    EXPECT_EQ(start->x, 440) << "a resize lays out again but does not shift again";
    EXPECT_FALSE(game().resizeSwell);
    // Away and back: a new button, in its authored place, shifted once.
    run("tap startbtn\nwait 9\nkey back\nwait 1\n");
    // Looked up again, because leaving the title and returning builds a new button and the old
    // pointer must not be used.
    start = game().child("startbtn");
    ASSERT_TRUE(start);
    EXPECT_EQ(start->x, 440);
    EXPECT_EQ(start->y, 550);
}

TEST_F(GameFixture, PhoneTitleAndLevelHideTheTabletsParts) {
    startGame(1136, 640);
    run("wait 2\n");
    EXPECT_FALSE(game().child("mainbg")->visible);
    EXPECT_TRUE(game().child("mainbg1")->visible);
    EXPECT_EQ(game().child("startbtn")->x, 500) << "authored place on phones";
    toLevel();
    for (const char* n : {"itemsbar_left", "itemsbar_right", "menubtn2", "menut2", "blackmask1", "blackmask2"})
        EXPECT_FALSE(game().child(n)->visible) << n;
    for (const char* n : {"menubtn", "menutxt1", "itemsbar_up", "itemsbar_down"}) EXPECT_TRUE(game().child(n)->visible) << n;
}

TEST_F(GameFixture, TabletLevelHidesThePhonesMenuButton) {
    startGame(1024, 768);
    toLevel();
    for (const char* n : {"menubtn", "menutxt1"}) EXPECT_FALSE(game().child(n)->visible) << n;
    for (const char* n : {"itemsbar_left", "itemsbar_right", "menubtn2", "menut2", "blackmask1", "blackmask2"})
        EXPECT_TRUE(game().child(n)->visible) << n;
}

}  // namespace
