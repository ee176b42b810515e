/*
 * Checks that the headless clock moves only when told and that the seeded generator repeats its
 * numbers, and that both random sources stay in [0, 1).
 */
#include "platform/headless/HeadlessClock.h"
#include "platform/headless/SeededRandom.h"
#include "platform/sdl/StdRandom.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(HeadlessClock, MovesOnlyForwardAndOnlyWhenTold) {
    platform::HeadlessClock clock;
    EXPECT_EQ(clock.nowMs(), 0u);
    clock.advance(16);
    clock.advance(17);
    EXPECT_EQ(clock.nowMs(), 33u);
    clock.set(1000);
    EXPECT_EQ(clock.nowMs(), 1000u);
    // Setting an earlier time is ignored, not an error.
    clock.set(10);
    EXPECT_EQ(clock.nowMs(), 1000u);
}

TEST(SeededRandom, SameSeedSameNumbers) {
    platform::SeededRandom a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        const double x = a.next();
        EXPECT_EQ(x, b.next());
        differs = differs || x != c.next();
    }
    EXPECT_TRUE(differs);
}

TEST(SeededRandom, UsesTheTop53BitsOfTheEngine) {
    platform::SeededRandom random(7);
    std::mt19937_64 engine(7);
    for (int i = 0; i < 1000; ++i) {
        const double x = random.next();
        ASSERT_GE(x, 0.0);
        ASSERT_LT(x, 1.0);
        // Scaling by 2 to the 53rd is exact for a double that holds 53 bits divided by that power,
        // so equality can be tested without a tolerance.
        EXPECT_EQ(x * 0x1.0p53, static_cast<double>(engine() >> 11));
    }
}

TEST(StdRandom, StaysInTheUnitInterval) {
    platform::StdRandom random;
    double low = 1, high = 0;
    for (int i = 0; i < 10000; ++i) {
        const double x = random.next();
        ASSERT_GE(x, 0.0);
        ASSERT_LT(x, 1.0);
        low = std::min(low, x);
        high = std::max(high, x);
    }
    // The chance that 10000 even draws all miss the lowest hundredth is about 10 to the -44.
    EXPECT_LT(low, 0.01);
    EXPECT_GT(high, 0.99);
}

}  // namespace
