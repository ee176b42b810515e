// The inventory bar through real taps: pickups into the lowest free slot and the bar's scroll to
// show it, releases and closing up, selection and the viewer, the scroll buttons and swipes, and
// the flight with its trail.

#include <cmath>

#include "GameFixture.h"
#include "gamecore/ps/Emitter.h"
#include "inventory/BarGeometry.h"
#include "inventory/ItemsBar.h"
#include "inventory/Viewmc.h"

namespace {

using gametest::GameFixture;

struct Bar : GameFixture {
    inventory::ItemsBar& bar() { return *game().itemsbar; }
    inventory::Item& item(const char* id) { return *game().run.inventory.item(id); }
    inventory::ItemMc& clip(const char* id) { return *bar().item(id); }
    // To the stand-in room that holds every item.
    void toItemRoom(int w = 1136, int hgt = 640) {
        startGame(w, hgt);
        toLevel();
        run("tap back_r1\nwait 9\ntap a_right\nwait 9\ntap t_r24\nwait 9\n");
        ASSERT_EQ(scene()->curRoom, "r24");
    }
    // Taps the picture in the room and waits for the flight to end.
    void pick(const char* id) {
        run(std::string("tap mg/r24/") + id + "\n");
        run("waitms 1500\n");
        ASSERT_FALSE(game().pickup.flying) << id;
    }
    std::vector<std::string> held() {
        std::vector<std::string> v;
        for (auto& s : game().run.inventory.items_curget) v.push_back(s);
        while (!v.empty() && v.back().empty()) v.pop_back();
        return v;
    }
};

// The whole round as a script of player actions, checked through the automation's dump.
TEST_F(Bar, AScriptPicksSelectsZoomsScrollsAndReleases) {
    toItemRoom();
    for (const char* s : {"getitem_0", "getitem_1", "getitem_2", "getitem_3"}) h->audio.add(s, 400);
    run("dump\n");
    std::string script;
    for (const char* id : {"milk", "fish", "pencil", "bird", "arrow"}) script += std::string("tap mg/r24/") + id + "\nwaitms 1500\n";
    // The fifth pickup has moved the column from 40 to -72, so one tap on the up button brings it
    // back to the 40 checked below.
    script += "tap itemsbar_up\nwaitms 500\n";    // back to the top of the column
    script += "tap itemsbar/fish\n";               // select
    script += "tap zoomin\n";                      // look closer
    script += "tap closebtn\n";
    // Closing the viewer leaves the fish selected, so this tap spends the fish and not another
    // item.
    script += "tap mg/r24/area1\nwaitms 200\n";   // used up: the rest close up
    script += "dump\n";
    // Throws away the first dump, since the parser must find exactly one JSON document in the
    // output.
    out.str("");
    run(script);
    auto j = nlohmann::json::parse(out.str());
    EXPECT_EQ(j["items_curget"][0], "milk");
    EXPECT_EQ(j["items_curget"][1], "pencil");
    EXPECT_EQ(j["items_curget"][2], "bird");
    EXPECT_EQ(j["items_curget"][3], "arrow");
    // An empty slot is dumped as the number 0, not as an empty string.
    EXPECT_EQ(j["items_curget"][4], 0);
    // Slots count from 1 and this array from 0. Five items less the fish leave four, so index 3 is
    // taken and index 4 is free.
    EXPECT_EQ(j["myArray"][3], 1);
    EXPECT_EQ(j["myArray"][4], 0);
    EXPECT_EQ(j["scroll_i"], 0);
    EXPECT_EQ(j["itemsbar_y"], 40);
    // The fish was picked second, and its saved slot keeps that 2 although the item has since been
    // used.
    EXPECT_EQ(j["save"]["fish_i"], 2);
    EXPECT_EQ(j["save"]["arrow_finds"], 1);
    EXPECT_EQ(j["sounds"].size(), 5u) << "one pickup sound each";
    EXPECT_TRUE(item("fish").puton);
}

TEST_F(Bar, ALevelStartsWithEveryItemHiddenAndUnfound) {
    toItemRoom();
    for (const char* id : inventory::ItemsBar::ids) {
        auto& it = item(id);
        EXPECT_FALSE(clip(id).visible) << id;
        EXPECT_EQ(it.finds, 0) << id;
        EXPECT_FALSE(it.puton) << id;
        EXPECT_TRUE(clip(id).itembg && clip(id).itembg->alpha == 0) << id;
    }
    EXPECT_EQ(bar().currentFrame(), 1) << "a column on phones";
}

TEST_F(Bar, TheFirstPickupTakesSlotOneAndLeavesItsTrace) {
    struct Case {
        int w, h;
        double x, y, scale;
    };
    const Case cases[] = {{1136, 640, 0, 0, 1}, {1024, 768, -964, 500, 128.0 / 112}};
    for (auto& c : cases) {
        toItemRoom(c.w, c.h);
        pick("milk");
        EXPECT_EQ(item("milk").itembar_i, 1);
        auto& milk = clip("milk");
        EXPECT_TRUE(milk.visible);
        EXPECT_DOUBLE_EQ(milk.x, c.x);
        EXPECT_DOUBLE_EQ(milk.y, c.y);
        EXPECT_DOUBLE_EQ(milk.scaleX, c.scale);
        EXPECT_FALSE(scene()->child("r24")->child("milk")->visible) << "the picture in the room goes";
        EXPECT_EQ(game().run.inventory.myArray[0], 1);
        EXPECT_EQ(held(), std::vector<std::string>{"milk"});
        EXPECT_EQ(game().solc->getInt("milk_i"), 1);
        EXPECT_EQ(game().solc->getInt("milk_finds"), 1);
        EXPECT_EQ(bar().currentFrame(), c.w == 1024 ? 2 : 1);
        TearDown();
    }
}

TEST_F(Bar, TheBarScrollsJustFarEnoughToShowANewItem) {
    toItemRoom(1136, 640);
    const char* ids[] = {"milk", "fish", "pencil", "bird", "arrow"};
    for (auto* id : ids) pick(id);
    EXPECT_EQ(game().run.inventory.itemsbar_y, 40 - 112) << "the fifth item moves the column up one slot";
    EXPECT_EQ(game().run.inventory.scroll_i, -1);
    EXPECT_DOUBLE_EQ(bar().y, 40 - 112);
    TearDown();

    toItemRoom(1024, 768);
    const char* more[] = {"milk", "fish", "pencil", "bird", "arrow", "cookie"};
    for (auto* id : more) pick(id);
    EXPECT_EQ(game().run.inventory.itemsbar_x, 1024) << "the sixth lands in the last place in view";
    pick("zaji");
    EXPECT_EQ(game().run.inventory.itemsbar_x, 1024 - 128);
    EXPECT_EQ(game().run.inventory.scroll_i, -1);
}

TEST_F(Bar, AReleaseClosesTheGap) {
    toItemRoom();
    for (auto* id : {"milk", "fish", "pencil", "bird"}) pick(id);
    bar().consume_item(clip("bird"));
    EXPECT_EQ(held(), (std::vector<std::string>{"milk", "fish", "pencil"})) << "the last one: nothing moves";
    EXPECT_DOUBLE_EQ(clip("pencil").y, 224);
    pick("arrow");
    EXPECT_EQ(item("arrow").itembar_i, 4) << "the lowest free slot, after the run";

    bar().consume_item(clip("fish"));
    run("waitms 1000\n");
    EXPECT_EQ(held(), (std::vector<std::string>{"milk", "pencil", "arrow"}));
    EXPECT_EQ(item("pencil").itembar_i, 2);
    EXPECT_EQ(item("arrow").itembar_i, 3);
    EXPECT_DOUBLE_EQ(clip("pencil").y, 112);
    EXPECT_DOUBLE_EQ(clip("arrow").y, 224);
    EXPECT_TRUE(item("fish").puton);
    EXPECT_FALSE(clip("fish").visible);
    EXPECT_EQ(game().run.inventory.myArray[3], 0);
    EXPECT_EQ(game().solc->getInt("fish_i"), 2) << "the trace stays after use";
}

TEST_F(Bar, TwoReleasesInOneGoLeaveTheRestDrawnOnTheirOwnSlots) {
    for (auto [w, hgt] : {std::pair{1136, 640}, std::pair{1024, 768}}) {
        toItemRoom(w, hgt);
        for (auto* id : {"milk", "fish", "pencil", "bird", "arrow"}) pick(id);
        // The second release closes the bar up again while the first slide still runs.
        bar().consume_item(clip("fish"));
        bar().consume_item(clip("bird"));
        run("waitms 1000\n");
        EXPECT_EQ(held(), (std::vector<std::string>{"milk", "pencil", "arrow"}));
        for (auto* id : {"milk", "pencil", "arrow"}) {
            const rt::Point at = inventory::BarGeometry::of(game().cur_os).slot(item(id).itembar_i);
            EXPECT_DOUBLE_EQ(clip(id).x, at.x) << id << " in slot " << item(id).itembar_i;
            EXPECT_DOUBLE_EQ(clip(id).y, at.y) << id << " in slot " << item(id).itembar_i;
        }
        TearDown();
    }
}

// After a use the finger is still over the bar: the used item's place stays empty for a moment,
// so that tapping there again selects nothing, and only then do the items behind it slide up,
// slowly enough to be followed, each to its slot.
TEST_F(Bar, AUseLeavesItsPlaceEmptyAMomentBeforeTheRestSlideUp) {
    for (auto [w, hgt] : {std::pair{1136, 640}, std::pair{1024, 768}}) {
        SCOPED_TRACE(w);
        toItemRoom(w, hgt);
        for (auto* id : {"milk", "fish", "pencil"}) pick(id);
        const auto& geometry = inventory::BarGeometry::of(game().cur_os);
        const rt::Point second = geometry.slot(2), third = geometry.slot(3);
        rt::Rect b = clip("fish").bounds();
        const rt::Point place = clip("fish").localToGlobal({b.x + b.width / 2, b.y + b.height / 2});
        run("tap itemsbar/fish\ntap mg/r24/area1\nwait 2\n");
        ASSERT_TRUE(item("fish").puton);
        EXPECT_EQ(item("pencil").itembar_i, 2) << "the record closes up at once";
        EXPECT_DOUBLE_EQ(clip("pencil").x, third.x) << "the pencil is still drawn where it lay";
        EXPECT_DOUBLE_EQ(clip("pencil").y, third.y);

        // The same finger again, at once: the place is empty.
        run("tapxy " + std::to_string(std::lround(place.x)) + " " + std::to_string(std::lround(place.y)) + "\n");
        EXPECT_EQ(game().run.inventory.selected(), "") << "nothing slid under the finger";
        EXPECT_FALSE(bar().selframe->visible);

        // Then the pencil slides up, and is seen between the two places on its way.
        run("waitms " + std::to_string(int(1000 * (inventory::ItemsBar::kCloseUpPause + inventory::ItemsBar::kSlide / 2))) + "\n");
        const double along = geometry.alongX ? clip("pencil").x : clip("pencil").y;
        const double from = geometry.alongX ? third.x : third.y, to = geometry.alongX ? second.x : second.y;
        EXPECT_LT(std::min(from, to), along);
        EXPECT_GT(std::max(from, to), along);
        run("waitms 1000\n");
        EXPECT_DOUBLE_EQ(clip("pencil").x, second.x);
        EXPECT_DOUBLE_EQ(clip("pencil").y, second.y);
        // Now a tap there is a tap on the pencil.
        run("tapxy " + std::to_string(std::lround(place.x)) + " " + std::to_string(std::lround(place.y)) + "\n");
        EXPECT_EQ(game().run.inventory.selected(), "pencil");
        TearDown();
    }
}

// A pickup during the pause closes the gap first: the new item flies to the place after the run,
// and no two items are drawn on one place.
TEST_F(Bar, APickupDuringThePauseClosesTheGapFirst) {
    toItemRoom();
    for (auto* id : {"milk", "fish", "pencil"}) pick(id);
    run("tap itemsbar/milk\ntap mg/r24/area1\nwait 2\n");
    pick("arrow");
    EXPECT_EQ(held(), (std::vector<std::string>{"fish", "pencil", "arrow"}));
    const auto& geometry = inventory::BarGeometry::of(game().cur_os);
    for (auto* id : {"fish", "pencil", "arrow"}) {
        EXPECT_DOUBLE_EQ(clip(id).y, geometry.slot(item(id).itembar_i).y) << id;
    }
}

TEST_F(Bar, APickupIntoAFullBarLosesNothing) {
    toItemRoom();
    int n = 0;
    for (const char* id : inventory::ItemsBar::ids) {
        if (n++ == 23) break;
        pick(id);
    }
    auto before = game().run.inventory.items_curget;
    const char* extra = inventory::ItemsBar::ids[23];
    run(std::string("tap mg/r24/") + extra + "\nwaitms 1500\n");
    EXPECT_EQ(game().run.inventory.items_curget, before);
    EXPECT_EQ(item(extra).finds, 0) << "not taken";
    EXPECT_FALSE(clip(extra).visible);
    EXPECT_TRUE(scene()->child("r24")->child(extra)->visible) << "it stays in the room for later";
    EXPECT_TRUE(game().tapChildren) << "taps are not left blocked";
    bar().consume_item(clip("milk"));
    pick(extra);
    EXPECT_EQ(item(extra).itembar_i, 23);
}

TEST_F(Bar, SelectionMovesAndTheViewerShowsTheItem) {
    struct Case {
        int w, h;
        double zx, zy;
    };
    for (auto& c : {Case{1136, 640, 5, 62}, Case{1024, 768, 80, 80}}) {
        toItemRoom(c.w, c.h);
        pick("milk");
        pick("fish");
        run("waitms 400\ntap itemsbar/milk\n");
        EXPECT_EQ(item("milk").curState, 1);
        run("waitms 400\ntap itemsbar/fish\n");
        EXPECT_EQ(item("milk").curState, 0);
        EXPECT_EQ(item("fish").curState, 1);
        EXPECT_EQ(bar().last_item(), &clip("fish"));
        EXPECT_DOUBLE_EQ(bar().selframe->x, clip("fish").x);
        EXPECT_DOUBLE_EQ(bar().selframe->y, clip("fish").y);
        EXPECT_DOUBLE_EQ(bar().zoomin->x, clip("fish").x + c.zx);
        EXPECT_DOUBLE_EQ(bar().zoomin->y, clip("fish").y + c.zy);
        run("tap zoomin\n");
        auto* v = game().viewmc;
        EXPECT_TRUE(v->visible);
        EXPECT_EQ(v->itemsmc->currentLabel(), "fish");
        run("tap closebtn\n");
        EXPECT_FALSE(v->visible);
        EXPECT_EQ(v->itemsmc->currentFrame(), 1);
        run("waitms 400\ntap itemsbar/fish\n");
        EXPECT_EQ(item("fish").curState, 0);
        EXPECT_FALSE(bar().selframe->visible);
        EXPECT_FALSE(bar().zoomin->visible);
        EXPECT_EQ(game().run.inventory.selected_item, "fish") << "kept after deselection";
        run("waitms 400\ndtap itemsbar/milk\n");
        EXPECT_TRUE(v->visible);
        EXPECT_EQ(v->itemsmc->currentLabel(), "milk");
        EXPECT_EQ(item("milk").curState, 1) << "the first tap of the double tap selects";
        TearDown();
    }
}

TEST_F(Bar, ScrollButtonsStopAtTheirEndsAndHoldTapsWhileSliding) {
    toItemRoom(1024, 768);
    auto& g = game();
    run("tap itemsbar_left\n");
    EXPECT_EQ(g.run.inventory.itemsbar_x, 1024) << "nothing before the start";
    int acted = 0;
    for (int i = 0; i < 12; ++i) {
        int before = g.run.inventory.itemsbar_x;
        g.itemsbar->scroll_right();
        if (g.run.inventory.itemsbar_x != before) {
            ++acted;
            EXPECT_FALSE(h->program->stage.tapChildren) << "taps held during the slide";
            run("waitms 399\n");
            EXPECT_FALSE(h->program->stage.tapChildren);
            run("waitms 2\n");
            EXPECT_TRUE(h->program->stage.tapChildren);
        }
    }
    EXPECT_EQ(acted, 10);
    EXPECT_EQ(g.run.inventory.itemsbar_x, -256);
    EXPECT_EQ(g.run.inventory.scroll_i, -10);
    EXPECT_DOUBLE_EQ(bar().x, -256);

    TearDown();
    toItemRoom(1136, 640);
    auto& p = game();
    p.itemsbar->scroll_up();
    EXPECT_EQ(p.run.inventory.itemsbar_y, 40);
    acted = 0;
    for (int i = 0; i < 13; ++i) {
        int before = p.run.inventory.itemsbar_y;
        p.itemsbar->scroll_down();
        run("waitms 401\n");
        acted += p.run.inventory.itemsbar_y != before;
    }
    EXPECT_EQ(acted, 11);
    EXPECT_EQ(p.run.inventory.itemsbar_y, -1192);
}

TEST_F(Bar, SwipesScrollAlongTheLayoutsAxisWithinBounds) {
    struct Case {
        int w, h;
        int dx, dy;
        int steps;  // how many swipes of this direction act from the start
    };
    const Case cases[] = {
        {1024, 768, 1, 0, 0}, {1024, 768, -1, 0, 9}, {1024, 768, 0, -1, 0},
        {1136, 640, 0, 1, 0}, {1136, 640, 0, -1, 11}, {1136, 640, -1, 0, 0},
    };
    for (auto& c : cases) {
        toItemRoom(c.w, c.h);
        auto& g = game();
        for (int i = 0; i < 14; ++i) {
            g.itemsbar->onBarSwipe(c.dx, c.dy);
            run("wait 9\n");
        }
        EXPECT_EQ(g.run.inventory.scroll_i, -c.steps) << c.w << " " << c.dx << "," << c.dy;
        if (c.w == 1024) EXPECT_DOUBLE_EQ(bar().x, 1024 - 128 * c.steps);
        else EXPECT_DOUBLE_EQ(bar().y, 40 - 112 * c.steps);
        if (c.steps) {
            g.itemsbar->onBarSwipe(-c.dx, -c.dy);
            run("wait 9\n");
            EXPECT_EQ(g.run.inventory.scroll_i, -c.steps + 1) << "and back one";
        }
        TearDown();
    }
}

TEST_F(Bar, TheFlightBlocksTheGameForItsLengthAndTheTrailFollows) {
    toItemRoom();
    auto& g = game();
    auto& milk = clip("milk");
    rt::Point source = rt::DisplayObject::convert({0, 0}, *scene()->child("r24")->child("milk"), bar());
    double cost = std::hypot(source.x - milk.x, source.y - milk.y) * 0.00035;
    run("tap mg/r24/milk\n");
    EXPECT_TRUE(g.pickup.flying);
    EXPECT_FALSE(g.tapChildren);
    EXPECT_DOUBLE_EQ(milk.x, source.x) << "drawn first at the source";
    EXPECT_TRUE(g.pickup.ps_emitter->parent() == &g);
    int expectedTicks = std::max(1, int(std::floor(cost * 30 - 1)));
    EXPECT_EQ(g.pickup.ps_frames, expectedTicks);
    size_t last = 0;
    for (int t = 0; t <= expectedTicks; ++t) {
        run("wait 1\n");
        size_t now = g.pickup.ps_emitter->particles.length;
        EXPECT_GE(now, last + 4) << "tick " << t;
        last = now;
    }
    run(std::string("waitms ") + std::to_string(int(cost * 1000) + 40) + "\n");
    EXPECT_FALSE(g.pickup.flying);
    EXPECT_TRUE(g.tapChildren);
    EXPECT_DOUBLE_EQ(milk.y, 0);
    EXPECT_EQ(bar().children().back().get(), bar().zoomin) << "the marks stay above the items";
    run("wait 60\n");
    EXPECT_FALSE(g.pickup.ps_emitter->parent()) << "the emitter leaves once its last sparkle is gone";
}

TEST_F(Bar, LeavingTheLevelMidFlightOrMidScrollLeavesNothingBlocked) {
    for (const char* interrupt : {"tap mg/r24/milk\nwait 2\n", "tap itemsbar_down\nwait 2\n"}) {
        toItemRoom();
        run(interrupt);
        ASSERT_TRUE(game().pickup.flying || !h->program->stage.tapChildren) << interrupt << ": something is under way";
        run("key back\nwait 40\n");
        EXPECT_TRUE(game().tapChildren) << interrupt;
        EXPECT_TRUE(h->program->stage.tapChildren) << interrupt;
        EXPECT_FALSE(game().pickup.ps_emitter->parent()) << interrupt;
        run("tap startbtn\nwait 9\n");
        EXPECT_EQ(game().currentFrame(), shell::MainGame::kLevel) << interrupt << ": the title still answers";
        TearDown();
    }
}

TEST_F(Bar, NoTrailOnSmallScreensButTheFlightStillBlocks) {
    toItemRoom();
    game().allowEffect = false;
    run("tap mg/r24/fish\n");
    EXPECT_TRUE(game().pickup.flying);
    EXPECT_FALSE(game().tapChildren);
    EXPECT_FALSE(game().pickup.ps_emitter->parent());
    run("waitms 800\n");
    EXPECT_TRUE(game().tapChildren);
}

}  // namespace
