// Things that look tappable and do nothing yet answer a tap with a rattle and a short wobble, and
// no message: in a view with code of its own, in a panel nested in it, and in a plain view.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "GameFixture.h"
#include "rooms/ViewClip.h"

namespace {

// A panel with taps of its own inside a view, as a lock panel is.
class TestShakePanel : public rooms::ViewClip {
public:
    explicit TestShakePanel(const rt::ClipInit& init) : rooms::ViewClip(init) {}
};

struct Shakes : gametest::GameFixture {
    void SetUp() override {
        rt::ClassRegistry::global().bind<TestShakePanel>("TestShakePanel");
        artwork = gametest::writeStandInArtwork();
        auto path = std::filesystem::path(artwork) / "scene.json";
        nlohmann::json j = nlohmann::json::parse(std::ifstream(path));
        auto& s = j["symbols"];
        s["lamp_t"] = gametest::rect(0, 0, 80, 80, "#F0C040");
        s["area_t"] = gametest::rect(0, 0, 80, 80, nullptr);
        s[scene::ShakeTaps::kMarksLeft] = gametest::rect(-20, -20, 20, 40, "#3B2A20");
        s[scene::ShakeTaps::kMarksRight] = gametest::rect(0, -20, 20, 40, "#3B2A20");
        auto place = [](const char* sym, const char* name, double x, double y) {
            return nlohmann::json{{"symbol", sym}, {"name", name}, {"x", x}, {"y", y}};
        };
        s["panel_t"] = {{"type", "clip"},
                        {"class", "TestShakePanel"},
                        {"frames", 1},
                        {"children", {place("lamp_t", "lamp", 0, 0), place("area_t", "shake_lamp", 0, 0)}}};
        // The hall has code of its own; the lamp stands inside a plain clip of it.
        s["shelf_t"] = {{"type", "clip"}, {"frames", 1}, {"children", {place("lamp_t", "lamp", 20, 0)}}};
        for (auto& c : {place("shelf_t", "shelf", 300, 380), place("area_t", "shake_lamp", 320, 380),
                        place("panel_t", "panel", 600, 380)})
            s["r0"]["children"].push_back(c);
        // The clock's close-up is a plain clip of the scene.
        for (auto& c : {place("lamp_t", "clock", 300, 380), place("area_t", "shake_clock", 300, 380),
                        place("area_t", "shake_ghost", 500, 380)})
            s["r15"]["children"].push_back(c);
        std::ofstream(path) << j.dump();
        startGame(1136, 640, artwork);
        h->audio.add("rattle", 320);
        run("wait 20\n");
        toLevel();
        ASSERT_EQ(scene()->curRoom, "r_main");
    }
    rt::DisplayObject& hallLamp() { return *scene()->child("r0")->child("shelf")->child("lamp"); }
    rt::DisplayObject& panelLamp() { return *scene()->child("r0")->child("panel")->child("lamp"); }
    // The marks standing beside the objects of a clip.
    std::vector<rt::DisplayObject*> marks(rt::DisplayObject& in) {
        std::vector<rt::DisplayObject*> found;
        for (auto& c : in.children())
            if (c->name == scene::ShakeTaps::kMarksName) found.push_back(c.get());
        return found;
    }
    int rattles() {
        return static_cast<int>(std::count_if(h->audio.played.begin(), h->audio.played.end(),
                                              [](auto& p) { return p.name == "rattle"; }));
    }
    bool messageShown() { return game().child("msgmc")->visible && game().child<rt::Clip>("msgmc")->currentFrame() > 1; }
    // Lets the time run in small steps and returns how far the object strayed from `rest`.
    double strayOver(int ms, rt::DisplayObject& o, double rest) {
        double most = 0;
        for (int t = 0; t < ms; t += 10) {
            run("waitms 10\n");
            most = std::max(most, std::abs(o.x - rest));
        }
        return most;
    }
};

TEST_F(Shakes, ATapRattlesAndWobblesTheObjectBackToWhereItStood) {
    auto& lamp = hallLamp();
    const double rest = lamp.x;
    run("tap mg/r0/shake_lamp\n");
    EXPECT_EQ(rattles(), 1);
    // Marks at both sides of the lamp, for a player with the sound off.
    auto beside = marks(*lamp.parent());
    ASSERT_EQ(beside.size(), 2u);
    const double left = std::min(beside[0]->x, beside[1]->x), right = std::max(beside[0]->x, beside[1]->x);
    EXPECT_LE(left, rest) << "one at its left edge";
    EXPECT_GE(right, rest + 80) << "one at its right edge";
    EXPECT_FALSE(beside[0]->tapEnabled) << "the marks take no taps from what lies under them";
    const double stray = strayOver(1000, lamp, rest);
    EXPECT_TRUE(marks(*lamp.parent()).empty()) << "the marks go with the wobble";
    EXPECT_GT(stray, 2) << "it visibly moved";
    EXPECT_LE(stray, scene::ShakeTaps::kReach + 1e-9) << "sideways, a little";
    EXPECT_EQ(lamp.x, rest);
    EXPECT_EQ(lamp.y, 0);
    EXPECT_FALSE(messageShown());
    EXPECT_EQ(panelLamp().x, 0) << "the panel's own lamp stays";
}

TEST_F(Shakes, TapsInTheMiddleOfAWobbleStillEndWhereItStood) {
    auto& lamp = hallLamp();
    const double rest = lamp.x;
    double stray = 0;
    for (int k = 0; k < 4; ++k) {
        run("tap mg/r0/shake_lamp\n");
        stray = std::max(stray, strayOver(70 + 20 * k, lamp, rest));
        EXPECT_EQ(marks(*lamp.parent()).size(), 2u) << "one pair of marks, however often it is tapped";
    }
    stray = std::max(stray, strayOver(1000, lamp, rest));
    EXPECT_TRUE(marks(*lamp.parent()).empty());
    EXPECT_EQ(rattles(), 4);
    EXPECT_LE(stray, scene::ShakeTaps::kReach + 1e-9) << "no drift from tap to tap";
    EXPECT_EQ(lamp.x, rest);
}

TEST_F(Shakes, ANestedPanelShakesItsOwnObject) {
    auto& mine = panelLamp();
    auto& outer = hallLamp();
    const double outerRest = outer.x;
    run("tap mg/r0/panel/shake_lamp\n");
    EXPECT_EQ(rattles(), 1) << "one answer, not one from the panel and one from the view";
    EXPECT_GT(strayOver(150, mine, 0), 2);
    run("waitms 1000\n");
    EXPECT_EQ(mine.x, 0);
    EXPECT_EQ(outer.x, outerRest);
}

TEST_F(Shakes, AViewWithNoCodeShakesToo) {
    scene()->loadRoom("r15", "in");
    run("wait 20\n");
    ASSERT_EQ(scene()->curRoom, "r15");
    auto& clock = *scene()->child("r15")->child("clock");
    run("tap mg/r15/shake_clock\n");
    EXPECT_EQ(rattles(), 1);
    EXPECT_GT(strayOver(150, clock, 300), 2);
    run("waitms 1000\n");
    EXPECT_EQ(clock.x, 300);
    // An area whose object is not there still rattles, and nothing else happens.
    run("tap mg/r15/shake_ghost\nwaitms 1000\n");
    EXPECT_EQ(rattles(), 2);
    EXPECT_EQ(scene()->curRoom, "r15");
    EXPECT_FALSE(messageShown());
}

}  // namespace
