// Walls 3 and 4 and the hall played with real taps on the real artwork: a tap anywhere on a drawn
// piece of a wall opens that piece's close-up, not only a tap at its middle.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HouseFixture.h"
#include "scene/GameScene1.h"

namespace gametest {
namespace {

struct WallPoint {
    const char* wall;  // the doorway of the hall that leads there, or the hall itself
    const char* what;
    double x, y;  // in the wall's design pixels
    const char* opens;
};

const std::vector<WallPoint> kWallPoints = {
    {"r4", "archway's frame", 110, 300, "r_main"}, {"r4", "hall beyond the archway", 190, 250, "r_main"},
    {"r4", "doormat", 185, 437, "r_main"},        {"r4", "cat sign over the archway", 185, 75, "r_main"},
    {"r4", "target", 318, 150, "r42"},            {"r4", "hunter cat", 440, 150, "r42"},
    {"r4", "cat tree's post", 440, 300, "r42"},   {"r4", "cat tree's step", 488, 300, "r42"},
    {"r4", "cat tree's base", 440, 405, "r42"},   {"r4", "ball toy", 372, 270, "r42"},
    {"r4", "quiver", 527, 255, "r42"},            {"r4", "little bird picture", 563, 113, "r42"},
    {"r4", "kitty", 685, 245, "r41"},             {"r4", "basket", 680, 320, "r41"},
    {"r4", "plum pouf", 680, 390, "r41"},         {"r4", "slate", 780, 215, "r41"},
    {"r4", "tool caddy", 885, 160, "r43"},        {"r4", "shelf's plank", 900, 192, "r43"},
    {"r4", "plant on the shelf", 965, 165, "r43"}, {"r4", "shelf's bracket", 850, 210, "r43"},
    {"r3", "hen painting", 335, 120, "r31"},      {"r3", "painting's frame", 275, 75, "r31"},
    {"r3", "birdcage's top", 750, 70, "r32"},     {"r3", "birdcage's tray", 750, 185, "r32"},
    {"r3", "caged bird", 722, 168, "r32"},        {"r3", "money cat", 757, 262, "r33"},
    {"r3", "money cat's cushion", 760, 318, "r33"}, {"r3", "money cat's stand", 760, 385, "r33"},
    {"r3", "money cat's wish", 832, 205, "r33"},  {"r3", "money cat's charm string", 686, 300, "r33"},
    {"r3", "books, top shelf", 150, 150, "r34"},  {"r3", "little chest in the bookcase", 178, 310, "r34"},
    {"r3", "books, bottom shelf", 140, 385, "r34"}, {"r3", "plant in the bookcase", 210, 225, "r34"},
    {"r3", "bookcase's foot", 170, 425, "r34"},   {"r3", "teapot", 298, 300, "r35"},
    {"r3", "tea table's leg", 335, 400, "r35"},   {"r3", "tea table's cloth", 380, 338, "r35"},
    {"r3", "chest's drawer", 470, 195, "r36"},    {"r3", "chest's bottom", 545, 420, "r36"},
    {"r3", "chest's top", 550, 155, "r36"},       {"r3", "pumpkin", 915, 440, "r37"},
    {"r3", "pumpkin's stem", 925, 392, "r37"},    {"r3", "pumpkin's right side", 990, 450, "r37"},
    {"r_main", "cat on the fan", 430, 90, "r0_1"}, {"r_main", "fan's left blade", 390, 137, "r0_1"},
    {"r_main", "fan's right blade", 620, 137, "r0_1"}, {"r_main", "fan's lamp", 512, 160, "r0_1"},
    {"r_main", "key under the blade", 622, 165, "r0_1"}, {"r_main", "feeding table's top", 512, 300, "r0_2"},
    {"r_main", "feeding table's leg", 368, 395, "r0_2"}, {"r_main", "a dish on the table", 455, 310, "r0_2"},
    {"r_main", "doorway to wall 1", 165, 300, "r1"}, {"r_main", "its sign", 165, 125, "r1"},
    {"r_main", "doorway to wall 4", 860, 300, "r4"}, {"r_main", "its sign", 860, 125, "r4"},
};

struct WallHotspots : HouseFixture, ::testing::WithParamInterface<const char*> {};

TEST_P(WallHotspots, ATapAnywhereOnADrawnThingOpensItsCloseUp) {
    const std::string wall = GetParam();
    if (wall != "r_main") {
        run(std::string("tap mg/r0/") + (wall == "r1" ? "back_r1" : "back_r4") + "\n");
        wait(scene::Scene::kFadeTicks + 1);
        if (wall == "r3") {  // the wall left of wall 4
            run("tap mg/a_left\n");
            wait(scene::Scene::kFadeTicks + 1);
        }
    }
    ASSERT_EQ(here(), wall);
    for (const WallPoint& p : kWallPoints) {
        if (p.wall != wall) continue;
        SCOPED_TRACE(p.what);
        const rt::Point at = view()->localToGlobal({p.x, p.y});
        run("tapxy " + std::to_string(int(at.x + 0.5)) + " " + std::to_string(int(at.y + 0.5)) + "\n");
        wait(scene::Scene::kFadeTicks + 1);
        EXPECT_EQ(here(), p.opens) << "tapped the " << p.what;
        // Back where the tap was made: down from a close-up, into the hall again from a wall.
        run(scene()->roomStack.empty() ? "tap mg/" + viewName(here()) + "/t_r_main\n" : "tap mg/a_down\n");
        wait(scene::Scene::kFadeTicks + 1);
        ASSERT_EQ(here(), wall);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryThingOnTheWall, WallHotspots, ::testing::Values("r3", "r4", "r_main"),
                         [](const auto& p) { return std::string(p.param); });

}  // namespace
}  // namespace gametest
