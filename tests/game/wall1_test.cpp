// Wall 1 played with real taps on the real artwork: the front door and its lock, the two cats of
// the wall, and the furniture with more than one look; every hotspot of the wall over what it
// shows; the clues, the cats and the open door the same on the wall and in every close-up that
// sees them; the things that do nothing rattling instead of staying silent.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "HouseFixture.h"
#include "platform/TempFolder.h"
#include "rooms/r1.h"
#include "rooms/r16.h"
#include "runtime/Symbols.h"
#include "scene/GameScene1.h"
#include "shell/MainGame.h"

namespace gametest {
namespace {

struct Wall1 : HouseFixture {
    // Out from the hall through its own button, as a player leaves it: on the wall, no back stack.
    void toWall() {
        ASSERT_EQ(here(), "r_main");
        run("tap mg/r0/back_r1\n");
        wait(scene::Scene::kFadeTicks + 1);
        ASSERT_EQ(here(), "r1");
    }
    // A hotspot of the room shown now, tapped; the fade waited out.
    void enter(const std::string& hotspot) {
        tap(hotspot);
        wait(scene::Scene::kFadeTicks + 1);
        ASSERT_EQ(here(), hotspot.substr(2));
    }
    void back() {
        run("tap mg/a_down\n");
        wait(scene::Scene::kFadeTicks + 1);
    }
    // Round the four walls and back to wall 1: every view on the way is made afresh.
    void roundTheHouse() {
        for (int i = 0; i < 4; ++i) {
            run("tap mg/a_right\n");
            wait(scene::Scene::kFadeTicks + 1);
        }
        ASSERT_EQ(here(), "r1");
    }
    // From the wall to the lock with the golden key, turned there.
    void turnTheKey() {
        give("endkeycat");
        enter("t_r16");
        select("endkeycat");
        tap("area1");
        wait(scene::Scene::kFadeTicks + 1);
    }
    int frame() { return view()->currentFrame(); }
    // A real tap at a point of the room shown now, in the room's own design pixels.
    void tapRoom(rt::Point at) {
        const rt::Point p = view()->localToGlobal(at);
        run("tapxy " + std::to_string(int(p.x + 0.5)) + " " + std::to_string(int(p.y + 0.5)) + "\n");
        wait(1);
    }
    // What a tap at that point of the room shown now would land on.
    rt::DisplayObject* hitAt(rt::Point at) { return h->program->stage.tapTarget(view()->localToGlobal(at)); }
    // Where an object of the room shown now is drawn, in the room's design pixels.
    rt::Rect inRoom(const rt::DisplayObject& o) {
        const rt::Rect b = o.bounds();
        const rt::Point a = view()->globalToLocal(o.localToGlobal({b.x, b.y}));
        const rt::Point z = view()->globalToLocal(o.localToGlobal({b.x + b.width, b.y + b.height}));
        return {std::min(a.x, z.x), std::min(a.y, z.y), std::abs(z.x - a.x), std::abs(z.y - a.y)};
    }
    static rt::Point centre(const rt::Rect& r) { return {r.x + r.width / 2, r.y + r.height / 2}; }
    // The shown instance of a symbol anywhere in the room shown now.
    rt::Clip* placed(const std::string& symbol) {
        std::function<rt::Clip*(rt::DisplayObject&)> look = [&](rt::DisplayObject& o) -> rt::Clip* {
            if (!o.visible) return nullptr;
            auto* c = dynamic_cast<rt::Clip*>(&o);
            if (c && c->symbol() && c->symbol()->name == symbol) return c;
            for (auto& k : o.children())
                if (auto* hit = look(*k)) return hit;
            return nullptr;
        };
        return look(*view());
    }
    // The frame label a clip of the room shown now stands on; "" when it is not shown.
    std::string labelOf(const std::string& path) {
        auto* clip = dynamic_cast<rt::Clip*>(in(path));
        return clip ? clip->currentLabel() : "";
    }
    nlohmann::json saved(const std::string& key) {
        auto v = game().solc->get(key);
        return v ? *v : nlohmann::json();
    }
    // The save record as it lies in storage now.
    nlohmann::json savedFile() {
        std::ifstream in(std::filesystem::path(h->storage->folder()) / "mylocalsave.json");
        if (!in) return {};
        return nlohmann::json::parse(in, nullptr, false)["values"];
    }
    // Waits until `ms` milliseconds have passed since the level started.
    void untilLevelTime(uint64_t ms) {
        const uint64_t target = game().run.startTime + ms, now = h->clock.nowMs();
        ASSERT_LE(now, target) << "the way to the door took longer than the case allows";
        if (target > now) waitMs(static_cast<int>(target - now));
        ASSERT_EQ(h->clock.nowMs(), target);
    }
};

TEST_F(Wall1, BeforeTheKeyTheDoorIsShutAndTheDoorLeadsOnlyToItsLock) {
    toWall();
    EXPECT_FALSE(shows("doorop"));
    ASSERT_NE(view<rooms::r1>(), nullptr);
    enter("t_r16");
    EXPECT_EQ(game().currentFrame(), shell::MainGame::kLevel);
    // The entry is missing altogether until a run has ended, not stored as 0.
    EXPECT_FALSE(game().solc->has("level_ok"));
}

TEST_F(Wall1, TheLockIgnoresEveryTapButTheKeyOne) {
    struct Case {
        const char* what;
        std::vector<std::string> inBar;
        std::string selected;
    };
    const std::vector<Case> cases = {
        {"nothing in the bar", {}, ""},
        {"the key in the bar, not selected", {"endkeycat"}, ""},
        {"another item selected", {"endkeycat", "milk"}, "milk"},
    };
    toWall();
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (auto& id : c.inBar)
            if (!clip(id).visible) give(id);
        if (!c.selected.empty()) select(c.selected);
        enter("t_r16");
        clearMessage();
        const auto bar = game().run.inventory.items_curget;
        tap("area1");
        wait(scene::Scene::kFadeTicks + 1);
        EXPECT_EQ(lastMessage(), "");
        EXPECT_EQ(here(), "r16");
        EXPECT_EQ(scene()->roomStack, std::vector<std::string>{"r1"});
        EXPECT_EQ(game().run.inventory.items_curget, bar);
        EXPECT_FALSE(item("endkeycat").puton);
        if (!c.selected.empty()) {
            EXPECT_EQ(item(c.selected).curState, 1) << "the selection stays";
        }
        EXPECT_EQ(view<rooms::r16>()->state, "wait");
        back();
        EXPECT_FALSE(shows("doorop"));
    }
}

TEST_F(Wall1, TheKeyOpensTheDoorAndLeadsBackToTheWallWhereItStaysOpen) {
    toWall();
    give("milk");
    give("endkeycat");
    enter("t_r16");
    select("endkeycat");
    tap("area1");
    EXPECT_EQ(lastMessage(), text("lang49"));
    EXPECT_TRUE(item("endkeycat").puton);
    EXPECT_EQ(game().run.inventory.items_curget[0], "milk");
    EXPECT_EQ(game().run.inventory.items_curget[1], "") << "the bar closed up behind the key";
    wait(scene::Scene::kFadeTicks + 1);
    EXPECT_EQ(here(), "r1");
    EXPECT_TRUE(scene()->roomStack.empty());
    EXPECT_TRUE(scene()->child("a_left")->visible);
    EXPECT_TRUE(scene()->child("a_right")->visible);
    EXPECT_FALSE(scene()->child("a_down")->visible);
    EXPECT_TRUE(shows("doorop"));
    roundTheHouse();
    EXPECT_TRUE(shows("doorop")) << "the door stays open on every later visit";
}

TEST_F(Wall1, TheOpenDoorRecordsTheRunFlushesItAndPlaysTheEnding) {
    struct Case {
        uint64_t ms;
        int seconds;
    };
    // Whole seconds, rounded down.
    for (auto c : {Case{59'999, 59}, Case{60'000, 60}, Case{125'400, 125}}) {
        SCOPED_TRACE(c.ms);
        h.reset();
        startHouse();
        toWall();
        turnTheKey();
        ASSERT_TRUE(shows("doorop"));
        game().run.scr = 4321;
        untilLevelTime(c.ms);
        tap("doorop");
        EXPECT_EQ(saved("lv_scores")[1], 4321);
        EXPECT_EQ(saved("lv_usedtimes")[1], c.seconds);
        EXPECT_EQ(saved("level_ok"), 1);
        auto file = savedFile();
        EXPECT_EQ(file["lv_scores"][1], 4321) << "written to storage at once";
        EXPECT_EQ(file["lv_usedtimes"][1], c.seconds);
        EXPECT_EQ(file["level_ok"], 1);
        EXPECT_GE(game().currentFrame(), shell::MainGame::kEndingFirst);
        EXPECT_LE(game().currentFrame(), shell::MainGame::kEndingLast);
    }
}

// A device that has been up for 49.7 days has a program clock past 2^32 ms: the run's time is
// still the time since the level started, whether the level started before that mark or after.
TEST_F(Wall1, TheRunsTimeIsRightOnADeviceUpForWeeks) {
    constexpr uint64_t k32 = uint64_t{1} << 32;
    struct Case {
        uint64_t clockAtStart;  // the program clock when the app starts
        const char* what;
    };
    for (auto c : {Case{k32 - 30'000, "the mark passed during the run"}, Case{k32 + 5'000, "started past the mark"},
                   Case{3 * k32, "three times round"}}) {
        SCOPED_TRACE(c.what);
        h.reset();
        text::Langs::init_texts();
        options.lang = "en-US";
        startGame(1136, 640, CATHALL_ASSET_DIR);
        h->clock.advance(c.clockAtStart);
        run("wait 20\n");
        toLevel();
        EXPECT_EQ(dump()["startTime"], game().run.startTime);
        EXPECT_GE(game().run.startTime, c.clockAtStart);
        toWall();
        turnTheKey();
        untilLevelTime(75'500);
        EXPECT_EQ(game().usedTime / 1000, 75u) << "the clock line's time";
        tap("doorop");
        EXPECT_EQ(saved("lv_usedtimes")[1], 75);
    }
}

// Two runs in two sittings of the app on one save record.
struct Wall1TwoRuns : Wall1 {
    testing_support::TempFolder saveDir;
    void SetUp() override {
        options.saveDir = saveDir.path;
        startHouse();
    }
    void exitAt(uint64_t ms, int score) {
        toWall();
        turnTheKey();
        game().run.scr = score;
        untilLevelTime(ms);
        tap("doorop");
    }
};

TEST_F(Wall1TwoRuns, ASecondRunOverwritesEntryOneAndLeavesEntryZero) {
    // Entry 0 gets values of its own, 7 and 8, so that a run written to the wrong entry would be
    // noticed.
    game().solc->setListEntry("lv_scores", 0, 7);
    game().solc->setListEntry("lv_usedtimes", 0, 8);
    exitAt(70'000, 500);
    ASSERT_EQ(savedFile()["lv_scores"][1], 500);

    // Ends the first sitting. Whatever the second one knows of entry 0 has come from the file.
    h.reset();
    startHouse();
    exitAt(45'500, 900);
    auto file = savedFile();
    // Eleven entries, 0 to 10. The second run's 900 points and 45 s (45'500 ms rounded down) stand
    // in place of 500 and 70.
    EXPECT_EQ(file["lv_scores"], nlohmann::json({7, 900, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(file["lv_usedtimes"], nlohmann::json({8, 45, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(file["level_ok"], 1);
}

TEST_F(Wall1, FurnitureLooksChangeByTheirTapAreas) {
    struct Step {
        const char* area;
        int frame;
    };
    struct Case {
        const char* hotspot;
        std::vector<Step> steps;
    };
    // Frame 1 is the shut look. The first piece can go straight from one open look to the other,
    // as from 2 to 3, while in the second each open look is followed by the tap that shuts it.
    const std::vector<Case> cases = {
        {"t_r110", {{"area1", 2}, {"area2", 3}, {"area0", 1}, {"area2", 3}, {"area1", 2}, {"area0", 1}}},
        {"t_r19", {{"area1", 3}, {"area4", 1}, {"area2", 2}, {"area3", 1}}},
        {"t_r12", {{"area1", 2}, {"area2", 1}, {"area1", 2}}},
    };
    toWall();
    for (auto& c : cases) {
        SCOPED_TRACE(c.hotspot);
        enter(c.hotspot);
        EXPECT_EQ(frame(), 1);
        for (auto& s : c.steps) {
            // The frame is read with no wait after the tap, so the look has to change on the tap
            // itself.
            tap(s.area);
            EXPECT_EQ(frame(), s.frame) << "after " << s.area;
        }
        back();
        enter(c.hotspot);
        EXPECT_EQ(frame(), 1) << "a new visit starts shut";
        back();
    }
}

TEST_F(Wall1, TheFlourAndThePencilOnceFoundStayGone) {
    struct Case {
        const char* hotspot;
        const char* open;
        int frame;
        const char* id;
        const char* msg;
    };
    const std::vector<Case> cases = {
        {"t_r110", "area2", 3, "mianfen", "lang6"},
        {"t_r19", "area2", 2, "pencil", "lang8"},
    };
    toWall();
    for (auto& c : cases) {
        SCOPED_TRACE(c.id);
        enter(c.hotspot);
        tap(c.open);
        ASSERT_EQ(frame(), c.frame);
        ASSERT_TRUE(shows(c.id));
        tap(c.id);
        EXPECT_EQ(lastMessage(), text(c.msg));
        EXPECT_EQ(item(c.id).finds, 1);
        EXPECT_FALSE(shows(c.id));
        waitMs(1500);  // the flight into the bar
        back();
        // The furniture is shut again but the find is remembered, so it has to be opened once more
        // before the empty place can be seen.
        enter(c.hotspot);
        EXPECT_EQ(frame(), 1);
        tap(c.open);
        EXPECT_FALSE(shows(c.id)) << "found once, never shown again";
        back();
    }
}

struct CatCase {
    const char* hotspot;
    const char* food;
    const char* success;
    const char* hint;
    const char* mealOver;  // the label the meal's clip stands on once it is over
};
const std::vector<CatCase> kCats = {
    {"t_r13", "tonluo", "lang1", "lang3", "gone"},
    {"t_r14", "yimian2", "lang2", "lang4", "content"},
};

TEST_F(Wall1, ACatTakesOnlyItsOwnDishAndThenStaysFed) {
    toWall();
    give("milk");
    for (auto& c : kCats) {
        SCOPED_TRACE(c.food);
        give(c.food);
        enter(c.hotspot);
        for (const char* other : {"", "milk"}) {
            if (*other) select(other);
            clearMessage();
            tap("area1");
            EXPECT_EQ(lastMessage(), text(c.hint)) << (*other ? other : "nothing") << " selected";
            EXPECT_EQ(frame(), 1);
            EXPECT_FALSE(item(c.food).puton);
        }
        EXPECT_EQ(item("milk").curState, 1) << "a wrong dish stays selected";
        select(c.food);
        tap("area1");
        EXPECT_EQ(lastMessage(), text(c.success));
        EXPECT_TRUE(item(c.food).puton);
        // Left in the middle of the meal: the next visit shows it over.
        back();
        enter(c.hotspot);
        EXPECT_EQ(frame(), 5);
        auto* meal = view()->child<rt::Clip>("eatmv");
        ASSERT_NE(meal, nullptr);
        EXPECT_EQ(meal->currentLabel(), c.mealOver);
        wait(30);
        EXPECT_EQ(frame(), 5);
        EXPECT_EQ(meal->currentLabel(), c.mealOver);
        back();
    }
}

TEST_F(Wall1, AFullMealEndsStoppedOnFrameFive) {
    toWall();
    give("tonluo");
    enter("t_r13");
    select("tonluo");
    tap("area1");
    wait(10);
    EXPECT_EQ(frame(), 5);
    wait(140);
    EXPECT_EQ(frame(), 5);
    EXPECT_EQ(view()->child<rt::Clip>("eatmv")->currentLabel(), "gone");
}

TEST_F(Wall1, TheFedDorayakiCatLeavesTheWall) {
    toWall();
    EXPECT_TRUE(shows("cat"));
    give("tonluo");
    enter("t_r13");
    select("tonluo");
    tap("area1");
    // Left without waiting for the meal to end: the cat goes from the wall because its dish was
    // given, not because the animation finished.
    back();
    EXPECT_FALSE(shows("cat"));
    roundTheHouse();
    EXPECT_FALSE(shows("cat"));
}

TEST_F(Wall1, AfterTheSpaghettiTheArrowsShowAtOnceUntilTaken) {
    toWall();
    give("yimian2");
    enter("t_r14");
    EXPECT_FALSE(shows("arrow"));
    select("yimian2");
    tap("area1");
    // The arrows appear within five ticks of the feeding, well before the 80 that the test below
    // allows for the pop-up to go.
    wait(5);
    EXPECT_TRUE(shows("arrow"));
    back();
    // Two visits, so that arrows shown merely once after the meal would not pass.
    for (int visit = 0; visit < 2; ++visit) {
        enter("t_r14");
        EXPECT_EQ(frame(), 5);
        EXPECT_TRUE(shows("arrow")) << "visit " << visit;
        back();
    }
    enter("t_r14");
    wait(80);  // the pop-up of the meal, over the floor where the arrows lie, has gone
    tap("arrow");
    EXPECT_EQ(lastMessage(), text("lang5"));
    EXPECT_EQ(item("arrow").finds, 1);
    waitMs(1500);
    back();
    enter("t_r14");
    // Taking the arrows does not undo the meal: the cat stays on its fed frame.
    EXPECT_EQ(frame(), 5);
    EXPECT_FALSE(shows("arrow"));
}

// --- One scene: every view of a spot shows the same thing ------------------------------------

// A point of something drawn on the wall, and the room a tap there opens.
struct WallPoint {
    const char* what;
    double x, y;
    const char* opens;
};
void PrintTo(const WallPoint& p, std::ostream* os) { *os << p.what; }

// Points all over each drawn object of the wall, its edges as well as its middle.
const std::vector<WallPoint> kWallPoints = {
    {"archway, lamp", 160, 140, "r_main"},     {"archway, floor of the hall", 150, 395, "r_main"},
    {"archway, paw sign", 160, 66, "r_main"},  {"clock face", 269, 90, "r15"},
    {"clock pendulum", 269, 152, "r15"},       {"clock roof", 269, 62, "r15"},
    {"fig leaves, top", 268, 205, "r17"},      {"fig leaves, left", 244, 300, "r17"},
    {"menu board", 270, 320, "r17"},           {"flower pot", 270, 405, "r17"},
    {"MAYO card", 370, 100, "r12"},            {"right curtain", 430, 170, "r12"},
    {"window sill", 390, 219, "r12"},          {"curtain rod's end", 458, 64, "r12"},
    {"quill and inkwell", 340, 262, "r19"},    {"desk drawer", 360, 313, "r19"},
    {"desk leg", 335, 410, "r19"},             {"books on the desk", 432, 270, "r19"},
    {"door's porthole", 566, 172, "r16"},      {"door's arch", 566, 112, "r16"},
    {"door's lock plate", 625, 290, "r16"},    {"door at the floor", 520, 405, "r16"},
    {"sticky note", 705, 68, "r18"},           {"hat", 690, 132, "r18"},
    {"scarf's tassels", 720, 240, "r18"},      {"portrait", 826, 110, "r11"},
    {"suit card", 826, 176, "r11"},            {"dorayaki cat's ears", 808, 222, "r13"},
    {"dorayaki cat", 826, 250, "r13"},         {"cushion", 876, 282, "r13"},
    {"sideboard's doors", 790, 345, "r110"},   {"sideboard's right leg", 886, 425, "r110"},
    {"sideboard's top", 826, 298, "r110"},     {"umbrella handle", 722, 300, "r14"},
    {"umbrella stand", 705, 390, "r14"},       {"spaghetti cat", 776, 412, "r14"},
    {"arrow heads by the cat", 822, 442, "r14"},
};

struct Wall1Hotspots : Wall1, ::testing::WithParamInterface<WallPoint> {};

TEST_P(Wall1Hotspots, ATapAnywhereOnADrawnThingOpensItsCloseUp) {
    const WallPoint p = GetParam();
    toWall();
    tapRoom({p.x, p.y});
    wait(scene::Scene::kFadeTicks + 1);
    EXPECT_EQ(here(), p.opens) << "tapped the " << p.what;
}

INSTANTIATE_TEST_SUITE_P(EveryThingOnTheWall, Wall1Hotspots, ::testing::ValuesIn(kWallPoints), [](const auto& p) {
    std::string name;
    for (const char* c = p.param.what; *c; ++c)
        if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
    return name;
});

TEST_F(Wall1, TheFedSpaghettiCatAndItsArrowsStillLeadToItsCloseUp) {
    // Once fed it sits by the door, its arrows where it sat: both are the cat's, not the door's or
    // the sideboard's.
    const std::vector<WallPoint> fed = {{"fed cat", 636, 410, "r14"},
                                        {"its plate", 628, 462, "r14"},
                                        {"the arrows it sat on", 790, 442, "r14"},
                                        {"the door above the cat", 560, 330, "r16"},
                                        {"the sideboard above the arrows", 800, 360, "r110"}};
    toWall();
    give("yimian2");
    enter("t_r14");
    select("yimian2");
    tap("area1");
    back();
    for (auto& p : fed) {
        SCOPED_TRACE(p.what);
        tapRoom({p.x, p.y});
        wait(scene::Scene::kFadeTicks + 1);
        EXPECT_EQ(here(), p.opens);
        if (here() != "r1") back();
    }
}

// A clue, the close-up a tap on it opens, the close-ups that show it whole and large enough to
// read, and those that only glimpse it at their edge.
struct ClueSpot {
    const char* clue;
    const char* tapOpens;
    std::vector<const char*> readIn;
    std::vector<const char*> glimpsedIn;
};
const std::vector<ClueSpot> kClues = {
    {"clue_r21_pwd", "r12", {"r12", "r15"}, {}},
    {"clue_r262_pwd", "r17", {"r17", "r19"}, {}},
    {"clue_r367_pwd", "r18", {"r18"}, {"r11"}},
    {"clue_r362_pwd", "r11", {"r11"}, {"r18"}},
};

TEST_F(Wall1, EveryClueShowsOnTheWallAndReadsLargeInEveryCloseUpOfItsSpot) {
    toWall();
    for (auto& c : kClues) {
        SCOPED_TRACE(c.clue);
        ASSERT_EQ(here(), "r1");
        auto* onWall = placed(c.clue);
        ASSERT_NE(onWall, nullptr) << "on the wall";
        const rt::Rect small = inRoom(*onWall);
        EXPECT_GE(small.width, 60) << "big enough to be seen on the wall";
        EXPECT_GE(small.y, 38);
        EXPECT_LE(small.bottom(), 420) << "above the skirting";
        tapRoom(centre(small));
        wait(scene::Scene::kFadeTicks + 1);
        EXPECT_EQ(here(), c.tapOpens) << "a tap on the clue opens a close-up of it";
        back();
        for (const char* room : c.readIn) {
            SCOPED_TRACE(room);
            enter(std::string("t_") + room);
            auto* close = placed(c.clue);
            ASSERT_NE(close, nullptr);
            const rt::Rect large = inRoom(*close);
            EXPECT_GE(large.width, std::max(2.0 * small.width, 150.0)) << "read larger";
            EXPECT_GE(large.x, 0);
            EXPECT_GE(large.y, 38);
            EXPECT_LE(large.right(), 1024);
            EXPECT_LE(large.bottom(), 520) << "whole";
            back();
        }
        for (const char* room : c.glimpsedIn) {
            SCOPED_TRACE(room);
            enter(std::string("t_") + room);
            auto* edge = placed(c.clue);
            ASSERT_NE(edge, nullptr) << "also where its spot is at the edge";
            const rt::Rect part = inRoom(*edge);
            EXPECT_TRUE(part.x < 1024 && part.right() > 0 && part.y < 520 && part.bottom() > 38) << "some of it in view";
            back();
        }
    }
}

// How a view shows a spot: an object by its path of instance names, shown or hidden, and for a
// clip the label it stands on.
struct Look {
    const char* view;
    const char* path;
    bool shown;
    const char* label = "";
};
void PrintTo(const Look& l, std::ostream* os) { *os << l.view << "/" << l.path; }

struct Wall1Looks : Wall1 {
    // Every view of the list, reached from the wall by its hotspot as a player reaches it.
    void expectLooks(const std::vector<Look>& looks) {
        for (auto& l : looks) {
            SCOPED_TRACE(::testing::PrintToString(l));
            const std::string room = l.view;
            if (room != "r1") enter("t_" + room);
            EXPECT_EQ(shows(l.path), l.shown);
            if (*l.label) {
                EXPECT_EQ(labelOf(l.path), l.label);
            }
            if (room != "r1") back();
        }
    }
};

TEST_F(Wall1Looks, TheDorayakiCatLeavesItsPlateInEveryViewOfItsCushion) {
    toWall();
    expectLooks({{"r1", "cat", true}, {"r1", "meal", false}, {"r11", "cat", true}, {"r110", "meal", false},
                 {"r13", "cat", true}});
    give("tonluo");
    enter("t_r13");
    select("tonluo");
    tap("area1");
    wait(150);  // the meal, and the cat's way out to the hall
    EXPECT_EQ(labelOf("eatmv"), "gone");
    EXPECT_EQ(placed("cat_dorayaki"), nullptr) << "the cat has left the close-up";
    EXPECT_TRUE(shows("eatmv/plate")) << "its plate stays";
    back();
    expectLooks({{"r1", "cat", false}, {"r1", "meal/plate", true}, {"r11", "cat", false},
                 {"r110", "meal/plate", true}});
    enter("t_r13");
    EXPECT_EQ(placed("cat_dorayaki"), nullptr) << "and stays away on the next visit";
    EXPECT_TRUE(shows("eatmv/plate"));

    // The empty plate on the cushion has nothing more to do: it rattles and wobbles.
    ASSERT_TRUE(shows("shake_plate"));
    auto* plate = in("eatmv/plate");
    const double rest = plate->x;
    dump();
    clearMessage();
    tap("shake_plate");
    double stray = 0;
    for (int t = 0; t < 1000; t += 10) {
        waitMs(10);
        stray = std::max(stray, std::abs(plate->x - rest));
    }
    const auto sounds = dump()["sounds"];
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "rattle"), sounds.end()) << sounds.dump();
    EXPECT_GT(stray, 2);
    EXPECT_EQ(plate->x, rest);
    EXPECT_EQ(lastMessage(), "");
    EXPECT_EQ(frame(), 5);
}

TEST_F(Wall1Looks, TheSpaghettiCatIsContentAndItsArrowsLieInEveryViewOfItsSpot) {
    toWall();
    expectLooks({{"r1", "siamese", true, "wait"},
                 {"r110", "siamese", true, "wait"},
                 {"r1", "siamese/arrows", false},
                 {"r110", "siamese/arrows", false}});
    give("yimian2");
    enter("t_r14");
    select("yimian2");
    tap("area1");
    wait(80);
    EXPECT_TRUE(shows("arrow"));
    back();
    const std::vector<Look> fed = {{"r1", "siamese", true, "fed"},
                                   {"r110", "siamese", true, "fed"},
                                   {"r1", "siamese/arrows", true},
                                   {"r110", "siamese/arrows", true},
                                   {"r14", "arrow", true}};
    expectLooks(fed);
    roundTheHouse();
    expectLooks(fed);
    enter("t_r14");
    tap("arrow");
    waitMs(1500);
    back();
    expectLooks({{"r1", "siamese", true, "fed"},
                 {"r110", "siamese", true, "fed"},
                 {"r1", "siamese/arrows", false},
                 {"r110", "siamese/arrows", false},
                 {"r14", "arrow", false}});
}

// The close-ups that see some of the front door, by the wall's hotspots that lead to them (the
// lock's own close-up is behind the open door once it opens; the portrait and the sideboard see
// no more than the door frame's edge, which does not change).
const std::vector<const char*> kDoorViews = {"r12", "r14", "r15", "r17", "r18", "r19"};

TEST_F(Wall1Looks, TheDoorStandsOpenInEveryViewThatSeesIt) {
    toWall();
    std::vector<Look> shut, open;
    for (const char* v : kDoorViews) {
        shut.push_back({v, "doorop", false});
        open.push_back({v, "doorop", true});
    }
    expectLooks(shut);
    turnTheKey();
    ASSERT_EQ(here(), "r1");
    ASSERT_TRUE(shows("doorop"));
    expectLooks(open);
    // Seen from a close-up the open door is only a view: the run ends on the wall's door.
    enter("t_r19");
    tapRoom(centre(inRoom(*in("doorop"))));
    EXPECT_EQ(here(), "r19");
    EXPECT_EQ(game().currentFrame(), shell::MainGame::kLevel);
}

// Something that looks tappable and does nothing: its rattle area, the object under it, and the
// taps that bring it into view.
struct Rattle {
    const char* hotspot;
    std::vector<const char*> first;
    const char* area;
    const char* object;
    // Where to tap it when something else lies over its middle; else its middle and either side.
    std::vector<rt::Point> at = {};
};
const std::vector<Rattle> kRattles = {
    {"t_r16", {}, "shake_doorlock", "doorlock"},
    {"t_r19", {"area2"}, "shake_drawer_right", "drawer_right"},
    {"t_r19", {"area1"}, "shake_drawer_left", "drawer_left"},
    {"t_r17", {}, "shake_drawer_left", "drawer_left"},
    {"t_r17", {}, "shake_drawer_right", "drawer_right"},
    {"t_r15", {}, "shake_clock", "clock"},
    {"t_r12", {}, "shake_clock", "clock"},
    {"t_r12", {"area1"}, "shake_clock", "clock"},
    {"t_r11", {}, "shake_portrait", "portrait", {{681, 130}, {530, 300}, {840, 300}}},
    {"t_r18", {}, "shake_coats", "coats"},
    {"t_r14", {}, "shake_stand", "stand"},
    {"t_r110", {}, "shake_stand", "stand"},
    {"t_r15", {}, "shake_mayocard", "mayocard"},
    {"t_r17", {}, "shake_menuboard", "menuboard"},
    {"t_r18", {}, "shake_note", "note"},
    {"t_r11", {}, "shake_suitcard", "suitcard"},
};

TEST_F(Wall1, WhatDoesNothingRattlesUnderTheTapAndChangesNothing) {
    toWall();
    for (auto& r : kRattles) {
        SCOPED_TRACE(r.area);
        enter(r.hotspot);
        for (const char* a : r.first) tap(a);
        const int at = frame();
        auto* object = in(r.object);
        ASSERT_NE(object, nullptr) << "the object is drawn on its own";
        ASSERT_TRUE(shows(r.area));
        // What of it the room shows, below the ceiling and inside the room's sides.
        rt::Rect drawn = inRoom(*object);
        const double top = std::max(drawn.y, 38.0), bottom = std::min(drawn.bottom(), 520.0);
        const double left = std::max(drawn.x, 0.0), right = std::min(drawn.x + drawn.width, 1024.0);
        drawn = {left, top, right - left, bottom - top};
        std::vector<rt::Point> points = r.at;
        if (points.empty())
            points = {centre(drawn), rt::Point{drawn.x + drawn.width * 0.2, drawn.y + drawn.height * 0.5},
                      rt::Point{drawn.x + drawn.width * 0.8, drawn.y + drawn.height * 0.5}};
        for (rt::Point p : points) {
            auto* hit = hitAt(p);
            EXPECT_EQ(hit ? hit->name : "", r.area) << "at " << p.x << "," << p.y;
        }
        clearMessage();
        const size_t sounds = h->audio.played.size();
        const double rest = object->x;
        tapRoom(points.front());
        ASSERT_GT(h->audio.played.size(), sounds);
        EXPECT_EQ(h->audio.played.back().name, "rattle");
        double stray = 0;
        for (int t = 0; t < 1000; t += 10) {
            waitMs(10);
            stray = std::max(stray, std::abs(object->x - rest));
        }
        EXPECT_GT(stray, 2) << "it wobbles";
        EXPECT_EQ(object->x, rest) << "and comes back to its place";
        EXPECT_EQ(lastMessage(), "");
        EXPECT_EQ(frame(), at);
        EXPECT_EQ(here(), std::string(r.hotspot).substr(2));
        back();
    }
}

TEST_F(Wall1, OnceTheKeyIsFoundTheLockTakesItInsteadOfRattling) {
    toWall();
    give("endkeycat");
    enter("t_r16");
    EXPECT_FALSE(shows("shake_doorlock"));
    auto* hit = hitAt(centre(inRoom(*in("doorlock"))));
    EXPECT_EQ(hit ? hit->name : "", "area1");
    select("endkeycat");
    tapRoom(centre(inRoom(*in("doorlock"))));
    EXPECT_TRUE(item("endkeycat").puton);
}

}  // namespace
}  // namespace gametest
