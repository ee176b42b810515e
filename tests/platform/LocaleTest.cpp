#include "platform/LanguageCode.h"
#include "platform/headless/FixedLocale.h"
#include "platform/sdl/SdlBrowser.h"
#include "platform/sdl/SdlLocale.h"

#include "Environment.h"
#include "TempFolder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

using platform::SdlLocale;

TEST(SdlLocale, ReadsPosixLocales) {
    // Encoding and modifier are cut off and the case of the country is corrected, so pt_br.utf8
    // gives pt-BR. C, POSIX and names without a language give no value, which leaves the fallback
    // to the caller.
    const std::pair<const char*, std::optional<std::string>> cases[] = {
        {"zh_CN.UTF-8", "zh-CN"},
        {"zh_TW.Big5", "zh-TW"},
        {"en_US", "en-US"},
        {"de_DE@euro", "de-DE"},
        {"sr_RS.UTF-8@latin", "sr-RS"},
        {"pt_br.utf8", "pt-BR"},
        {"fr", "fr"},
        {"ja.UTF-8", "ja"},
        {"C", std::nullopt},
        {"C.UTF-8", std::nullopt},
        {"POSIX", std::nullopt},
        {"", std::nullopt},
        {"_US", std::nullopt},
    };
    for (const auto& [value, expected] : cases) {
        EXPECT_EQ(SdlLocale::fromPosix(value), expected) << "locale: \"" << value << '"';
    }
}

TEST(SdlLocale, JoinsLanguageAndCountry) {
    EXPECT_EQ(SdlLocale::code("zh", "CN"), "zh-CN");
    EXPECT_EQ(SdlLocale::code("ZH", "tw"), "zh-TW");
    EXPECT_EQ(SdlLocale::code("en", ""), "en");
    EXPECT_EQ(SdlLocale::code("", "US"), std::nullopt);
    EXPECT_EQ(SdlLocale::code("C", ""), std::nullopt);
    // A digit in the language makes the whole code invalid, even though the country is good.
    EXPECT_EQ(SdlLocale::code("e1", "US"), std::nullopt);
}

TEST(SdlLocale, FollowsTheSystemLanguage) {
    struct Case {
        const char* lcAll;
        const char* lang;
        const char* expected;
    };
    // The third case sets both variables: LC_ALL must win over LANG. A LANG of C names no language
    // and falls back like an unset one.
    const Case cases[] = {
        {nullptr, "zh_TW.UTF-8", "zh-TW"},
        {"zh_CN.UTF-8", nullptr, "zh-CN"},
        {"zh_CN.UTF-8", "C", "zh-CN"},
        {nullptr, "C", "en-US"},
        {nullptr, nullptr, "en-US"},
    };
    for (const Case& c : cases) {
        testing_support::Environment env;
        // Cleared so that the settings of the machine running the test cannot decide the result.
        env.set("LANGUAGE", nullptr);
        env.set("LC_MESSAGES", nullptr);
        env.set("LC_ALL", c.lcAll);
        env.set("LANG", c.lang);
        EXPECT_EQ(SdlLocale().systemLanguage(), c.expected)
            << "LC_ALL=" << (c.lcAll ? c.lcAll : "") << " LANG=" << (c.lang ? c.lang : "");
    }
}

// The codes systems and browsers report come to the game as the two Chinese codes it knows.
TEST(GameLanguage, FoldsTheChineseCodesIntoTheGamesTwo) {
    const std::pair<const char*, const char*> cases[] = {
        // Simplified: a script, the mainland and Singapore, and Chinese with no more said.
        {"zh-Hans-CN", "zh-CN"},
        {"zh-Hans", "zh-CN"},
        {"zh-Hans-SG", "zh-CN"},
        {"zh-Hans-HK", "zh-CN"},  // the script wins over the region
        {"zh-CN", "zh-CN"},
        {"zh-SG", "zh-CN"},
        {"zh", "zh-CN"},
        {"ZH", "zh-CN"},
        {"zh_CN", "zh-CN"},
        {"zh-HANS_CN", "zh-CN"},  // as SDL gives a macOS tag: the rest of the tag as its "country"
        // Traditional.
        {"zh-Hant-TW", "zh-TW"},
        {"zh-Hant", "zh-TW"},
        {"zh-Hant-HK", "zh-TW"},
        {"zh-Hant-CN", "zh-TW"},
        {"zh-TW", "zh-TW"},
        {"zh-HK", "zh-TW"},
        {"zh-MO", "zh-TW"},
        {"zh-hk", "zh-TW"},
        // Everything else as it came.
        {"en-US", "en-US"},
        {"en", "en"},
        {"ja-JP", "ja-JP"},
        {"zh-MY", "zh-MY"},
        {"zhx-CN", "zhx-CN"},
        {"", ""},
    };
    for (const auto& [code, expected] : cases) EXPECT_EQ(platform::gameLanguage(code), expected) << code;
}

