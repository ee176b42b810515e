// The cats' hall and wall 4 played with real taps on the real artwork: the hall filling up as the
// cats are fed, its doorways out, the cat on the fan and the golden key's fall, the food corner
// and the pan, the kitty's code and the hunter cat's course.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "HouseFixture.h"
#include "inventory/ItemsBar.h"
#include "scene/GameScene1.h"
#include "shell/MainGame.h"

namespace gametest {
namespace {

// Who sits in the hall once their food has been given, and the close-up of the food's dish.
struct Guest {
    const char* item;
    std::vector<std::string> hall;  // the hall's clips of that cat and its food
    const char* place;              // the food's close-up on the feeding table
};

const std::vector<Guest>& guests() {
    static const std::vector<Guest> all = {
        {"cookie", {"kitty0", "cat5", "cookie"}, "rd_5"},
        {"birdok", {"jcat0", "cat4", "birdok"}, "rd_4"},
        {"zaji", {"xingcat0", "cat1", "zaji"}, "rd_1"},
        {"tonluo", {"tonluo", "cat8"}, "rd_8"},
        {"coinok", {"coinok", "cat7"}, "rd_7"},
        {"milk", {"milk", "cat2"}, "rd_2"},
        {"sengfish", {"sengfish", "cat3"}, "rd_3"},
        {"yimian2", {"yimian2"}, "rd_6"},  // the spaghetti cat stays on wall 1; its dish shows
    };
    return all;
}

const std::vector<std::string> tableFoods = {"zaji", "milk", "sengfish", "birdok", "cookie", "yimian2", "coinok", "tonluo"};

struct Hall : HouseFixture {
    int frame() { return view()->currentFrame(); }
    bool arrow(const char* name) {
        auto* a = scene()->child(name);
        return a && a->visible;
    }
    // The item spent at its cat, as the cat's own view leaves it.
    void given(const std::string& id) {
        give(id);
        game().itemsbar->consume_item(clip(id));
    }
    void feed(const std::string& id, const std::string& target) {
        give(id);
        select(id);
        tap(target);
    }
    // Somewhere else in the house and back: the view is made afresh.
    void revisit(const std::string& room) {
        goTo("r2");
        goTo(room);
    }
    void waitFade() { wait(scene::Scene::kFadeTicks + 1); }
    // A new run of the game from its start, for the next case of a table.
    void restart() {
        h.reset();
        startHouse();
    }
};

// --- The hall's doorways ---------------------------------------------------------------------

struct Doorway {
    const char* button;
    const char* wall;
};

struct HallDoorways : Hall, ::testing::WithParamInterface<Doorway> {};

TEST_P(HallDoorways, TheRunStartsInAnEmptyHallAndTheDoorwayLeadsToItsWallWithItsArrows) {
    ASSERT_EQ(here(), "r_main");
    EXPECT_TRUE(scene()->roomStack.empty());
    EXPECT_FALSE(arrow("a_left"));
    EXPECT_FALSE(arrow("a_right"));
    EXPECT_FALSE(arrow("a_down"));
    for (const auto& g : guests())
        for (const auto& clip : g.hall) EXPECT_FALSE(shows(clip)) << clip << " shows before anyone was fed";
    EXPECT_TRUE(shows("fancat")) << "the cat on the fan waits on its blade, as its close-up shows it";
    EXPECT_TRUE(shows("keyhang")) << "and the golden key hangs under the blade";
    EXPECT_FALSE(shows("endkeycat"));
    EXPECT_TRUE(shows(GetParam().button));

    tap(GetParam().button);
    waitFade();
    EXPECT_EQ(here(), GetParam().wall);
    EXPECT_TRUE(scene()->roomStack.empty());
    EXPECT_TRUE(arrow("a_left"));
    EXPECT_TRUE(arrow("a_right"));
    EXPECT_FALSE(arrow("a_down"));

    // Into the hall from the wall and out again by the other doorway: the hall's entry leaves
    // the back stack on the way.
    run("tap mg/" + viewName(here()) + "/t_r_main\n");
    waitFade();
    ASSERT_EQ(here(), "r_main");
    EXPECT_EQ(scene()->roomStack, std::vector<std::string>{GetParam().wall});
    EXPECT_TRUE(arrow("a_down"));
    const std::string other = std::string(GetParam().button) == "back_r1" ? "back_r4" : "back_r1";
    tap(other);
    waitFade();
    EXPECT_EQ(here(), other == "back_r1" ? "r1" : "r4");
    EXPECT_TRUE(scene()->roomStack.empty());
    EXPECT_TRUE(arrow("a_left"));
    EXPECT_TRUE(arrow("a_right"));
    EXPECT_FALSE(arrow("a_down"));
}

INSTANTIATE_TEST_SUITE_P(Hall, HallDoorways,
                         ::testing::Values(Doorway{"back_r1", "r1"}, Doorway{"back_r4", "r4"}),
                         [](const ::testing::TestParamInfo<Doorway>& p) { return std::string(p.param.button); });

TEST_F(Hall, TheDoorwaysAreNoArrowTaps) {
    // What the shell's advert cadence counts: taps that reach the game on an arrow's name.
    int arrowTaps = 0;
    game().on(rt::EventType::Tap, [&arrowTaps](rt::Event& e) {
        if (e.targetName.rfind("a_", 0) == 0) ++arrowTaps;
    });
    for (int round = 0; round < 3; ++round) {
        for (const char* button : {"back_r1", "back_r4"}) {
            ASSERT_EQ(here(), "r_main");
            tap(button);
            waitFade();
            run("tap mg/" + viewName(here()) + "/t_r_main\n");
            waitFade();
        }
    }
    EXPECT_EQ(arrowTaps, 0);
    // The counting itself works: the down arrow back to the wall is one.
    run("tap mg/a_down\n");
    waitFade();
    EXPECT_EQ(here(), "r4");
    EXPECT_EQ(arrowTaps, 1);
}

// --- The fed cats in the hall, their foods on the table and on their dishes --------------------

struct FedGuest : Hall, ::testing::WithParamInterface<Guest> {
    // The neighbouring dishes at the edges of a close-up of the table: each shows its food once
    // given, and only then.
    void expectEdges(const std::string& fedItem, const std::string& where) {
        auto* edges = in("table");
        ASSERT_NE(edges, nullptr) << where << " shows the dishes at its edges";
        int seen = 0;
        for (const auto& food : tableFoods)
            if (auto* dish = edges->find(food)) {
                ++seen;
                EXPECT_EQ(dish->visible, food == fedItem) << food << " at the edge of " << where;
            }
        EXPECT_GT(seen, 0) << where;
    }
};

TEST_P(FedGuest, ShowsInTheHallOnTheTableAndOnItsDishAndNothingElseDoes) {
    const Guest& fed = GetParam();
    given(fed.item);

    revisit("r_main");
    for (const auto& g : guests())
        for (const auto& clip : g.hall)
            EXPECT_EQ(shows(clip), g.item == fed.item) << clip << " in the hall once " << fed.item << " was given";
    EXPECT_EQ(shows("fancat"), fed.item != std::string("zaji")) << "the hungry cat on the fan";

    goTo("r0_2");
    for (const auto& food : tableFoods)
        EXPECT_EQ(shows(food), food == fed.item) << food << " on the table once " << fed.item << " was given";
    EXPECT_FALSE(shows("endkeycat"));

    // Each dish close up, with the neighbouring dishes at its edges as the table shows them.
    for (const auto& g : guests()) {
        goTo(g.place);
        EXPECT_EQ(frame(), g.item == fed.item ? 2 : 1) << g.place << " once " << fed.item << " was given";
        EXPECT_EQ(shows(g.item), g.item == fed.item) << g.place;
        expectEdges(fed.item, g.place);
    }
    goTo("r0pan");
    expectEdges(fed.item, "r0pan");
}

INSTANTIATE_TEST_SUITE_P(Hall, FedGuest, ::testing::ValuesIn(guests()),
                         [](const ::testing::TestParamInfo<Guest>& p) { return std::string(p.param.item); });

TEST_F(Hall, EveryCatFedFillsEveryPlace) {
    for (const auto& g : guests()) given(g.item);
    revisit("r_main");
    for (const auto& g : guests())
        for (const auto& clip : g.hall) {
            EXPECT_TRUE(shows(clip)) << clip;
            if (auto* guest = in(clip)) {
                EXPECT_EQ(guest->find("wish", true), nullptr) << clip << " still wishes, fed";
            }
        }
    goTo("r0_2");
    for (const auto& food : tableFoods) EXPECT_TRUE(shows(food)) << food;
}

// --- Taps on what only looks tappable -----------------------------------------------------------------

TEST_F(Hall, AFedGuestRattlesWhenTappedAndAnEmptyPlaceDoesNot) {
    auto rattles = [this] {
        return std::count_if(h->audio.played.begin(), h->audio.played.end(), [](auto& p) { return p.name == "rattle"; });
    };
    revisit("r_main");
    EXPECT_FALSE(shows("shake_cat4")) << "no hunter on its shelf yet, nothing to rattle";
    EXPECT_FALSE(shows("shake_jcat0"));
    const auto before = rattles();
    run("tap mg/r0/shake_bowl_blue\n");
    wait(2);
    EXPECT_EQ(rattles(), before + 1) << "the water bowl is always there";

    given("birdok");
    revisit("r_main");
    for (const char* what : {"shake_cat4", "shake_jcat0"}) {
        ASSERT_TRUE(shows(what)) << what;
        const auto was = rattles();
        tap(what);
        wait(2);
        EXPECT_EQ(rattles(), was + 1) << what;
        EXPECT_EQ(here(), "r_main");
        EXPECT_EQ(lastMessage(), "") << what << " says nothing";
    }
    EXPECT_FALSE(shows("shake_cat5")) << "the kitty is not here yet";
}

// An empty bed or wall shelf is a thing to tap too: it rattles and wobbles until its cat comes,
// and then the cat answers in its place.
TEST_F(Hall, AnEmptyBedOrShelfRattlesUntilItsCatComes) {
    struct Bed {
        const char* bed;
        const char* item;  // what brings its cat to the hall
        const char* cat;
    };
    const std::vector<Bed> beds = {{"bed_purple", "milk", "cat2"},     {"bed_teal", "sengfish", "cat3"},
                                   {"bed_yellow", "tonluo", "cat8"},   {"bed_green", "coinok", "cat7"},
                                   {"shelf_red", "birdok", "cat4"},    {"shelf_blue", "cookie", "cat5"}};
    auto rattles = [this] {
        return std::count_if(h->audio.played.begin(), h->audio.played.end(), [](auto& p) { return p.name == "rattle"; });
    };
    for (const Bed& b : beds) {
        SCOPED_TRACE(b.bed);
        revisit("r_main");
        const std::string area = std::string("shake_") + b.bed;
        ASSERT_TRUE(shows(b.bed));
        ASSERT_TRUE(shows(area));
        auto* bed = in(b.bed);
        const double rest = bed->x;
        const auto before = rattles();
        clearMessage();
        tap(area);
        double most = 0;
        for (int t = 0; t < 30; ++t) {
            wait(1);
            most = std::max(most, std::abs(bed->x - rest));
        }
        EXPECT_EQ(rattles(), before + 1);
        EXPECT_GT(most, 1) << "the bed wobbles";
        EXPECT_EQ(bed->x, rest) << "and comes back";
        EXPECT_EQ(here(), "r_main");
        EXPECT_EQ(lastMessage(), "");

        given(b.item);
        revisit("r_main");
        EXPECT_FALSE(shows(area)) << "the cat has come: it answers now";
        EXPECT_TRUE(shows(std::string("shake_") + b.cat));
    }
}

// --- The cat on the fan and the golden key ---------------------------------------------------------

struct Meal {
    const char* name;
    bool leaveWhileEating;
};

struct FanCat : Hall, ::testing::WithParamInterface<Meal> {
    // The hall sees the fan and the pan as their close-ups do: the cat hungry or fed, the key
    // hanging under the blade, lying in the pan, or taken.
    void expectHall(bool fed, bool keyHangs, bool keyInPan, const std::string& why) {
        goTo("r_main");
        EXPECT_EQ(shows("fancat"), !fed) << why;
        EXPECT_EQ(shows("cat1"), fed) << why;
        EXPECT_EQ(shows("xingcat0"), fed) << why;
        EXPECT_EQ(shows("keyhang"), keyHangs) << why;
        EXPECT_EQ(shows("endkeycat"), keyInPan) << why;
        for (const char* room : {"r0_2", "r0pan"}) {
            goTo(room);
            EXPECT_EQ(shows("endkeycat"), keyInPan) << room << ": " << why;
        }
    }
};

TEST_P(FanCat, TheKeyFallsTheFirstTimeTheFedCatIsSeenAndNeverAgain) {
    expectHall(false, true, false, "at the start the hungry cat and the key are on the fan");
    goTo("r0_1");
    EXPECT_EQ(frame(), 1);
    EXPECT_TRUE(shows("keyhang"));
    EXPECT_FALSE(shows("doorkeymv"));
    tap("area1");
    EXPECT_EQ(lastMessage(), text("lang46")) << "it wants fried chicken";
    EXPECT_EQ(frame(), 1);

    feed("zaji", "area1");
    EXPECT_EQ(lastMessage(), text("lang45"));
    EXPECT_TRUE(item("zaji").puton);
    EXPECT_GT(frame(), 1);
    EXPECT_LT(frame(), 20);
    EXPECT_FALSE(game().run.doorkey_down);

    if (GetParam().leaveWhileEating) {
        expectHall(true, true, false, "nobody saw the cat finish: the key still hangs");
        EXPECT_FALSE(game().run.doorkey_down);
        clearMessage();
        goTo("r0_1");
        EXPECT_EQ(frame(), 20) << "the meal is not played again";
    } else {
        clearMessage();
        wait(20);
        EXPECT_EQ(frame(), 20);
    }
    EXPECT_EQ(lastMessage(), text("lang48")) << "the key has dropped";
    EXPECT_TRUE(game().run.doorkey_down);
    ASSERT_TRUE(shows("doorkeymv")) << "the key falls";
    wait(20);
    EXPECT_EQ(dynamic_cast<rt::Clip*>(in("doorkeymv"))->currentFrame(), 15) << "and lies still";

    expectHall(true, false, true, "the key lies in the pan");

    clearMessage();
    goTo("r0_1");
    EXPECT_EQ(frame(), 20);
    EXPECT_FALSE(shows("doorkeymv")) << "the ring is empty";
    EXPECT_FALSE(shows("keyhang"));
    wait(20);
    EXPECT_EQ(lastMessage(), "") << "the fall is told once";
    EXPECT_EQ(frame(), 20);
}

INSTANTIATE_TEST_SUITE_P(Hall, FanCat, ::testing::Values(Meal{"WatchedToTheEnd", false}, Meal{"LeftWhileEating", true}),
                         [](const ::testing::TestParamInfo<Meal>& p) { return std::string(p.param.name); });

TEST_F(Hall, TheKeyIsTakenInThePanNotOnTheTable) {
    goTo("r0_1");
    feed("zaji", "area1");
    wait(40);
    ASSERT_TRUE(game().run.doorkey_down);

    goTo("r0_2");
    ASSERT_TRUE(shows("endkeycat"));
    tap("endkeycat");
    EXPECT_EQ(item("endkeycat").finds, 0) << "the key on the table is not taken there";
    waitFade();
    EXPECT_EQ(here(), "r0pan") << "a tap on it is a tap on the pan";

    ASSERT_TRUE(shows("endkeycat"));
    tap("endkeycat");
    EXPECT_EQ(lastMessage(), text("lang47"));
    EXPECT_EQ(item("endkeycat").finds, 1);
    waitMs(1500);
    EXPECT_TRUE(clip("endkeycat").visible) << "the key is in the bar";

    for (const char* room : {"r0pan", "r0_2", "r_main"}) {
        revisit(room);
        EXPECT_FALSE(shows("endkeycat")) << room;
    }
    EXPECT_FALSE(shows("keyhang")) << "nor does it hang on the fan again";
}

// --- The kitty's code -------------------------------------------------------------------------------

TEST_F(Hall, TheKittyWritesTheCodeOfThisRunAndANewOneAfterAReset) {
    goTo("r41");
    EXPECT_EQ(frame(), 1);
    EXPECT_FALSE(shows("pwdtt"));
    tap("area1");
    EXPECT_EQ(lastMessage(), text("lang35"));

    auto code = [this] {
        auto& g = game();
        return std::to_string(g.run.r22_p1) + std::to_string(g.run.r22_p2) + std::to_string(g.run.r22_p3) + std::to_string(g.run.r22_p4);
    };
    auto written = [this] {
        auto* t = dynamic_cast<rt::TextField*>(in("pwdtt"));
        return t ? t->text : std::string("(no slate)");
    };
    feed("cookie", "area1");
    EXPECT_EQ(lastMessage(), text("lang34"));
    wait(5);
    EXPECT_EQ(frame(), 5);
    EXPECT_EQ(written(), code());
    EXPECT_TRUE(shows("kitty")) << "the kitty shows its slate before it leaves";
    revisit("r41");
    EXPECT_EQ(frame(), 5) << "fed once, fed for good";
    EXPECT_EQ(written(), code());
    EXPECT_FALSE(shows("kitty")) << "the kitty is in the hall now";

    // The slate is read each time it is shown, digit by digit with no separators.
    for (auto digits : {std::vector<int>{1, 2, 3, 4}, std::vector<int>{9, 9, 9, 9}, std::vector<int>{7, 1, 7, 1}}) {
        auto& g = game();
        g.run.r22_p1 = digits[0];
        g.run.r22_p2 = digits[1];
        g.run.r22_p3 = digits[2];
        g.run.r22_p4 = digits[3];
        revisit("r41");
        EXPECT_EQ(written(), std::to_string(digits[0]) + std::to_string(digits[1]) + std::to_string(digits[2]) +
                                 std::to_string(digits[3]));
    }

    // Back to the title and a new run: new digits, and the kitty hungry again.
    std::set<std::string> codes;
    for (int run_i = 0; run_i < 3; ++run_i) {
        run("key back\nwait 1\n");
        toLevel();
        goTo("r41");
        EXPECT_EQ(frame(), 1);
        feed("cookie", "area1");
        wait(5);
        ASSERT_EQ(frame(), 5);
        EXPECT_EQ(written(), code());
        EXPECT_EQ(written().size(), 4u);
        EXPECT_EQ(written().find('0'), std::string::npos);
        codes.insert(written());
    }
    EXPECT_GT(codes.size(), 1u) << "the code is drawn afresh at each reset";
}

// --- The hunter cat's course ---------------------------------------------------------------------------

struct HuntOrder {
    const char* name;
    bool cageFirst;
};

struct HunterCatTree : Hall, ::testing::WithParamInterface<HuntOrder> {
    void openTheCage() {
        goTo("r32");
        tap("area1");
        wait(5);
        ASSERT_TRUE(game().run.r32_door);
    }
    // Wall 4 and the cat tree as they stand now.
    // The wall shows the cat as the tree's close-up does: sad with no arrows, or home from the
    // hunt with its arrows, and its bubble asks for what it wants now.
    void expectHunter(bool onWall, int treeFrame, const std::string& why) {
        goTo("r4");
        EXPECT_EQ(shows("jcat"), onWall) << why;
        if (auto* cat = dynamic_cast<rt::Clip*>(in("jcat")); cat && onWall) {
            EXPECT_EQ(cat->currentLabel(), treeFrame == 1 ? "sad" : "ready") << why;
        }
        EXPECT_TRUE(shows("kitty")) << why;
        goTo("r42");
        EXPECT_EQ(frame(), treeFrame) << why;
        EXPECT_EQ(shows("cat"), treeFrame == 5) << why;
        if (treeFrame == 5) {
            EXPECT_EQ(shows("cat/wish_bird"), !game().run.r3_catsj) << why;
            EXPECT_EQ(shows("cat/wish_birdok"), game().run.r3_catsj) << why << ": the roasted bird, once the bird is down";
        }
    }
};

TEST_P(HunterCatTree, WallFourAndTheTreeFollowTheHunter) {
    expectHunter(true, 1, "at the start the hunter sits sad on its tree");
    tap("area1");
    EXPECT_EQ(lastMessage(), text("lang37"));

    if (GetParam().cageFirst) openTheCage();

    goTo("r42");
    feed("arrow", "area1");
    EXPECT_EQ(lastMessage(), text("lang36"));
    wait(5);
    EXPECT_EQ(frame(), 5) << "right after the arrows the hunter stands ready";
    EXPECT_TRUE(shows("cat/wish_bird")) << "dreaming of the bird it will shoot";
    EXPECT_FALSE(shows("cat/wish_birdok"));
    clearMessage();
    tap("cat");
    EXPECT_EQ(lastMessage(), text("lang52")) << "it wants to go and shoot a bird";
    EXPECT_EQ(frame(), 5);

    expectHunter(false, 6, "with its arrows the hunter is away on wall 3");
    goTo("r_main");
    EXPECT_FALSE(shows("cat4"));

    if (!GetParam().cageFirst) {
        goTo("r3");
        wait(30);
        EXPECT_FALSE(game().run.r3_catsj) << "the cage is still shut";
        expectHunter(false, 6, "the hunter waits on wall 3 for the birds");
        openTheCage();
    }
    goTo("r3");
    EXPECT_TRUE(game().run.r3_catsj) << "the shot";
    wait(110);

    expectHunter(true, 5, "the bird is down and the hunter is home");
    clearMessage();
    tap("cat");
    EXPECT_EQ(lastMessage(), text("lang44")) << "is the bird roasted yet?";
    EXPECT_EQ(frame(), 5);

    give("birdok");
    give("milk");
    select("milk");
    tap("cat");
    EXPECT_EQ(lastMessage(), text("lang44")) << "milk is no roasted bird";
    EXPECT_EQ(item("milk").curState, 1) << "and stays selected";
    select("birdok");
    tap("cat");
    EXPECT_EQ(lastMessage(), text("lang43"));
    EXPECT_TRUE(item("birdok").puton);
    EXPECT_EQ(frame(), 6);

    expectHunter(false, 6, "fed, the hunter has moved to the hall");
    goTo("r_main");
    EXPECT_TRUE(shows("cat4"));
    EXPECT_TRUE(shows("jcat0"));
    EXPECT_TRUE(shows("birdok"));
}

INSTANTIATE_TEST_SUITE_P(Hall, HunterCatTree,
                         ::testing::Values(HuntOrder{"CageOpenedFirst", true}, HuntOrder{"ArrowsGivenFirst", false}),
                         [](const ::testing::TestParamInfo<HuntOrder>& p) { return std::string(p.param.name); });

// --- The kitty on wall 4, the screw -------------------------------------------------------------------------

TEST_F(Hall, TheKittyLeavesWallFourForTheHallOnceFedAndTheWallShowsItsDigits) {
    goTo("r4");
    EXPECT_TRUE(shows("kitty"));
    EXPECT_FALSE(shows("pwdtt")) << "the slate is blank";
    goTo("r41");
    feed("cookie", "area1");
    wait(5);
    auto* closeUp = dynamic_cast<rt::TextField*>(in("pwdtt"));
    ASSERT_NE(closeUp, nullptr);
    const std::string code = closeUp->text;
    ASSERT_EQ(code.size(), 4u);
    wait(90);
    if (auto* kitty = dynamic_cast<rt::Clip*>(in("kitty"))) {
        EXPECT_FALSE(kitty->isPlaying());
        for (auto& part : kitty->children()) EXPECT_FALSE(part->visible) << "the kitty has hopped off";
    }

    goTo("r4");
    EXPECT_FALSE(shows("kitty"));
    EXPECT_TRUE(shows("jcat")) << "the hunter stays";
    auto* wall = dynamic_cast<rt::TextField*>(in("pwdtt"));
    ASSERT_NE(wall, nullptr) << "the wall's slate shows the digits";
    EXPECT_EQ(wall->text, code);
    goTo("r_main");
    EXPECT_TRUE(shows("cat5"));
    EXPECT_TRUE(shows("kitty0"));
    EXPECT_TRUE(shows("cookie")) << "the doughnut on its dish";
}

TEST_F(Hall, TheScrewIsTakenOnce) {
    goTo("r43");
    ASSERT_TRUE(shows("luosi"));
    tap("luosi");
    EXPECT_EQ(lastMessage(), text("lang38"));
    EXPECT_EQ(item("luosi").finds, 1);
    waitMs(1500);
    EXPECT_TRUE(clip("luosi").visible) << "the screw is in the bar";
    revisit("r43");
    EXPECT_FALSE(shows("luosi"));
}

// The key is what a newcomer taps first; it answers as the cat does, and swings on its ring.
TEST_F(Hall, TheHangingKeyAnswersForTheCat) {
    goTo("r0_1");
    auto* key = in("keyhang");
    ASSERT_TRUE(key);
    const double rest = key->x;
    tap("area2");
    EXPECT_EQ(lastMessage(), text("lang46")) << "the cat wants fried chicken for it";
    double most = 0;
    for (int t = 0; t < 800; t += 20) {
        waitMs(20);
        most = std::max(most, std::abs(key->x - rest));
    }
    EXPECT_GT(most, 4) << "the key swings where the player looks";
    EXPECT_EQ(key->x, rest) << "and comes to rest on its ring";
    EXPECT_EQ(frame(), 1);

    feed("zaji", "area2");
    EXPECT_EQ(lastMessage(), text("lang45")) << "the fried chicken given at the key feeds the cat";
    EXPECT_TRUE(item("zaji").puton);
    wait(20);
    EXPECT_EQ(frame(), 20);
    EXPECT_TRUE(game().run.doorkey_down);
}

}  // namespace
}  // namespace gametest
