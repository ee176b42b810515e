#pragma once
// The message table: every short text the game shows during play (what was found, what a cat
// wants, why something does not open), one text per key `lang1` to `lang91`, in the language
// applied last. The table belongs to the whole process: it is neither saved nor reset between
// runs, and a room view reads a key at the moment its event happens, so a change of language
// affects every later message and none already on screen.
//
// The three language sets (English, simplified Chinese, traditional Chinese) each overwrite
// exactly `lang1` to `lang77`; `lang78` and `lang79` keep their first text in every language.
// The keys past `lang79` came later: each set writes them too, and they start in English.
// The texts themselves live in Langs.cpp, one table per language.

#include <array>
#include <string>
#include <string_view>

namespace text {

struct Langs {
    static constexpr int kKeys = 110;    // lang1 .. lang110
    static constexpr int kSetKeys = 77;  // every language set writes lang1 .. lang77

    // The current text of every key; entry n is `lang<n>`, entry 0 belongs to no key.
    static std::array<std::string, kKeys + 1> entries;

    // The entry of `lang<n>`, n in 1..kKeys.
    static std::string& lang(int n);

    // The entry named by a key name such as "lang42" ("lang" and the number in decimal, no
    // leading zeros); null for any other text, which the pop-up then shows as it is.
    static std::string* find(std::string_view name);
    // What the pop-up shows for its argument: the key's current text, or the argument itself.
    static std::string message(std::string_view arg);

    // The language sets.
    static void chg_lang();  // English
    static void chg_gb();    // simplified Chinese
    static void chg_big5();  // traditional Chinese
    // The language of the set applied last: "en", "zh-Hans" or "zh-Hant"; "en" before any.
    static std::string_view language();

    // Puts back the texts the program starts with, before any set is applied.
    static void init_texts();

    // At the start of every run: "zh-CN" applies the simplified set, "zh-TW" the traditional
    // one; any other code leaves the table as it is (the first texts on the first run, else the
    // set applied last in this process).
    static void apply_system_language(std::string_view code);

    // The language control `mc_changelang`. Its `cur_i` is the frame it shows: 1 simplified
    // Chinese, 2 traditional Chinese, 3 English. It starts on the language the table holds,
    // without applying anything, so that a control made on the title after a Chinese game shows
    // Chinese; before any set has been applied, on the language the system's code will give the
    // run ("zh-CN" 1, "zh-TW" 2, else 3). Each tap steps 1 -> 2 -> 3 -> 1, applies the set of the
    // new value and gives it back. A value outside 1..3 steps as 3 does.
    static int changelang_start(std::string_view code);
    static int changelang_step(int cur_i);
};

}  // namespace text
