// The buttons that open pages in the browser, on the game's own artwork: both hint bulbs open the
// walkthrough at the player's next step in the messages' language, and say so; where no browser
// opens, the bulbs and the results screen's more-games button say why instead of doing nothing.

#include <filesystem>

#include "GameFixture.h"
#include "runtime/TextField.h"
#include "shell/Settings.h"
#include "text/Langs.h"

namespace {

using gametest::GameFixture;

struct HintButtons : GameFixture {
    void SetUp() override { text::Langs::init_texts(); }
    void TearDown() override {
        GameFixture::TearDown();
        text::Langs::init_texts();
    }
    void level(const char* systemLanguage) {
        options.lang = systemLanguage;
        startGame(1136, 640, CATHALL_ASSET_DIR);
        run("wait 20\n");
        toLevel();
        dump();
    }
    // Taps one of the two bulbs: the level's `wk`, or the pause menu's.
    void tapBulb(bool inMenu) {
        run(inMenu ? "tap menubtn\ntap menumc/wk\n" : "tap wk\n");
    }
    std::string shown() {
        auto* pop = game().child<rt::Clip>("msgmc");
        if (!pop || !pop->visible) return "";
        return pop->child("msg")->child<rt::TextField>("msgtxt")->text;
    }
    // Where a setting's page is: a page of the artwork's own is opened as a file.
    static std::string pageOf(const std::string& setting) {
        if (setting.find("://") != std::string::npos) return setting;
        return "file://" + std::filesystem::absolute(std::filesystem::path(CATHALL_ASSET_DIR) / setting)
                               .lexically_normal()
                               .generic_string();
    }
};

TEST_F(HintButtons, BothBulbsOpenTheWalkthroughAtTheFirstStepInTheMessagesLanguage) {
    struct Case {
        const char* system;
        bool inMenu;
        const char* lang;
        const char* says;
    };
    const Case cases[] = {
        {"en-US", false, "en", "The walkthrough opens in your web browser"},
        {"en-US", true, "en", "The walkthrough opens in your web browser"},
        {"zh-CN", false, "zh-Hans", "攻略正在网页浏览器中打开"},
        {"zh-TW", true, "zh-Hant", "攻略正在網頁瀏覽器中打開"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.system) + (c.inMenu ? ", the menu's bulb" : ", the level's bulb"));
        level(c.system);
        tapBulb(c.inMenu);
        const std::string setting = c.inMenu ? shell::settings::menu_walkthrough_url : shell::settings::walkthrough_url;
        const std::string page = pageOf(setting);
        const std::string expected =
            page + (page.find('?') == std::string::npos ? "?" : "&") + "lang=" + c.lang + "#step-pencil";
        EXPECT_EQ(dump()["urls"], nlohmann::json::array({expected}));
        EXPECT_EQ(shown(), c.says);
        if (c.inMenu) {
            EXPECT_TRUE(game().menuShown()) << "the menu stays open";
        }
        h.reset();
    }
}

TEST_F(HintButtons, TheWalkthroughOpensAtTheStepThePlayerHasReached) {
    level("en-US");
    auto& carried = game().run.inventory;
    carried.item("pencil")->finds = 1;
    carried.item("mianfen")->finds = 1;
    tapBulb(false);
    const std::string url = dump()["urls"].at(0);
    EXPECT_EQ(url.substr(url.find('#')), "#step-pantry");
    game().run.r21_op = true;
    tapBulb(true);
    const std::string again = dump()["urls"].at(0);
    EXPECT_EQ(again.substr(again.find('#')), "#step-milk");
}

TEST_F(HintButtons, WithNoBrowserBothBulbsSaySoInTheGamesLanguage) {
    struct Case {
        const char* system;
        bool inMenu;
        const char* says;
    };
    const Case cases[] = {
        {"en-US", false, "No web browser could be opened here to show the walkthrough"},
        {"en-US", true, "No web browser could be opened here to show the walkthrough"},
        {"zh-CN", true, "这里没能打开网页浏览器来显示攻略"},
        {"zh-TW", false, "這裡沒能打開網頁瀏覽器來顯示攻略"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.system) + (c.inMenu ? ", the menu's bulb" : ", the level's bulb"));
        level(c.system);
        h->browser.works = false;
        tapBulb(c.inMenu);
        EXPECT_EQ(shown(), c.says);
        EXPECT_TRUE(dump()["urls"].empty());
        h.reset();
    }
}

// A build whose settings leave a page without an address says so rather than opening nothing.
TEST_F(HintButtons, APageWithNoAddressIsSaidToHaveNone) {
    level("zh-CN");
    game().openWalkthrough("");
    EXPECT_EQ(shown(), "这份游戏没有设置攻略的网址");
    game().openPage("", "lang88", "lang87");
    EXPECT_EQ(shown(), "这份游戏没有更多游戏的网页");
    EXPECT_TRUE(dump()["urls"].empty());
}

TEST_F(HintButtons, TheCommandLineCanPlayAMachineWithoutABrowser) {
    options.noBrowser = true;
    level("en-US");
    tapBulb(false);
    EXPECT_EQ(shown(), "No web browser could be opened here to show the walkthrough");
    EXPECT_TRUE(dump()["urls"].empty());
}

}  // namespace
