// Wall 3 played with real taps on the real artwork: the birdcage and the hunter cat's shot, the
// drawer without a handle, the pumpkin, the money cat, the two drawers behind locks, and the gold
// ingot joined with the gold coins in the item viewer.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "HouseFixture.h"
#include "inventory/BarGeometry.h"
#include "inventory/ItemsBar.h"
#include "inventory/Viewmc.h"
#include "rooms/LevelData.h"
#include "scene/GameScene1.h"
#include "shell/MainGame.h"

namespace gametest {
namespace {

struct Wall3 : HouseFixture {
    rt::Clip* hunt() { return dynamic_cast<rt::Clip*>(in("r3mv")); }
    int huntFrame() { return hunt() ? hunt()->currentFrame() : 0; }
    bool birdsFly() { return shows("r3mv/bird0") && shows("r3mv/bird1"); }
    int frame() { return view()->currentFrame(); }
    // The hunter cat has its arrows, as handing them over on wall 4 leaves them.
    void arrowsGiven() {
        give("arrow");
        game().itemsbar->consume_item(clip("arrow"));
    }
    void openTheCage() {
        goTo("r32");
        tap("area1");
        wait(5);
        ASSERT_TRUE(game().run.r32_door);
    }
    // Somewhere else in the house and back: every view on the way is made afresh.
    void revisit(const std::string& room) {
        goTo("r2");
        goTo(room);
    }
    void useOn(const std::string& id, const std::string& target) {
        select(id);
        tap(target);
    }
    // A new run of the game from its start, for the next case of a table.
    void restart() {
        h.reset();
        startHouse();
    }
};

// --- The hunter cat's course -------------------------------------------------------------------

struct HuntOrder {
    const char* name;
    // Picks which of the two conditions is met first; the end of the course must be the same
    // either way.
    bool doorFirst;
};

// Wall3 is already a test fixture, so the parameter comes in through the interface class alone.
struct HuntersCourse : Wall3, ::testing::WithParamInterface<HuntOrder> {};

TEST_P(HuntersCourse, TheShotPlaysOnTheFirstShowingOfTheWallWithBothTheOpenCageAndTheArrows) {
    goTo("r3");
    EXPECT_EQ(huntFrame(), 1) << "no hunter, no open cage";
    EXPECT_FALSE(shows("r3mv/bird0"));
    EXPECT_FALSE(shows("r3mv/bird1"));

    if (GetParam().doorFirst) {
        openTheCage();
        goTo("r3");
        EXPECT_EQ(huntFrame(), 1);
        EXPECT_TRUE(birdsFly()) << "the birds are loose once the cage is open";
        wait(60);
        EXPECT_EQ(huntFrame(), 1) << "but without its arrows the hunter does not come";
        EXPECT_FALSE(game().run.r3_catsj);
        arrowsGiven();
    } else {
        arrowsGiven();
        revisit("r3");
        EXPECT_EQ(huntFrame(), 20) << "the hunter waits";
        EXPECT_TRUE(shows("r3mv/huntwish")) << "dreaming of the open cage";
        EXPECT_TRUE(shows("r3mv/caged")) << "with the birds in it in sight";
        EXPECT_FALSE(shows("r3mv/bird0"));
        EXPECT_FALSE(shows("r3mv/bird1"));
        wait(60);
        EXPECT_EQ(huntFrame(), 20) << "and waits on while the cage is shut";
        EXPECT_FALSE(game().run.r3_catsj);
        openTheCage();
    }

    revisit("r3");
    EXPECT_TRUE(game().run.r3_catsj) << "the shot has started at once";
    EXPECT_GT(huntFrame(), 20);
    EXPECT_LT(huntFrame(), 105);
    wait(105);
    EXPECT_EQ(huntFrame(), 105);
    EXPECT_TRUE(shows("r3mv/bird")) << "the shot bird lies there to be picked up";
    EXPECT_FALSE(shows("r3mv/birddown"));
}

INSTANTIATE_TEST_SUITE_P(Wall3, HuntersCourse,
                         ::testing::Values(HuntOrder{"CageOpenedFirst", true}, HuntOrder{"ArrowsGivenFirst", false}),
                         [](const auto& run) { return std::string(run.param.name); });

TEST_F(Wall3, WhatLooksTappableAndDoesNothingOnlyRattlesAndWobbles) {
    struct Case {
        const char* what;
        const char* room;
        std::function<void(Wall3&)> before;  // the state in which the object does nothing
        const char* area;                    // the tap area, inside the room's view
        const char* object;                  // what wobbles
    };
    std::vector<Case> cases = {
        {"the hunter cat waiting for the birds", "r3", [](Wall3& t) { t.arrowsGiven(); }, "r3mv/shake_hunter",
         "r3mv/hunter"},
        {"the money cat's stand drawer, the cat hungry", "r33", [](Wall3&) {}, "shake_standdrawer", "standdrawer"},
        {"the money cat's stand drawer, the cat gone", "r33", [](Wall3& t) { t.item("coinok").puton = true; },
         "shake_standdrawer", "standdrawer"},
        {"the teapot", "r35", [](Wall3&) {}, "shake_teapot", "teapot"},
        {"a cup", "r35", [](Wall3&) {}, "shake_cup3", "cup3"},
        {"the hen painting", "r31", [](Wall3&) {}, "shake_painting", "painting"},
        {"the birdcage once open", "r32", [](Wall3& t) { t.game().run.r32_door = true; }, "shake_cage", "cage"},
    };
    // The chest's drawers that hold nothing to take.
    static const char* const empties[] = {"r36_1", "r36_3", "r36_4",  "r36_6",  "r36_8",  "r36_9",
                                          "r36_10", "r36_12", "r36_13", "r36_14", "r36_15", "r36_16"};
    for (const char* room : empties) cases.push_back({room, room, [](Wall3&) {}, "shake_drawer", "drawer"});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        restart();
        c.before(*this);
        goTo(c.room);
        const int frameBefore = frame();
        auto* thing = in(c.object);
        ASSERT_NE(thing, nullptr);
        const double rest = thing->x;
        dump();  // forget the sounds so far
        clearMessage();
        tap(c.area);
        double stray = 0;
        for (int t = 0; t < 1000; t += 10) {
            waitMs(10);
            stray = std::max(stray, std::abs(thing->x - rest));
        }
        const auto sounds = dump()["sounds"];
        EXPECT_NE(std::find(sounds.begin(), sounds.end(), "rattle"), sounds.end()) << sounds.dump();
        EXPECT_GT(stray, 2) << "it visibly moved";
        EXPECT_EQ(thing->x, rest) << "and came back to its place";
        EXPECT_EQ(lastMessage(), "");
        EXPECT_EQ(here(), c.room);
        EXPECT_EQ(frame(), frameBefore);
    }
}

TEST_F(Wall3, TheMoneyCatTakesTheJoinedGoldOnItsWholeDrawingAndOnItsWish) {
    struct Point {
        const char* where;
        int x, y;  // in the room's design pixels, which the phone layout shows one to one
    };
    const std::vector<Point> points = {
        {"an ear", 470, 52}, {"its chest", 500, 200}, {"its seat", 420, 300}, {"the wish bubble", 750, 80}};
    for (const auto& p : points) {
        SCOPED_TRACE(p.where);
        restart();
        give("coinok");
        goTo("r33");
        select("coinok");
        run("tapxy " + std::to_string(p.x) + " " + std::to_string(p.y) + "\n");
        wait(1);
        EXPECT_EQ(lastMessage(), text("lang20"));
        EXPECT_TRUE(item("coinok").puton);
    }
}

TEST_F(Wall3, AWallLeftDuringTheShotShowsTheBirdLyingThereNextTime) {
    openTheCage();
    arrowsGiven();
    goTo("r3");
    wait(20);
    ASSERT_GT(huntFrame(), 21);
    ASSERT_LT(huntFrame(), 105);
    goTo("r4");
    EXPECT_TRUE(game().run.r3_catsj) << "the hunter is home again";
    goTo("r3");
    EXPECT_EQ(huntFrame(), 105);
    EXPECT_TRUE(shows("r3mv/bird"));

    tap("r3mv/bird");
    EXPECT_EQ(lastMessage(), text("lang33"));
    EXPECT_EQ(item("bird").finds, 1);
    waitMs(1500);
    EXPECT_TRUE(clip("bird").visible) << "the bird is in the bar";
    revisit("r3");
    EXPECT_EQ(huntFrame(), 105);
    EXPECT_FALSE(shows("r3mv/bird")) << "and never lies on the floor again";
}

TEST_F(Wall3, TheCageOpensWhateverIsSelectedAndStaysOpen) {
    give("cookie");
    goTo("r32");
    EXPECT_EQ(frame(), 1);
    useOn("cookie", "area1");
    EXPECT_TRUE(game().run.r32_door);
    EXPECT_EQ(item("cookie").curState, 1) << "the door takes nothing from the bar";
    EXPECT_FALSE(item("cookie").puton);
    wait(5);
    EXPECT_EQ(frame(), 5);
    EXPECT_TRUE(shows("bird")) << "a bird stands in the doorway";
    revisit("r32");
    EXPECT_EQ(frame(), 5);
}

// --- The drawer without a handle ---------------------------------------------------------------

struct SecondTap {
    const char* what;
    const char* selected;  // nothing when null
};

TEST_F(Wall3, TheScrewBecomesTheHandleOnOneTapAndTheNextTapOpensTheDrawer) {
    const std::vector<SecondTap> cases = {{"with nothing selected", nullptr}, {"with another item selected", "cookie"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        restart();
        give("luosi");
        give("cookie");
        goTo("r36_11");
        EXPECT_EQ(frame(), 1);
        EXPECT_FALSE(shows("luosi")) << "the drawer has no handle yet";

        tap("area1");
        EXPECT_EQ(lastMessage(), text("lang31")) << "no handle, no opening";
        EXPECT_EQ(frame(), 1);

        useOn("luosi", "area1");
        EXPECT_EQ(lastMessage(), text("lang30"));
        EXPECT_TRUE(item("luosi").puton);
        EXPECT_FALSE(clip("luosi").visible) << "the screw has left the bar";
        EXPECT_TRUE(shows("luosi")) << "it is the drawer's handle now";
        wait(5);
        EXPECT_EQ(frame(), 1) << "fitting the handle does not open the drawer";

        if (c.selected) select(c.selected);
        clearMessage();
        tap("area1");
        wait(5);
        EXPECT_EQ(frame(), 5);
        EXPECT_EQ(lastMessage(), "") << "opening says nothing";
        if (c.selected) {
            EXPECT_EQ(item(c.selected).curState, 1) << "nor takes anything";
        }

        tap("yimian");
        EXPECT_EQ(lastMessage(), text("lang32"));
        EXPECT_EQ(item("yimian").finds, 1);
        waitMs(1500);

        revisit("r36_11");
        EXPECT_EQ(frame(), 1) << "the drawer shows shut at every visit";
        EXPECT_TRUE(shows("luosi")) << "with its handle";
        tap("area1");
        EXPECT_EQ(frame(), 5);
        EXPECT_FALSE(shows("yimian"));
        goTo("r36");
        EXPECT_TRUE(shows("luosi")) << "the chest shows the handle too";
    }
}

// Once opened, the pumpkin and drawer 11 have nothing more to do but hold their prize: a tap on
// them rattles and wobbles them, and their prize is still taken where it lies.
TEST_F(Wall3, TheStruckPumpkinAndTheOpenDrawerRattleAroundTheirPrize) {
    struct Case {
        const char* room;
        std::function<void(Wall3&)> open;  // the real taps that open it
        const char* prize;
        const char* item;
        rt::Point away;  // a point of it away from the prize, in the room's design pixels
    };
    const std::vector<Case> cases = {
        {"r37",
         [](Wall3& t) {
             t.give("chuizi");
             t.useOn("chuizi", "area1");
             t.wait(10);
         },
         "yuanbao", "yuanbao", {300, 320}},
        {"r36_11",
         [](Wall3& t) {
             t.give("luosi");
             t.useOn("luosi", "area1");
             t.tap("area1");
             t.wait(5);
         },
         "yimian", "yimian", {300, 400}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.room);
        restart();
        goTo(c.room);
        EXPECT_FALSE(shows("shake_pumpkin") || shows("shake_drawer")) << "shut, it has something to do";
        c.open(*this);
        ASSERT_EQ(frame(), 5);
        for (int visit = 0; visit < 2; ++visit) {
            auto* thing = in(std::string(c.room) == "r37" ? "pumpkin" : "drawer");
            const char* area = std::string(c.room) == "r37" ? "shake_pumpkin" : "shake_drawer";
            ASSERT_NE(thing, nullptr);
            ASSERT_TRUE(shows(area));
            const double rest = thing->x;
            dump();
            clearMessage();
            const rt::Point at = view()->localToGlobal(c.away);
            EXPECT_EQ(h->program->stage.tapTarget(at), in(area)) << "the area takes the taps on it";
            run("tapxy " + std::to_string(int(at.x)) + " " + std::to_string(int(at.y)) + "\n");
            double stray = 0;
            for (int t = 0; t < 1000; t += 10) {
                waitMs(10);
                stray = std::max(stray, std::abs(thing->x - rest));
            }
            const auto sounds = dump()["sounds"];
            EXPECT_NE(std::find(sounds.begin(), sounds.end(), "rattle"), sounds.end()) << sounds.dump();
            EXPECT_GT(stray, 2);
            EXPECT_EQ(thing->x, rest);
            EXPECT_EQ(lastMessage(), "");
            EXPECT_EQ(frame(), 5);
            if (visit == 0) {
                tap(c.prize);
                EXPECT_EQ(item(c.item).finds, 1) << "the prize lies over the rattling part";
                waitMs(1500);
                revisit(c.room);
                if (frame() == 1) tap("area1");  // the drawer shows shut at every visit
                ASSERT_EQ(frame(), 5);
            }
        }
    }
}

// --- Joining the gold ingot with the gold coins --------------------------------------------------

struct Layout {
    const char* name;
    int width, height;
};

struct TheJoin : Wall3, ::testing::WithParamInterface<Layout> {
    void SetUp() override { startHouse(GetParam().width, GetParam().height); }
    bool tablet() { return game().cur_os.tablet(); }
    void openViewerOn(const std::string& id) {
        run("dtap itemsbar/" + id + "\n");
        wait(1);
        ASSERT_TRUE(game().viewmc->visible);
        ASSERT_EQ(game().viewmc->itemsmc->currentLabel(), id);
    }
    void tapTheCoins() {
        run("tap viewmc/itemsmc/vm_coingold/area1\n");
        wait(1);
    }
    // The bar as the player sees it: slot by slot from slot 1, each item drawn on its own slot.
    std::vector<std::string> barRun() {
        std::vector<std::string> ids;
        auto& g = game();
        for (int k = 1; k <= shell::MainGame::kSlots; ++k) {
            const auto& id = g.run.inventory.items_curget[static_cast<size_t>(k - 1)];
            if (g.run.inventory.myArray[static_cast<size_t>(k - 1)] == 0) {
                EXPECT_EQ(id, "") << "slot " << k;
                continue;
            }
            EXPECT_EQ(ids.size() + 1, static_cast<size_t>(k)) << "a gap before slot " << k;
            auto& it = item(id);
            EXPECT_EQ(it.itembar_i, k) << id;
            EXPECT_TRUE(clip(id).visible) << id;
            auto at = inventory::BarGeometry::of(game().cur_os).slot(k);
            EXPECT_DOUBLE_EQ(clip(id).x, at.x) << id << " is drawn off its slot " << k;
            EXPECT_DOUBLE_EQ(clip(id).y, at.y) << id << " is drawn off its slot " << k;
            ids.push_back(id);
        }
        return ids;
    }
};

TEST_P(TheJoin, BothGapsCloseUpAndTheJoinedGoldTakesTheFirstFreeSlot) {
    for (const char* id : {"yuanbao", "fish", "coinsgold", "pencil"}) give(id);
    ASSERT_EQ(barRun(), (std::vector<std::string>{"yuanbao", "fish", "coinsgold", "pencil"}));
    openViewerOn("coinsgold");
    select("yuanbao");
    clearMessage();
    tapTheCoins();

    EXPECT_EQ(lastMessage(), text("lang50"));
    EXPECT_TRUE(item("yuanbao").puton);
    EXPECT_TRUE(item("coinsgold").puton);
    EXPECT_FALSE(clip("yuanbao").visible);
    EXPECT_FALSE(clip("coinsgold").visible);
    EXPECT_EQ(item("coinok").finds, 1);
    EXPECT_EQ(game().viewmc->itemsmc->currentLabel(), "coinok") << "the viewer shows the joined gold";
    waitMs(1500);
    EXPECT_EQ(barRun(), (std::vector<std::string>{"fish", "pencil", "coinok"}));
    EXPECT_EQ(lastMessage(), text("lang50")) << "the joined gold has no message of its own";
}

INSTANTIATE_TEST_SUITE_P(Wall3, TheJoin,
                         ::testing::Values(Layout{"Phone", 1136, 640}, Layout{"Tablet", 1024, 768}),
                         [](const auto& run) { return std::string(run.param.name); });

TEST_F(Wall3, WithoutTheIngotSelectedTheCoinsJoinNothing) {
    struct Case {
        const char* what;
        const char* selected;  // nothing when null
    };
    const std::vector<Case> cases = {{"the coins themselves", "coinsgold"},
                                     {"another item", "fish"},
                                     {"nothing", nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        restart();
        for (const char* id : {"yuanbao", "coinsgold", "fish"}) give(id);
        run("dtap itemsbar/coinsgold\n");  // the first tap of it selects the coins
        wait(1);
        ASSERT_TRUE(game().viewmc->visible);
        if (c.selected) select(c.selected);
        else run("tap itemsbar/coinsgold\n");
        wait(1);
        run("tap viewmc/itemsmc/vm_coingold/area1\n");
        wait(1);
        EXPECT_EQ(lastMessage(), text("lang51"));
        for (const char* id : {"yuanbao", "coinsgold"}) {
            EXPECT_FALSE(item(id).puton) << id;
            EXPECT_TRUE(clip(id).visible) << id << " stays in the bar";
        }
        EXPECT_EQ(item("coinsgold").itembar_i, 2);
        EXPECT_EQ(item("coinok").finds, 0);
        EXPECT_EQ(game().viewmc->itemsmc->currentLabel(), "coinsgold");
        if (c.selected) {
            EXPECT_EQ(item(c.selected).curState, 1) << "the selection stays";
        }
    }
}

// --- Targets and their hints -------------------------------------------------------------------

TEST_F(Wall3, ATargetWithoutItsItemGivesItsHintAndKeepsTheSelection) {
    struct Case {
        const char* room;
        const char* needs;
        const char* hint;
    };
    const std::vector<Case> cases = {{"r33", "coinok", "lang21"}, {"r37", "chuizi", "lang26"}};
    // Given once for both rooms, as neither target takes it.
    give("cookie");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.room);
        goTo(c.room);
        tap("area1");
        EXPECT_EQ(lastMessage(), text(c.hint)) << "nothing selected";
        // The same hint is expected twice, so the first must be cleared to prove that the second
        // tap gave it again.
        clearMessage();
        useOn("cookie", "area1");
        EXPECT_EQ(lastMessage(), text(c.hint)) << "the wrong item selected";
        EXPECT_EQ(item("cookie").curState, 1);
        EXPECT_FALSE(item("cookie").puton);
        // Time enough for a wrongly started animation to leave frame 1.
        wait(5);
        EXPECT_EQ(frame(), 1);
        run("tap itemsbar/cookie\n");  // deselect for the next room
    }
}

TEST_F(Wall3, ALockedDrawerTakesTheTapsAimedAtItsPrize) {
    struct Case {
        const char* room;
        const char* prize;
    };
    for (const auto& c : std::vector<Case>{{"r36_2", "fengmi"}, {"r36_7", "meathe"}}) {
        SCOPED_TRACE(c.room);
        goTo(c.room);
        ASSERT_TRUE(shows("pwd"));
        // Aimed at the prize's own place by its path. The lock's panel lies on top and gets the
        // tap, so the prize is not found although it is visible.
        run("tap mg/" + std::string(view()->name) + "/" + c.prize + "\n");
        wait(1);
        EXPECT_EQ(item(c.prize).finds, 0) << "the panel lies over it";
    }
}

// --- Every view restored on the next visit -----------------------------------------------------

struct Revisit {
    const char* what;
    const char* room;
    // Gets the fixture as an argument, so the table's functions need to capture nothing.
    std::function<void(Wall3&)> play;  // real taps in the room, which is shown
    int frame;                         // 0: the view has one frame
    std::vector<std::string> shown, hidden;
};

TEST_F(Wall3, EveryViewRestoresItsLookFromTheStateOnTheNextVisit) {
    const std::vector<Revisit> cases = {
        {"the money cat on the wall before it is fed", "r3", [](Wall3&) {}, 0, {"cats"}, {}},
        {"the money cat leaves the wall once fed", "r3", [](Wall3& t) { t.item("coinok").puton = true; }, 0, {},
         {"cats"}},
        {"the cage shut", "r32", [](Wall3&) {}, 1, {"area1"}, {}},
        {"the cage left as its door swings", "r32", [](Wall3& t) { t.tap("area1"); }, 5, {"bird"}, {"area1"}},
        {"the bird gone from the cage once shot and found", "r32",
         [](Wall3& t) {
             t.tap("area1");
             t.item("bird").finds = 1;
         },
         5, {}, {"bird"}},
        {"the money cat hungry", "r33", [](Wall3&) {}, 1, {"area1"}, {}},
        {"the money cat left as it is fed", "r33",
         [](Wall3& t) {
             t.give("coinok");
             t.useOn("coinok", "area1");
             EXPECT_EQ(t.lastMessage(), t.text("lang20"));
         },
         5, {}, {"area1"}},
        {"the gold coins picked up", "r341", [](Wall3& t) { t.tap("coinsgold"); }, 0, {}, {"coinsgold"}},
        {"the doughnut picked up", "r35", [](Wall3& t) { t.tap("cookie"); }, 0, {}, {"cookie"}},
        {"the chest without the screw", "r36", [](Wall3&) {}, 0, {}, {"luosi"}},
        {"the chest with the screw fitted", "r36", [](Wall3& t) { t.item("luosi").puton = true; }, 0, {"luosi"}, {}},
        {"the honey behind its lock", "r36_2", [](Wall3&) {}, 0, {"pwd", "fengmi"}, {}},
        {"the honey picked up once the lock is open", "r36_2",
         [](Wall3& t) {
             t.game().run.r362_op = true;
             t.revisit("r36_2");
             EXPECT_FALSE(t.shows("pwd"));
             t.tap("fengmi");
             EXPECT_EQ(t.lastMessage(), t.text("lang28"));
         },
         0, {}, {"pwd", "fengmi"}},
        {"the chicken behind its lock", "r36_7", [](Wall3&) {}, 0, {"pwd", "meathe"}, {}},
        {"the chicken picked up once the lock is open", "r36_7",
         [](Wall3& t) {
             t.game().run.r367_op = true;
             t.revisit("r36_7");
             EXPECT_FALSE(t.shows("pwd"));
             t.tap("meathe");
             EXPECT_EQ(t.lastMessage(), t.text("lang29"));
         },
         0, {}, {"pwd", "meathe"}},
        {"the drawer without a handle", "r36_11", [](Wall3&) {}, 1, {"area1"}, {"luosi"}},
        {"the pumpkin whole", "r37", [](Wall3&) {}, 1, {"area1"}, {}},
        {"the pumpkin left as the hammer strikes", "r37",
         [](Wall3& t) {
             t.give("chuizi");
             t.useOn("chuizi", "area1");
             EXPECT_EQ(t.lastMessage(), t.text("lang25"));
         },
         5, {"yuanbao"}, {"area1"}},
        {"the gold ingot picked up", "r37",
         [](Wall3& t) {
             t.item("chuizi").puton = true;
             t.revisit("r37");
             t.tap("yuanbao");
             EXPECT_EQ(t.lastMessage(), t.text("lang27"));
         },
         5, {}, {"yuanbao"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        restart();
        goTo(c.room);
        c.play(*this);
        revisit(c.room);
        if (c.frame) {
            EXPECT_EQ(frame(), c.frame);
        }
        for (const auto& n : c.shown) EXPECT_TRUE(shows(n)) << n << " should show";
        for (const auto& n : c.hidden) EXPECT_FALSE(shows(n)) << n << " should not show";
    }
}

TEST_F(Wall3, APickedUpItemLeavesItsViewAndEntersTheBar) {
    struct Case {
        const char* room;
        const char* id;
        const char* msg;
    };
    for (const auto& c : std::vector<Case>{{"r341", "coinsgold", "lang22"}, {"r35", "cookie", "lang23"}}) {
        SCOPED_TRACE(c.room);
        goTo(c.room);
        tap(c.id);
        EXPECT_EQ(lastMessage(), text(c.msg));
        EXPECT_EQ(item(c.id).finds, 1);
        EXPECT_FALSE(shows(c.id));
        waitMs(1500);
        EXPECT_TRUE(clip(c.id).visible);
        EXPECT_GT(item(c.id).itembar_i, 0);
    }
}

// --- Every view of a spot shows its change --------------------------------------------------------

// What one view of a spot must show once a change has been played.
struct SpotLook {
    const char* room;
    std::vector<std::string> shown, hidden;
    int frame = 0;  // 0: any frame
    std::string clip = "";  // the clip whose frame is checked, "" for the view itself
};

struct SpotChange {
    const char* what;
    std::vector<SpotLook> before;
    std::function<void(Wall3&)> play;  // real taps, from wherever the player stands
    std::vector<SpotLook> after;
};

TEST_F(Wall3, EveryChangeShowsInTheWallAndEveryCloseUpOfItsSpot) {
    const std::vector<SpotChange> cases = {
        {"the pumpkin struck with the hammer",
         {{"r3", {}, {"pumpkinhole", "ingot"}}, {"r37", {"area1"}, {"yuanbao"}, 1}},
         [](Wall3& t) {
             t.give("chuizi");
             t.goTo("r37");
             t.useOn("chuizi", "area1");
             t.wait(5);
         },
         {{"r3", {"pumpkinhole", "ingot"}, {}}, {"r37", {"yuanbao"}, {"area1"}, 5}}},
        {"the gold ingot taken from the pumpkin",
         {},
         [](Wall3& t) {
             t.give("chuizi");
             t.goTo("r37");
             t.useOn("chuizi", "area1");
             t.wait(5);
             t.tap("yuanbao");
             t.waitMs(1500);
         },
         {{"r3", {"pumpkinhole"}, {"ingot"}}, {"r37", {}, {"yuanbao"}, 5}}},
        {"the money cat given the joined gold",
         {{"r3", {"cats", "cats/wish"}, {}}, {"r33", {"wish", "area1"}, {"catleave"}, 1}},
         [](Wall3& t) {
             t.give("coinok");
             t.goTo("r33");
             t.useOn("coinok", "area1");
             t.wait(80);
         },
         {{"r3", {}, {"cats"}}, {"r33", {"catleave"}, {"wish", "area1"}, 64, "catleave"}}},
        {"the birdcage opened",
         {{"r3", {"r3mv/caged"}, {"r3mv/bird0", "r3mv/bird1"}, 1, "r3mv"}, {"r32", {"caged", "area1"}, {}, 1}},
         [](Wall3& t) { t.openTheCage(); },
         {{"r3", {"r3mv/bird0", "r3mv/bird1", "r3mv/cagedoor"}, {"r3mv/caged"}, 1, "r3mv"},
          {"r32", {"bird"}, {"caged", "birdhome"}, 5}}},
        {"the bird shot by the hunter cat",
         {},
         [](Wall3& t) {
             t.openTheCage();
             t.arrowsGiven();
             t.goTo("r3");
             t.wait(110);
         },
         {{"r3", {"r3mv/bird", "r3mv/birdhome", "r3mv/cagedoor"}, {"r3mv/caged", "r3mv/bird0"}, 105, "r3mv"},
          {"r32", {"birdhome"}, {"bird", "caged"}, 5}}},
        {"the doughnut taken from the tea table",
         {{"r3", {"cookie"}, {}}, {"r35", {"cookie"}, {}}},
         [](Wall3& t) {
             t.goTo("r35");
             t.tap("cookie");
             t.waitMs(1500);
         },
         {{"r3", {}, {"cookie"}}, {"r35", {}, {"cookie"}}}},
        {"the screw fitted as drawer 11's handle",
         {{"r3", {}, {"luosi"}}, {"r36", {}, {"luosi"}}, {"r36_11", {}, {"luosi"}, 1}},
         [](Wall3& t) {
             t.give("luosi");
             t.goTo("r36_11");
             t.useOn("luosi", "area1");
         },
         {{"r3", {"luosi"}, {}}, {"r36", {"luosi"}, {}}, {"r36_11", {"luosi"}, {}, 1}}},
    };
    // The locks opened as a player does: each dial stepped on from where it stands to the answer.
    auto openHoneyLock = [](Wall3& t) {
        t.goTo("r36_2");
        const auto& code = t.game().house.levelData.r362_pwd;
        for (int k = 1; k <= 4; ++k)
            for (int n = 1; n < code[static_cast<size_t>(k - 1)]; ++n) t.tap("pwd/j" + std::to_string(k));
        t.waitMs(600);
        ASSERT_TRUE(t.game().run.r362_op);
    };
    auto openChickenLock = [](Wall3& t) {
        t.goTo("r36_7");
        const auto& code = t.game().house.levelData.r367_pwd;
        const int dials[] = {t.game().run.r367_p1, t.game().run.r367_p2, t.game().run.r367_p3, t.game().run.r367_p4};
        for (int k = 1; k <= 4; ++k)
            for (int n = (code[static_cast<size_t>(k - 1)] - dials[k - 1] + 9) % 9; n > 0; --n)
                t.tap("pwd/p" + std::to_string(k));
        t.waitMs(600);
        ASSERT_TRUE(t.game().run.r367_op);
    };
    const std::vector<SpotChange> locks = {
        {"drawer 2's lock opened",
         {{"r3", {"lock2", "drawer5"}, {"open2"}}, {"r36", {"lock2", "drawer5"}, {"open2"}}, {"r36_2", {"pwd"}, {}}},
         openHoneyLock,
         {{"r3", {"open2", "lock7"}, {"lock2", "open7"}}, {"r36", {"open2", "lock7"}, {"lock2", "open7"}},
          {"r36_2", {}, {"pwd", "fengmi"}}}},  // the lock hands the jar over as it opens
        {"drawer 7's lock opened",
         {{"r3", {"lock7"}, {"open7"}}, {"r36", {"lock7"}, {"open7"}}, {"r36_7", {"pwd"}, {}}},
         openChickenLock,
         {{"r3", {"open7", "lock2"}, {"lock7", "open2"}}, {"r36", {"open7", "lock2"}, {"lock7", "open2"}},
          {"r36_7", {"meathe"}, {"pwd"}}}},
    };
    auto check = [this](const std::vector<SpotLook>& looks, const char* when) {
        for (const auto& l : looks) {
            SCOPED_TRACE(std::string(when) + " in " + l.room);
            revisit(l.room);
            if (l.frame) {
                auto* c = l.clip.empty() ? view() : dynamic_cast<rt::Clip*>(in(l.clip));
                ASSERT_NE(c, nullptr) << l.clip;
                EXPECT_EQ(c->currentFrame(), l.frame);
            }
            for (const auto& n : l.shown) EXPECT_TRUE(shows(n)) << n << " should show";
            for (const auto& n : l.hidden) EXPECT_FALSE(shows(n)) << n << " should not show";
        }
    };
    auto all = cases;
    all.insert(all.end(), locks.begin(), locks.end());
    for (const auto& c : all) {
        SCOPED_TRACE(c.what);
        restart();
        check(c.before, "before");
        c.play(*this);
        check(c.after, "after");
    }
}

}  // namespace
}  // namespace gametest
