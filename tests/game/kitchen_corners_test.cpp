// The kitchen's close-ups around the pantry, played with real taps on the real artwork: the
// blackboard and the fish behind it, the kitten in the pipe and the bucket it leaves under the
// sink, the tuxedo cat on its chest, and the three compartments of the cabinet.

#include <functional>
#include <string>
#include <vector>

#include "HouseFixture.h"
#include "rooms/LevelData.h"
#include "rooms/r22_mv.h"
#include "shell/MainGame.h"

namespace {

using gametest::HouseFixture;

struct KitchenCorners : HouseFixture {
    const std::string& board() { return game().house.levelData.board; }
    // The blackboard's arrow for a letter of its sequence.
    static std::string arrow(char letter) {
        switch (letter) {
            case 'l': return "blackboard/area1";
            case 'r': return "blackboard/area2";
            case 'u': return "blackboard/area3";
            default: return "blackboard/area4";
        }
    }
    void tapArrows(const std::string& letters) {
        for (char c : letters) tap(arrow(c));
    }
    // Walks out to the wall and back in: the room's view is made afresh.
    void revisit(const std::string& room) {
        goTo("r2");
        goTo(room);
    }
    rooms::r22_mv* blackboard() { return dynamic_cast<rooms::r22_mv*>(in("blackboard")); }
    int frame() { return view()->currentFrame(); }
    int frameOf(const std::string& path) {
        auto* c = dynamic_cast<rt::Clip*>(in(path));
        return c ? c->currentFrame() : -1;
    }
    // Gives and selects an item, as if the player had found it and tapped it in the bar.
    void hold(const std::string& id) {
        give(id);
        select(id);
    }
    // Lets a pickup's flight into the bar land, so that taps come through again.
    void land() { wait(60); }
    // Whether the item is still selected in the bar, untouched.
    void expectStillHeld(const std::string& id) {
        EXPECT_EQ(item(id).curState, 1) << id << " stays selected";
        EXPECT_FALSE(item(id).puton) << id << " is not spent";
        EXPECT_TRUE(clip(id).visible) << id << " stays in the bar";
    }
};

// --- The blackboard ---------------------------------------------------------------------

TEST_F(KitchenCorners, WrongTapsBeforeTheRightTenDoNotKeepTheBoardShut) {
    const std::vector<std::string> before = {"", "l", "pppp", "rulrulrulrul", "lurprulpu"};
    for (const auto& wrong : before) {
        SCOPED_TRACE("first tapped: '" + wrong + "'");
        game().run.r22_bordok = false;
        revisit("r22");
        tapArrows(wrong + board().substr(0, board().size() - 1));
        EXPECT_FALSE(game().run.r22_bordok) << "nine of the ten are not enough";
        EXPECT_EQ(frame(), 1);
        tap(arrow(board().back()));
        EXPECT_TRUE(game().run.r22_bordok);
        EXPECT_FALSE(shows("blackboard")) << "the board is taken down";
        EXPECT_EQ(frame(), 5);
        EXPECT_TRUE(shows("pwd")) << "the compartment's lock behind it";
    }
}

TEST_F(KitchenCorners, LeavingAfterNineRightTapsLosesThem) {
    goTo("r22");
    tapArrows(board().substr(0, 9));
    EXPECT_EQ(blackboard()->str, board().substr(0, 9));
    revisit("r22");
    ASSERT_TRUE(blackboard());
    EXPECT_EQ(blackboard()->str, "") << "a new visit starts with an empty history";
    tap(arrow(board().back()));
    EXPECT_FALSE(game().run.r22_bordok);
    EXPECT_EQ(frame(), 1);
}

TEST_F(KitchenCorners, EachArrowPlaysItsChalkAndComesBackToRest) {
    struct Case {
        char letter;
        int animation;  // the frame the tap plays from
    };
    // Two animations serve four arrows: 'l' and 'u' play from frame 2, 'r' and 'p' from frame 11.
    // Only the letter added to the history tells the arrows of a pair apart.
    for (Case c : {Case{'l', 2}, Case{'r', 11}, Case{'u', 2}, Case{'p', 11}}) {
        SCOPED_TRACE(std::string(1, c.letter));
        revisit("r22");
        tap(arrow(c.letter));
        // The tap itself lets one tick pass, so an animation from frame 2 is already at 3 and one
        // from 11 at 12.
        EXPECT_EQ(frameOf("blackboard"), c.animation + 1) << "one tick after the tap";
        EXPECT_EQ(blackboard()->str, std::string(1, c.letter));
        wait(12);
        EXPECT_EQ(frameOf("blackboard"), 1);
        EXPECT_FALSE(blackboard()->isPlaying()) << "it rests on frame 1 until the next tap";
        // The board's clip and the view each have their own frame; the chalk moves only the
        // board's.
        EXPECT_EQ(frame(), 1) << "the view stays on the board";
    }
}

TEST_F(KitchenCorners, TheSlateShowsTheLastTenTapsInChalk) {
    // Mark i of ten shows the letter tapped (10 - i) taps ago: frame 2 left, 3 right, 4 up, 5 down,
    // frame 1 blank where there is no tap yet.
    struct Case {
        std::string tapped;
        std::vector<int> marks;
    };
    const std::vector<Case> cases = {
        {"", {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
        {"l", {1, 1, 1, 1, 1, 1, 1, 1, 1, 2}},
        {"rup", {1, 1, 1, 1, 1, 1, 1, 3, 4, 5}},
        {"pppllluuurrr", {5, 2, 2, 2, 4, 4, 4, 3, 3, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("tapped: '" + c.tapped + "'");
        revisit("r22");
        for (char letter : c.tapped) {
            tap(arrow(letter));
            wait(12);  // back at rest after each chalk animation, as a player sees it
        }
        ASSERT_EQ(frameOf("blackboard"), 1);
        for (int i = 0; i < 10; ++i) {
            const std::string mark = "blackboard/entered" + std::to_string(i + 1);
            EXPECT_TRUE(shows(mark)) << mark;
            EXPECT_EQ(frameOf(mark), c.marks[static_cast<size_t>(i)]) << mark;
        }
    }
}

TEST_F(KitchenCorners, QuickTapsAreAllMarkedOnceTheBoardRests) {
    goTo("r22");
    tapArrows("lurp");  // faster than the chalk animations
    wait(12);
    const std::vector<int> last4 = {2, 4, 3, 5};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(frameOf("blackboard/entered" + std::to_string(7 + i)), last4[static_cast<size_t>(i)]);
    EXPECT_EQ(frameOf("blackboard/entered6"), 1);
}

TEST_F(KitchenCorners, OnceSolvedAnyOneArrowLeadsOnAtTheNextVisit) {
    goTo("r22");
    tapArrows(board());
    ASSERT_TRUE(game().run.r22_bordok);
    for (char letter : std::string("lrup")) {
        SCOPED_TRACE(std::string(1, letter));
        goTo("r23");
        goTo("r22");
        EXPECT_EQ(frame(), 1) << "every visit starts on the board";
        EXPECT_TRUE(shows("blackboard"));
        tap(arrow(letter));
        EXPECT_EQ(frame(), 5);
        EXPECT_TRUE(shows("pwd"));
    }
    game().run.r22_op = true;
    revisit("r22");
    tap(arrow('u'));
    EXPECT_EQ(frame(), 6) << "past the open lock, on to the fish";
    EXPECT_TRUE(shows("fish"));
    EXPECT_FALSE(shows("fisharea"));
}

TEST_F(KitchenCorners, ThePencilOnThePaperBringsOutTheClue) {
    goTo("r22");
    EXPECT_FALSE(shows("blackboard/tip"));
    tap("blackboard/area0");
    EXPECT_EQ(lastMessage(), text("lang53")) << "nothing selected";
    EXPECT_FALSE(shows("blackboard/tip"));

    hold("pencil");
    clearMessage();
    tap("blackboard/area0");
    EXPECT_EQ(lastMessage(), text("lang54"));
    EXPECT_TRUE(shows("blackboard/tip"));
    EXPECT_TRUE(item("pencil").puton);
    EXPECT_FALSE(clip("pencil").visible) << "the pencil has left the bar";

    clearMessage();
    tap("blackboard/area0");
    EXPECT_EQ(lastMessage(), text("lang53")) << "the pencil is spent: the paper has nothing more to give";
    revisit("r22");
    EXPECT_TRUE(shows("blackboard/tip")) << "the clue stays brought out";
    tap("blackboard/area0");
    EXPECT_EQ(lastMessage(), text("lang53"));
}

TEST_F(KitchenCorners, TheChalkCluesShowInTheAnimationsOnlyAfterThePencil) {
    struct Case {
        bool pencil;
        char letter;
        const char* clue;
        int first;  // the first frame the clue stands on
        int ticks;  // from the tap into the clue's frames
    };
    const std::vector<Case> cases = {{false, 'l', "gb1", 5, 4}, {false, 'r', "gb2", 15, 5},
                                     {true, 'l', "gb1", 5, 4},  {true, 'r', "gb2", 15, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.clue) + (c.pencil ? " after the pencil" : " before the pencil"));
        // Writes the mark alone, without a pencil in the bar, because the clues follow this mark.
        item("pencil").puton = c.pencil;
        revisit("r22");
        tap(arrow(c.letter));
        // One of the ticks has passed with the tap. For 'l' the clip stands at 3 and three more
        // ticks bring it to 6, within 5 to 9; for 'r' it goes from 12 to 16, within 15 to 19.
        wait(c.ticks - 1);
        const int at = frameOf("blackboard");
        // Makes sure the clip is on frames that can hold the clue. Otherwise a clue missing before
        // the pencil would prove nothing.
        ASSERT_TRUE(at >= c.first && at < c.first + 5) << "frame " << at << ": inside the clue's frames";
        EXPECT_EQ(shows("blackboard/" + std::string(c.clue)), c.pencil);
        EXPECT_EQ(shows("blackboard/tip"), c.pencil);
    }
}

TEST_F(KitchenCorners, TheFishIsTakenAndItsSpotLookedAtCloser) {
    game().run.r22_bordok = true;
    game().run.r22_op = true;
    goTo("r22");
    tap(arrow('l'));
    ASSERT_EQ(frame(), 6);
    tap("fish");
    EXPECT_EQ(lastMessage(), text("lang55"));
    EXPECT_EQ(item("fish").finds, 1);
    land();
    EXPECT_FALSE(shows("fish"));
    ASSERT_TRUE(shows("fisharea"));
    tap("fisharea");
    EXPECT_EQ(frame(), 7);
    wait(10);
    EXPECT_EQ(frame(), 7) << "a still picture";
}

// --- The pipe and under the sink ----------------------------------------------------------

TEST_F(KitchenCorners, TheKittenDrinksTheMilkAndLeavesAnEmptyPipe) {
    goTo("r23");
    EXPECT_FALSE(shows("milk"));
    EXPECT_EQ(frameOf("cat"), 1);
    tap("area1");
    EXPECT_EQ(lastMessage(), text("lang10")) << "no milk selected";
    EXPECT_EQ(frameOf("cat"), 1);

    hold("milk");
    tap("area1");
    EXPECT_EQ(lastMessage(), text("lang9"));
    EXPECT_TRUE(item("milk").puton);
    EXPECT_TRUE(shows("milk")) << "the saucer is put down";
    // While the kitten drinks, its tap area is gone, so the meal cannot be started a second time.
    EXPECT_FALSE(shows("area1"));
    EXPECT_GT(frameOf("cat"), 1);
    wait(30);
    EXPECT_EQ(frameOf("cat"), 30);
    // This message comes at the end of the drinking and replaces the one given when the milk was
    // put down.
    EXPECT_EQ(lastMessage(), text("lang56"));
    EXPECT_FALSE(shows("milk")) << "the kitten took it along";
}

TEST_F(KitchenCorners, AfterTheMilkThePipeIsEmptyAtOnceEvenIfLeftHalfway) {
    struct Case {
        const char* what;
        int ticksBeforeLeaving;
    };
    // The drinking ends on frame 30, so 10 ticks leave in the middle of it and 40 well after it.
    for (Case c : {Case{"left while drinking", 10}, Case{"left after", 40}}) {
        SCOPED_TRACE(c.what);
        // Takes back the milk of the round before; the mark must be cleared before the room is
        // entered, or the view would open on the empty pipe.
        item("milk").puton = false;
        give("milk");
        revisit("r23");
        select("milk");
        tap("area1");
        wait(c.ticksBeforeLeaving);
        goTo("r2");
        // Cleared outside the room, so the message checked below can come only from entering it
        // again.
        clearMessage();
        goTo("r23");
        EXPECT_EQ(frameOf("cat"), 30) << "no drinking twice";
        EXPECT_EQ(lastMessage(), text("lang56"));
        EXPECT_FALSE(shows("milk"));
        ASSERT_TRUE(shows("area1"));
        clearMessage();
        // The area answers again after the meal, but with the plain hint, since no milk is
        // selected any more.
        tap("area1");
        EXPECT_EQ(lastMessage(), text("lang10"));
    }
}

TEST_F(KitchenCorners, UnderTheSinkTheBucketComesWithTheMilk) {
    goTo("r24");
    EXPECT_FALSE(shows("tong")) << "nothing to take before the milk";
    EXPECT_FALSE(shows("tong/keystar"));
    // The bucket depends on the milk given in the pipe, another room, so the mark is set here
    // directly and the view rebuilt to read it.
    item("milk").puton = true;
    revisit("r24");
    ASSERT_TRUE(shows("tong/keystar"));
    tap("tong/keystar");
    EXPECT_EQ(lastMessage(), text("lang11"));
    EXPECT_EQ(item("keystar").finds, 1);
    land();
    revisit("r24");
    // The bucket stays for good once it has come; only the key in it goes.
    EXPECT_TRUE(shows("tong"));
    EXPECT_FALSE(shows("tong/keystar"));
}

// --- The tuxedo cat and its chest ---------------------------------------------------------

TEST_F(KitchenCorners, TheTuxedoCatEatsOnceAndIsFedOnEveryLaterVisit) {
    goTo("r25");
    EXPECT_EQ(frame(), 1);
    tap("area1");
    EXPECT_EQ(lastMessage(), text("lang13"));
    EXPECT_EQ(frame(), 1);

    hold("sengfish");
    tap("area1");
    EXPECT_EQ(lastMessage(), text("lang12"));
    EXPECT_TRUE(item("sengfish").puton);
    EXPECT_GT(frame(), 1);
    wait(10);
    EXPECT_EQ(frame(), 6) << "fed, the compartment closed";

    revisit("r25");
    // The mark on the food alone decides this: a fresh view goes straight to frame 6 without
    // playing the meal.
    EXPECT_EQ(frame(), 6) << "the meal is not eaten twice";
    EXPECT_TRUE(shows("area2"));
}

TEST_F(KitchenCorners, TheChestOpensOnTheHammerAndShutsAgain) {
    item("sengfish").puton = true;
    goTo("r25");
    ASSERT_EQ(frame(), 6);
    tap("area2");
    // The lid plays from frame 6 to 11, and the hammer can be tapped only once it has arrived
    // there.
    wait(10);
    EXPECT_EQ(frame(), 11);
    ASSERT_TRUE(shows("chuizi"));
    tap("chuizi");
    EXPECT_EQ(lastMessage(), text("lang14"));
    EXPECT_EQ(item("chuizi").finds, 1);
    // Without this the flight would swallow the tap that shuts the chest.
    land();
    tap("area3");
    EXPECT_EQ(frame(), 6) << "shut";
    tap("area2");
    wait(10);
    EXPECT_EQ(frame(), 11) << "and open again";
    EXPECT_FALSE(shows("chuizi")) << "the hammer is in the bar";
}

// --- The cabinet's compartments -------------------------------------------------------------

TEST_F(KitchenCorners, TheStarCupboardOpensWithTheKeyAndAfterwardsWithOneTap) {
    goTo("r26_3");
    tap("area1");
    EXPECT_EQ(lastMessage(), text("lang18")) << "closed, no key";
    EXPECT_EQ(frame(), 1);

    hold("keystar");
    tap("area1");
    EXPECT_EQ(lastMessage(), text("lang17"));
    EXPECT_TRUE(item("keystar").puton);
    EXPECT_EQ(frame(), 3) << "the door swings open";
    wait(5);
    EXPECT_EQ(frame(), 5);
    EXPECT_TRUE(shows("tomato"));

    // Two visits, so that the cupboard is seen to open from the spent key each time and not just
    // once after the unlocking.
    for (int visit = 0; visit < 2; ++visit) {
        goTo("r26");
        goTo("r26_3");
        EXPECT_EQ(frame(), 1) << "every visit starts shut";
        clearMessage();
        tap("area1");
        // Frame 5 right after the tap means a jump to the end; the first opening stood at 3 here
        // and needed more ticks.
        EXPECT_EQ(frame(), 5) << "open at once, without the swing";
        EXPECT_EQ(lastMessage(), "") << "nothing to say";
    }
}

TEST_F(KitchenCorners, TheKnifeDrawerShowsItsLockThenSlidesOpen) {
    const auto code = game().house.levelData.r26pwd;
    goTo("r26_1");
    EXPECT_FALSE(shows("pwd"));
    tap("area1");
    ASSERT_TRUE(shows("pwd"));
    EXPECT_EQ(frame(), 1);
    for (size_t k = 0; k < 4; ++k)
        for (int t = 1; t < code[k]; ++t) tap("pwd/p" + std::to_string(k + 1));
    ASSERT_TRUE(game().run.r261_op);
    EXPECT_FALSE(shows("pwd"));
    wait(5);
    EXPECT_EQ(frame(), 5) << "the solved lock slides the drawer out: no second tap on a drawer that looks shut";
    ASSERT_TRUE(shows("caidao"));
    tap("caidao");
    EXPECT_EQ(lastMessage(), text("lang15"));
    EXPECT_EQ(item("caidao").finds, 1);
}

TEST_F(KitchenCorners, TheOilCupboardOpensWhenItsLetterLockComesRight) {
    const auto code = game().house.levelData.r262_pwd;
    goTo("r26_2");
    EXPECT_FALSE(shows("pwd"));
    tap("area1");
    ASSERT_TRUE(shows("pwd"));
    for (size_t k = 0; k < 4; ++k)
        for (int t = 1; t < code[k]; ++t) tap("pwd/p" + std::to_string(k + 1));
    waitMs(600);
    ASSERT_TRUE(game().run.r262_op);
    EXPECT_EQ(frame(), 5) << "the lock opens the cupboard itself";
    tap("oilyou");
    EXPECT_EQ(lastMessage(), text("lang16"));
    land();
    goTo("r26");
    goTo("r26_2");
    EXPECT_EQ(frame(), 1);
    EXPECT_FALSE(shows("pwd"));
    tap("area1");
    EXPECT_EQ(frame(), 5) << "one tap opens the door";
    EXPECT_FALSE(shows("oilyou"));
}

// --- Every view rebuilt from the state ------------------------------------------------------

TEST_F(KitchenCorners, AFoundItemStaysGoneOnEveryLaterVisit) {
    struct Case {
        const char* room;
        const char* item;
        std::function<void(KitchenCorners&)> progress;  // what the player did before
        std::function<void(KitchenCorners&)> reach;     // the taps that reach the item
    };
    const std::vector<Case> cases = {
        {"r22", "fish", [](KitchenCorners& t) { t.game().run.r22_bordok = t.game().run.r22_op = true; },
         [](KitchenCorners& t) { t.tap(t.arrow('r')); }},
        {"r24", "tong/keystar", [](KitchenCorners& t) { t.item("milk").puton = true; }, [](KitchenCorners&) {}},
        {"r25", "chuizi", [](KitchenCorners& t) { t.item("sengfish").puton = true; },
         [](KitchenCorners& t) {
             t.tap("area2");
             t.wait(10);
         }},
        {"r26_1", "caidao", [](KitchenCorners& t) { t.game().run.r261_op = true; },
         [](KitchenCorners& t) {
             t.tap("area1");
             t.wait(5);
         }},
        {"r26_2", "oilyou", [](KitchenCorners& t) { t.game().run.r262_op = true; },
         [](KitchenCorners& t) { t.tap("area1"); }},
        {"r26_3", "tomato", [](KitchenCorners& t) { t.item("keystar").puton = true; },
         [](KitchenCorners& t) { t.tap("area1"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.room);
        c.progress(*this);
        revisit(c.room);
        c.reach(*this);
        ASSERT_TRUE(shows(c.item)) << "first time there";
        tap(c.item);
        land();
        const int pickedAt = game().run.scr;
        for (int visit = 0; visit < 2; ++visit) {
            revisit(c.room);
            c.reach(*this);
            EXPECT_FALSE(shows(c.item));
        }
        EXPECT_EQ(game().run.scr, pickedAt) << "no second pickup";
    }
}

TEST_F(KitchenCorners, EveryViewStartsAsTheStateSays) {
    struct Case {
        const char* room;
        std::function<void(KitchenCorners&)> progress;
        std::function<void(KitchenCorners&)> check;
    };
    const std::vector<Case> cases = {
        {"r22", [](KitchenCorners&) {},
         [](KitchenCorners& t) {
             EXPECT_EQ(t.frame(), 1);
             EXPECT_TRUE(t.shows("blackboard"));
             EXPECT_FALSE(t.shows("blackboard/tip"));
         }},
        {"r22", [](KitchenCorners& t) { t.game().run.r22_bordok = t.game().run.r22_op = true; },
         [](KitchenCorners& t) {
             EXPECT_EQ(t.frame(), 1) << "behind the board, even when solved";
             EXPECT_TRUE(t.shows("blackboard"));
         }},
        {"r23", [](KitchenCorners&) {},
         [](KitchenCorners& t) {
             EXPECT_EQ(t.frameOf("cat"), 1);
             EXPECT_FALSE(t.shows("milk"));
             EXPECT_TRUE(t.shows("area1"));
         }},
        {"r24", [](KitchenCorners&) {}, [](KitchenCorners& t) { EXPECT_FALSE(t.shows("tong")); }},
        {"r25", [](KitchenCorners&) {},
         [](KitchenCorners& t) {
             EXPECT_EQ(t.frame(), 1);
             EXPECT_TRUE(t.shows("area1"));
         }},
        {"r25", [](KitchenCorners& t) { t.item("sengfish").puton = true; },
         [](KitchenCorners& t) { EXPECT_EQ(t.frame(), 6); }},
        {"r26_1", [](KitchenCorners& t) { t.game().run.r261_op = true; },
         [](KitchenCorners& t) {
             EXPECT_EQ(t.frame(), 1);
             EXPECT_FALSE(t.shows("pwd"));
         }},
        {"r26_2", [](KitchenCorners& t) { t.game().run.r262_op = true; },
         [](KitchenCorners& t) {
             EXPECT_EQ(t.frame(), 1);
             EXPECT_FALSE(t.shows("pwd"));
         }},
        {"r26_3", [](KitchenCorners& t) { t.item("keystar").puton = true; },
         [](KitchenCorners& t) { EXPECT_EQ(t.frame(), 1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.room);
        c.progress(*this);
        revisit(c.room);
        ASSERT_TRUE(view());
        c.check(*this);
    }
}

// --- Hints --------------------------------------------------------------------------------

TEST_F(KitchenCorners, AHintLeavesTheSelectionAsItWas) {
    struct Case {
        const char* room;
        const char* target;
        const char* hint;
    };
    // Each of these spots wants another item or none at all; the cookie fits nowhere, so every tap
    // must end in a hint.
    const std::vector<Case> cases = {{"r22", "blackboard/area0", "lang53"},
                                     {"r23", "area1", "lang10"},
                                     {"r25", "area1", "lang13"},
                                     {"r26_3", "area1", "lang18"}};
    give("cookie");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.room);
        revisit(c.room);
        select("cookie");
        // Clears the hint of the case before, so that each message is known to come from its own
        // tap.
        clearMessage();
        tap(c.target);
        EXPECT_EQ(lastMessage(), text(c.hint));
        expectStillHeld("cookie");
    }
}

}  // namespace
