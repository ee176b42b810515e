// Taps, double taps and swipes as the stage makes them from presses and releases: which object a
// tap goes to, how it bubbles, and how tap blocking works.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StageFixture.h"
#include "runtime/Clip.h"
#include "runtime/Shape.h"

namespace {

// The name is empty unless a test gives one, and a tap on an unnamed shape is reported under the
// clip that holds it. The tests rely on that to see clip names in the log.
std::shared_ptr<rt::Shape> square(double x, double y, double size, const std::string& name = "") {
    rt::ShapeSymbol s;
    s.parts.push_back({rt::ShapePart::Kind::Rect, {0, 0, size, size}, 0xFF0000FF, std::nullopt, 1});
    auto shape = std::make_shared<rt::Shape>(s);
    shape->x = x;
    shape->y = y;
    shape->name = name;
    return shape;
}

std::shared_ptr<rt::Clip> clip(const std::string& name, double x = 0, double y = 0) {
    auto c = std::make_shared<rt::Clip>();
    c->name = name;
    c->x = x;
    c->y = y;
    return c;
}

// A room "r2" at (100, 0) holding a cupboard clip at (10, 10) made of a 50 px square, and below
// both a floor clip covering everything.
struct InputTest : StageFixture {
    // The fixture keeps its own reference to each clip beside the stage's, so a test can change
    // one after SetUp, or drop it in the middle of an event.
    std::shared_ptr<rt::Clip> floor = clip("floor");
    std::shared_ptr<rt::Clip> room = clip("r2", 100, 0);
    std::shared_ptr<rt::Clip> cupboard = clip("t_r21", 10, 10);
    std::vector<std::string> log;

