// The stage's time: 30 ticks a second from the program clock, interval timers, and tweens over
// seconds or ticks with their sequences.

#include <gtest/gtest.h>

#include <vector>

#include "StageFixture.h"
#include "runtime/Clip.h"
#include "runtime/Tween.h"

namespace {

using TimeTest = StageFixture;

// A tick is 33.3 ms, which no step here divides evenly, so the remainder must carry over from one
// update to the next or the count would drift.
TEST_F(TimeTest, ThirtyTicksASecondWhateverTheSizeOfTheClockSteps) {
    int n = 0;
    stage.onTick([&] { ++n; });
    ms(1000);
    EXPECT_EQ(n, 30);
    for (int i = 0; i < 100; ++i) ms(10);
    EXPECT_EQ(n, 60);
    // The clock is now at 2032 ms. The 61st tick falls at 61 * 1000 / 30 = 2033.3, counted as
    // 2033, so the next millisecond brings it.
    ms(32);
    EXPECT_EQ(n, 60) << "the 61st tick is due at 2033 ms";
    ms(1);
    EXPECT_EQ(n, 61);
}

TEST_F(TimeTest, AStageThatFallsBehindDropsTicksInsteadOfRacing) {
    int n = 0;
    stage.onTick([&] { ++n; });
    clock.advance(5000);
    // 5000 ms would be 150 ticks, but the argument allows four in this update. The other 146 are
    // dropped, not saved up: the next 34 ms bring just one.
    stage.update(4);
    EXPECT_EQ(n, 4);
    ms(34);
    EXPECT_EQ(n, 5) << "counting starts afresh after the stall";
}

TEST_F(TimeTest, IntervalTimersFireInOrderUntilCancelledOrTheirOwnerIsGone) {
    std::vector<std::string> fired;
    auto owner = std::make_shared<rt::Clip>();
    // The timer is tied to the life of owner and ends with it; the other two have no owner.
    rt::TimerId lock = stage.setInterval(500, [&] { fired.push_back("lock"); }, owner->life());
    stage.setInterval(200, [&] { fired.push_back("promo"); });
    stage.setTimeout(450, [&] { fired.push_back("once"); });
    // Due times, not the order of setting, decide: promo at 200 and 400, once at 450, lock at 500,
    // promo at 600 and 800, then both at 1000.
    ms(1000);
    // At 1000 ms both are due: the one set first fires first.
    EXPECT_EQ(fired, (std::vector<std::string>{"promo", "promo", "once", "lock", "promo", "promo", "lock", "promo"}));
    fired.clear();
    owner.reset();
    // Runs to 1500 ms, when lock would have been due again. Promo fires at 1200 and 1400.
    ms(500);
    EXPECT_EQ(fired, (std::vector<std::string>{"promo", "promo"}));
    // The timer is removed, not merely silent.
    EXPECT_FALSE(stage.timers.active(lock));
}

TEST_F(TimeTest, ATimerMayCancelItselfAndAddAnother) {
    int a = 0, b = 0;
    // Declared ahead of the call because the callback reads the id, which is known only once
    // setInterval has returned.
    rt::TimerId first = 0;
    first = stage.setInterval(100, [&] {
        ++a;
        // The callback goes on after its own timer is cleared and then adds another, so the stage
        // has to bear both changes while it is firing timers.
        stage.clearTimer(first);
        stage.setInterval(100, [&] { ++b; });
    });
    // In 350 ms the first timer fires at 100, and the one it sets then at 200 and 300.
    for (int i = 0; i < 35; ++i) ms(10);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
}

TEST_F(TimeTest, TweensOverSecondsFollowTheirEase) {
    auto box = std::make_shared<rt::Clip>();
    stage.addChild(box);
    auto linear = std::make_shared<rt::Tween>(*box, rt::Prop::X, 0, 100, 0.4, rt::Units::Seconds);
    auto eased = std::make_shared<rt::Tween>(*box, rt::Prop::Y, 0, 100, 0.4, rt::Units::Seconds, rt::Ease::QuadInOut);
    int ends = 0;
    linear->onEnd = [&] { ++ends; };
    stage.startTween(linear);
    stage.startTween(eased);
    ms(100);
    EXPECT_DOUBLE_EQ(box->x, 25);
    // A quarter of the way through, the first half of the ease gives 2 * 0.25 * 0.25 = 0.125 of
    // the distance.
    EXPECT_DOUBLE_EQ(box->y, 12.5);
    ms(100);
    EXPECT_DOUBLE_EQ(box->y, 50);
    // Goes to 450 ms, past the end at 400: the values stop at 100 and do not overshoot.
    ms(250);
    EXPECT_DOUBLE_EQ(box->x, 100);
    EXPECT_DOUBLE_EQ(box->y, 100);
    ms(100);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(stage.tweens.running(), 0u);
}

TEST_F(TimeTest, ATweenShowsItsStartAtOnceAndAZeroLengthOneEndsOnTheNextUpdate) {
    auto box = std::make_shared<rt::Clip>();
    box->x = 500;
    bool ended = false;
    auto t = std::make_shared<rt::Tween>(*box, rt::Prop::X, 10, 20, 0.0, rt::Units::Seconds);
    t->onEnd = [&] { ended = true; };
    stage.startTween(t);
    // Read before any update: startTween itself puts the start value in place of 500.
    EXPECT_EQ(box->x, 10);
    ticks(1);
    EXPECT_EQ(box->x, 20);
    EXPECT_TRUE(ended);
}

TEST_F(TimeTest, TweensOverTicksAndSequences) {
    auto box = std::make_shared<rt::Clip>();
    std::vector<std::string> steps;
    auto right = std::make_shared<rt::Tween>(*box, rt::Prop::X, 0, 80, 8, rt::Units::Ticks, rt::Ease::QuadInOut);
    // Reads x when the step runs, so the text shows that the tween before it had reached its end.
    auto call = std::make_shared<rt::Call>([&] { steps.push_back("called at x=" + std::to_string(static_cast<int>(box->x))); });
    auto both = std::make_shared<rt::Parallel>(std::vector<std::shared_ptr<rt::Action>>{
        std::make_shared<rt::Tween>(*box, rt::Prop::Y, 0, 10, 2, rt::Units::Ticks),
        std::make_shared<rt::Tween>(*box, rt::Prop::Alpha, 1, 0, 4, rt::Units::Ticks)});
    auto serial = std::make_shared<rt::Serial>(std::vector<std::shared_ptr<rt::Action>>{right, call, both});
    serial->onEnd = [&] { steps.push_back("done"); };
    stage.startTween(serial);
    ticks(4);
    EXPECT_DOUBLE_EQ(box->x, 40) << "halfway through the quadratic ease is half the way";
    ticks(4);
    // The call runs in the same tick as the end of the tween, eight ticks in.
    EXPECT_EQ(steps, (std::vector<std::string>{"called at x=80"}));
    // The call takes no tick of its own, so the parallel pair has now run for two: y is finished
    // and alpha is halfway. The pair, and with it the sequence, ends only with the longer tween,
    // at tick 12.
    ticks(2);
    EXPECT_EQ(box->y, 10);
    EXPECT_DOUBLE_EQ(box->alpha, 0.5);
    ticks(2);
    EXPECT_EQ(steps, (std::vector<std::string>{"called at x=80", "done"}));
}

TEST_F(TimeTest, ATweenWhoseObjectIsGoneEndsQuietly) {
    // Not added to the stage, so this pointer is the only owner and reset() really destroys the
    // object, although the tween is still held.
    auto box = std::make_shared<rt::Clip>();
    bool ended = false;
    auto t = std::make_shared<rt::Tween>(*box, rt::Prop::X, 0, 100, 10, rt::Units::Ticks);
    t->onEnd = [&] { ended = true; };
    stage.startTween(t);
    ticks(2);
    box.reset();
    ticks(20);
    EXPECT_FALSE(ended);
    EXPECT_EQ(stage.tweens.running(), 0u);
}

TEST_F(TimeTest, TogetherTweensOfAnObjectThatIsGoneEndQuietlyToo) {
    auto box = std::make_shared<rt::Clip>();
    auto other = std::make_shared<rt::Clip>();
    int ended = 0;
    auto flight = [&](rt::DisplayObject& o) {
        auto both = std::make_shared<rt::Parallel>(std::vector<std::shared_ptr<rt::Action>>{
            std::make_shared<rt::Tween>(o, rt::Prop::X, 0, 100, 10, rt::Units::Ticks),
            std::make_shared<rt::Tween>(o, rt::Prop::Y, 0, 100, 10, rt::Units::Ticks)});
        // When all steps end because their object is gone, the group must keep quiet as well,
        // although it has an end notice of its own.
        both->onEnd = [&] { ++ended; };
        stage.startTween(both);
    };
    flight(*box);
    flight(*other);
    ticks(2);
    box.reset();
    ticks(20);
    EXPECT_EQ(ended, 1) << "only the flight whose object lives gives its notice";
    EXPECT_EQ(stage.tweens.running(), 0u);
}

TEST_F(TimeTest, StoppingATweenEndsItWithoutItsNotice) {
    auto box = std::make_shared<rt::Clip>();
    bool ended = false;
    auto t = stage.startTween(std::make_shared<rt::Tween>(*box, rt::Prop::X, 0, 100, 10, rt::Units::Ticks));
    // Set after the start, which is early enough, as the notice is given only at the end.
    t->onEnd = [&] { ended = true; };
    ticks(3);
    stage.tweens.stop(t);
    ticks(20);
    EXPECT_FALSE(ended);
    // Stopped after 3 of 10 ticks, the value stays where it was; it goes neither to the end nor
    // back.
    EXPECT_DOUBLE_EQ(box->x, 30);
}

}  // namespace
