// The message table: the first texts, the three language sets, lookup by key name, the
// system-language rule at the start of a run and the language control's taps.

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "text/Langs.h"

namespace {

using text::Langs;
using Texts = std::array<std::string, Langs::kKeys + 1>;

// Exercises one string table, Langs::entries, that the whole process shares. init_texts lays down
// the first texts, the three chg_ functions write a language set over them, find and message read
// by key name, and apply_system_language and the changelang_ pair decide which set is applied.
// What the table holds depends on the calls made before, so the tests lay down a known history
// first and then compare single entries, or the whole table with one built by textsOf.
enum class Lang { English, Simplified, Traditional };
constexpr Lang kLangs[] = {Lang::English, Lang::Simplified, Lang::Traditional};

const char* name(Lang l) {
    switch (l) {
        case Lang::English: return "English";
        case Lang::Simplified: return "simplified Chinese";
        case Lang::Traditional: return "traditional Chinese";
    }
    return "?";
}

// Calls the set's own function directly, past the system-language rule and the control, so that
// both can be checked against it.
void apply(Lang l) {
    switch (l) {
        case Lang::English: Langs::chg_lang(); break;
        case Lang::Simplified: Langs::chg_gb(); break;
        case Lang::Traditional: Langs::chg_big5(); break;
    }
}

// The whole table as it stands after the program starts and, if given, one set is applied.
Texts textsOf(std::optional<Lang> l) {
    // The table is saved here and put back below, so a test may call this in the middle of a check
    // without disturbing the state it is checking.
    const Texts saved = Langs::entries;
    // A set does not write lang78 and lang79, so the snapshot has to start from the first texts
    // for its last entries to be known.
    Langs::init_texts();
    if (l) apply(*l);
    const Texts t = Langs::entries;
    Langs::entries = saved;
    return t;
}

// The keys that some moment of play shows; 24, 39, 41 and 57 to 79 are never shown.
std::vector<int> shownKeys() {
    std::vector<int> keys;
    // Runs over 56 keys less the three left out, which gives 53; the translation test asserts that
    // number.
    for (int n = 1; n <= 56; ++n)
        if (n != 24 && n != 39 && n != 41) keys.push_back(n);
    return keys;
}

bool hasNonAscii(const std::string& s) {
    // The bytes are read as unsigned because plain char may be signed, and a UTF-8 byte of 0x80 or
    // more would then be negative and never pass the comparison.
    for (unsigned char c : s)
        if (c >= 0x80) return true;
    return false;
}

// The first texts hold this in lang71 and in lang77 to lang79 among others, but the sets overwrite
// up to lang77, so only 78 and 79 keep it after a language is applied.
const std::string kDoorCard = "有门卡才能打开";

// The table is shared by the whole process: every test starts from the first texts and leaves
// them behind for the tests of the shell that run in the same program.
struct LangsTest : ::testing::Test {
    void SetUp() override { Langs::init_texts(); }
    void TearDown() override { Langs::init_texts(); }
};

TEST_F(LangsTest, BeforeAnyLanguageIsAppliedTheTableHoldsItsFirstTexts) {
    struct Case {
        int key;
        const char* text;
    };
    // The comparison is exact, so the space at the end of lang42 is part of the expected text.
    const Case cases[] = {
        {7, "Got milk"},
        {42, "Not suitable ingredients "},
        {47, "Found the golden key"},
        {49, "Opened the door"},
        {53, "The paper is empty"},
        {56, "The cute cat took milk and escape"},
        {57, "Too high can't reach"},
        {63, "Too high can't reach"},
        {70, "Too high can't reach"},
        {71, "有门卡才能打开"},
        {77, "有门卡才能打开"},
        {78, "有门卡才能打开"},
        {79, "有门卡才能打开"},
    };
    for (const Case& c : cases) EXPECT_EQ(Langs::lang(c.key), c.text) << "lang" << c.key;
}

TEST_F(LangsTest, TheFirstTextsUpToLang55AreTheEnglishSetAndLang56GainsItsFullStop) {
    const Texts first = Langs::entries;
    const Texts english = textsOf(Lang::English);
    // Stops at 55 because lang56 is where the two tables part, by one full stop; the two lines
    // below pin both forms. Later keys are not compared here.
    for (int n = 1; n <= 55; ++n) EXPECT_EQ(first[n], english[n]) << "lang" << n;
    EXPECT_EQ(first[56], "The cute cat took milk and escape");
    EXPECT_EQ(english[56], "The cute cat took milk and escape.");
}

TEST_F(LangsTest, TheQuotedRowsReadExactlyInEveryLanguageWhateverCameBefore) {
    struct Case {
        Lang lang;
        int key;
        const char* text;
    };
    const Case cases[] = {
        {Lang::English, 7, "Got milk"},
        {Lang::English, 42, "Not suitable ingredients "},
        {Lang::English, 47, "Found the golden key"},
        {Lang::English, 49, "Opened the door"},
        {Lang::English, 53, "The paper is empty"},
        {Lang::English, 56, "The cute cat took milk and escape."},
        {Lang::Simplified, 7, "拿到了一瓶牛奶"},
        {Lang::Simplified, 42, "不正确的食材不能制作出美食"},
        {Lang::Simplified, 47, "找到开门的金钥匙了"},
        {Lang::Simplified, 49, "使用了门钥匙打开了门"},
        {Lang::Simplified, 53, "空的纸片"},
        {Lang::Traditional, 7, "拿到了一瓶牛奶"},
        {Lang::Traditional, 42, "不正確的食材不能製作出美食"},
        {Lang::Traditional, 47, "找到開門的金鑰匙了"},
        {Lang::Traditional, 49, "使用了門鑰匙打開了門"},
        {Lang::Traditional, 53, "空的紙片"},
    };
    for (const Case& c : cases) {
        // Each of the 16 rows is read after each of the three sets, 48 checks in all, so a text
        // left over from the set before would be caught.
        for (Lang before : kLangs) {
            Langs::init_texts();
            apply(before);
            apply(c.lang);
            EXPECT_EQ(Langs::lang(c.key), c.text) << name(c.lang) << " after " << name(before) << ", lang" << c.key;
        }
    }
}

TEST_F(LangsTest, EverySetWritesExactlyLang1ToLang77) {
    const std::string untouched = "(untouched)";
    for (Lang l : kLangs) {
        // Fills the whole array with a marker no set contains, slot 0 included. An entry that
        // still holds it after apply was not written, which shows exactly where a set begins and
        // ends.
        Langs::entries.fill(untouched);
        apply(l);
        EXPECT_EQ(Langs::entries[0], untouched) << name(l) << ": the entry of no key";
        for (int n = 1; n <= 77; ++n) {
            EXPECT_NE(Langs::lang(n), untouched) << name(l) << " leaves lang" << n;
            // An empty text differs from the marker and would pass the check above, so it is ruled
            // out separately.
            EXPECT_FALSE(Langs::lang(n).empty()) << name(l) << " empties lang" << n;
        }
        EXPECT_EQ(Langs::lang(78), untouched) << name(l) << " writes lang78";
        EXPECT_EQ(Langs::lang(79), untouched) << name(l) << " writes lang79";
    }
}

TEST_F(LangsTest, Lang78And79ReadTheDoorCardTextInEveryLanguage) {
    // Single sets come first, then chains of three. The texts are checked after each step of a
    // chain, not only at its end.
    const std::vector<std::vector<Lang>> orders = {
        {Lang::English},
        {Lang::Simplified},
        {Lang::Traditional},
        {Lang::Traditional, Lang::English, Lang::Simplified},
        {Lang::Simplified, Lang::Traditional, Lang::English},
    };
    for (const auto& order : orders) {
        Langs::init_texts();
        for (Lang l : order) {
            apply(l);
            EXPECT_EQ(Langs::lang(78), kDoorCard) << name(l);
            EXPECT_EQ(Langs::lang(79), kDoorCard) << name(l);
        }
    }
    // Through the control too, round and round.
    Langs::init_texts();
    // The start value is 3, so six taps go 1, 2, 3, 1, 2, 3: two full rounds through all three
    // sets.
    int cur_i = Langs::changelang_start("en-US");
    for (int tap = 0; tap < 6; ++tap) {
        cur_i = Langs::changelang_step(cur_i);
        EXPECT_EQ(Langs::lang(78), kDoorCard) << "tap " << tap;
        EXPECT_EQ(Langs::lang(79), kDoorCard) << "tap " << tap;
    }
}

TEST_F(LangsTest, EveryShownMessageIsTranslatedIntoBothChineseSets) {
    const Texts english = textsOf(Lang::English);
    const std::vector<int> keys = shownKeys();
    // Fatal, so that the loops below do not run over a list of the wrong length.
    ASSERT_EQ(keys.size(), 53u);
    for (Lang l : {Lang::Simplified, Lang::Traditional}) {
        const Texts chinese = textsOf(l);
        for (int n : keys) {
            // Differing from the English is not enough, since another English wording would pass;
            // the next check therefore asks for a character outside ASCII as well.
            EXPECT_NE(chinese[n], english[n]) << name(l) << " lang" << n;
            EXPECT_TRUE(hasNonAscii(chinese[n])) << name(l) << " lang" << n << ": " << chinese[n];
        }
    }
    // The reverse check: a Chinese text left in a shown English entry would fail here.
    for (int n : keys) EXPECT_FALSE(hasNonAscii(english[n])) << "English lang" << n << ": " << english[n];
}

TEST_F(LangsTest, EachChineseSetWritesInItsOwnCharacters) {
    // Characters that differ between the two scripts and that the messages use (door, key,
    // cat, bird, fish, pan, gold coin, ingot, screw, chicken, sauce, cabinet, lock, hunter...).
    struct Pair {
        const char* simplified;
        const char* traditional;
    };
    const Pair pairs[] = {
        {"门", "門"}, {"钥", "鑰"}, {"这", "這"}, {"猫", "貓"}, {"鸟", "鳥"}, {"鱼", "魚"}, {"给", "給"},
        {"锅", "鍋"}, {"开", "開"}, {"个", "個"}, {"铅", "鉛"}, {"币", "幣"}, {"宝", "寶"}, {"丝", "絲"},
        {"鸡", "雞"}, {"酱", "醬"}, {"柜", "櫃"}, {"锁", "鎖"}, {"条", "條"}, {"猎", "獵"}, {"欢", "歡"},
        {"确", "確"}, {"纸", "紙"}, {"爱", "愛"}, {"东", "東"}, {"没", "沒"}, {"选", "選"}, {"进", "進"},
    };
    const Texts gb = textsOf(Lang::Simplified);
    const Texts big5 = textsOf(Lang::Traditional);
    // Ends at 77 because lang78 and lang79 keep the door card text in all sets. It is written with
    // the simplified 门 and 开, so the traditional table would fail on it.
    for (int n = 1; n <= 77; ++n) {
        for (const Pair& p : pairs) {
            // A plain byte search is enough: in UTF-8 the bytes of one character cannot match
            // across the border between two others.
            EXPECT_EQ(big5[n].find(p.simplified), std::string::npos)
                << "traditional lang" << n << " has the simplified " << p.simplified << ": " << big5[n];
            EXPECT_EQ(gb[n].find(p.traditional), std::string::npos)
                << "simplified lang" << n << " has the traditional " << p.traditional << ": " << gb[n];
        }
    }
    // The meat from the locked compartment is a box of raw meat in both Chinese sets.
    EXPECT_EQ(textsOf(Lang::English)[29], "Got the chicken");
    EXPECT_NE(gb[29].find("生肉"), std::string::npos) << gb[29];
    EXPECT_NE(big5[29].find("生肉"), std::string::npos) << big5[29];
}

// The messages of the pages the game opens (85 to 89) came after the first table: each set
// writes them in its own language, and the game starts with them in English.
TEST_F(LangsTest, TheLaterMessagesFollowTheLanguageAndTheTableKnowsWhichItHolds) {
    struct Case {
        std::optional<Lang> set;  // none: the first texts
        const char* language;
        const char* lang87;
    };
    const Case cases[] = {
        {std::nullopt, "en", "No web browser opened to show more games"},
        {Lang::Simplified, "zh-Hans", "没能打开网页浏览器来显示更多游戏"},
        {Lang::Traditional, "zh-Hant", "沒能打開網頁瀏覽器來顯示更多遊戲"},
        {Lang::English, "en", "No web browser opened to show more games"},
    };
    for (const Case& c : cases) {
        for (Lang before : kLangs) {
            Langs::init_texts();
            if (c.set) {
                apply(before);
                apply(*c.set);
            }
            EXPECT_EQ(Langs::language(), c.language) << (c.set ? name(*c.set) : "first texts");
            EXPECT_EQ(Langs::lang(87), c.lang87) << (c.set ? name(*c.set) : "first texts");
            for (int n = 85; n <= 89; ++n) EXPECT_FALSE(Langs::lang(n).empty()) << "lang" << n;
            if (!c.set) break;
        }
    }
    Langs::init_texts();
    int cur_i = Langs::changelang_start("en-US");
    for (const char* expected : {"zh-Hans", "zh-Hant", "en"}) {
        cur_i = Langs::changelang_step(cur_i);
        EXPECT_EQ(Langs::language(), expected) << "the language control, frame " << cur_i;
    }
}

TEST_F(LangsTest, KeyNamesFindTheirEntryAndOtherTextsFindNothing) {
    struct Case {
        const char* arg;
        int key;  // 0: names no key
    };
    const Case cases[] = {
        {"lang1", 1},    {"lang9", 9},     {"lang10", 10},    {"lang42", 42},   {"lang79", 79},
        {"lang91", 91},  {"lang0", 0},     {"lang111", 0},   {"lang042", 0},    {"lang01", 0},    {"lang110", 110},
        {"lang", 0},     {"Lang42", 0},    {"LANG42", 0},     {"lang42 ", 0},   {" lang42", 0},
        {"lang4a", 0},   {"lang-1", 0},    {"lang+1", 0},     {"lang1.5", 0},   {"", 0},
        {"Got milk", 0}, {"langlang1", 0}, {"lang999999", 0},
    };
    for (const Case& c : cases) {
        std::string* entry = Langs::find(c.arg);
        if (c.key) {
            EXPECT_EQ(entry, &Langs::lang(c.key)) << '"' << c.arg << '"';
        } else {
            EXPECT_EQ(entry, nullptr) << '"' << c.arg << '"';
        }
    }
}

TEST_F(LangsTest, TheMessageOfAKeyIsItsCurrentTextAndAnyOtherTextStaysAsItIs) {
    EXPECT_EQ(Langs::message("lang47"), "Found the golden key");
    Langs::chg_gb();
    EXPECT_EQ(Langs::message("lang47"), "找到开门的金钥匙了");
    Langs::chg_big5();
    EXPECT_EQ(Langs::message("lang47"), "找到開門的金鑰匙了");
    EXPECT_EQ(Langs::message("lang78"), kDoorCard);

    for (const char* plain : {"Got milk", "lang111", "lang042", "Lang47", "lang47 ", "", "找到开门的金钥匙了"}) {
        EXPECT_EQ(Langs::message(plain), plain) << '"' << plain << '"';
    }
}

TEST_F(LangsTest, TheSystemLanguageChoosesTheSetAtTheStartOfARun) {
    struct Case {
        const char* code;
        std::optional<Lang> before;  // the set applied last in this process, if any
        std::optional<Lang> after;   // what the table then holds; none: the first texts
    };
    // Only zh-CN and zh-TW apply a set; other codes, zh and zh-HK among them, leave the table
    // alone. That is why en-US after the traditional set is expected to stay traditional, and
    // en-US on a fresh table keeps the first texts instead of the English set.
    const Case cases[] = {
        {"zh-CN", std::nullopt, Lang::Simplified},
        {"zh-TW", std::nullopt, Lang::Traditional},
        {"en-US", std::nullopt, std::nullopt},
        {"zh-HK", std::nullopt, std::nullopt},
        {"zh", std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt},
        {"en-US", Lang::Traditional, Lang::Traditional},
        {"fr-FR", Lang::English, Lang::English},
        {"zh-CN", Lang::English, Lang::Simplified},
        {"zh-CN", Lang::Traditional, Lang::Simplified},
        {"zh-TW", Lang::Simplified, Lang::Traditional},
    };
    for (const Case& c : cases) {
        // Starts each row over, so that the set named in before is the only history the rule
        // meets.
        Langs::init_texts();
        if (c.before) apply(*c.before);
        Langs::apply_system_language(c.code);
        // textsOf rewrites the shared table while it works, but restores it before the comparison
        // reads it. The tables are compared whole, so a single wrong entry fails the row.
        EXPECT_TRUE(Langs::entries == textsOf(c.after))
            << c.code << " after " << (c.before ? name(*c.before) : "nothing") << " should give "
            << (c.after ? name(*c.after) : "the first texts") << "; lang47 is " << Langs::lang(47);
    }
}

// A control made after a set was applied shows the language the table holds; before any, the
// one the system's code will give the run. Making it applies nothing.
TEST_F(LangsTest, TheControlStartsOnTheLanguageTheTableHoldsWithoutApplyingIt) {
    struct Case {
        std::optional<Lang> held;  // none: the first texts
        const char* code;
        int cur_i;
    };
    const Case cases[] = {
        {{}, "zh-CN", 1},           {{}, "zh-TW", 2},          {{}, "en-US", 3},
        {{}, "zh-HK", 3},           {{}, "", 3},               {Lang::Simplified, "en-US", 1},
        {Lang::Traditional, "en-US", 2}, {Lang::English, "zh-CN", 3}, {Lang::Traditional, "zh-CN", 2},
        {Lang::Simplified, "zh-TW", 1},  {Lang::English, "", 3},
    };
    for (const Case& c : cases) {
        Langs::init_texts();
        if (c.held) apply(*c.held);
        const Texts before = Langs::entries;
        EXPECT_EQ(Langs::changelang_start(c.code), c.cur_i)
            << c.code << " holding " << (c.held ? name(*c.held) : "the first texts");
        EXPECT_TRUE(Langs::entries == before) << c.code << " changed the table";
    }
}

TEST_F(LangsTest, EachTapOfTheControlStepsOnAndAppliesTheNewLanguage) {
    struct Case {
        int from, to;
        Lang applied;
    };
    // The set applied belongs to the number stepped to, not the one left: from 1 the control goes
    // to 2 and applies traditional, and from 3 it wraps round to 1.
    const Case cases[] = {
        {1, 2, Lang::Traditional},
        {2, 3, Lang::English},
        {3, 1, Lang::Simplified},
    };
    for (const Case& c : cases) {
        // The outcome must not depend on what the table held, so each step is tried on the first
        // texts and after each of the three sets.
        for (std::optional<Lang> before : {std::optional<Lang>{}, std::optional<Lang>{Lang::English},
                                           std::optional<Lang>{Lang::Simplified},
                                           std::optional<Lang>{Lang::Traditional}}) {
            Langs::init_texts();
            if (before) apply(*before);
            EXPECT_EQ(Langs::changelang_step(c.from), c.to);
            EXPECT_TRUE(Langs::entries == textsOf(c.applied))
                << c.from << " -> " << c.to << " should apply " << name(c.applied) << "; lang47 is "
                << Langs::lang(47);
        }
    }
}

TEST_F(LangsTest, OnAnEnglishSystemLang56GainsItsFullStopOnceTheControlChoosesEnglish) {
    // This code applies nothing, so the first text without its full stop is still in place. Only a
    // full round of the control reaches the English set.
    Langs::apply_system_language("en-US");
    EXPECT_EQ(Langs::message("lang56"), "The cute cat took milk and escape");
    int cur_i = Langs::changelang_start("en-US");
    ASSERT_EQ(cur_i, 3);
    cur_i = Langs::changelang_step(cur_i);  // simplified
    cur_i = Langs::changelang_step(cur_i);  // traditional
    cur_i = Langs::changelang_step(cur_i);  // English
    EXPECT_EQ(cur_i, 3);
    EXPECT_EQ(Langs::message("lang56"), "The cute cat took milk and escape.");
    // A new run on the same system keeps the English set, full stop and all.
    Langs::apply_system_language("en-US");
    EXPECT_EQ(Langs::message("lang56"), "The cute cat took milk and escape.");
}

TEST_F(LangsTest, ANewControlOnAnEnglishSystemShowsTheTraditionalChineseTheTableHolds) {
    int cur_i = Langs::changelang_start("en-US");
    cur_i = Langs::changelang_step(cur_i);  // simplified
    cur_i = Langs::changelang_step(cur_i);  // traditional
    ASSERT_EQ(cur_i, 2);

    // The next run: the system rule keeps the choice, and a control made afresh shows it.
    Langs::apply_system_language("en-US");
    EXPECT_EQ(Langs::lang(47), "找到開門的金鑰匙了");
    cur_i = Langs::changelang_start("en-US");
    EXPECT_EQ(cur_i, 2);
    EXPECT_EQ(Langs::lang(47), "找到開門的金鑰匙了");

    EXPECT_EQ(Langs::changelang_step(cur_i), 3) << "its next tap goes on to English";
    EXPECT_EQ(Langs::lang(47), "Found the golden key");
}

TEST_F(LangsTest, OnASimplifiedChineseSystemEveryRunStartsInSimplifiedChinese) {
    Langs::apply_system_language("zh-CN");
    EXPECT_EQ(Langs::lang(49), "使用了门钥匙打开了门");
    int cur_i = Langs::changelang_start("zh-CN");
    cur_i = Langs::changelang_step(cur_i);  // traditional
    cur_i = Langs::changelang_step(cur_i);  // English
    // The player has gone on to English here; the second run below must override that choice,
    // whereas an English system would have kept it.
    ASSERT_EQ(cur_i, 3);
    EXPECT_EQ(Langs::lang(49), "Opened the door");

    Langs::apply_system_language("zh-CN");
    EXPECT_EQ(Langs::lang(49), "使用了门钥匙打开了门");
    // After the rule has applied simplified, a fresh control starts at 1, so here the control and
    // the table agree.
    EXPECT_EQ(Langs::changelang_start("zh-CN"), 1);
}

}  // namespace