    void SetUp() override {
        floor->addChild(square(0, 0, 1000));
        cupboard->addChild(square(0, 0, 50));
        room->addChild(cupboard);
        // The floor goes in before the room and so lies beneath it: where both have something
        // under the pointer, the room's content takes the tap.
        stage.addChild(floor);
        stage.addChild(room);
        // The casts give the braces one common pointer type; without them the list's type could
        // not be deduced.
        for (rt::DisplayObject* o : {static_cast<rt::DisplayObject*>(&stage), static_cast<rt::DisplayObject*>(floor.get()),
                                     static_cast<rt::DisplayObject*>(room.get()), static_cast<rt::DisplayObject*>(cupboard.get())}) {
            // An entry reads "listener<target", so the order of the log is the order in which the
            // event bubbled.
            o->on(rt::EventType::Tap, [this, o](rt::Event& e) { log.push_back(o->name + "<" + e.targetName); });
        }
    }
};

TEST_F(InputTest, ATapGoesToTheDeepestObjectAndBubblesToEveryAncestor) {
    // Less the room's (100, 0) and the cupboard's (10, 10), this is (20, 20) inside the 50 px
    // square. The floor is also under the point, but it is no ancestor of the cupboard and hears
    // nothing.
    tap({130, 30});
    EXPECT_EQ(log, (std::vector<std::string>{"t_r21<t_r21", "r2<t_r21", "stage<t_r21"}));
}

TEST_F(InputTest, AnUnnamedShapeCountsAsPartOfItsClip) {
    tap({500, 500});
    EXPECT_EQ(log, (std::vector<std::string>{"floor<floor", "stage<floor"}));
}

TEST_F(InputTest, PressAndReleaseMustMeetOnOneObjectWithoutMovingFar) {
    stage.pointerDown({130, 30});
    stage.pointerUp({500, 500});
    stage.pointerDown({130, 30});
    // The pointer strays one pixel past the slop and then comes back to within 1 px of the press.
    // Still no tap follows, so coming back does not undo the stray.
    stage.pointerMove({130 + rt::Stage::kTapSlop + 1, 30});
    stage.pointerUp({131, 30});
    EXPECT_TRUE(log.empty());
    stage.pointerDown({130, 30});
    stage.pointerMove({135, 33});
    stage.pointerUp({135, 33});
    EXPECT_EQ(log.size(), 3u) << "a small wobble still taps";
}

TEST_F(InputTest, BlockingTapsForChildrenMakesTheContainerTheTarget) {
    struct Case {
        bool roomTapChildren, roomTapEnabled;
        std::vector<std::string> expected;
    };
    // tapChildren = false passes the children's taps to the room. tapEnabled = false only stops
    // the room from being the target: in the last case it still hears the cupboard's tap bubble.
    const Case cases[] = {
        {false, true, {"r2<r2", "stage<r2"}},        // a cross-fade: the room itself takes the tap
        {false, false, {"floor<floor", "stage<floor"}},  // room and children take none: the tap goes through
        {true, false, {"t_r21<t_r21", "r2<t_r21", "stage<t_r21"}},  // the room alone is no target
    };
    for (auto& c : cases) {
        log.clear();
        room->tapChildren = c.roomTapChildren;
        room->tapEnabled = c.roomTapEnabled;
        tap({130, 30});
        EXPECT_EQ(log, c.expected) << "tapChildren " << c.roomTapChildren << ", tapEnabled " << c.roomTapEnabled;
    }
}

TEST_F(InputTest, BlockingBetweenPressAndReleaseCancelsTheTap) {
    stage.pointerDown({130, 30});
    // With this set, the same point gives the room instead of the cupboard, so press and release
    // no longer agree on a target and neither gets a tap.
    room->tapChildren = false;
    stage.pointerUp({130, 30});
    EXPECT_TRUE(log.empty());
}

TEST_F(InputTest, HiddenObjectsAndTransparentPartsLetTapsThrough) {
    cupboard->visible = false;
    tap({130, 30});
    EXPECT_EQ(log, (std::vector<std::string>{"floor<floor", "stage<floor"}));

    // A round hotspot is hit on its painted disc, not on its bounding box.
    cupboard->visible = true;
    rt::ShapeSymbol disc;
    // The four numbers are centre and radii: the disc is centred at (25, 25) with radius 25 and
    // fills the same 50 px box as the square did.
    disc.parts.push_back({rt::ShapePart::Kind::Ellipse, {25, 25, 25, 25}, 0x00FF00FF, std::nullopt, 1});
    // The square has to go first, or it would still catch taps in the corners of the box.
    cupboard->removeChildAt(0);
    cupboard->addChild(std::make_shared<rt::Shape>(disc));
    log.clear();
    // This is (1, 1) in the cupboard, about 34 px from the disc's centre and so beyond its radius
    // of 25.
    tap({111, 11});  // corner of the box, outside the disc
    EXPECT_EQ(log, (std::vector<std::string>{"floor<floor", "stage<floor"}));
    log.clear();
    tap({135, 35});
    EXPECT_EQ(log.front(), "t_r21<t_r21");
}

TEST_F(InputTest, DoubleTapsNeedTheObjectToAskForThem) {
    std::vector<std::string> kinds;
    cupboard->on(rt::EventType::Tap, [&](rt::Event&) { kinds.push_back("tap"); });
    cupboard->on(rt::EventType::DoubleTap, [&](rt::Event&) { kinds.push_back("double"); });
    tap({130, 30});
    ms(100);
    tap({130, 30});
    EXPECT_EQ(kinds, (std::vector<std::string>{"tap", "tap"})) << "not enabled";

    struct Case {
        uint64_t gapMs;
        double dx;
        std::vector<std::string> expected;
    };
    // The edges are what count: 300 ms still makes a pair and 301 does not; 10 px apart is near
    // enough and 25 is not. A double tap takes the place of the second tap instead of following
    // it.
    const Case cases[] = {
        {200, 0, {"tap", "double"}},
        {300, 10, {"tap", "double"}},
        {301, 0, {"tap", "tap"}},
        {100, 25, {"tap", "tap"}},
    };
    cupboard->doubleTapEnabled = true;
    for (auto& c : cases) {
        kinds.clear();
        // A full second separates the cases, or the last tap of one could pair with the first tap
        // of the next.
        ms(1000);
        tap({120, 20});
        ms(c.gapMs);
        // At dx 25 the tap lands at x 145, still inside the cupboard's 110 to 160, so it is the
        // distance that breaks the pair and not a change of target.
        tap({120 + c.dx, 20});
        EXPECT_EQ(kinds, c.expected) << c.gapMs << " ms apart, " << c.dx << " px";
    }
    // A third quick tap starts a new pair.
    kinds.clear();
    ms(1000);
    for (int i = 0; i < 3; ++i) {
        tap({120, 20});
        ms(50);
    }
    EXPECT_EQ(kinds, (std::vector<std::string>{"tap", "double", "tap"}));
}

TEST_F(InputTest, SwipesReportADirectionPerAxis) {
    struct Case {
        double dx, dy;
        uint64_t ms;
        int sx, sy;
        bool swiped;
    };
    const Case cases[] = {
        {120, 0, 100, 1, 0, true},     {-120, 5, 100, -1, 0, true}, {0, 90, 100, 0, 1, true},
        {10, -90, 100, 0, -1, true},   {100, 100, 100, 1, 1, true}, {30, 0, 100, 0, 0, false},
        {120, 0, 900, 0, 0, false},
    };
    for (auto& c : cases) {
        // No swipe reports a 9, so a 9 left over shows that the listener did not run.
        int sx = 9, sy = 9;
        std::string target;
        auto id = stage.on(rt::EventType::Swipe, [&](rt::Event& e) {
            sx = e.dx;
            sy = e.dy;
            target = e.targetName;
        });
        log.clear();
        stage.pointerDown({120, 20});
        ms(c.ms);
        stage.pointerMove({120 + c.dx, 20 + c.dy});
        stage.pointerUp({120 + c.dx, 20 + c.dy});
        // The listener writes to this round's locals, so it must be gone before the next round.
        stage.off(id);
        if (c.swiped) {
            EXPECT_EQ(sx, c.sx) << c.dx << "," << c.dy;
            EXPECT_EQ(sy, c.sy) << c.dx << "," << c.dy;
            EXPECT_EQ(target, "t_r21") << "the swipe goes to what was pressed";
        } else {
            EXPECT_EQ(sx, 9) << "no swipe for " << c.dx << "," << c.dy << " in " << c.ms << " ms";
        }
        // This covers the 30 px stroke too, which is too short for a swipe and too long for a tap.
        EXPECT_TRUE(log.empty()) << "a stroke is no tap";
    }
}

TEST_F(InputTest, TheBackKeyQuitsUnlessAListenerSuppressesIt) {
    int quits = 0;
    stage.onDefaultQuit = [&] { ++quits; };
    stage.key("menu");
    EXPECT_EQ(quits, 0);
    stage.key("back");
    stage.key("exit");
    EXPECT_EQ(quits, 2);
    auto id = stage.on(rt::EventType::Key, [](rt::Event& e) { e.preventDefault(); });
    // The key still counts as handled when the listener prevents the default; only the quit is
    // skipped.
    EXPECT_TRUE(stage.key("back"));
    EXPECT_EQ(quits, 2);
    stage.off(id);
}

TEST_F(InputTest, ListenersMayRemoveWhatTheyWereCalledOn) {
    // The fixture's own listener was added first, so the cupboard's entry is logged before this
    // one removes the clip and gives up the fixture's reference to it.
    cupboard->on(rt::EventType::Tap, [this](rt::Event&) {
        room->removeChild(cupboard.get());
        cupboard.reset();
    });
    tap({130, 30});
    EXPECT_FALSE(cupboard);
    EXPECT_EQ(log.back(), "stage<t_r21") << "the event still bubbles along the path it started on";
}

}  // namespace
