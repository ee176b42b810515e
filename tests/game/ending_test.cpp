// The ending on the real artwork, reached through the open front door: the cats that were fed
// walk out of the house with the player, the hungry ones stay inside, and the ending runs on to
// the results whatever the screen does meanwhile.

#include <gtest/gtest.h>

#include <set>

#include "HouseFixture.h"
#include "shell/MainGame.h"
#include "shell/ScoreRecord.h"

namespace gametest {
namespace {

using shell::MainGame;

// Each cat of the ending and the food that fed it, as the hall shows them.
const std::pair<const char*, const char*> kCats[] = {
    {"cat1", "zaji"},   {"cat2", "milk"},    {"cat3", "sengfish"}, {"cat4", "birdok"},
    {"cat5", "cookie"}, {"cat6", "yimian2"}, {"cat7", "coinok"},   {"cat8", "tonluo"},
};

struct Ending : HouseFixture {
    // Feeds the cats of these foods (each food spent at its cat), opens the front door with the
    // golden key and walks out through it, `seconds` into the level with `score` points.
    void leaveWith(const std::set<std::string>& fed, int score = 0, int seconds = 0) {
        for (auto& [cat, food] : kCats)
            if (fed.count(food)) {
                item(food).finds = 1;
                item(food).puton = true;
            }
        give("endkeycat");
        goTo("r16");
        select("endkeycat");
        tap("area1");
        wait(scene::Scene::kFadeTicks + 1);
        ASSERT_EQ(here(), "r1");
        ASSERT_TRUE(shows("doorop"));
        game().run.scr = score;
        game().run.startTime = h->clock.nowMs() - static_cast<uint64_t>(seconds) * 1000 - 400;
        tap("doorop");
        ASSERT_GE(game().currentFrame(), MainGame::kEndingFirst);
    }
    bool out(const char* cat) {
        auto* c = game().child(cat);
        return c && c->visible;
    }
    void untilFrame(int frame) {
        for (int t = 0; t < 120 && game().currentFrame() < frame; ++t) wait(1);
        ASSERT_EQ(game().currentFrame(), frame);
    }
};

TEST_F(Ending, TheFedCatsWalkOutAndTheHungryOnesStayInside) {
    const std::vector<std::set<std::string>> cases = {
        {},
        {"zaji", "milk", "sengfish", "birdok", "cookie", "yimian2", "coinok", "tonluo"},
        {"tonluo"},
        {"zaji", "milk"},
        {"cookie", "coinok", "tonluo"},
        {"milk", "sengfish", "birdok", "yimian2"},
        {"zaji", "sengfish", "cookie", "coinok"},
    };
    for (auto& fed : cases) {
        SCOPED_TRACE(::testing::PrintToString(fed));
        h.reset();
        startHouse();
        leaveWith(fed);
        std::map<std::string, double> startX;
        wait(2);
        for (auto& [cat, food] : kCats) {
            EXPECT_EQ(out(cat), fed.count(food) == 1) << cat;
            if (auto* c = game().child(cat)) startX[cat] = c->x;
        }
        untilFrame(MainGame::kEndingLast);
        for (auto& [cat, food] : kCats) {
            EXPECT_EQ(out(cat), fed.count(food) == 1) << cat << " at the end";
            if (fed.count(food)) {
                ASSERT_NE(game().child(cat), nullptr);
                EXPECT_NE(game().child(cat)->x, startX[cat]) << cat << " walks";
                EXPECT_EQ(game().child(cat)->find("wish", true), nullptr) << cat << " wishes for nothing more";
            }
        }
        wait(2);
        EXPECT_EQ(game().currentFrame(), MainGame::kResults);
    }
}

// A rotation or a window made full screen during the ending: the ending still runs to the results,
// which show the run's texts laid out for the new screen.
TEST_F(Ending, ALayoutChangeDuringTheEndingStillReachesTheResults) {
    struct Case {
        int fromW, fromH, toW, toH;
        const char* lang;
        inventory::Layout os;  // the results' layout
    };
    for (auto c : {Case{1136, 640, 1024, 768, "en-US", inventory::Layout::tablets()}, Case{1024, 768, 1136, 640, "zh-CN", inventory::Layout::phones()}}) {
        SCOPED_TRACE(c.lang);
        h.reset();
        text::Langs::init_texts();
        options.lang = c.lang;
        startGame(c.fromW, c.fromH, CATHALL_ASSET_DIR);
        run("wait 20\n");
        toLevel();
        leaveWith({"milk", "tonluo"}, 43210, 125);
        untilFrame(40);
        run("resize " + std::to_string(c.toW) + " " + std::to_string(c.toH) + "\nwait 2\n");
        EXPECT_TRUE(out("cat2") && out("cat8"));
        EXPECT_FALSE(out("cat1"));
        for (int t = 0; t < 120 && game().currentFrame() != MainGame::kResults; ++t) wait(1);
        ASSERT_EQ(game().currentFrame(), MainGame::kResults);
        wait(2);
        auto& g = game();
        EXPECT_EQ(g.cur_os, c.os) << c.lang;
        EXPECT_TRUE(g.resizeSwell);
        EXPECT_EQ(g.child<rt::TextField>("score")->text, "43210");
        EXPECT_EQ(g.child<rt::TextField>("usedtime")->text, shell::usedTimeText(125));
        EXPECT_EQ(shell::usedTimeText(125), "2 Min 5 Sec ");
        EXPECT_EQ(dump()["clockTexts"], 0);
        for (const char* n : {"submitbtn", "playagain", "yourname"}) {
            auto* o = g.child(n);
            ASSERT_NE(o, nullptr) << n;
            EXPECT_TRUE(o->visible) << n;
            const rt::Rect b = o->bounds();
            const rt::Point centre = o->localToGlobal({b.x + b.width / 2, b.y + b.height / 2});
            EXPECT_TRUE(centre.x >= 0 && centre.x < c.toW && centre.y >= 0 && centre.y < c.toH)
                << n << " drawn at " << centre.x << "," << centre.y;
        }
    }
    text::Langs::init_texts();
}

}  // namespace
}  // namespace gametest
