// Two tweens on one property: the newer takes over from the value drawn, the older ends without
// its notice, and nothing else is disturbed.

#include <gtest/gtest.h>

#include "StageFixture.h"
#include "runtime/Tween.h"

namespace {

struct TakeOver : StageFixture {
    std::shared_ptr<rt::DisplayObject> box = std::make_shared<rt::DisplayObject>();
    void SetUp() override { stage.addChild(box); }
    // Builds the tween without starting it. Taking over happens in startTween.
    std::shared_ptr<rt::Tween> tween(rt::Prop p, double from, double to, double ticks) {
        return std::make_shared<rt::Tween>(*box, p, from, to, ticks, rt::Units::Ticks);
    }
};

TEST_F(TakeOver, TheNewTweenStartsFromTheDrawnValueAndTheOldEndsQuietly) {
    int oldEnded = 0, newEnded = 0;
    auto first = tween(rt::Prop::X, 0, 100, 10);
    first->onEnd = [&] { ++oldEnded; };
    stage.startTween(first);
    ticks(5);
    ASSERT_DOUBLE_EQ(box->x, 50);
    // Its own start value (0) would make the object jump back.
    auto second = tween(rt::Prop::X, 0, 250, 10);
    second->onEnd = [&] { ++newEnded; };
    stage.startTween(second);
    // Read before any tick, so the drawn value must be taken over in startTween itself.
    EXPECT_DOUBLE_EQ(box->x, 50) << "no jump";
    ticks(5);
    // Half of the way from 50 to 250. Counted from its own start value it would be at 125.
    EXPECT_DOUBLE_EQ(box->x, 150) << "only the new tween drives it";
    ticks(20);
    EXPECT_DOUBLE_EQ(box->x, 250);
    EXPECT_EQ(oldEnded, 0);
    EXPECT_EQ(newEnded, 1);
    EXPECT_EQ(stage.tweens.running(), 0u);
}

TEST_F(TakeOver, OnlyTheSamePropertyOfTheSameObjectIsTakenOver) {
    auto other = std::make_shared<rt::DisplayObject>();
    stage.addChild(other);
    struct Case {
        const char* what;
        // A function, so that each case builds its action only when it is about to be started,
        // after the first tween has run for two ticks.
        std::function<std::shared_ptr<rt::Action>()> second;
        bool takesOver;
    };
    const Case cases[] = {
        {"another property", [&] { return tween(rt::Prop::Y, 0, 10, 4); }, false},
        {"another object", [&] { return std::make_shared<rt::Tween>(*other, rt::Prop::X, 0, 10, 4, rt::Units::Ticks); }, false},
        {"a tween through a function", [&] { return std::make_shared<rt::Tween>([](double) {}, 0, 10, 4, rt::Units::Ticks); }, false},
        {"the scale, over a tween of x", [&] { return tween(rt::Prop::Scale, 1, 2, 4); }, false},
        {"inside a parallel", [&] {
             return std::make_shared<rt::Parallel>(std::vector<std::shared_ptr<rt::Action>>{tween(rt::Prop::X, 0, 10, 4)});
         }, true},
        {"the first step of a sequence", [&] {
             return std::make_shared<rt::Serial>(std::vector<std::shared_ptr<rt::Action>>{tween(rt::Prop::X, 0, 10, 4)});
         }, true},
        {"a later step of a sequence, not yet begun", [&] {
             // This step drives x only after the wait of 100 ticks, when the first tween has long
             // ended, so nothing is taken from it at the start.
             return std::make_shared<rt::Serial>(std::vector<std::shared_ptr<rt::Action>>{
                 std::make_shared<rt::Wait>(100, rt::Units::Ticks), tween(rt::Prop::X, 0, 10, 4)});
         }, false},
    };
    for (auto& c : cases) {
        box->x = 0;
        bool ended = false;
        auto first = tween(rt::Prop::X, 0, 100, 10);
        first->onEnd = [&] { ended = true; };
        stage.startTween(first);
        ticks(2);
        stage.startTween(c.second());
        // With the two before, 14 ticks: enough for the first tween of 10 to finish and give its
        // notice, unless it was taken over.
        ticks(12);
        EXPECT_EQ(!ended, c.takesOver) << c.what;
        if (!c.takesOver) {
            // The first tween reached its full target, so the second did not touch x meanwhile.
            EXPECT_DOUBLE_EQ(box->x, 100) << c.what;
        }
        // Lets everything run out, including the sequence that waits 100 ticks and then moves x
        // for 4, so that the next case starts with no tween left on the box.
        ticks(200);
    }
    // The scale drives both axes: a tween of the scale along x gives way to one of the scale.
    bool ended = false;
    auto sx = tween(rt::Prop::ScaleX, 1, 3, 10);
    sx->onEnd = [&] { ended = true; };
    stage.startTween(sx);
    ticks(2);
    stage.startTween(tween(rt::Prop::Scale, 1, 2, 4));
    ticks(12);
    // The tween of ScaleX would have finished within these 14 ticks, so the missing notice shows
    // that it gave way.
    EXPECT_FALSE(ended);
    EXPECT_DOUBLE_EQ(box->scaleX, 2);
}

TEST_F(TakeOver, AGroupWithOneStepTakenOverFinishesTheRestAndTellsItsEnd) {
    bool flightEnded = false;
    auto x = tween(rt::Prop::X, 0, 100, 10);
    auto y = tween(rt::Prop::Y, 0, 100, 10);
    auto flight = std::make_shared<rt::Parallel>(std::vector<std::shared_ptr<rt::Action>>{x, y});
    flight->onEnd = [&] { flightEnded = true; };
    stage.startTween(flight);
    ticks(4);
    // Takes x over at 40 and brings it to -20 in two ticks, while y in the group goes on to 100 at
    // tick 10.
    stage.startTween(tween(rt::Prop::X, 0, -20, 2));
    ticks(20);
    EXPECT_DOUBLE_EQ(box->x, -20);
    EXPECT_DOUBLE_EQ(box->y, 100) << "the other step runs on";
    // Unlike a group whose object is gone, this one still has a step that runs to its end, so its
    // notice is given.
    EXPECT_TRUE(flightEnded) << "the group still ends, so whoever waits for it is told";
}

}  // namespace
