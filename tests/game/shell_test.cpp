// The screens and the keys: loading with its progress, the title, the level, play again, the
// device keys from every screen, the state reset, the clock and the score.

#include "GameFixture.h"
#include "runtime/Event.h"
#include "runtime/Stage.h"
#include "runtime/TextField.h"

namespace {

using gametest::GameFixture;
using shell::MainGame;

// Counts only the direct children of the game with either name. Two therefore means one clock and
// one score line, and a level start that added its lines again without removing the old ones would
// push the count past two.
int clockTextsShown(MainGame& g) {
    int n = 0;
    for (auto& c : g.children())
        if (c->name == "timeText" || c->name == "scrText") ++n;
    return n;
}

TEST_F(GameFixture, LoadingShowsWholePercentsAndABarOfFiveHundred) {
    startGame();
    auto& g = game();
    EXPECT_EQ(g.currentFrame(), MainGame::kLoading) << "the rest of the artwork is still to come";
    struct Case {
        uint64_t loaded, total;
        const char* text;
        double width;
    };
    // The percentage is cut, not rounded, and the bar follows the cut figure at five units a
    // percent: 379 of 1000 is 37.9, shown as 37 %, with a width of 37 * 5 = 185 rather than 189.5.
    const Case cases[] = {{379, 1000, "37 %", 185}, {0, 50, "0 %", 0}, {999, 1000, "99 %", 495}, {50, 50, "100 %", 500}};
    for (auto& c : cases) {
        rt::Event e;
        e.type = rt::EventType::Progress;
        e.bytesLoaded = c.loaded;
        e.bytesTotal = c.total;
        // Dispatched by hand on the stage, so the byte counts are the test's own and do not depend
        // on the real artwork.
        h->program->stage.dispatch(e);
        auto* bar = g.child("loadingbar");
        EXPECT_EQ(bar->child<rt::TextField>("percents")->text, c.text);
        EXPECT_DOUBLE_EQ(bar->child("loadbar")->width(), c.width) << c.text;
    }
    run("wait 1\n");
    EXPECT_EQ(g.currentFrame(), MainGame::kTitle) << "the title follows once everything has loaded";
    EXPECT_TRUE(g.loadComplete);
}

TEST_F(GameFixture, PlayAgainSkipsTheLoadingScreen) {
    startGame();
    toLevel();
    auto& g = game();
    g.gotoAndStop(MainGame::kResults);
    EXPECT_EQ(clockTextsShown(g), 0) << "the results take the clock away";
    EXPECT_TRUE(g.resizeSwell) << "results are in fill mode";
    g.run.r21_op = true;
    g.run.scr = 1234;
    run("tap playagain\n");
    EXPECT_EQ(g.is_passok, 1);
    EXPECT_EQ(g.currentFrame(), MainGame::kTitle) << "straight through the loading screen";
    EXPECT_FALSE(g.run.r21_op);
    EXPECT_EQ(g.run.scr, 0);
}

TEST_F(GameFixture, DeviceKeysOnEveryScreen) {
    struct Case {
        const char* key;
        int from;
        int to;  // 0: the app quits
    };
    const Case cases[] = {
        {"back", MainGame::kTitle, 0},         {"exit", MainGame::kTitle, 0},
        {"menu", MainGame::kTitle, MainGame::kTitle},
        {"back", MainGame::kLevel, MainGame::kTitle}, {"exit", MainGame::kLevel, MainGame::kTitle},
        {"menu", MainGame::kLevel, MainGame::kTitle}, {"back", 40, MainGame::kTitle},
        {"menu", MainGame::kResults, MainGame::kTitle}, {"back", MainGame::kLoading, MainGame::kTitle},
    };
    for (auto& c : cases) {
        startGame();
        auto& g = game();
        if (c.from == MainGame::kTitle) run("wait 2\n");
        if (c.from != MainGame::kLoading && c.from != MainGame::kTitle) toLevel();
        if (c.from == 40 || c.from == MainGame::kResults) g.gotoAndStop(c.from);
        g.run.doorkey_down = true;
        bool suppressed = h->program->stage.key(c.key);
        std::string what = std::string(c.key) + " on frame " + std::to_string(c.from);
        EXPECT_TRUE(suppressed) << what << ": the system's own handling never runs";
        if (c.to == 0) {
            EXPECT_TRUE(h->program->quitting) << what;
            continue;
        }
        EXPECT_FALSE(h->program->quitting) << what;
        EXPECT_EQ(g.currentFrame(), c.to) << what;
        EXPECT_EQ(clockTextsShown(g), 0) << what;
        if (c.from != MainGame::kTitle) EXPECT_FALSE(g.run.doorkey_down) << what << ": the state is reset";
        else EXPECT_TRUE(g.run.doorkey_down) << what << ": the menu key on the title changes nothing";
    }
}

TEST_F(GameFixture, ANewLevelStartsFreshWithOneClockAndOneScoreLine) {
    startGame();
    toLevel();
    auto& g = game();
    EXPECT_EQ(clockTextsShown(g), 2);
    g.run.inventory.myArray[0] = 1;
    g.run.inventory.items_curget[0] = "milk";
    g.run.r367_op = true;
    g.run.sengfish_ok = true;
    run("key back\nwait 1\n");
    EXPECT_EQ(clockTextsShown(g), 0);
    toLevel();
    EXPECT_EQ(clockTextsShown(g), 2);
    EXPECT_EQ(g.scrText->text, "Score:0");
    EXPECT_EQ(g.run.inventory.myArray[0], 0);
    EXPECT_EQ(g.run.inventory.items_curget[0], "");
    EXPECT_FALSE(g.run.r367_op);
    EXPECT_FALSE(g.run.sengfish_ok);
    EXPECT_EQ(scene()->curRoom, "r_main");
    EXPECT_TRUE(scene()->roomStack.empty());
    // One clock handler, however many starts: the tick counter moves by one a tick.
    int before = g.tik;
    run("wait 3\n");
    EXPECT_EQ((g.tik - before + 25) % 25, 3);
}

TEST_F(GameFixture, TheResetDrawsNewLockDigitsAndKeepsWhatItShould) {
    startGame();
    auto& g = game();
    std::set<std::vector<int>> seen;
    bool repeated = false;
    for (int i = 0; i < 40; ++i) {
        g.init_v();
        std::vector<int> d = {g.run.r22_p1, g.run.r22_p2, g.run.r22_p3, g.run.r22_p4};
        for (int x : d) {
            EXPECT_GE(x, 1);
            EXPECT_LE(x, 9);
        }
        repeated = repeated || d[0] == d[1] || d[1] == d[2] || d[2] == d[3];
        seen.insert(d);
    }
    EXPECT_GT(seen.size(), 30u) << "fresh digits at every reset";
    EXPECT_TRUE(repeated) << "digits may repeat";
    g.is_passok = 1;
    g.cur_os = inventory::Layout::tablets();
    g.tik = 7;
    g.init_v();
    EXPECT_EQ(g.is_passok, 1);
    EXPECT_TRUE(g.cur_os.tablet());
    EXPECT_EQ(g.tik, 7);
    EXPECT_EQ(g.run.inventory.itemsbar_x, 1024);
    EXPECT_EQ(g.run.inventory.itemsbar_y, 40);
}

TEST_F(GameFixture, TheTitleCreatesTheSavedListsOnlyWhenAbsent) {
    startGame();
    auto& g = game();
    ASSERT_TRUE(g.solc);
    EXPECT_FALSE(g.solc->has("lv_scores")) << "not before the title has shown";
    run("wait 2\n");
    EXPECT_EQ(g.solc->get("lv_scores"), nlohmann::json(std::vector<int>(11, 0)));
    EXPECT_EQ(g.solc->get("lv_usedtimes"), nlohmann::json(std::vector<int>(11, 0)));
    // A non-zero entry tells a kept list from one created again with eleven zeros.
    g.solc->setListEntry("lv_scores", 1, 9890);
    g.flushSave();
    run("tap startbtn\nwait 9\nkey back\nwait 1\n");
    EXPECT_EQ((*g.solc->get("lv_scores"))[1], 9890) << "a second title keeps the stored result";
    // And it reached the disk.
    platform::FileStorage again(h->storage->folder());
    // A second store over the same folder reads what was written there, not what the game's own
    // store holds in memory.
    rt::KeyValueStore reread(again, "mylocalsave");
    EXPECT_EQ((*reread.get("lv_scores"))[1], 9890);
}

TEST_F(GameFixture, PickupAwardsByWholeSecondsAndTheScoreLinesColon) {
    startGame();
    toLevel();
    auto& g = game();
    struct Case {
        uint64_t afterMs;
        int award;
    };
    const Case cases[] = {{0, 0}, {999, 0}, {10000, 10000}, {10999, 10000}, {11000, 9890},
                          {600000, 4000}, {601000, -26060}, {700000, -32000}};
    g.run.lastTime = h->clock.nowMs();
    int total = g.run.scr;
    for (auto& c : cases) {
        h->clock.advance(c.afterMs);
        g.sendScore();
        EXPECT_EQ(g.run.addscr, c.award) << c.afterMs << " ms";
        total += c.award;
    }
    EXPECT_EQ(g.run.scr, total);
    EXPECT_LT(g.run.scr, 0) << "the total can fall below 0";
    EXPECT_EQ(g.scrText->text, "Score\xEF\xBC\x9A" + std::to_string(total)) << "the full-width colon after an award";
}

TEST_F(GameFixture, TheClockLineEveryTwentyFifthTick) {
    startGame();
    toLevel();
    auto& g = game();
    g.run.startTime = h->clock.nowMs();
    struct Case {
        uint64_t ms;
        const char* text;
    };
    const Case cases[] = {{65000, "Time 01:05"}, {7 * 60000 + 5000, "Time 07:05"}, {100 * 60000, "Time 100:00"}};
    for (auto& c : cases) {
        g.run.startTime = h->clock.nowMs() - c.ms;
        g.tik = 24;
        run("wait 1\n");
        EXPECT_EQ(g.timeText->text, c.text);
        std::string shown = g.timeText->text;
        g.run.startTime -= 5000;
        run("wait 24\n");
        EXPECT_EQ(g.timeText->text, shown) << "no change for 24 ticks";
        run("wait 1\n");
        EXPECT_NE(g.timeText->text, shown) << "the 25th tick updates it";
    }
}

}  // namespace
