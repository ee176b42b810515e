/*
 * Checks how a language code such as zh-CN is made from a POSIX locale name, from separate
 * language and country parts, and from environment variables, with en-US when these name no
 * language. It also covers the fixed locale's default and which addresses the browser class
 * accepts as web addresses.
 */
#include "platform/headless/FixedLocale.h"
#include "platform/sdl/SdlBrowser.h"
#include "platform/sdl/SdlLocale.h"

#include "Environment.h"

#include <gtest/gtest.h>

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

TEST(FixedLocale, DefaultsToAmericanEnglish) {
    EXPECT_EQ(platform::FixedLocale().systemLanguage(), "en-US");
    EXPECT_EQ(platform::FixedLocale("zh-TW").systemLanguage(), "zh-TW");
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

}  // namespace
