// Each pickup's award floats for a moment beside the score line, so that a drop in the score is
// understood: its text, where it stands, how long it shows, and that a new one replaces it.

#include <gtest/gtest.h>

#include "GameFixture.h"
#include "shell/AwardFloat.h"
#include "shell/MainGame.h"

namespace {

TEST(AwardText, ASignAndTheDigitsInGroupsOfThree) {
    struct Case {
        int64_t award;
        const char* text;
    };
    for (auto c : {Case{0, "+0"}, Case{999, "+999"}, Case{1000, "+1,000"}, Case{9870, "+9,870"},
                   Case{-26060, "\u221226,060"}, Case{-5, "\u22125"}, Case{-1234567, "\u22121,234,567"},
                   Case{INT32_MIN, "\u22122,147,483,648"}})
        EXPECT_EQ(shell::AwardFloat::text(c.award), c.text) << c.award;
}

struct AwardFloats : gametest::GameFixture {
    std::string shown() { return dump()["award"].get<std::string>(); }
    rt::DisplayObject* floating() { return game().child("awardFloat"); }
    // A pickup `ms` after the previous one, the game running meanwhile.
    void pickupAfter(int ms) {
        game().run.lastTime = h->clock.nowMs();
        run("waitms " + std::to_string(ms) + "\n");
        game().sendScore();
    }
};

TEST_F(AwardFloats, ItShowsBesideTheScoreLineForAMomentInBothLayouts) {
    for (auto [w, hgt] : {std::pair{1136, 640}, std::pair{1024, 768}}) {
        SCOPED_TRACE(w);
        h.reset();
        startGame(w, hgt);
        toLevel();
        auto& g = game();
        EXPECT_EQ(shown(), "") << "nothing before the first pickup";
        pickupAfter(601'000);
        EXPECT_EQ(shown(), "\u221226,060");
        auto* f = floating();
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(g.childIndex(f), g.childIndex(g.scrText.get()) + 1) << "in the score line's layer, just above it";
        run("waitms 300\n");
        EXPECT_EQ(f->alpha, 1);
        EXPECT_EQ(f->y, g.scrText->y) << "on the score line's line";
        EXPECT_GE(f->x, g.scrText->x + g.scrText->fieldWidth) << "beside it, not over it";
        // Inside what the layout shows of the design.
        const rt::Rect seen = g.fit.window;
        EXPECT_GE(f->x, seen.x);
        EXPECT_LE(f->x + 110, seen.right());
        EXPECT_GE(f->y, seen.y);
        const int whole = static_cast<int>(
            1000 * (shell::AwardFloat::kRise + shell::AwardFloat::kStay + shell::AwardFloat::kFade));
        run("waitms " + std::to_string(whole) + "\n");
        EXPECT_EQ(shown(), "") << "and then it is gone";
        EXPECT_EQ(floating(), nullptr);
    }
}

TEST_F(AwardFloats, TheNextPickupReplacesItAndLeavingTheLevelTakesItOff) {
    startGame();
    toLevel();
    pickupAfter(10'000);
    EXPECT_EQ(shown(), "+10,000");
    run("waitms 500\n");
    pickupAfter(300);
    EXPECT_EQ(shown(), "+0") << "two pickups within a second";
    int floats = 0;
    for (auto& c : game().children()) floats += c->name == "awardFloat";
    EXPECT_EQ(floats, 1);
    run("waitms 1000\n");
    EXPECT_EQ(shown(), "+0") << "the new one shows its own full time";
    game().removeClockTexts();
    EXPECT_EQ(shown(), "");
    EXPECT_EQ(floating(), nullptr);
}

TEST_F(AwardFloats, AChineseGameShowsTheSameAward) {
    options.lang = "zh-CN";
    startGame();
    toLevel();
    pickupAfter(11'000);
    EXPECT_EQ(shown(), "+9,890");
    auto* award = floating() ? floating()->child<rt::TextField>("award") : nullptr;
    ASSERT_NE(award, nullptr);
    EXPECT_EQ(award->missingGlyphs(), 0);
}

}  // namespace
