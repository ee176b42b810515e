// The background music: from its start at every level start, round again at its end, paused
// with the app and resumed where it stood; the short sounds play whatever the music does.

#include "GameFixture.h"

namespace {

using gametest::GameFixture;

// Checks which sounds the game plays and from what position, against a log kept by the test audio.
// A test starts the game with a track of 10000 ms, drives it with script lines and compares the
// log with pairs of name and position. Reading the log through played() also empties it, so a
// comparison covers just what happened since the previous reading.
struct Music : GameFixture {
    std::vector<platform::PlayedSound> played() {
        auto v = h->audio.played;
        h->audio.played.clear();
        return v;
    }
    void start() {
        startGame();
        h->audio.add("bgm1", 10000);
        h->audio.add("btnplay", 500);
        run("wait 2\n");
        played();
    }
};

using P = platform::PlayedSound;

TEST_F(Music, StartsWithTheLevelAndLoops) {
    start();
    run("deactivate\nactivate\n");
    EXPECT_TRUE(played().empty()) << "no music before the first level";
    run("tap startbtn\nwait 1\n");
    EXPECT_EQ(played(), (std::vector<P>{{"btnplay", 0}, {"bgm1", 0}}));
    run("waitms 10000\n");
    EXPECT_EQ(played(), (std::vector<P>{{"bgm1", 0}})) << "round again from the start";
    run("waitms 10000\n");
    EXPECT_EQ(played(), (std::vector<P>{{"bgm1", 0}}));
}

TEST_F(Music, LeavingTheAppPausesAndComingBackResumesWhereItStood) {
    start();
    run("tap startbtn\nwait 1\n");
    played();
    // The 20000 ms in the background are twice the track's length, so a pass that ran on would
    // show up as a new start.
    run("waitms 3000\ndeactivate\nwaitms 20000\n");
    EXPECT_TRUE(played().empty()) << "silent in the background, and no loop while paused";
    int32_t at = game().pausePosition;
    EXPECT_GE(at, 2900);
    EXPECT_LE(at, 3100);
    run("activate\n");
    EXPECT_EQ(played(), (std::vector<P>{{"bgm1", at}}));
    // Paused at 3000, say, the track has 7000 ms left, and its next start comes just then.
    run(std::string("waitms ") + std::to_string(10000 - at) + "\n");
    EXPECT_EQ(played(), (std::vector<P>{{"bgm1", 0}})) << "and from 0 when that pass ends";
}

TEST_F(Music, ANewLevelRestartsItFromTheBeginning) {
    start();
    // About 4000 ms here and 2000 below stay short of 10000, so no loop falls into the check.
    run("tap startbtn\nwait 1\nwaitms 4000\nkey back\nwait 1\n");
    played();
    run("waitms 2000\n");
    EXPECT_TRUE(played().empty()) << "it plays on over the title";
    run("tap startbtn\nwait 1\n");
    EXPECT_EQ(played(), (std::vector<P>{{"btnplay", 0}, {"bgm1", 0}}));
    EXPECT_FALSE(h->audio.playing(1)) << "the old pass was stopped";
}

TEST_F(Music, ButtonSoundsPlayWhenTheMusicIsMuted) {
    start();
    game().mute_i = 2;
    game().isplay = false;
    run("tap startbtn\nwait 1\n");
    auto p = played();
    EXPECT_EQ(p, (std::vector<P>{{"btnplay", 0}})) << "muted: no music, but the button's sound";
}

}  // namespace