TEST(SdlLocale, ReportsAChineseSystemInTheGamesCodes) {
    for (const auto& [lang, expected] : {std::pair{"zh_HK.UTF-8", "zh-TW"}, std::pair{"zh_SG.UTF-8", "zh-CN"}}) {
        testing_support::Environment env;
        env.set("LANGUAGE", nullptr);
        env.set("LC_MESSAGES", nullptr);
        env.set("LC_ALL", nullptr);
        env.set("LANG", lang);
        EXPECT_EQ(SdlLocale().systemLanguage(), expected) << lang;
    }
}

TEST(FixedLocale, DefaultsToAmericanEnglish) {
    EXPECT_EQ(platform::FixedLocale().systemLanguage(), "en-US");
    EXPECT_EQ(platform::FixedLocale("zh-TW").systemLanguage(), "zh-TW");
    EXPECT_EQ(platform::FixedLocale("zh-Hant-MO").systemLanguage(), "zh-TW") << "read as a system's code";
}

TEST(SdlBrowser, OpensOnlyWebAddresses) {
    const std::pair<const char*, bool> cases[] = {
        {"https://example.com/cat-hall", true},
        {"http://example.com", true},
        {"HTTPS://EXAMPLE.COM", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"mailto:someone@example.com", false},
        {"https:example.com", false},
        {"https://", false},
        {"httpsx://example.com", false},
        {"", false},
    };
    for (const auto& [url, web] : cases) {
        EXPECT_EQ(platform::SdlBrowser::webAddress(url), web) << url;
    }
}

// A folder with a page of the game's own and a stand-in for xdg-open, removed at the end.
struct BrowserFolder : ::testing::Test {
    testing_support::TempFolder folder;
    std::filesystem::path dir = folder.path;
    std::string page;
    void SetUp() override {
        std::filesystem::create_directories(dir / "bin");
        std::filesystem::create_directories(dir / "my pages");
        page = (dir / "my pages" / "index.html").string();
        std::ofstream(page) << "<!DOCTYPE html>";
        std::ofstream(dir / "notes.txt") << "not a page";
    }
    // An xdg-open that writes down its address and ends with `status`.
    void opener(int status) {
        const auto path = dir / "bin" / "xdg-open";
        std::ofstream(path) << "#!/bin/sh\nprintf '%s' \"$1\" > '" << (dir / "asked").string() << "'\nexit " << status << "\n";
        std::filesystem::permissions(path, std::filesystem::perms::owner_all);
    }
    std::string asked() {
        std::ifstream in(dir / "asked");
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

TEST_F(BrowserFolder, OnlyTheGamesOwnPagesOpenAsFiles) {
    const std::string here = "file://" + dir.string();
    const std::pair<std::string, bool> cases[] = {
        {here + "/my%20pages/index.html", true},
        {here + "/my%20pages/index.html?lang=zh-Hans#step-fish", true},
        {"FILE://" + dir.string() + "/my%20pages/index.html", true},
        {here + "/my pages/missing.html", false},
        {here + "/notes.txt", false},
        {here + "/my%20pages/index.html%00.txt", false},
        {"file://otherhost" + dir.string() + "/my%20pages/index.html", false},
        {"file:my%20pages/index.html", false},
        {"file:///etc/passwd", false},
    };
    for (const auto& [url, local] : cases) {
        EXPECT_EQ(!platform::SdlBrowser::localPage(url).empty(), local) << url;
    }
    EXPECT_EQ(platform::SdlBrowser::localPage(here + "/my%20pages/index.html#step-1"), page);
}

#if defined(__linux__)
TEST_F(BrowserFolder, AnOpenSaysWhetherTheOpenerTookThePage) {
    testing_support::Environment env;
    env.set("PATH", (dir / "bin").c_str());
    const std::string url = "file://" + dir.string() + "/my%20pages/index.html?lang=en#step-pencil";
    platform::SdlBrowser browser;
    EXPECT_FALSE(browser.open(url)) << "no xdg-open at all";
    opener(0);
    EXPECT_TRUE(browser.open(url));
    EXPECT_EQ(asked(), url) << "the address is handed on whole, anchor and all";
    opener(3);  // xdg-open's "no program to open it"
    EXPECT_FALSE(browser.open("https://example.com/cat-hall"));
    EXPECT_EQ(asked(), "https://example.com/cat-hall");
    std::filesystem::remove(dir / "asked");
    EXPECT_FALSE(browser.open("javascript:alert(1)"));
    EXPECT_FALSE(browser.open("file://" + dir.string() + "/notes.txt"));
    EXPECT_EQ(asked(), "") << "a refused address reaches no opener";
}
#endif

}  // namespace
