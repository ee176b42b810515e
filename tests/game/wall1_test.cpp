// Wall 1 played with real taps on the real artwork: the front door and its lock, the two cats of
// the wall, and the furniture with more than one look.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "HouseFixture.h"
#include "rooms/r1.h"
#include "rooms/r13.h"
#include "rooms/r14.h"
#include "rooms/r16.h"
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
        const uint64_t target = game().startTime + ms, now = h->clock.nowMs();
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
            if (!item(id).visible) give(id);
        if (!c.selected.empty()) select(c.selected);
        enter("t_r16");
        clearMessage();
        const auto bar = game().items_curget;
        tap("area1");
        wait(scene::Scene::kFadeTicks + 1);
        EXPECT_EQ(lastMessage(), "");
        EXPECT_EQ(here(), "r16");
        EXPECT_EQ(scene()->roomStack, std::vector<std::string>{"r1"});
        EXPECT_EQ(game().items_curget, bar);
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
    EXPECT_EQ(game().items_curget[0], "milk");
    EXPECT_EQ(game().items_curget[1], "") << "the bar closed up behind the key";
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
        game().scr = 4321;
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
        EXPECT_EQ(dump()["startTime"], game().startTime);
        EXPECT_GE(game().startTime, c.clockAtStart);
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
    std::filesystem::path saveDir;
    void SetUp() override {
        auto tmpl = (std::filesystem::temp_directory_path() / "cathall-wall1-XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        saveDir = tmpl;
        options.saveDir = saveDir.string();
        startHouse();
    }
    void TearDown() override {
        Wall1::TearDown();
        std::filesystem::remove_all(saveDir);
    }
    void exitAt(uint64_t ms, int score) {
        toWall();
        turnTheKey();
        game().scr = score;
        untilLevelTime(ms);
        tap("doorop");
    }
};

TEST_F(Wall1TwoRuns, ASecondRunOverwritesEntryOneAndLeavesEntryZero) {
    game().solc->setListEntry("lv_scores", 0, 7);
    game().solc->setListEntry("lv_usedtimes", 0, 8);
    exitAt(70'000, 500);
    ASSERT_EQ(savedFile()["lv_scores"][1], 500);

    h.reset();
    startHouse();
    exitAt(45'500, 900);
    auto file = savedFile();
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
    wait(5);
    EXPECT_TRUE(shows("arrow"));
    back();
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
    EXPECT_EQ(frame(), 5);
    EXPECT_FALSE(shows("arrow"));
}

}  // namespace
}  // namespace gametest
