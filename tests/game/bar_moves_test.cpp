// The bar's moves overlapping one another: swipes, scroll buttons, pickups and closing up, in
// any order and however close together, leave the drawn bar on the slot grid its offsets say,
// the selection marks on their item, and no flight, trail or held tap behind a level left.

#include <cmath>

#include "GameFixture.h"
#include "gamecore/ps/Emitter.h"
#include "inventory/ItemsBar.h"

namespace {

using gametest::GameFixture;

struct BarMoves : GameFixture {
    inventory::ItemsBar& bar() { return *game().itemsbar; }
    inventory::ItemMc& item(const char* id) { return *bar().item(id); }
    bool tablet() { return game().cur_os.tablet(); }
    void toItemRoom(int w, int hgt) {
        startGame(w, hgt);
        toLevel();
        run("tap back_r1\nwait 9\ntap a_right\nwait 9\ntap t_r24\nwait 9\n");
        ASSERT_EQ(scene()->curRoom, "r24");
    }
    void pick(const char* id, bool wait = true) {
        run(std::string("tap mg/r24/") + id + "\n");
        if (wait) run("waitms 1500\n");
    }
    // A quick finger across the bar, over the item `over`, by real pointer events.
    void fingerSwipe(const char* over, int dx, int dy) {
        auto& st = h->program->stage;
        rt::Rect b = item(over).bounds();
        rt::Point p = item(over).localToGlobal({b.x + b.width / 2, b.y + b.height / 2});
        const double reach = rt::Stage::kSwipeDistance * 3;
        st.pointerDown(p);
        st.pointerMove({p.x + dx * reach / 2, p.y + dy * reach / 2});
        st.pointerUp({p.x + dx * reach, p.y + dy * reach});
    }
    // Once still, the bar is drawn where its offsets say, on the slot grid, and lets taps through.
    void expectStillOnItsSlots(const std::string& what) {
        auto& g = game();
        EXPECT_DOUBLE_EQ(bar().x, tablet() ? g.run.inventory.itemsbar_x : bar().x) << what;
        EXPECT_DOUBLE_EQ(bar().y, tablet() ? bar().y : g.run.inventory.itemsbar_y) << what;
        if (tablet()) EXPECT_EQ((1024 - g.run.inventory.itemsbar_x) % 128, 0) << what << ": x " << g.run.inventory.itemsbar_x;
        else EXPECT_EQ((40 - g.run.inventory.itemsbar_y) % 112, 0) << what << ": y " << g.run.inventory.itemsbar_y;
        EXPECT_EQ(tablet() ? (g.run.inventory.itemsbar_x - 1024) / 128 : (g.run.inventory.itemsbar_y - 40) / 112, g.run.inventory.scroll_i) << what;
        EXPECT_TRUE(h->program->stage.tapChildren) << what;
        EXPECT_TRUE(g.tapChildren) << what;
    }
};

TEST_F(BarMoves, OverlappingMovesEndOnTheSlotGrid) {
    struct Case {
        const char* what;
        std::function<void(BarMoves&)> moves;
        int scroll;  // scroll_i once still
    };
    // "forward" scrolls towards the later slots: up the column, left along the row.
    auto forward = [](BarMoves& t) { t.tablet() ? t.game().itemsbar->onBarSwipe(-1, 0) : t.game().itemsbar->onBarSwipe(0, -1); };
    auto back = [](BarMoves& t) { t.tablet() ? t.game().itemsbar->onBarSwipe(1, 0) : t.game().itemsbar->onBarSwipe(0, 1); };
    auto button = [](BarMoves& t) { t.tablet() ? t.game().itemsbar->scroll_right() : t.game().itemsbar->scroll_down(); };
    const Case cases[] = {
        {"two swipes two ticks apart", [&](BarMoves& t) { forward(t); t.run("wait 2\n"); forward(t); }, -2},
        {"a swipe right after a button", [&](BarMoves& t) { button(t); t.run("wait 3\n"); forward(t); }, -2},
        {"a button inside a swipe", [&](BarMoves& t) { forward(t); t.run("wait 3\n"); button(t); }, -2},
        {"a swipe and back at once", [&](BarMoves& t) { forward(t); t.run("wait 1\n"); back(t); }, 0},
        {"a finger swipe while a button holds taps", [&](BarMoves& t) {
             button(t);
             t.run("wait 2\n");
             t.fingerSwipe("milk", t.tablet() ? -1 : 0, t.tablet() ? 0 : -1);
         }, -2},
    };
    for (auto [w, hgt] : {std::pair{1136, 640}, std::pair{1024, 768}}) {
        for (auto& c : cases) {
            const std::string what = std::string(c.what) + (w == 1024 ? " (row)" : " (column)");
            toItemRoom(w, hgt);
            pick("milk");
            c.moves(*this);
            run("waitms 1000\n");
            EXPECT_EQ(game().run.inventory.scroll_i, c.scroll) << what;
            expectStillOnItsSlots(what);
            TearDown();
        }
    }
}

TEST_F(BarMoves, APickupRightAfterASwipeLandsInASlotInView) {
    for (auto [w, hgt] : {std::pair{1136, 640}, std::pair{1024, 768}}) {
        toItemRoom(w, hgt);
        const char* first[] = {"milk", "fish", "pencil", "bird", "arrow", "cookie", "zaji"};
        for (auto* id : first) pick(id);
        // Back to the start, and a pickup before that slide is over: the new slot lies beyond view.
        game().itemsbar->onBarSwipe(tablet() ? 1 : 0, tablet() ? 0 : 1);
        run("wait 1\n");
        pick("tomato", false);
        run("waitms 1500\n");
        expectStillOnItsSlots(w == 1024 ? "row" : "column");
        // The new item is drawn inside the visible part of the bar.
        rt::Rect b = item("tomato").bounds();
        rt::Point c = item("tomato").localToGlobal({b.x + b.width / 2, b.y + b.height / 2});
        auto& st = h->program->stage;
        EXPECT_TRUE(c.x >= 0 && c.x < st.surfaceWidth && c.y >= 0 && c.y < st.surfaceHeight)
            << "tomato drawn at " << c.x << "," << c.y;
        TearDown();
    }
}

TEST_F(BarMoves, TheSelectionMarksFollowTheirItemAsTheBarClosesUp) {
    for (auto [w, hgt] : {std::pair{1136, 640}, std::pair{1024, 768}}) {
        // Selected before the use, while its place waits to close up, and while it slides.
        const int pause = int(1000 * inventory::ItemsBar::kCloseUpPause);
        const std::pair<const char*, int> whens[] = {{"before", -1}, {"during the pause", 30}, {"mid-slide", pause + 100}};
        for (auto [when, after] : whens) {
            toItemRoom(w, hgt);
            for (auto* id : {"milk", "fish", "pencil"}) pick(id);
            if (after < 0) item("pencil").onclickitem();
            bar().consume_item(item("milk"));
            if (after >= 0) {
                run("waitms " + std::to_string(after) + "\n");
                item("pencil").onclickitem();
                if (after < pause) {
                    EXPECT_DOUBLE_EQ(bar().selframe->x, item("pencil").x) << "the frame is on the pencil where it waits";
                    EXPECT_DOUBLE_EQ(bar().selframe->y, item("pencil").y) << "the frame is on the pencil where it waits";
                }
            }
            run("waitms 1200\n");
            const std::string what = std::string(w == 1024 ? "row" : "column") + ", selected " + when;
            ASSERT_EQ(item("pencil").record->itembar_i, 2) << what;
            EXPECT_DOUBLE_EQ(bar().selframe->x, item("pencil").x) << what;
            EXPECT_DOUBLE_EQ(bar().selframe->y, item("pencil").y) << what;
            EXPECT_DOUBLE_EQ(bar().zoomin->x, item("pencil").x + (w == 1024 ? 80 : 5)) << what;
            EXPECT_DOUBLE_EQ(bar().zoomin->y, item("pencil").y + (w == 1024 ? 80 : 62)) << what;
            TearDown();
        }
    }
}

TEST_F(BarMoves, TheAutomationSwipesAcrossThePartOfTheBarOnTheScreen) {
    for (auto [w, hgt] : {std::pair{1136, 640}, std::pair{1024, 768}}) {
        toItemRoom(w, hgt);
        // The bar reaches far beyond the surface: the middle of its bounds lies off it.
        run(w == 1024 ? "swipe itemsbar -1 0\nwait 12\n" : "swipe itemsbar 0 -1\nwait 12\n");
        EXPECT_EQ(game().run.inventory.scroll_i, -1) << w;
        expectStillOnItsSlots(std::to_string(w));
        TearDown();
    }
    toItemRoom(1136, 640);
    game().child("menubtn")->x = 5000;
    std::istringstream script("swipe menubtn 1 0\n");
    std::ostringstream o, e;
    EXPECT_FALSE(h->run(script, o, e));
    EXPECT_NE(e.str().find("error: nothing of 'menubtn' is on the screen"), std::string::npos) << e.str();
}

TEST_F(BarMoves, TheEndingEndsAFlightAndItsTrail) {
    toItemRoom(1136, 640);
    auto& g = game();
    pick("milk", false);
    run("wait 1\n");
    ASSERT_TRUE(g.pickup.flying);
    ASSERT_TRUE(g.pickup.ps_emitter->parent());
    // The bar and its items go with the level frame; the trail must not read them afterwards.
    g.gotoAndStop(shell::MainGame::kEndingFirst);
    run("wait 5\n");
    EXPECT_TRUE(g.pickup.ps_target.expired());
    EXPECT_FALSE(g.pickup.ps_emitter->parent());
    EXPECT_FALSE(g.pickup.flying);
    EXPECT_TRUE(g.tapChildren);
    EXPECT_TRUE(h->program->stage.tapChildren);
}

}  // namespace
