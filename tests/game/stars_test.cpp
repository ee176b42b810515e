// The level panel and its stars, the closing animation, the chapter number and the title's
// level thumbnail, on the game's own artwork.

#include <cstdlib>

#include "GameFixture.h"
#include "runtime/TextField.h"
#include "shell/levelthumb_fen.h"
#include "shell/mc_charpter1.h"

namespace {

using gametest::GameFixture;
using shell::MainGame;

// Plays the game through scripted taps, waits and keys, then reads clips, fields and the dump to
// see what a player would see. Tests that need the game begin with title(), which must come first
// because the other helpers look clips up in the running game. Going into the level and pressing
// back brings the title up again, so one test can walk a table of cases. The state shared between
// steps is star_i for the panel and the stored score and time lists for the thumbnail.
struct Stars : GameFixture {
    void title(int width = 1136, int height = 640) {
        startGame(width, height, CATHALL_ASSET_DIR);
        run("wait 20\n");
        ASSERT_EQ(game().currentFrame(), MainGame::kTitle);
    }
    rt::Clip* panel() { return game().child<rt::Clip>("mylevels"); }
    rt::Clip* star(int k) { return panel()->child<rt::Clip>("star" + std::to_string(k)); }
    // Entry 0 is star 1. The panel and its stars are used unchecked, so the level must be showing.
    std::vector<int> starFrames() {
        std::vector<int> f;
        for (int k = 1; k <= 5; ++k) f.push_back(star(k)->currentFrame());
        return f;
    }
    void shot(const std::string& name) {
        if (const char* dir = std::getenv("CATHALL_SHOTS")) run("shot " + std::string(dir) + "/" + name + ".png\n");
    }
};

TEST_F(Stars, ThePanelLightsTheEarnedStarsAtOnce) {
    struct Case {
        int star_i;
        std::vector<int> frames;
    };
    // Frame 50 is a lit star, frame 1 a dark one. A count of 6 lies past the five stars and lights
    // none instead of being cut down to 5; -1 lights none too.
    const Case cases[] = {{3, {50, 50, 50, 1, 1}}, {0, {1, 1, 1, 1, 1}}, {6, {1, 1, 1, 1, 1}}, {5, {50, 50, 50, 50, 50}},
                          {-1, {1, 1, 1, 1, 1}}};
    title();
    for (auto& c : cases) {
        game().star_i = c.star_i;
        run("tap startbtn\nwait 9\n");
        ASSERT_TRUE(panel());
        EXPECT_FALSE(panel()->visible) << "hidden at the level start";
        EXPECT_EQ(panel()->currentFrame(), 1);
        EXPECT_EQ(starFrames(), c.frames) << "star_i " << c.star_i;
        // Playing through frame 31 earns a star, so showing one lit must not count it: with star_i
        // 3 a recount would give 6.
        EXPECT_EQ(game().star_i, c.star_i) << "stars shown lit are not counted again";
        EXPECT_FALSE(panel()->child("btn_continue")->visible);
        EXPECT_EQ(dump()["star_i"], c.star_i);
        run("key back\nwait 2\n");
    }
}

TEST_F(Stars, AStarThatLightsUpEarnsOneAndTheContinueButtonClosesThePanel) {
    for (auto [w, hgt] : {std::pair{1136, 640}, std::pair{1024, 768}}) {
        title(w, hgt);
        game().star_i = 2;
        run("tap startbtn\nwait 9\n");
        // The level starts with the panel hidden, so the test brings it up itself.
        panel()->visible = true;
        auto* b = panel()->child("btn_continue");
        // Stars 1 and 2 are lit already, so 3 is the next to earn. From frame 2, 28 ticks lead to
        // frame 30, one short of the frame that counts.
        star(3)->gotoAndPlay(2);
        run("wait 28\n");
        EXPECT_EQ(star(3)->currentFrame(), 30);
        EXPECT_EQ(game().star_i, 2);
        EXPECT_FALSE(b->visible);
        run("wait 1\n");
        EXPECT_EQ(game().star_i, 3) << "frame 31 earns it";
        EXPECT_TRUE(b->visible);
        // 31 + 25 would pass 50, so this also proves that the star stops there.
        run("wait 25\n");
        EXPECT_EQ(star(3)->currentFrame(), 50) << "and it stays lit";
        EXPECT_EQ(game().star_i, 3);
        shot("level-panel-" + std::to_string(w));
        run("tap btn_continue\n");
        EXPECT_EQ(panel()->currentFrame(), 2) << "the closing animation";
        // 14 ticks on from frame 2 is the middle of the closing; the 20 after the picture carry it
        // past frame 30.
        run("wait 14\n");
        shot("level-panel-closing-" + std::to_string(w));
        run("wait 20\n");
        EXPECT_FALSE(panel()->visible) << "put away on the animation's frame 30";
        EXPECT_EQ(panel()->currentFrame(), 1);
        EXPECT_FALSE(panel()->child("btn_continue")->visible);
        EXPECT_EQ(starFrames(), (std::vector<int>{50, 50, 50, 1, 1})) << "back on frame 1, the three earned show lit";
        // The panel is shifted by half the difference of the two widths: (1024 - 1136) / 2 = -56.
        if (w == 1024) {
            EXPECT_EQ(panel()->x, -56);
        }
        // Ends this game so that the next layout starts a new one. The test framework calls
        // TearDown again after the body, so it has to bear a second call.
        TearDown();
    }
}

TEST_F(Stars, TheThumbnailShowsTheStoredRunOfItsLevel) {
    struct Case {
        int64_t score, seconds;
        bool shown;
        const char* time;
    };
    // A run shows when both its score and its time are above 0. 125 s is 2 * 60 + 5, seconds get
    // no leading zero, and 3600 s stays 60 minutes as there is no hours part.
    const Case cases[] = {{8200, 125, true, "2 ' 5 \" "}, {8200, 0, false, ""}, {0, 40, false, ""},
                          {1, 59, true, "0 ' 59 \" "}, {99999, 3600, true, "60 ' 0 \" "}};
    title();
    // Looked up at each use, because the title is entered anew for each case.
    auto fen = [&] { return game().child("t1")->child("fen"); };
    EXPECT_FALSE(fen()->visible) << "no run stored yet";
    for (auto& c : cases) {
        game().solc->setListEntry("lv_scores", 1, c.score);
        game().solc->setListEntry("lv_usedtimes", 1, c.seconds);
        // Back to the title afresh, through the level.
        run("tap startbtn\nwait 9\nkey back\nwait 2\n");
        ASSERT_EQ(game().currentFrame(), MainGame::kTitle);
        EXPECT_EQ(fen()->visible, c.shown) << c.score << " in " << c.seconds << " s";
        if (!c.shown) continue;
        EXPECT_EQ(fen()->template child<rt::TextField>("score")->text, std::to_string(c.score));
        EXPECT_EQ(fen()->template child<rt::TextField>("usedtime")->text, c.time);
        EXPECT_EQ(dump()["texts"]["usedtime"], c.time);
    }
    shot("title-thumbnail");
}

TEST(LevelThumbnail, ReadsItsLevelFromItsParentsName) {
    struct Case {
        const char* name;
        int level;
    };
    // The digits after the first letter must fill the rest of the name, otherwise the level is 0.
    // A number too large for an int comes back as 1000000.
    const Case cases[] = {{"t1", 1}, {"t10", 10}, {"m7", 7}, {"t", 0}, {"", 0}, {"tx", 0}, {"t1x", 0}, {"t-1", 0},
                          {"t11", 11}, {"t99999999999", 1000000}};
    for (auto& c : cases) EXPECT_EQ(shell::levelthumb_fen::levelOf(c.name), c.level) << c.name;
}

TEST_F(Stars, AThumbnailUnderANameWithoutANumberOrOutOfRangeHides) {
    title();
    game().solc->setListEntry("lv_scores", 1, 500);
    game().solc->setListEntry("lv_usedtimes", 1, 30);
    // "t01" reads as 1 and finds the stored run; "t11" reads as 11, beyond the levels that have an
    // entry.
    for (auto [parent, shown] : {std::pair{"t1", true}, std::pair{"tx", false}, std::pair{"t", false},
                                 std::pair{"t11", false}, std::pair{"t01", true}}) {
        auto holder = h->program->library.make("lv_title_thumb");
        ASSERT_TRUE(holder);
        auto* fen = dynamic_cast<shell::levelthumb_fen*>(holder->child("fen"));
        ASSERT_TRUE(fen);
        // The name has to be set before show(), which takes the level from it.
        holder->name = parent;
        fen->show();
        EXPECT_EQ(fen->visible, shown) << parent << ": level 1 has a run, entry 0 never has one";
    }
}

TEST_F(Stars, TheChapterNumberShowsTheLevel) {
    title();
    run("tap startbtn\nwait 9\n");
    auto* chapter = dynamic_cast<shell::mc_charpter1*>(panel()->child("mc_charpter1"));
    // A failed cast covers both a missing child and one of another type; then the panel's direct
    // children are searched by type.
    if (!chapter)
        for (auto& c : panel()->children())
            if (auto* m = dynamic_cast<shell::mc_charpter1*>(c.get())) chapter = m;
    ASSERT_TRUE(chapter);
    EXPECT_EQ(chapter->currentFrame(), game().frame_i);
    EXPECT_EQ(game().frame_i, 1);
}

}  // namespace
