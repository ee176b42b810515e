// Walking the house: every hotspot and every arrow from the start of play, the back stack, which
// arrows show, and the cross-fade that blocks taps while it runs.

#include <cmath>
#include <functional>

#include "GameFixture.h"
#include "runtime/Bitmap.h"

namespace {

using gametest::GameFixture;

struct Walk : GameFixture {
    std::vector<std::string> arrows() {
        std::vector<std::string> v;
        auto j = dump();
        for (auto& a : j["scene"]["arrows"]) v.push_back(a);
        return v;
    }
    void expectAt(const std::string& room, const std::vector<std::string>& stack, const std::vector<std::string>& shown,
                  const std::string& how) {
        auto j = dump()["scene"];
        EXPECT_EQ(j["curRoom"], room) << how;
        EXPECT_EQ(j["frame"], room) << how << ": the scene shows the room's frame";
        EXPECT_EQ(j["roomStack"], nlohmann::json(stack)) << how;
        EXPECT_EQ(arrows(), shown) << how;
        EXPECT_FALSE(j["fading"]) << how;
    }
    // Taps an object of the room shown and lets the fade finish.
    void go(const std::string& name) { run("tap " + name + "\nwait 9\n"); }
};

const std::vector<std::string> kWallArrows = {"a_left", "a_right"};
const std::vector<std::string> kDownOnly = {"a_down"};

TEST_F(Walk, EveryHotspotAndArrowLeadsWhereTheMapSays) {
    startGame();
    toLevel();
    expectAt("r_main", {}, {}, "play opens in the hall with no arrow and an empty stack");
    go("back_r1");
    expectAt("r1", {}, kWallArrows, "back_r1");

    // Depth first through the hotspots: each opens its room with the way back on the stack and
    // only the down arrow, and the down arrow undoes it.
    std::map<std::string, std::vector<std::string>> spots(gametest::hotspotsByRoom().begin(), gametest::hotspotsByRoom().end());
    int rowsWalked = 0;
    std::vector<std::string> stack;
    std::function<void(const std::string&)> explore = [&](const std::string& room) {
        for (auto& target : spots[room]) {
            if (std::find(stack.begin(), stack.end(), target) != stack.end()) continue;
            if (target == "r_main" && room != "r1" && room != "r4") continue;
            go("t_" + target);
            ++rowsWalked;
            stack.push_back(room);
            expectAt(target, stack, kDownOnly, room + ".t_" + target);
            if (target != "r_main" || stack.size() == 1) explore(target);
            go("a_down");
            stack.pop_back();
            expectAt(room, stack, stack.empty() ? kWallArrows : kDownOnly, "back from " + target);
        }
    };
    // The arrows join the walls in a ring.
    const char* ring[] = {"r1", "r2", "r3", "r4"};
    for (int i = 0; i < 4; ++i) {
        explore(ring[i]);
        go("a_right");
        expectAt(ring[(i + 1) % 4], {}, kWallArrows, std::string(ring[i]) + ".a_right");
    }
    for (int i = 0; i < 4; ++i) {
        go("a_left");
        expectAt(ring[(4 - i - 1) % 4], {}, kWallArrows, std::string(ring[(4 - i) % 4]) + ".a_left");
    }
    // r_main is reached from both walls and its rows are walked from each; count each row once.
    EXPECT_EQ(rowsWalked, 59 + 2 + 9) << "all 59 rows, with the hall's rows walked from r1 and r4";
    EXPECT_EQ(scene()->triggerData.size(), 59u);
    EXPECT_EQ(scene()->arrowData.size(), 8u);
}

TEST_F(Walk, TheBackStackAndTheArrowsAlongTheWay) {
    startGame();
    toLevel();
    go("back_r4");
    expectAt("r4", {}, kWallArrows, "back_r4");
    go("t_r_main");
    expectAt("r_main", {"r4"}, kDownOnly, "the hall from wall 4");
    go("t_r0_2");
    go("t_rd_3");
    expectAt("rd_3", {"r4", "r_main", "r0_2"}, kDownOnly, "three deep");
    go("a_down");
    go("a_down");
    go("back_r1");
    expectAt("r1", {}, kWallArrows, "the hall's button drops the way back to wall 4");

    for (int i = 0; i < 4; ++i) go("a_right");
    expectAt("r1", {}, kWallArrows, "four turns right come back to wall 1");
    go("a_right");
    go("a_right");
    go("t_r36");
    go("t_r36_5");
    expectAt("r36_5", {"r3", "r36"}, kDownOnly, "a drawer of the chest");
    go("a_down");
    expectAt("r36", {"r3"}, kDownOnly, "back to the chest");
    go("a_down");
    expectAt("r3", {}, kWallArrows, "back to the wall");
}

TEST_F(Walk, TheCrossFadeBlocksTapsForEightTicksWithItsOwnCurve) {
    startGame();
    toLevel();
    go("back_r1");
    run("tap t_r12\n");
    auto* s = scene();
    ASSERT_TRUE(s->fading());
    ASSERT_TRUE(s->curtain);
    EXPECT_EQ(s->curtain->alpha, 1);
    const double expected[] = {0.9619, 0.8536, 0.6913, 0.5, 0.3087, 0.1464, 0.0381, 0};
    for (double a : expected) {
        // Taps on anything in the room land on the scene itself and are ignored.
        rt::Point p;
        ASSERT_TRUE(h->centreOf("a_down", p));
        EXPECT_EQ(h->program->stage.tapTarget(p), s) << "during the fade";
        run("tapxy " + std::to_string(int(p.x)) + " " + std::to_string(int(p.y)) + "\n");
        EXPECT_EQ(s->curRoom, "r12");
        run("wait 1\n");
        EXPECT_NEAR(s->curtain->alpha, a, 5e-5);
        EXPECT_TRUE(s->curtain->parent()) << "the curtain stays until the ninth tick";
    }
    run("wait 1\n");
    EXPECT_FALSE(s->fading());
    EXPECT_FALSE(s->curtain->parent());
    go("a_down");
    EXPECT_EQ(s->curRoom, "r1") << "taps reach the room again";
}

TEST_F(Walk, TheCurtainKeepsTheLastSnapshotUnderTransparentParts) {
    startGame();
    toLevel();
    auto* s = scene();
    ASSERT_TRUE(s->curtainData);
    EXPECT_EQ(s->curtainData->width(), 1024);
    EXPECT_EQ(s->curtainData->height(), 520);
    go("back_r1");
    // Wall 1 loses its background, so the scene shows nothing in the middle of the room.
    auto* wall = s->child("r1");
    ASSERT_TRUE(wall);
    wall->children().front()->visible = false;
    run("tap t_r12\n");
    EXPECT_EQ(s->curtainData->getPixel32(500, 300), 0xFFC0B090u)
        << "the hall's snapshot stays under the empty part of the wall; the curtain is never cleared";
}

}  // namespace
