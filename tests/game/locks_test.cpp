// The six combination locks on the real artwork, driven by real taps on their dials: the text
// dials that keep their places and test themselves twice a second, the picture dials that start
// afresh on every visit and open on the tap that completes them.

#include <functional>
#include <string>
#include <vector>

#include "HouseFixture.h"
#include "rooms/HouseArtwork.h"
#include "rooms/LevelData.h"
#include "rooms/Locks.h"
#include "rooms/PictureDialLock.h"
#include "rooms/TextDialLock.h"
#include "runtime/Library.h"
#include "runtime/TextField.h"

namespace {

using gametest::HouseFixture;

struct Locks : HouseFixture {
    std::string face(const std::string& dial, const char* field) {
        auto* d = in("pwd/" + dial);
        auto* t = d ? d->child<rt::TextField>(field) : nullptr;
        return t ? t->text : "?";
    }
    void tapTimes(const std::string& path, int n) {
        for (int i = 0; i < n; ++i) tap(path);
    }
    // Taps the text dials of the panel on to a code, from where they stand. With `holdLast`
    // the very last tap is left to the caller.
    std::string dialTo(const rooms::LevelData::Code& code, int rooms::PuzzleState::*const (&fields)[4], int lowest,
                       bool holdLast = false) {
        const int values = 10 - lowest;
        std::string last;
        for (size_t k = 0; k < 4; ++k) {
            int taps = ((code[k] - game().run.*fields[k]) % values + values) % values;
            if (taps > 0) last = "pwd/p" + std::to_string(k + 1);
            tapTimes("pwd/p" + std::to_string(k + 1), holdLast && k == 3 ? taps - 1 : taps);
        }
        return last;
    }
};

int rooms::PuzzleState::*const kPantryDials[4] = {&rooms::PuzzleState::r21_p1, &rooms::PuzzleState::r21_p2,
                                                &rooms::PuzzleState::r21_p3, &rooms::PuzzleState::r21_p4};
int rooms::PuzzleState::*const kFishDials[4] = {&rooms::PuzzleState::c_p1, &rooms::PuzzleState::c_p2, &rooms::PuzzleState::c_p3,
                                              &rooms::PuzzleState::c_p4};

TEST_F(Locks, ALetterDialShowsItsTableAndStepsFromNineBackToOne) {
    goTo("r21");
    EXPECT_FALSE(shows("pwd")) << "the panel waits for a tap on the doors";
    tap("area1");
    ASSERT_TRUE(shows("pwd"));
    EXPECT_EQ(face("p1", "tt"), "B") << "value 1";
    const char* faces = "LBUIYMDAOZ";
    for (int v = 2; v <= 9; ++v) {
        tap("pwd/p1");
        EXPECT_EQ(game().run.r21_p1, v);
        EXPECT_EQ(face("p1", "tt"), std::string(1, faces[v]));
    }
    tap("pwd/p1");
    EXPECT_EQ(game().run.r21_p1, 1) << "from 9 the dial comes round to 1; the table's first letter never shows";
    EXPECT_EQ(face("p1", "tt"), "B");
    tap("pwd/btnclose");
    EXPECT_FALSE(shows("pwd"));
}

// Every text dial shows, above and below its face, the faces one step before and one step after
// it, so that the order of an unfamiliar table can be read off the dial: round the full turn,
// across the wrap from 9 to the first value, and never the letter the dials skip.
TEST_F(Locks, ATextDialShowsTheFacesBeforeAndAfterItsOwn) {
    struct Case {
        const char* room;
        const char* field;
        const char* faces;  // the face of each value 0..9
        int lowest;         // the value a dial comes round to from 9
    };
    const Case cases[] = {
        {"r21", "tt", "LBUIYMDAOZ", 1},
        {"r26_2", "tt", "IYBZACUTDO", 1},
        {"r22", "num", "0123456789", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.room);
        game().run.r22_bordok = true;
        goTo(c.room);
        tap(std::string(c.room) == "r22" ? "blackboard/area1" : "area1");
        wait(25);
        ASSERT_TRUE(shows("pwd"));
        for (int step = 0; step <= 10 - c.lowest; ++step) {
            const int v = c.lowest + step % (10 - c.lowest);
            const int before = v == c.lowest ? 9 : v - 1, after = v == 9 ? c.lowest : v + 1;
            EXPECT_EQ(face("p3", c.field), std::string(1, c.faces[v])) << "value " << v;
            EXPECT_EQ(face("p3", "prev"), std::string(1, c.faces[before])) << "value " << v;
            EXPECT_EQ(face("p3", "next"), std::string(1, c.faces[after])) << "value " << v;
            tap("pwd/p3");
        }
        goTo("r2");
    }
}

TEST_F(Locks, TheRightLettersOpenThePantryAtTheNextTickNotAtTheTap) {
    goTo("r21");
    tap("area1");
    ASSERT_GT(game().house.levelData.r21_pwd[3], 1) << "the last dial needs a tap for this story";
    dialTo(game().house.levelData.r21_pwd, kPantryDials, 1, true);
    waitMs(600);
    ASSERT_FALSE(game().run.r21_op);
    run("tap mg/r21/pwd/p4\n");
    EXPECT_FALSE(game().run.r21_op) << "the tap that completes the code tests nothing";
    waitMs(500);
    EXPECT_TRUE(game().run.r21_op);
    EXPECT_FALSE(shows("pwd"));
    EXPECT_FALSE(shows("biglock"));
    EXPECT_EQ(view()->currentFrame(), 1) << "the cupboard stays shut until the doors are tapped";
    tap("area1");
    EXPECT_EQ(view()->currentFrame(), 2);
}

TEST_F(Locks, ALetterLockLeftBeforeItsTickOpensOnTheNextVisit) {
    goTo("r21");
    tap("area1");
    dialTo(game().house.levelData.r21_pwd, kPantryDials, 1, true);
    waitMs(600);
    run("tap mg/r21/pwd/p4\n");
    goTo("r2");  // before the next test
    waitMs(2000);
    EXPECT_FALSE(game().run.r21_op) << "no panel, no test";
    EXPECT_EQ(game().run.r21_p1, game().house.levelData.r21_pwd[0]) << "the dials keep their places";
    goTo("r21");
    waitMs(500);
    EXPECT_TRUE(game().run.r21_op) << "the panel built again, hidden, opens the lock within half a second";
}

TEST_F(Locks, TheFishLockStepsFromNineToZeroAndAZeroNeverOpensIt) {
    auto& g = game();
    g.run.r22_bordok = true;
    g.run.r22_p1 = 3, g.run.r22_p2 = 9, g.run.r22_p3 = 1, g.run.r22_p4 = 7;
    goTo("r22");
    tap("blackboard/area1");
    wait(25);
    ASSERT_EQ(view()->currentFrame(), 5);
    ASSERT_TRUE(shows("pwd"));
    EXPECT_EQ(face("p2", "num"), "0");
    tapTimes("pwd/p2", 9);
    EXPECT_EQ(face("p2", "num"), "9");
    tap("pwd/p2");
    EXPECT_EQ(g.run.c_p2, 0);
    EXPECT_EQ(face("p2", "num"), "0") << "from 9 the digit comes round to 0";
    // Three right digits and a 0.
    dialTo({3, 0, 1, 7}, kFishDials, 0);
    waitMs(1500);
    EXPECT_FALSE(g.run.r22_op);
    dialTo({3, 9, 1, 7}, kFishDials, 0);
    waitMs(500);
    EXPECT_TRUE(g.run.r22_op);
    EXPECT_EQ(view()->currentFrame(), 6) << "the compartment opens on the fish";
}

TEST_F(Locks, APictureLockOpensOnTheTapAndForgetsItsDialsWithTheVisit) {
    const auto code = game().house.levelData.r26pwd;
    goTo("r26_1");
    tap("area1");
    ASSERT_TRUE(shows("pwd"));
    tapTimes("pwd/p1", code[0] - 1);
    auto* lock = dynamic_cast<rooms::PictureDialLock*>(in("pwd"));
    ASSERT_TRUE(lock);
    EXPECT_EQ(lock->a1, code[0]);
    EXPECT_EQ(dynamic_cast<rt::Clip*>(in("pwd/p1"))->currentFrame(), code[0]) << "the dial shows its picture";
    tap("pwd/btnclose");
    tap("area1");
    EXPECT_EQ(dynamic_cast<rooms::PictureDialLock*>(in("pwd"))->a1, code[0]) << "closing keeps the dials";
    goTo("r26");
    goTo("r26_1");
    tap("area1");
    lock = dynamic_cast<rooms::PictureDialLock*>(in("pwd"));
    ASSERT_TRUE(lock);
    EXPECT_EQ(lock->a1, 1) << "a new visit starts from the first picture";
    for (int k = 0; k < 4; ++k) tapTimes("pwd/p" + std::to_string(k + 1), code[static_cast<size_t>(k)] - 1);
    EXPECT_TRUE(game().run.r261_op) << "open on the very tap";
    EXPECT_FALSE(shows("pwd"));
}

TEST_F(Locks, TheHoneyLockTakesTheTapsOverTheHoneyAndItsCloseHidesTheShelf) {
    goTo("r36_2");
    ASSERT_TRUE(shows("pwd")) << "the panel lies over the honey on arrival";
    run("tap mg/r362/fengmi\n");
    EXPECT_EQ(item("fengmi").finds, 0) << "the panel takes the tap aimed at the honey";
    tap("pwd/btnclose");
    EXPECT_FALSE(view()->visible) << "nothing of the shelf can be reached now";
    goTo("r36");
    goTo("r36_2");
    EXPECT_TRUE(view()->visible);
    const auto code = game().house.levelData.r362_pwd;
    for (int k = 0; k < 4; ++k) tapTimes("pwd/j" + std::to_string(k + 1), code[static_cast<size_t>(k)] - 1);
    EXPECT_TRUE(game().run.r362_op);
    EXPECT_EQ(lastMessage(), text("lang28"));
    EXPECT_EQ(item("fengmi").finds, 1) << "\"got the honey\" comes with the jar, not before it";
    waitMs(1500);
    EXPECT_FALSE(shows("fengmi")) << "no jar is left in the drawer";
    EXPECT_TRUE(clip("fengmi").visible) << "it lies in the bar";
}

TEST_F(Locks, TheChickenLockHasNoCloseAndStaysOpen) {
    goTo("r36_7");
    ASSERT_TRUE(shows("pwd"));
    EXPECT_FALSE(shows("pwd/btnclose"));
    int rooms::PuzzleState::*const dials[4] = {&rooms::PuzzleState::r367_p1, &rooms::PuzzleState::r367_p2,
                                            &rooms::PuzzleState::r367_p3, &rooms::PuzzleState::r367_p4};
    dialTo(game().house.levelData.r367_pwd, dials, 1);
    waitMs(500);
    EXPECT_TRUE(game().run.r367_op);
    goTo("r36");
    goTo("r36_7");
    EXPECT_FALSE(shows("pwd")) << "an open lock stays open";
}

TEST_F(Locks, TheKitchenCodeIsDrawnAfreshAtEveryResetAndNeverHoldsAZero) {
    auto& g = game();
    std::set<std::array<int, 4>> codes;
    int repeats = 0;
    for (int i = 0; i < 300; ++i) {
        g.init_v();
        std::array<int, 4> c = {g.run.r22_p1, g.run.r22_p2, g.run.r22_p3, g.run.r22_p4};
        for (int d : c) ASSERT_TRUE(d >= 1 && d <= 9) << d;
        codes.insert(c);
        if (std::set<int>(c.begin(), c.end()).size() < 4) ++repeats;
    }
    EXPECT_GT(codes.size(), 250u) << "each reset draws anew";
    EXPECT_GT(repeats, 0) << "a digit may come twice in one code";
}

TEST_F(Locks, ANewStartAfterTheTitleFindsEveryLockClosedAndTheBarEmpty) {
    auto& g = game();
    goTo("r21");
    tap("area1");
    dialTo(game().house.levelData.r21_pwd, kPantryDials, 1);
    waitMs(500);
    ASSERT_TRUE(g.run.r21_op);
    g.run.zaji_ok = g.run.r3_catsj = g.run.doorkey_down = true;
    give("milk");
    run("key back\nwait 5\n");
    ASSERT_EQ(g.currentFrame(), shell::MainGame::kTitle);
    toLevel();
    nlohmann::json fresh = rooms::PuzzleState{};
    nlohmann::json now = static_cast<const rooms::PuzzleState&>(g.run);
    for (auto& key : {"r22_p1", "r22_p2", "r22_p3", "r22_p4"}) fresh.erase(key), now.erase(key);
    EXPECT_EQ(now, fresh);
    EXPECT_EQ(item("milk").finds, 0);
    EXPECT_FALSE(clip("milk").visible);
}

// --- The check of the lock rows ------------------------------------------------------------------

// A real row of the house with one thing changed, and what the artwork check says of it.
struct BadLock {
    const char* name;
    std::function<void(rooms::TextLockRow&, rooms::PictureLockRow&)> change;
    const char* says;
};

TEST(LockRows, TheCheckNamesTheLockAndTheFaultOfEveryBadRow) {
    rt::Library library;
    library.loadFolder(CATHALL_ASSET_DIR);
    ASSERT_TRUE(library.problems().empty()) << library.problems()[0].str();
    rooms::checkLocks(library);
    ASSERT_TRUE(library.problems().empty()) << "the house's own locks agree with the artwork: "
                                            << library.problems()[0].str();

    using T = rooms::TextLockRow;
    using P = rooms::PictureLockRow;
    const std::vector<BadLock> cases = {
        {"a text field the dials lack", [](T& t, P&) { t.field = "num"; },
         "rooms/locks/locks.json: symbol 'r21_pwd': the lock row of 'r21_pwd' needs a text field named 'num' in its "
         "dial 'p1'"},
        {"a dial the panel lacks", [](T&, P& p) { p.dial = "q"; }, "'r26pwd' needs a dial clip named 'q1'"},
        {"more faces than the dials draw", [](T&, P& p) { p.faces = 8; },
         "'r26pwd' shows 8 faces on its dial 'p1', which has 7 frames"},
        {"a class no panel carries", [](T& t, P&) { t.lock = "r99_pwd"; }, "Locks.cpp: symbol 'r99_pwd'"},
        {"a view the scene lacks", [](T& t, P&) { t.opens.view = "r99"; },
         "opens the view 'r99', which the scene does not place"},
        {"an instance the view lacks", [](T& t, P&) { t.opens.hides.push_back("padlock"); },
         "hides the instance 'padlock' of 'r21', which it does not place"},
        {"a frame past the view's last", [](T& t, P&) { t.opens.frame = 9; }, "turns 'r21' to frame 9, and it has 2"},
        {"a message the table lacks", [](T&, P& p) { p.opens.message = "lang999"; }, "names the message 'lang999'"},
        {"a face table short of ten", [](T& t, P&) { t.arr.pop_back(); }, "needs a solution, ten faces"},
        {"no solution", [](T& t, P&) { t.code = nullptr; }, "needs a solution, ten faces"},
        {"no open flag", [](T&, P& p) { p.flag = nullptr; }, "'r26pwd' has no open flag"},
    };
    for (const auto& c : cases) {
        T text = *rooms::textLock("r21_pwd");
        P picture = rooms::pictureLocks().front();
        c.change(text, picture);
        // The problems this case adds to those of the cases before.
        const size_t before = library.problems().size();
        rooms::checkLocks(library, {text}, {picture});
        std::vector<std::string> problems;
        for (size_t k = before; k < library.problems().size(); ++k) problems.push_back(library.problems()[k].str());
        ASSERT_FALSE(problems.empty()) << c.name;
        EXPECT_NE(problems[0].find(c.says), std::string::npos) << c.name << ": " << ::testing::PrintToString(problems);
    }
}

}  // namespace
