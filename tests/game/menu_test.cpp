// The pause menu on the game's own artwork: opening and closing it (by its buttons and by
// Escape), muting and unmuting the music across the app leaving and coming back, the way back to
// the title, the walkthrough link; and a device that gives no sound at all.

#include "GameFixture.h"
#include "runtime/TextField.h"
#include "shell/Settings.h"
#include "shell/main_menu.h"
#include "shell/mcMenu.h"

namespace platform {
// Plays through the pause menu and checks what is heard as closely as what is seen. The tests
// compare whole lists of sounds, each with the place it started from, and this printer shows them
// as name@start when they differ. Menu::level brings up the level with a music track of known
// length, and Menu::played hands over the sounds since the last call and forgets them, so a bare
// call to it drops what the set-up made. The last test uses the plain fixture, where no sound can
// play, and walks the same controls.
inline void PrintTo(const PlayedSound& s, std::ostream* os) { *os << s.name << "@" << s.startMs; }
}  // namespace platform

namespace {

using gametest::GameFixture;
using P = platform::PlayedSound;

struct Menu : GameFixture {
    static constexpr int32_t kTrack = 10000;
    std::vector<P> played() {
        auto v = h->audio.played;
        h->audio.played.clear();
        return v;
    }
    // The level on the real artwork, with a music track of ten seconds; nothing played yet.
    void level(int width = 1136, int height = 640) {
        startGame(width, height, CATHALL_ASSET_DIR);
        run("wait 20\n");
        // (after the loading, which reads the real track's length)
        h->audio.add("bgm1", kTrack);
        toLevel();
        played();
    }
    void openMenu() { run(std::string("tap ") + (game().cur_os.tablet() ? "menubtn2" : "menubtn") + "\n"); }
    rt::Clip* mubtn() {
        auto* m = game().child("menumc");
        return m ? m->child<rt::Clip>("mubtn") : nullptr;
    }
    bool menuVisible() { return game().menuShown(); }
};

TEST_F(Menu, EachLayoutsButtonOpensItAndResumeClosesIt) {
    for (auto [w, hgt, button] : {std::tuple{1136, 640, "menubtn"}, std::tuple{1024, 768, "menubtn2"}}) {
        level(w, hgt);
        EXPECT_FALSE(menuVisible()) << "hidden at the level start";
        run(std::string("tap ") + button + "\n");
        EXPECT_TRUE(menuVisible()) << button;
        EXPECT_EQ(played(), (std::vector<P>{{"menu_click", 0}}));
        ASSERT_TRUE(mubtn());
        EXPECT_EQ(mubtn()->currentFrame(), 1) << "music on";
        run("tap btn_resume\n");
        EXPECT_FALSE(menuVisible());
        EXPECT_EQ(played(), (std::vector<P>{{"menu_click", 0}}));
        // Ends the first game by hand, so that the second layout starts from nothing.
        TearDown();
    }
}

TEST_F(Menu, TheMenuButtonIsOneButton) {
    level();
    auto* b = game().child("menubtn");
    ASSERT_TRUE(b);
    EXPECT_TRUE(dynamic_cast<shell::main_menu*>(b)) << b->className;
    EXPECT_FALSE(b->tapChildren) << "its pictures take no taps of their own";
    EXPECT_TRUE(b->buttonMode);
}

TEST_F(Menu, OpeningItDoesNotStopTheClockOrTheMusic) {
    level();
    openMenu();
    // Drops the click of the opening. The 3.5 seconds that follow stay within the ten-second
    // track, so an empty list afterwards means that the music was not started again.
    played();
    run("waitms 3500\n");
    EXPECT_EQ(game().timeText->text, "Time 00:03");
    ASSERT_TRUE(game().channel);
    EXPECT_TRUE(game().channel->playing());
    EXPECT_TRUE(played().empty());
}

TEST_F(Menu, MutingLeavingAndComingBackStaysSilentThenUnmutingGoesOnFromTheMutedPlace) {
    level();
    run("waitms 3000\n");
    openMenu();
    played();
    // Read before the tap, while the track still runs. The muted place may lie a little later,
    // since the tap itself takes time.
    const int32_t before = game().channel->position();
    run("tap mubtn\n");
    EXPECT_EQ(played(), (std::vector<P>{{"menu_click", 0}})) << "the click is heard while muted";
    auto d = dump();
    EXPECT_EQ(d["mute_i"], 2);
    EXPECT_EQ(d["isplay"], false);
    const int32_t at = d["pausePosition"];
    EXPECT_NEAR(at, before, 40);
    EXPECT_GT(at, 3000);
    EXPECT_EQ(mubtn()->currentFrame(), 2) << "the icon shows muted";
    EXPECT_FALSE(game().channel->playing());

    // Twenty seconds are two lengths of the track, so a loop still going on behind the mute would
    // show up in the list.
    run("deactivate\nwaitms 2000\nactivate\nwaitms 20000\n");
    EXPECT_TRUE(played().empty()) << "still silent after coming back, and nothing loops";
    EXPECT_EQ(game().pausePosition, at);

    run("tap mubtn\n");
    // The track starts before the click is heard, and from the muted place, not from 0.
    EXPECT_EQ(played(), (std::vector<P>{{"bgm1", at}, {"menu_click", 0}}));
    EXPECT_EQ(mubtn()->currentFrame(), 1);
    EXPECT_TRUE(game().isplay);
    // The rest of the track and a little more: muted at 3000, it would have 7000 left and be 100
    // past its end.
    run("waitms " + std::to_string(kTrack - at + 100) + "\n");
    EXPECT_EQ(played(), (std::vector<P>{{"bgm1", 0}})) << "and round again from 0 at its end";
    // One more full length brings just one more start, again from 0: the muted place served for
    // the first stretch only.
    run("waitms " + std::to_string(kTrack) + "\n");
    EXPECT_EQ(played(), (std::vector<P>{{"bgm1", 0}}));
}

TEST_F(Menu, WhileMutedTheTrackNeverComesBackByItself) {
    level();
    openMenu();
    played();
    // Three lengths of the track, with the app in front all the while.
    run("waitms 1000\ntap mubtn\nwaitms 30000\n");
    auto p = played();
    EXPECT_EQ(p, (std::vector<P>{{"menu_click", 0}}));
    run("tap btn_resume\n");
    EXPECT_EQ(played(), (std::vector<P>{{"menu_click", 0}})) << "button sounds play while muted";
}

TEST_F(Menu, BackGoesToTheTitleWithTheMusicPlayingOn) {
    level();
    run("waitms 2000\n");
    openMenu();
    played();
    // Kept only to compare with later: the same instance after leaving means that the music was
    // carried over, not stopped and started anew.
    auto* playing = game().channel.get();
    run("tap backbtn\nwait 2\n");
    EXPECT_EQ(game().currentFrame(), shell::MainGame::kTitle);
    EXPECT_EQ(played(), (std::vector<P>{{"menu_click", 0}}));
    auto d = dump();
    EXPECT_EQ(d["clockTexts"], 0);
    EXPECT_EQ(d["menu"], false);
    EXPECT_EQ(d["scr"], 0);
    EXPECT_EQ(d["startTime"], 0);
    EXPECT_EQ(game().channel.get(), playing);
    EXPECT_TRUE(game().channel->playing()) << "the music plays on over the title";
}

TEST_F(Menu, MutedThenBackAndStartAgainPlaysFromTheStartWithMusicOn) {
    level();
    run("waitms 2500\n");
    openMenu();
    run("tap mubtn\ntap backbtn\nwait 2\n");
    // The reset turns the setting back to on, but starts no sound; the music returns with the next
    // start of the level.
    EXPECT_EQ(game().mute_i, 1) << "the reset";
    played();
    run("waitms 3000\n");
    EXPECT_TRUE(played().empty()) << "muted music stays silent over the title";
    run("tap startbtn\nwait 9\n");
    // From 0, although the music was muted some 2.5 seconds in: the reset gave up the saved place.
    EXPECT_EQ(played(), (std::vector<P>{{"btnplay", 0}, {"bgm1", 0}}));
    openMenu();
    EXPECT_EQ(mubtn()->currentFrame(), 1);
    EXPECT_EQ(dump()["clockTexts"], 2);
}

TEST_F(Menu, TheWalkthroughLinkOpensItsPageAndTheMenuStays) {
    level();
    openMenu();
    run("tap menumc/wk\n");
    const auto urls = dump()["urls"];
    ASSERT_EQ(urls.size(), 1u);
    // (The address itself, with the language and the step: hint_buttons_test.)
    EXPECT_TRUE(urls[0].get<std::string>().ends_with("#step-pencil")) << urls[0];
    EXPECT_TRUE(menuVisible());
}

TEST_F(Menu, EscapeOpensAndClosesItWhileTheDeviceBackKeyLeaves) {
    level();
    run("key escape\n");
    EXPECT_TRUE(menuVisible());
    run("key escape\n");
    EXPECT_FALSE(menuVisible());
    EXPECT_EQ(game().currentFrame(), shell::MainGame::kLevel);
    // Escape makes the same click as the buttons, once for opening and once for closing.
    EXPECT_EQ(played(), (std::vector<P>{{"menu_click", 0}, {"menu_click", 0}}));
    run("key escape\nkey back\nwait 1\n");
    EXPECT_EQ(game().currentFrame(), shell::MainGame::kTitle) << "the back key still leaves, menu open or not";
    run("key escape\n");
    EXPECT_TRUE(h->program->quitting) << "off the level, Escape is the back key: on the title it quits";
}

// A device that gives no playing instance for anything: the stand-in artwork has no sounds.
using SilentDevice = GameFixture;

// Each step that works with the music has to manage with an empty channel: starting the level,
// muting, leaving and coming back, unmuting.
TEST_F(SilentDevice, TheMenuAndTheMusicGoOnWithoutSound) {
    startGame();
    run("wait 2\ntap startbtn\nwait 9\n");
    ASSERT_EQ(game().currentFrame(), shell::MainGame::kLevel);
    EXPECT_FALSE(game().channel) << "no instance for the music";
    run("tap menubtn\nwaitms 1000\ntap mubtn\n");
    EXPECT_EQ(dump()["mute_i"], 2);
    // With no instance to ask for its position, the saved place stays 0.
    EXPECT_EQ(dump()["pausePosition"], 0);
    run("deactivate\nactivate\ntap mubtn\n");
    EXPECT_EQ(dump()["mute_i"], 1);
    EXPECT_FALSE(game().channel);
    // The menu is closed by its button and opened again by Escape, because the way back to the
    // title is a button inside it.
    run("tap btn_resume\nkey escape\ntap backbtn\nwait 1\n");
    EXPECT_EQ(game().currentFrame(), shell::MainGame::kTitle);
    EXPECT_TRUE(h->audio.played.empty());
}

}  // namespace
