// The pantry cupboard, its cooking pan and the cook cat on the real artwork, played with real
// taps: the lock's padlock on the kitchen wall and on the doors, the milk, and the pan through its
// four states (empty, one ingredient waiting, cooking, a dish) and its five answers to a tap.

#include <functional>
#include <string>
#include <utility>

#include "HouseFixture.h"
#include "shell/MainGame.h"

namespace {

using gametest::HouseFixture;

struct KitchenPan : HouseFixture {
    // The pantry with its lock solved, shown and opened with one tap on the doors.
    void openPantry() {
        game().run.r21_op = true;
        goTo("r21");
        tap("area1");
        ASSERT_EQ(view()->currentFrame(), 2) << "the doors open";
    }
    rt::Clip* cook() { return dynamic_cast<rt::Clip*>(in("catmv")); }
    rt::Clip* refusingCat() { return dynamic_cast<rt::Clip*>(in("catsayno")); }
    int catFrame() { return cook() ? cook()->currentFrame() : 0; }
    // Lets the cook cat play on until it stands on that frame.
    void untilCatFrame(int frame) {
        for (int t = 0; t < 200 && catFrame() != frame; ++t) wait(1);
        ASSERT_EQ(catFrame(), frame);
    }
    // Has the ingredient in the bar, selects it and taps the pan with it.
    void tapPanWith(const std::string& id) {
        if (!clip(id).visible) give(id);
        select(id);
        clearMessage();
        tap("areapan");
    }
    // Lets a pickup's flight into the bar end, which holds every tap until it lands.
    void landed() { waitMs(1500); }
    bool inPan(const std::string& ingredient) { return shows("sc_" + ingredient); }
    bool inBar(const std::string& id) { return clip(id).visible; }
    bool& flag(bool rooms::PuzzleState::*f) { return game().run.*f; }
};

// One dish of the pan: what goes in first and second (nothing second for the bird), and what
// comes out.
struct Cooking {
    const char* first;
    const char* second;  // null: the first cooks alone
    const char* dish;
    bool rooms::PuzzleState::*cooked;
};

struct KitchenPanCooks : KitchenPan, ::testing::WithParamInterface<Cooking> {};

TEST_P(KitchenPanCooks, TheCookCatCooksThePairAndTheDishWaitsInThePanUntilTaken) {
    const Cooking c = GetParam();
    openPantry();
    tapPanWith(c.first);
    EXPECT_TRUE(inPan(c.first));
    EXPECT_FALSE(inBar(c.first)) << "it is spent into the pan";
    EXPECT_TRUE(item(c.first).puton);
    EXPECT_TRUE(game().run.r21_putitem);
    EXPECT_EQ(lastMessage(), "");
    if (c.second) {
        EXPECT_EQ(catFrame(), 1) << "it waits for its partner";
        wait(30);
        EXPECT_EQ(catFrame(), 1);
        tapPanWith(c.second);
        EXPECT_TRUE(inPan(c.first) && inPan(c.second)) << "the pair lies in the pan together";
        EXPECT_EQ(lastMessage(), "");
    }
    ASSERT_TRUE(cook()->isPlaying()) << "the cook cat sets to work at once";
    untilCatFrame(4);
    EXPECT_FALSE(flag(c.cooked));
    untilCatFrame(5);
    EXPECT_TRUE(flag(c.cooked)) << "the cooking takes effect at frame 5";
    EXPECT_FALSE(inPan(c.first));
    if (c.second) {
        EXPECT_FALSE(inPan(c.second));
    }
    untilCatFrame(64);
    EXPECT_FALSE(shows(c.dish));
    untilCatFrame(65);
    EXPECT_TRUE(shows(c.dish)) << "the dish comes out at frame 65";
    for (int t = 0; t < 60 && cook()->isPlaying(); ++t) wait(1);
    EXPECT_EQ(catFrame(), 1) << "the cat plays on and comes back to rest";
    EXPECT_FALSE(cook()->isPlaying());
    EXPECT_TRUE(game().run.r21_putitem) << "the dish fills the pan";

    tap(c.dish);
    EXPECT_EQ(item(c.dish).finds, 1);
    EXPECT_EQ(lastMessage(), "") << "a dish from the pan comes without a message";
    EXPECT_FALSE(game().run.r21_putitem);
    landed();
    EXPECT_TRUE(inBar(c.dish));
    EXPECT_FALSE(shows(c.dish));
}

// Four pairs in both orders and the bird alone make nine cases. No ingredient comes first twice,
// so names built from it, such as fishFirst, stay unique as the test framework requires.
INSTANTIATE_TEST_SUITE_P(EveryIngredientFirst, KitchenPanCooks,
                         ::testing::Values(Cooking{"mianfen", "fengmi", "tonluo", &rooms::PuzzleState::tonluo_ok},
                                           Cooking{"fengmi", "mianfen", "tonluo", &rooms::PuzzleState::tonluo_ok},
                                           Cooking{"fish", "caidao", "sengfish", &rooms::PuzzleState::sengfish_ok},
                                           Cooking{"caidao", "fish", "sengfish", &rooms::PuzzleState::sengfish_ok},
                                           Cooking{"meathe", "oilyou", "zaji", &rooms::PuzzleState::zaji_ok},
                                           Cooking{"oilyou", "meathe", "zaji", &rooms::PuzzleState::zaji_ok},
                                           Cooking{"yimian", "tomato", "yimian2", &rooms::PuzzleState::yimian_ok},
                                           Cooking{"tomato", "yimian", "yimian2", &rooms::PuzzleState::yimian_ok},
                                           Cooking{"bird", nullptr, "birdok", &rooms::PuzzleState::bird_ok}),
                         [](const ::testing::TestParamInfo<Cooking>& p) { return std::string(p.param.first) + "First"; });

TEST_F(KitchenPan, AWaitingFishTakesTheKnifeButRefusesTheFlour) {
    openPantry();
    tapPanWith("fish");
    tapPanWith("mianfen");
    EXPECT_EQ(lastMessage(), text("lang42"));
    EXPECT_TRUE(refusingCat()->isPlaying()) << "the cat shakes its head";
    EXPECT_GE(refusingCat()->currentFrame(), 2);
    EXPECT_TRUE(inBar("mianfen"));
    EXPECT_EQ(item("mianfen").curState, 1) << "the flour stays selected";
    EXPECT_FALSE(item("mianfen").puton);
    EXPECT_FALSE(inPan("mianfen"));
    EXPECT_EQ(catFrame(), 1) << "nothing cooks";
    for (int t = 0; t < 80 && refusingCat()->isPlaying(); ++t) wait(1);
    EXPECT_EQ(refusingCat()->currentFrame(), 1) << "and settles back";

    tapPanWith("caidao");
    EXPECT_TRUE(cook()->isPlaying());
    untilCatFrame(65);
    EXPECT_TRUE(game().run.sengfish_ok);
    EXPECT_TRUE(shows("sengfish"));
    EXPECT_FALSE(game().run.tonluo_ok);
}

// The recipe slate over the pan says without words that a dish takes two: each of its two places
// shows an ingredient lying in the pan, and a refused ingredient shows crossed out on the place it
// would have taken while the cat shakes its head. The slate follows the pan through a take-back,
// the cooking and a dish, in the pantry and as the kitchen wall sees it through the doors.
TEST_F(KitchenPan, TheRecipeSlateShowsWhatLiesInThePanAndCrossesOutARefusal) {
    using Places = std::pair<std::string, std::string>;
    // The places of the slate in the view shown now, wherever in it they stand.
    auto places = [this] {
        std::function<rt::Clip*(rt::DisplayObject&, const std::string&)> find =
            [&](rt::DisplayObject& at, const std::string& name) -> rt::Clip* {
            for (auto& child : at.children()) {
                if (child->name == name) return dynamic_cast<rt::Clip*>(child.get());
                if (auto* deeper = find(*child, name)) return deeper;
            }
            return nullptr;
        };
        auto label = [&](const char* name) {
            auto* place = view() ? find(*view(), name) : nullptr;
            return place ? place->currentLabel() : std::string("(none)");
        };
        return Places{label("panplace1"), label("panplace2")};
    };
    openPantry();
    EXPECT_EQ(places(), Places("empty", "empty"));
    tapPanWith("fish");
    EXPECT_EQ(places(), Places("fish", "empty")) << "one place filled: one more goes in";
    tapPanWith("mianfen");
    EXPECT_EQ(places(), Places("fish", "no_mianfen")) << "the flour crossed out beside the fish";
    waitMs(1400);
    EXPECT_EQ(places(), Places("fish", "empty")) << "once the cat has shaken its head";

    goTo("r2");
    EXPECT_EQ(places(), Places("fish", "empty")) << "the wall sees the slate through the doors";
    openPantry();
    EXPECT_EQ(places(), Places("fish", "empty")) << "and so does the next visit";
    tap("sc_fish");
    landed();
    EXPECT_EQ(places(), Places("empty", "empty")) << "taken back out of the pan";

    tapPanWith("caidao");
    tapPanWith("fish");
    EXPECT_EQ(places(), Places("fish", "caidao"));
    untilCatFrame(5);
    EXPECT_EQ(places(), Places("empty", "empty")) << "cooked, the pair is gone from the pan and the slate";
    untilCatFrame(65);
    tapPanWith("meathe");
    EXPECT_EQ(places(), Places("no_meathe", "empty")) << "the dish in the pan refuses it";
}

TEST_F(KitchenPan, ADishInThePanRefusesEveryIngredientUntilItIsTaken) {
    openPantry();
    tapPanWith("bird");
    untilCatFrame(65);
    // These are the ingredients of the four paired dishes; the bird is left out because it is
    // already spent. Refused ones stay in the bar, so it fills up as the loop runs.
    for (const char* id : {"mianfen", "fengmi", "caidao", "fish", "meathe", "oilyou", "yimian", "tomato"}) {
        tapPanWith(id);
        EXPECT_EQ(lastMessage(), text("lang42")) << id;
        EXPECT_TRUE(inBar(id)) << id;
        EXPECT_FALSE(inPan(id)) << id;
    }
    tap("birdok");
    landed();
    // The bar has scrolled on to the dish; the ketchup lies next to it.
    tapPanWith("tomato");
    EXPECT_EQ(lastMessage(), "");
    EXPECT_TRUE(inPan("tomato")) << "the empty pan takes an ingredient again";
}

TEST_F(KitchenPan, ADishTakenEarlierStaysGoneWhenTheNextOneComesOut) {
    openPantry();
    tapPanWith("bird");
    untilCatFrame(65);
    tap("birdok");
    landed();
    tapPanWith("fish");
    tapPanWith("caidao");
    untilCatFrame(65);
    EXPECT_TRUE(shows("sengfish"));
    // Frame 65 of the second cooking must bring out only the new dish, although the bird was
    // cooked in the same visit.
    EXPECT_FALSE(shows("birdok")) << "the cook cat looks at every dish, and the roast bird has been taken";
    EXPECT_FALSE(inPan("bird"));
}

TEST_F(KitchenPan, WithNoIngredientSelectedTheOccupiedPanSaysSoAndTheEmptyOneIgnoresTheTap) {
    openPantry();
    struct Case {
        const char* selected;  // null: nothing selected
        bool occupied;
        std::string message;
    };
    for (const Case& c : {Case{"milk", false, ""}, Case{nullptr, false, ""}, Case{"milk", true, text("lang40")},
                          Case{nullptr, true, text("lang40")}}) {
        SCOPED_TRACE(std::string(c.selected ? c.selected : "nothing") + (c.occupied ? " on the waiting fish" : " on the empty pan"));
        if (c.occupied && !inPan("fish")) tapPanWith("fish");
        if (c.selected) {
            if (!inBar(c.selected)) give(c.selected);
            select(c.selected);
        } else if (inBar("milk") && item("milk").curState == 1) {
            run("tap itemsbar/milk\n");  // a second tap on the selected item puts it down
            wait(1);
        }
        clearMessage();
        tap("areapan");
        EXPECT_EQ(lastMessage(), c.message);
        EXPECT_EQ(game().run.r21_putitem, c.occupied);
        EXPECT_EQ(catFrame(), 1);
        EXPECT_FALSE(refusingCat()->isPlaying());
        if (c.selected) {
            EXPECT_TRUE(inBar(c.selected));
            EXPECT_EQ(item(c.selected).curState, 1) << "the selection stays";
        }
    }
}

struct KitchenPanTakesBack : KitchenPan, ::testing::WithParamInterface<const char*> {};

TEST_P(KitchenPanTakesBack, TakingTheWaitingIngredientBackEmptiesThePanAndScoresNothing) {
    const std::string id = GetParam();
    openPantry();
    tapPanWith(id);
    ASSERT_TRUE(inPan(id));
    waitMs(3000);
    const int before = game().run.scr;
    clearMessage();
    tap("sc_" + id);
    EXPECT_EQ(game().run.scr, before) << "it was found before it went in";
    EXPECT_EQ(item(id).finds, 1);
    EXPECT_EQ(lastMessage(), "");
    EXPECT_FALSE(game().run.r21_putitem);
    EXPECT_FALSE(item(id).puton);
    EXPECT_FALSE(inPan(id));
    landed();
    EXPECT_TRUE(inBar(id));
    tapPanWith(id);
    EXPECT_TRUE(inPan(id)) << "it can be put in again";
    EXPECT_EQ(catFrame(), 1);
}

// The bird is not listed because it cooks at once and never waits to be taken back.
INSTANTIATE_TEST_SUITE_P(EveryWaitingIngredient, KitchenPanTakesBack,
                         ::testing::Values("mianfen", "fengmi", "caidao", "fish", "meathe", "oilyou", "yimian", "tomato"));

// Taken back in the first moments of the cooking, before the cat's frame 5: whichever of the pair
// it is, nothing cooks, the other waits in the pan, and the pan is still taken.
struct TakenBackEarly {
    const char* first;
    const char* second;
    const char* takenBack;
    const char* dish;
    bool rooms::PuzzleState::*cooked;
};

struct KitchenPanTakenBackEarly : KitchenPan, ::testing::WithParamInterface<TakenBackEarly> {};

TEST_P(KitchenPanTakenBackEarly, NothingCooksAndThePartnerWaitsUntilThePairIsWholeAgain) {
    const TakenBackEarly c = GetParam();
    const std::string waiting = std::string(c.takenBack) == c.first ? c.second : c.first;
    openPantry();
    tapPanWith(c.first);
    tapPanWith(c.second);
    ASSERT_TRUE(cook()->isPlaying());
    ASSERT_LT(catFrame(), 5) << "within the first 100 ms";
    tap(std::string("sc_") + c.takenBack);
    landed();
    EXPECT_FALSE(flag(c.cooked)) << "half a pair does not cook";
    EXPECT_TRUE(inBar(c.takenBack));
    EXPECT_FALSE(item(c.takenBack).puton);
    EXPECT_TRUE(inPan(waiting)) << "the partner still lies in the pan";
    EXPECT_FALSE(shows(c.dish));
    EXPECT_TRUE(game().run.r21_putitem) << "the pan is not empty";
    EXPECT_EQ(catFrame(), 1) << "the cat goes back to rest";
    // Nothing else can be cooked on top of what waits there.
    tapPanWith("bird");
    EXPECT_EQ(lastMessage(), text("lang42"));
    EXPECT_FALSE(game().run.bird_ok);
    EXPECT_TRUE(inBar("bird"));

    // The pair whole again: one dish, and the pan is empty once it is taken.
    tapPanWith(c.takenBack);
    untilCatFrame(65);
    EXPECT_TRUE(flag(c.cooked));
    EXPECT_TRUE(shows(c.dish));
    EXPECT_FALSE(inPan(c.first) || inPan(c.second));
    for (int t = 0; t < 60 && cook()->isPlaying(); ++t) wait(1);
    tap(c.dish);
    landed();
    EXPECT_TRUE(inBar(c.dish));
    EXPECT_FALSE(game().run.r21_putitem);
}

INSTANTIATE_TEST_SUITE_P(
    EitherOfThePair, KitchenPanTakenBackEarly,
    ::testing::Values(TakenBackEarly{"mianfen", "fengmi", "fengmi", "tonluo", &rooms::PuzzleState::tonluo_ok},
                      TakenBackEarly{"mianfen", "fengmi", "mianfen", "tonluo", &rooms::PuzzleState::tonluo_ok},
                      TakenBackEarly{"fish", "caidao", "caidao", "sengfish", &rooms::PuzzleState::sengfish_ok},
                      TakenBackEarly{"meathe", "oilyou", "meathe", "zaji", &rooms::PuzzleState::zaji_ok},
                      TakenBackEarly{"tomato", "yimian", "tomato", "yimian2", &rooms::PuzzleState::yimian_ok}),
    [](const ::testing::TestParamInfo<TakenBackEarly>& p) { return std::string(p.param.takenBack) + "TakenBack"; });

TEST_F(KitchenPan, TheBirdTakenBackAsTheCatBeginsCooksNothingAndLeavesThePanEmpty) {
    openPantry();
    tapPanWith("bird");
    ASSERT_LT(catFrame(), 5);
    tap("sc_bird");
    landed();
    EXPECT_FALSE(game().run.bird_ok);
    EXPECT_FALSE(game().run.r21_putitem);
    EXPECT_EQ(catFrame(), 1);
    EXPECT_TRUE(inBar("bird"));
    tapPanWith("fish");
    EXPECT_TRUE(inPan("fish")) << "the empty pan takes the next ingredient";
}

TEST_F(KitchenPan, PuttingInAndTakingBackEarnsNoPoints) {
    openPantry();
    tap("milk");  // a real find first
    landed();
    const int before = game().run.scr;
    for (int k = 0; k < 5; ++k) {
        tapPanWith("fish");
        ASSERT_TRUE(inPan("fish"));
        waitMs(10000);
        tap("sc_fish");
        landed();
        ASSERT_TRUE(inBar("fish"));
    }
    EXPECT_EQ(game().run.scr, before) << "five rounds of 10 s earn nothing";
}

TEST_F(KitchenPan, TheOtherIngredientWaitsInThePanEmptiedByATakeBackAndThenCooksWithItsPartner) {
    openPantry();
    tapPanWith("meathe");
    tap("sc_meathe");
    landed();
    tapPanWith("oilyou");
    EXPECT_TRUE(inPan("oilyou"));
    // The chicken that was taken out no longer counts as a partner, so the oil waits alone.
    EXPECT_EQ(catFrame(), 1);
    tapPanWith("meathe");
    EXPECT_TRUE(cook()->isPlaying()) << "put back in, the chicken cooks with the oil";
    untilCatFrame(65);
    EXPECT_TRUE(shows("zaji"));
}

TEST_F(KitchenPan, LeavingBeforeFrameFiveCooksNothingAndBothIngredientsStayInThePan) {
    openPantry();
    tapPanWith("yimian");
    tapPanWith("tomato");
    untilCatFrame(4);
    goTo("r2");
    openPantry();
    EXPECT_FALSE(game().run.yimian_ok);
    EXPECT_TRUE(inPan("yimian") && inPan("tomato"));
    EXPECT_FALSE(shows("yimian2"));
    EXPECT_TRUE(game().run.r21_putitem);
    EXPECT_EQ(catFrame(), 1);
    tapPanWith("fish");
    EXPECT_EQ(lastMessage(), text("lang42")) << "the full pan refuses what comes next";

    // Both out, and back in one after the other: now it cooks.
    tap("sc_yimian");
    landed();
    tap("sc_tomato");
    landed();
    EXPECT_FALSE(inPan("yimian") || inPan("tomato"));
    tapPanWith("tomato");
    EXPECT_EQ(catFrame(), 1);
    tapPanWith("yimian");
    untilCatFrame(65);
    EXPECT_TRUE(game().run.yimian_ok);
    EXPECT_TRUE(shows("yimian2"));
}

TEST_F(KitchenPan, LeavingAfterFrameFiveLosesNothingTheDishWaitsOnTheNextVisit) {
    openPantry();
    tapPanWith("bird");
    untilCatFrame(10);
    goTo("r2");
    EXPECT_TRUE(game().run.bird_ok);
    openPantry();
    EXPECT_TRUE(shows("birdok")) << "the dish lies in the pan at once";
    EXPECT_FALSE(inPan("bird"));
    EXPECT_EQ(catFrame(), 1);
    tap("birdok");
    landed();
    goTo("r2");
    openPantry();
    EXPECT_FALSE(shows("birdok")) << "a dish taken is gone for good";
    EXPECT_FALSE(game().run.r21_putitem);
}

TEST_F(KitchenPan, TheMilkIsPickedUpOnceWithItsMessage) {
    openPantry();
    ASSERT_TRUE(shows("milk"));
    tap("milk");
    EXPECT_EQ(item("milk").finds, 1);
    // Unlike a dish from the pan, the milk is announced when it is picked up.
    EXPECT_EQ(lastMessage(), text("lang7"));
    landed();
    EXPECT_TRUE(inBar("milk"));
    goTo("r2");
    openPantry();
    EXPECT_FALSE(shows("milk"));
}

TEST_F(KitchenPan, TheShutPantryShowsItsLockUntilSolvedAndThenOpensAtOneTap) {
    goTo("r21");
    EXPECT_EQ(view()->currentFrame(), 1);
    EXPECT_TRUE(shows("biglock"));
    EXPECT_FALSE(shows("pwd"));
    tap("area1");
    EXPECT_TRUE(shows("pwd")) << "the lock's panel";
    EXPECT_EQ(view()->currentFrame(), 1);

    game().run.r21_op = true;
    goTo("r2");
    goTo("r21");
    EXPECT_EQ(view()->currentFrame(), 1) << "a solved pantry still starts shut";
    EXPECT_FALSE(shows("biglock"));
    EXPECT_FALSE(shows("pwd"));
    tap("area1");
    EXPECT_EQ(view()->currentFrame(), 2);
}

TEST_F(KitchenPan, TheKitchenWallShowsThePadlockUntilSolvedAndTheChalkClueOnceThePencilIsSpent) {
    struct Case {
        bool solved, pencilSpent;
    };
    for (const Case& c : {Case{false, false}, Case{true, false}, Case{false, true}, Case{true, true}}) {
        SCOPED_TRACE(std::string(c.solved ? "solved" : "locked") + (c.pencilSpent ? ", pencil spent" : ""));
        game().run.r21_op = c.solved;
        item("pencil").puton = c.pencilSpent;
        goTo("r2");
        EXPECT_EQ(shows("lock1"), !c.solved);
        EXPECT_EQ(shows("tips"), c.pencilSpent);
        goTo("r21");
    }
}

}  // namespace
