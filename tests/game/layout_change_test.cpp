// A change of layout while a screen shows (a rotation, full screen on a 4:3 monitor): every
// placement that depends on the layout follows, from the authored state, however often.

#include "GameFixture.h"
#include "inventory/BarGeometry.h"
#include "inventory/ItemsBar.h"

namespace {

using gametest::GameFixture;

struct LayoutChange : GameFixture {
    bool shown(const char* n) {
        auto* o = game().child(n);
        return o && o->visible;
    }
    // The bar and its controls as the layout `tablet` has them.
    void expectLevelLaidOutFor(bool tablet, const std::string& what) {
        auto& g = game();
        ASSERT_EQ(g.cur_os.tablet(), tablet) << what;
        auto& bar = *g.itemsbar;
        EXPECT_EQ(bar.currentFrame(), tablet ? 2 : 1) << what;
        EXPECT_DOUBLE_EQ(bar.x, g.run.inventory.itemsbar_x) << what;
        EXPECT_DOUBLE_EQ(bar.y, g.run.inventory.itemsbar_y) << what;
        for (const char* n : {"itemsbar_left", "itemsbar_right", "menubtn2", "menut2"}) EXPECT_EQ(shown(n), tablet) << what << ": " << n;
        for (const char* n : {"menubtn", "menutxt1"}) EXPECT_EQ(shown(n), !tablet) << what << ": " << n;
        auto& st = h->program->stage;
        for (const char* id : {"milk", "fish"}) {
            auto& it = *bar.item(id);
            const rt::Point at = inventory::BarGeometry::of(g.cur_os).slot(it.record->itembar_i);
            EXPECT_DOUBLE_EQ(it.x, at.x) << what << ": " << id;
            EXPECT_DOUBLE_EQ(it.y, at.y) << what << ": " << id;
            rt::Rect b = it.bounds();
            rt::Point c = it.localToGlobal({b.x + b.width / 2, b.y + b.height / 2});
            EXPECT_TRUE(c.x >= 0 && c.x < st.surfaceWidth && c.y >= 0 && c.y < st.surfaceHeight)
                << what << ": " << id << " drawn at " << c.x << "," << c.y;
        }
    }
};

TEST_F(LayoutChange, TheLevelFollowsEachWayMidLevel) {
    for (auto [w, hgt] : {std::pair{1136, 640}, std::pair{1024, 768}}) {
        const bool tablet = w == 1024;
        startGame(w, hgt);
        toLevel();
        run("tap back_r1\nwait 9\ntap a_right\nwait 9\ntap t_r24\nwait 9\n");
        run("tap mg/r24/milk\nwaitms 1500\ntap mg/r24/fish\nwaitms 1500\n");
        // Mid-slide too: a scroll under way when the layout changes.
        if (tablet) game().itemsbar->scroll_right();
        else game().itemsbar->scroll_down();
        run(tablet ? "resize 1136 640\nwait 2\n" : "resize 1024 768\nwait 2\n");
        expectLevelLaidOutFor(!tablet, "after the first change");
        EXPECT_EQ(game().run.inventory.scroll_i, 0);
        run("waitms 600\n");
        EXPECT_TRUE(h->program->stage.tapChildren) << "the held taps come back";
        run(tablet ? "resize 1024 768\nwait 2\n" : "resize 1136 640\nwait 2\n");
        expectLevelLaidOutFor(tablet, "and back");
        // The bar still works: selecting shows the marks on the item.
        run("tap itemsbar/fish\n");
        EXPECT_DOUBLE_EQ(game().itemsbar->selframe->x, game().itemsbar->item("fish")->x);
        TearDown();
    }
}

TEST_F(LayoutChange, TheTitleFollowsFromItsAuthoredPlaces) {
    startGame(1136, 640);
    run("wait 2\n");
    auto* start = game().child("startbtn");
    ASSERT_TRUE(start);
    const rt::Point home{start->x, start->y};
    // Two rounds, because a shift added to the current place instead of the authored one would
    // pile up: 500 becomes 440 on the tablet and must be 500 again on the phone.
    for (int round = 0; round < 2; ++round) {
        run("resize 1024 768\nwait 1\n");
        EXPECT_DOUBLE_EQ(start->x, home.x - 60) << round;
        EXPECT_DOUBLE_EQ(start->y, home.y + 100) << round;
        EXPECT_TRUE(shown("mainbg")) << round;
        EXPECT_FALSE(shown("mainbg1")) << round;
        run("resize 1136 640\nwait 1\n");
        EXPECT_DOUBLE_EQ(start->x, home.x) << round << ": never shifted twice";
        EXPECT_DOUBLE_EQ(start->y, home.y) << round;
        EXPECT_FALSE(shown("mainbg")) << round;
        EXPECT_TRUE(shown("mainbg1")) << round;
    }
    run("resize 1024 768\nwait 1\ntap startbtn\nwait 9\n");
    EXPECT_EQ(game().currentFrame(), shell::MainGame::kLevel) << "the moved button still answers";
}

}  // namespace
