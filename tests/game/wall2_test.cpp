// The kitchen wall played with real taps on the real artwork: the whole cooking pan takes an
// ingredient wherever the player taps it, and the pipe kitten, the tuxedo cat and the kitten's
// bucket look the same on the wall and in every close-up that sees them, before and after the
// milk, the sashimi and the star key.

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "HouseFixture.h"
#include "scene/GameScene1.h"
#include "shell/MainGame.h"

namespace gametest {
namespace {

struct Wall2 : HouseFixture {
    void enter(const std::string& hotspot) {
        tap(hotspot);
        wait(scene::Scene::kFadeTicks + 1);
        ASSERT_EQ(here(), hotspot.substr(2));
    }
    void back() {
        run("tap mg/a_down\n");
        wait(scene::Scene::kFadeTicks + 1);
    }
    // A real tap at a point of the room shown now, in the room's own design pixels.
    void tapRoom(double x, double y) {
        const rt::Point p = view()->localToGlobal({x, y});
        run("tapxy " + std::to_string(int(p.x + 0.5)) + " " + std::to_string(int(p.y + 0.5)) + "\n");
        wait(1);
    }
    // The frame a clip of the room shown now stands on; 0 when it is not shown.
    int rattles() {
        return static_cast<int>(std::count_if(h->audio.played.begin(), h->audio.played.end(),
                                              [](auto& p) { return p.name == "rattle"; }));
    }
    // Every `shake_X` area shown in the room now lies on top of its drawn object X and takes the
    // taps there: a real tap at its middle rattles and wobbles X back to where it stood. Returns
    // the names of the areas found.
    std::vector<std::string> shakeAreasOverTheirObjects() {
        std::vector<std::string> found;
        auto* v = view();
        if (!v) return found;
        const auto children = v->children();  // a wobble adds its marks beside the object
        for (auto& child : children) {
            const std::string& name = child->name;
            if (!child->visible || name.rfind("shake_", 0) != 0) continue;
            found.push_back(name);
            const std::string target = name.substr(6);
            rt::DisplayObject* x = in(target);
            EXPECT_TRUE(x) << name << " lies over no shown " << target << " in " << here();
            const rt::Rect a = child->bounds();
            EXPECT_GE(a.width, 48) << name;
            EXPECT_GE(a.height, 48) << name;
            const rt::Point centre = child->localToGlobal({a.x + a.width / 2, a.y + a.height / 2});
            EXPECT_EQ(h->program->stage.tapTarget(centre), child.get()) << name << " takes the taps over it";
            if (!x) continue;
            const rt::Rect b = x->bounds();
            const rt::Point inX = x->globalToLocal(centre);
            EXPECT_TRUE(inX.x >= b.x && inX.x <= b.x + b.width && inX.y >= b.y && inX.y <= b.y + b.height)
                << name << " is not over " << target << " in " << here();
            const int before = rattles();
            const double rest = x->x;
            run("tapxy " + std::to_string(int(centre.x)) + " " + std::to_string(int(centre.y)) + "\n");
            double most = 0;
            for (int t = 0; t < 1000; t += 10) {
                run("waitms 10\n");
                most = std::max(most, std::abs(x->x - rest));
            }
            EXPECT_EQ(rattles(), before + 1) << name;
            EXPECT_GT(most, 1) << target << " wobbles";
            EXPECT_EQ(x->x, rest) << target << " comes back";
        }
        return found;
    }
    static bool has(const std::vector<std::string>& names, const std::string& name) {
        return std::find(names.begin(), names.end(), name) != names.end();
    }
    int frameOf(const std::string& path) {
        auto* clip = dynamic_cast<rt::Clip*>(in(path));
        return clip ? clip->currentFrame() : 0;
    }
    void openPantry() {
        game().run.r21_op = true;
        goTo("r21");
        tap("area1");
        ASSERT_EQ(view()->currentFrame(), 2);
    }
};

// Points on the drawn pan and the stove top under it, in the pantry's design pixels.
struct PanPoint {
    const char* where;
    double x, y;
};
void PrintTo(const PanPoint& p, std::ostream* os) { *os << p.where; }

struct Wall2Pan : Wall2, ::testing::WithParamInterface<PanPoint> {};

TEST_P(Wall2Pan, AnyPointOfThePanTakesTheSelectedIngredient) {
    const PanPoint at = GetParam();
    openPantry();
    give("fish");
    select("fish");
    tapRoom(at.x, at.y);
    EXPECT_TRUE(item("fish").puton) << "the fish goes into the pan from the " << at.where;
    EXPECT_TRUE(shows("sc_fish"));
    EXPECT_TRUE(game().run.r21_putitem);
}

INSTANTIATE_TEST_SUITE_P(
    TheWholePan, Wall2Pan,
    ::testing::Values(PanPoint{"middle of the bowl", 419, 262}, PanPoint{"left of the bowl", 310, 262},
                      PanPoint{"right of the bowl", 530, 258}, PanPoint{"back rim", 419, 240},
                      PanPoint{"left rim", 280, 258}, PanPoint{"handle", 225, 267}, PanPoint{"front lip", 419, 298},
                      PanPoint{"stove top", 250, 305}),
    [](const auto& p) {
        std::string name = p.param.where;
        for (char& c : name)
            if (c == ' ') c = '_';
        return name;
    });

// Beside an ingredient waiting in the pan, the bowl takes its partner; the waiting ingredient
// itself, tapped, goes back into the bar, and the dish comes out the same way.
TEST_F(Wall2, TheBowlBesideWhatLiesInItTakesThePartner) {
    openPantry();
    give("fish");
    select("fish");
    tapRoom(310, 262);
    ASSERT_TRUE(shows("sc_fish"));
    give("caidao");
    select("caidao");
    tapRoom(530, 258);
    EXPECT_TRUE(item("caidao").puton) << "the knife joins the waiting fish";
    for (int t = 0; t < 200 && !shows("sengfish"); ++t) wait(1);
    ASSERT_TRUE(shows("sengfish"));

    // The empty bowl round the dish refuses the flour; the dish itself is picked up.
    give("mianfen");
    select("mianfen");
    clearMessage();
    tapRoom(290, 258);
    EXPECT_EQ(lastMessage(), text("lang42"));
    EXPECT_TRUE(clip("mianfen").visible);
    tap("sengfish");
    EXPECT_EQ(item("sengfish").finds, 1);
    EXPECT_FALSE(game().run.r21_putitem);
}

// The kitten of the pipe and its bucket, before and after the milk, on the wall, in the pipe's
// close-up, beside the chest and under the sink.
TEST_F(Wall2, ThePipeKittenAndItsBucketLookTheSameFromEveryView) {
    goTo("r2");
    EXPECT_EQ(frameOf("pipecat"), 1) << "the kitten peeks out of the pipe on the wall";
    EXPECT_FALSE(shows("tong")) << "nothing under the sink yet";
    goTo("r25");
    EXPECT_EQ(frameOf("pipecat"), 1) << "and beside the chest";
    EXPECT_TRUE(has(shakeAreasOverTheirObjects(), "shake_pipecat")) << "the kitten there answers a tap";
    goTo("r23");
    EXPECT_FALSE(shows("tong"));
    EXPECT_FALSE(has(shakeAreasOverTheirObjects(), "shake_tong"));
    goTo("r24");
    EXPECT_FALSE(shows("tong"));
    EXPECT_FALSE(has(shakeAreasOverTheirObjects(), "shake_tong")) << "no bucket to rattle under the sink";

    goTo("r2");
    give("milk");
    enter("t_r23");
    select("milk");
    tap("area1");
    EXPECT_TRUE(item("milk").puton);
    EXPECT_FALSE(shows("tong")) << "the bucket is there once the kitten has gone";
    for (int t = 0; t < 60 && frameOf("cat") != 30; ++t) wait(1);
    ASSERT_EQ(frameOf("cat"), 30);
    EXPECT_TRUE(shows("tong")) << "the kitten has left its bucket under the sink";
    EXPECT_TRUE(shows("tong/key"));
    EXPECT_TRUE(has(shakeAreasOverTheirObjects(), "shake_tong")) << "the bucket answers a tap from the moment it is there";
    back();
    ASSERT_EQ(here(), "r2");
    EXPECT_EQ(frameOf("pipecat"), 2) << "the pipe stands empty on the wall";
    EXPECT_TRUE(shows("tong")) << "the bucket stands under the sink on the wall";
    EXPECT_TRUE(shows("tong/key"));
    goTo("r25");
    EXPECT_EQ(frameOf("pipecat"), 2);
    EXPECT_FALSE(has(shakeAreasOverTheirObjects(), "shake_pipecat")) << "nothing peeks out of the pipe any more";
    goTo("r23");
    EXPECT_TRUE(shows("tong"));
    EXPECT_TRUE(has(shakeAreasOverTheirObjects(), "shake_tong"));

    // The star key taken from the bucket is gone from it everywhere.
    goTo("r2");
    enter("t_r24");
    EXPECT_TRUE(has(shakeAreasOverTheirObjects(), "shake_tong")) << "the bucket under the sink rattles too";
    ASSERT_TRUE(shows("tong/keystar")) << "and the key in it is still there to take";
    tap("tong/keystar");
    EXPECT_EQ(item("keystar").finds, 1);
    waitMs(1500);
    back();
    EXPECT_TRUE(shows("tong"));
    EXPECT_FALSE(shows("tong/key")) << "the key is gone from the bucket on the wall";
    goTo("r23");
    EXPECT_TRUE(shows("tong"));
    EXPECT_FALSE(shows("tong/key"));
    goTo("r24");
    EXPECT_FALSE(shows("tong/keystar"));
}

// The star key stands in the bucket beside the pipe as well as under the sink: where the player
// sees it, a tap takes it.
TEST_F(Wall2, TheStarKeySeenBesideThePipeIsTakenThere) {
    goTo("r23");
    EXPECT_FALSE(shows("keyarea")) << "no bucket, no key yet";
    goTo("r2");
    give("milk");
    enter("t_r23");
    select("milk");
    tap("area1");
    for (int t = 0; t < 60 && frameOf("cat") != 30; ++t) wait(1);
    ASSERT_EQ(frameOf("cat"), 30);
    ASSERT_TRUE(shows("tong/key"));
    ASSERT_TRUE(shows("keyarea")) << "the key answers a tap from the moment the bucket is there";
    clearMessage();
    tap("keyarea");
    EXPECT_EQ(item("keystar").finds, 1);
    EXPECT_EQ(lastMessage(), text("lang11"));
    waitMs(1500);
    EXPECT_TRUE(clip("keystar").visible) << "the key is in the bar";
    EXPECT_FALSE(shows("tong/key"));
    EXPECT_FALSE(shows("keyarea"));
    goTo("r24");
    EXPECT_TRUE(shows("tong"));
    EXPECT_FALSE(shows("tong/keystar")) << "taken beside the pipe, gone from under the sink";
    goTo("r23");
    EXPECT_FALSE(shows("tong/key"));
    EXPECT_FALSE(shows("keyarea"));
}

// The cabinet under the counter: the oil door once its letter lock has come right, and the star
// door once the star key has turned in it, stand ajar on the wall, on the cabinet and in their own
// close-ups on every later visit; shut doors show no gap.
TEST_F(Wall2, AnOpenedCabinetDoorStandsAjarInEveryView) {
    struct Door {
        const char* room;     // its close-up
        const char* onWall;   // its instance on the wall and on the cabinet
    };
    const Door oil{"r26_2", "oilajar"}, star{"r26_3", "starajar"};
    auto ajarEverywhere = [&](const Door& d, bool open) {
        goTo("r2");
        EXPECT_EQ(shows(d.onWall), open) << d.onWall << " on the wall";
        goTo("r26");
        EXPECT_EQ(shows(d.onWall), open) << d.onWall << " on the cabinet";
        goTo(d.room);
        EXPECT_EQ(view()->currentFrame(), 1);
        EXPECT_EQ(shows("ajar"), open) << "in " << d.room;
    };
    ajarEverywhere(oil, false);
    ajarEverywhere(star, false);

    // The letter lock, dial by dial.
    goTo("r26_2");
    tap("area1");
    const auto code = game().house.levelData.r262_pwd;
    for (size_t k = 0; k < 4; ++k)
        for (int t = 1; t < code[k]; ++t) tap("pwd/p" + std::to_string(k + 1));
    waitMs(600);
    ASSERT_TRUE(game().run.r262_op);
    ajarEverywhere(oil, true);
    ajarEverywhere(star, false);

    // The star key in its door.
    give("keystar");
    goTo("r26_3");
    select("keystar");
    tap("area1");
    ASSERT_TRUE(item("keystar").puton);
    wait(10);
    ajarEverywhere(star, true);
    ajarEverywhere(oil, true);
    tap("area1");
    EXPECT_EQ(view()->currentFrame(), 5) << "one tap swings the ajar door open";
}

// The tuxedo cat, hungry and then fed, on its chest close-up, on the wall and at the edge of the
// pipe's close-up.
TEST_F(Wall2, TheTuxedoCatLooksTheSameFromEveryView) {
    goTo("r2");
    EXPECT_EQ(frameOf("chestcat"), 1) << "hungry on the wall";
    EXPECT_TRUE(shows("chestthink")) << "dreaming of sashimi";
    goTo("r23");
    EXPECT_EQ(frameOf("chestcat"), 1) << "hungry beside the pipe";

    EXPECT_TRUE(has(shakeAreasOverTheirObjects(), "shake_chestcat"));

    goTo("r25");
    EXPECT_TRUE(has(shakeAreasOverTheirObjects(), "shake_hatch")) << "the shut compartment answers a tap before the cat is fed";
    goTo("r2");
    give("sengfish");
    enter("t_r25");
    select("sengfish");
    tap("area1");
    EXPECT_TRUE(item("sengfish").puton);
    for (int t = 0; t < 30 && view()->currentFrame() != 6; ++t) wait(1);
    ASSERT_EQ(view()->currentFrame(), 6) << "the cat has eaten";
    EXPECT_FALSE(has(shakeAreasOverTheirObjects(), "shake_hatch")) << "the compartment opens now";
    EXPECT_TRUE(shows("area2"));
    back();
    ASSERT_EQ(here(), "r2");
    EXPECT_EQ(frameOf("chestcat"), 2) << "fed on the wall";
    EXPECT_FALSE(shows("chestthink"));
    goTo("r23");
    EXPECT_EQ(frameOf("chestcat"), 2) << "fed beside the pipe";
}

// The pantry's glazed doors: what lies inside shows through them on the shut doors and on the
// wall as the open pantry shows it, the milk until taken, an ingredient while it waits in the
// pan, the dish from the moment it is cooked until it is taken.
TEST_F(Wall2, ThePantryInsideShowsThroughItsGlassAsItStands) {
    // Where the inside is seen: the wall, the shut pantry, the open one.
    auto everyView = [&](const std::string& what, bool shown) {
        goTo("r2");
        EXPECT_EQ(shows("pantry/" + what), shown) << what << " on the wall";
        goTo("r21");
        ASSERT_EQ(view()->currentFrame(), 1);
        EXPECT_EQ(shows(what), shown) << what << " through the shut doors";
        tap("area1");
        ASSERT_EQ(view()->currentFrame(), 2);
        EXPECT_EQ(shows(what), shown) << what << " in the open pantry";
    };
    game().run.r21_op = true;
    everyView("milk", true);
    everyView("sc_bird", false);
    everyView("birdok", false);

    tap("milk");
    EXPECT_EQ(item("milk").finds, 1);
    waitMs(1500);
    everyView("milk", false);

    give("fish");
    select("fish");
    tap("areapan");
    everyView("sc_fish", true);
    tap("sc_fish");
    waitMs(1500);
    everyView("sc_fish", false);

    give("bird");
    select("bird");
    tap("areapan");
    for (int t = 0; t < 200 && !shows("birdok"); ++t) wait(1);
    ASSERT_TRUE(shows("birdok"));
    everyView("birdok", true);
    everyView("sc_bird", false);
    tap("birdok");
    EXPECT_EQ(item("birdok").finds, 1);
    waitMs(1500);
    everyView("birdok", false);
}

// Nothing in the kitchen's views that looks tappable is silent: the shake areas lie over their
// own drawn objects, on top, and answer there.
TEST_F(Wall2, EveryShakeAreaLiesOverItsOwnObject) {
    game().run.r21_op = true;
    for (const char* room : {"r2", "r21", "r22", "r23", "r24", "r25", "r26", "r26_1", "r26_2", "r26_3"}) {
        SCOPED_TRACE(room);
        goTo(room);
        shakeAreasOverTheirObjects();
    }
    goTo("r2");
    EXPECT_TRUE(has(shakeAreasOverTheirObjects(), "shake_plates"));
    goTo("r21");
    tap("area1");
    const auto pantry = shakeAreasOverTheirObjects();
    EXPECT_TRUE(has(pantry, "shake_catmv")) << "the cook cat answers a tap";
    EXPECT_TRUE(has(pantry, "shake_utensils")) << "and the ladle and whisk";
    goTo("r25");
    EXPECT_TRUE(has(shakeAreasOverTheirObjects(), "shake_fishpic")) << "the fish picture over the chest";
}

// Each thing drawn on the kitchen wall leads to its close-up wherever the player taps it.
TEST_F(Wall2, EveryPartOfEachPieceOnTheWallLeadsToItsCloseUp) {
    struct Spot {
        const char* what;
        double x, y;
        const char* room;
    };
    for (const Spot& s : {Spot{"pantry's glass", 160, 160, "r21"}, Spot{"pantry's padlock", 212, 280, "r21"},
                          Spot{"pantry's foot", 300, 400, "r21"}, Spot{"blackboard's slate", 370, 120, "r22"},
                          Spot{"blackboard's paper", 470, 130, "r22"}, Spot{"pipe up by the ceiling", 738, 80, "r23"},
                          Spot{"pipe's mouth", 738, 380, "r23"}, Spot{"tuxedo cat on the chest", 866, 262, "r25"},
                          Spot{"chest's door", 866, 380, "r25"}, Spot{"bucket under the sink", 622, 380, "r24"},
                          Spot{"knife drawer", 360, 306, "r26"}, Spot{"oil door", 392, 370, "r26"}}) {
        SCOPED_TRACE(s.what);
        goTo("r2");
        tapRoom(s.x, s.y);
        wait(scene::Scene::kFadeTicks + 1);
        EXPECT_EQ(here(), s.room);
    }
}

}  // namespace
}  // namespace gametest
