// Fitting the two designs to screens of every shape.

#include <gtest/gtest.h>

#include "GameFixture.h"
#include "inventory/BarGeometry.h"
#include "shell/ScreenFit.h"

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
        inventory::Layout os;
        double k, ox, oy;
        rt::Rect window;
    };
    const Case cases[] = {
        {1024, 768, false, inventory::Layout::tablets(), 1, 0, 0, {0, 0, 1024, 768}},
        {1024, 768, true, inventory::Layout::tablets(), 1, 0, 0, {56, 0, 1024, 768}},
        {2048, 1536, false, inventory::Layout::tablets(), 2, 0, 0, {0, 0, 1024, 768}},
        {1280, 800, false, inventory::Layout::phones(), 1280.0 / 1136, 0, (800 - 640 * 1280.0 / 1136) / 2, {0, 0, 1280, 720}},
        {1920, 1080, false, inventory::Layout::phones(), 1.6875, 1.5, 0, {0, 0, 1280, 720}},
        {1920, 1080, true, inventory::Layout::phones(), 1920.0 / 1136, 0, (1080 - 640 * 1920.0 / 1136) / 2, {0, 0, 1136, 640}},
        {1136, 640, true, inventory::Layout::phones(), 1, 0, 0, {0, 0, 1136, 640}},
    };
    for (auto& c : cases) {
        auto l = shell::fitScreen(c.w, c.h, c.fill);
        std::string what = std::to_string(c.w) + "x" + std::to_string(c.h) + (c.fill ? " fill" : " fit");
        EXPECT_EQ(l.layout, c.os) << what;
        EXPECT_DOUBLE_EQ(l.scale, c.k) << what;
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
    EXPECT_TRUE(g.cur_os.tablet());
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
    h->display.screenWidth = 0;
    run("resize 1024 768\n");
    EXPECT_TRUE(game().allowEffect) << "an unknown full-screen width changes nothing";
    h->display.screenWidth = 720;
    run("resize 1136 640\n");
    EXPECT_FALSE(game().allowEffect);
    h->display.screenWidth = 2400;
    run("resize 2400 1080\n");
    EXPECT_FALSE(game().allowEffect) << "nothing sets it back";
    EXPECT_FALSE(game().cur_os.tablet());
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

// The text forms are what `dump` prints and the artwork's rules name; nothing else reads as one.
TEST(Layout, TextFormsAndBack) {
    EXPECT_STREQ(inventory::Layout::tablets().text(), "IPA");
    EXPECT_STREQ(inventory::Layout::phones().text(), "IPO");
    for (auto l : {inventory::Layout::tablets(), inventory::Layout::phones()}) EXPECT_EQ(inventory::Layout::fromText(l.text()), l);
    for (const char* other : {"", "ipa", "IPA ", "IPAD"}) EXPECT_FALSE(inventory::Layout::fromText(other)) << other;
    EXPECT_EQ(nlohmann::json(inventory::Layout::tablets()), "IPA");
}

// Where a slot stands and how far the bar must move to show it, at the ends of the view.
TEST(BarGeometry, SlotsAndTheMoveThatShowsThem) {
    using inventory::BarGeometry;
    const BarGeometry& row = BarGeometry::of(inventory::Layout::tablets());
    const BarGeometry& column = BarGeometry::of(inventory::Layout::phones());
    EXPECT_EQ(row.slot(1), (rt::Point{-964, 500}));
    EXPECT_EQ(row.slot(3), (rt::Point{-964 + 256, 500}));
    EXPECT_EQ(column.slot(1), (rt::Point{0, 0}));
    EXPECT_EQ(column.slot(4), (rt::Point{0, 336}));
    struct Case {
        const BarGeometry& bar;
        int slot, offset, move;
        const char* what;
    };
    const Case cases[] = {
        {row, 1, 1024, 0, "the first place of the row"},
        {row, 6, 1024, 0, "the sixth place shows without a move"},
        {row, 7, 1024, -128, "the seventh moves the row one step"},
        {row, 23, 1024, -128 * 17, "the last slot, from the start"},
        {row, 2, 1024 - 3 * 128, 2 * 128, "a low slot while scrolled comes back to the first place"},
        {column, 4, 40, 0, "the fourth place of the column"},
        {column, 5, 40, -112, "the fifth moves the column one step"},
        {column, 1, 40 - 112, 112, "slot 1 when the column is one step down"},
    };
    for (auto& c : cases) {
        EXPECT_EQ(c.bar.moveToShow(c.slot, c.offset), c.move) << c.what;
        EXPECT_EQ(c.bar.moveToShow(c.slot, c.offset + c.bar.moveToShow(c.slot, c.offset)), 0) << c.what << ", once moved";
    }
}
