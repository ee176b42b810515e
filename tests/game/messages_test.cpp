// The message pop-up and the language: what it shows, how a new message replaces one on screen,
// the system's language at each level start, and the language switch on the title.

#include "GameFixture.h"
#include "runtime/TextField.h"
#include "text/Langs.h"

namespace {

using gametest::GameFixture;

// Drives the message pop-up and the language tables through a running game. A test picks a system
// language, starts the game and enters a level, then calls showmsg and reads the text back from
// the field inside the pop-up clip. The tables in text::Langs are shared by the whole process and
// outlive a game, so they are put back to their starting texts before and after a test, or one
// test's language would leak into the next.
struct Messages : GameFixture {
    void SetUp() override { text::Langs::init_texts(); }
    void TearDown() override {
        GameFixture::TearDown();
        text::Langs::init_texts();
    }
    void startOn(const char* lang) {
        options.lang = lang;
        startGame();
        toLevel();
    }
    rt::Clip& pop() { return *game().child<rt::Clip>("msgmc"); }
    std::string shown() { return pop().child("msg")->child<rt::TextField>("msgtxt")->text; }
};

TEST_F(Messages, KeysShowTheirCurrentTextAndAnyOtherTextShowsAsItIs) {
    startOn("en-US");
    EXPECT_FALSE(pop().visible) << "hidden at level start";
    game().showmsg("lang47");
    EXPECT_TRUE(pop().visible);
    EXPECT_EQ(shown(), "Found the golden key");
    game().showmsg("Hello, cat");
    EXPECT_EQ(shown(), "Hello, cat");
    text::Langs::chg_gb();
    game().showmsg("lang47");
    EXPECT_EQ(shown(), "找到开门的金钥匙了");
}

TEST_F(Messages, ANewMessageReplacesTheOldAndRunsItsFullTime) {
    startOn("en-US");
    game().showmsg("lang7");
    run("wait 30\n");
    game().showmsg("lang8");
    EXPECT_EQ(shown(), "Got a pencil");
    // Showing a message puts the clip on frame 2. From there 72 ticks lead to frame 74, still
    // visible, and one more to frame 75, where it hides and stops.
    EXPECT_EQ(pop().currentFrame(), 2) << "restarted";
    run("wait 72\n");
    EXPECT_TRUE(pop().visible) << "74 frames from its own start, not from the first one's";
    run("wait 1\n");
    EXPECT_FALSE(pop().visible);
    EXPECT_EQ(pop().currentFrame(), 75);
    run("wait 5\n");
    EXPECT_EQ(pop().currentFrame(), 75) << "and it stays stopped there";
}

TEST_F(Messages, EachLevelStartFollowsTheSystemLanguage) {
    struct Case {
        const char* system;
        const char* lang7;
        const char* lang56;
    };
    const Case cases[] = {
        {"en-US", "Got milk", "The cute cat took milk and escape"},
        {"zh-CN", "拿到了一瓶牛奶", nullptr},
        {"zh-TW", "拿到了一瓶牛奶", nullptr},
        {"fr-FR", "Got milk", "The cute cat took milk and escape"},
    };
    for (auto& c : cases) {
        // The fr-FR row expects a starting text right after two Chinese rows, so the tables must
        // be reset between rows.
        text::Langs::init_texts();
        startOn(c.system);
        EXPECT_EQ(text::Langs::lang(7), c.lang7) << c.system;
        if (c.lang56) {
            EXPECT_EQ(text::Langs::lang(56), c.lang56) << c.system << ": the first run keeps the starting text";
        }
        // Text 78 is the same Chinese sentence in the English rows too.
        EXPECT_EQ(text::Langs::lang(78), "有门卡才能打开");
        TearDown();
    }
    // Choosing English on a simplified-Chinese system lasts only until the next run.
    startOn("zh-CN");
    text::Langs::chg_lang();
    run("key back\nwait 1\ntap startbtn\nwait 9\n");
    EXPECT_EQ(text::Langs::lang(42), "不正确的食材不能制作出美食");
}

TEST_F(Messages, TheLanguageSwitchOnTheTitle) {
    options.lang = "en-US";
    startGame();
    run("wait 2\n");
    auto* sw = game().child<rt::Clip>("langswitch");
    ASSERT_TRUE(sw);
    EXPECT_EQ(sw->currentFrame(), 3) << "English system";
    EXPECT_EQ(text::Langs::lang(56), "The cute cat took milk and escape") << "making it applies nothing";
    run("tap langswitch\n");
    // The taps go round from frame 3 to 1, simplified Chinese, then to 2, traditional, and back to
    // 3, English.
    EXPECT_EQ(sw->currentFrame(), 1);
    EXPECT_EQ(text::Langs::lang(53), "空的纸片");
    run("tap langswitch\n");
    EXPECT_EQ(sw->currentFrame(), 2);
    EXPECT_EQ(text::Langs::lang(53), "空的紙片");
    run("tap langswitch\n");
    EXPECT_EQ(sw->currentFrame(), 3);
    // The full stop at the end tells the applied English text from the starting one, which has
    // none.
    EXPECT_EQ(text::Langs::lang(56), "The cute cat took milk and escape.");
}

// Back on the title from a game, the switch made there shows the language the game was played in.
TEST_F(Messages, BackOnTheTitleTheSwitchShowsTheLanguageOfTheGame) {
    struct Case {
        const char* system;
        int taps;        // on the title's switch before the game
        int titleFrame;  // what the switch shows once back on the title
        int lang53;      // which text lang53 holds then: 0 English, 1 simplified, 2 traditional
    };
    const char* paper[] = {"The paper is empty", "空的纸片", "空的紙片"};
    // On an English system the choice lasts; on a Chinese one every run starts in its Chinese.
    for (auto c : {Case{"en-US", 1, 1, 1}, Case{"en-US", 2, 2, 2}, Case{"en-US", 0, 3, 0}, Case{"zh-CN", 2, 1, 1},
                   Case{"zh-TW", 0, 2, 2}}) {
        SCOPED_TRACE(std::string(c.system) + ", " + std::to_string(c.taps) + " taps");
        text::Langs::init_texts();
        options.lang = c.system;
        h.reset();
        startGame();
        run("wait 2\n");
        for (int k = 0; k < c.taps; ++k) run("tap langswitch\n");
        run("tap startbtn\nwait 9\nkey back\nwait 2\n");
        ASSERT_EQ(game().currentFrame(), shell::MainGame::kTitle);
        auto* sw = game().child<rt::Clip>("langswitch");
        ASSERT_TRUE(sw);
        EXPECT_EQ(text::Langs::lang(53), paper[c.lang53]);
        EXPECT_EQ(sw->currentFrame(), c.titleFrame);
        EXPECT_EQ(text::Langs::lang(53), paper[c.lang53]) << "showing it applies nothing";
    }
    text::Langs::init_texts();
}

}  // namespace
