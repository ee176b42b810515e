#pragma once
// The score submission as the high-score service reads it, and the answer it gives back. Shared
// by the results screen and the service (src/scores), so both sides agree byte for byte.
//
// The record is six fields joined by "||": the run's time in whole seconds, 1405, 1, the score,
// the signature and the name. The signature is the MD5 of the score's decimal text followed by
// the signing text, in 32 lower-case hexadecimal digits; the name goes in as typed, as UTF-8.
// The form carries the record's Base64 text as the field `ress`.

#include <cstdint>
#include <string>
#include <string_view>

namespace shell {

struct ScoreRecord {
    int64_t time = 0;  // whole seconds
    int32_t score = 0;
    std::string name;  // UTF-8

    // The fields joined by "||", signed with `signingText`.
    std::string text(std::string_view signingText) const;
    // The request body: ress=<Base64 of text()>, percent-encoded.
    std::string formBody(std::string_view signingText) const;
};

// The MD5 of the score's decimal text followed by the signing text, lower-case hex.
std::string scoreSignature(int32_t score, std::string_view signingText);

// The length of UTF-8 text in UTF-16 units, as the name field counts it: a character beyond
// the Basic Multilingual Plane counts 2. Bytes that are not UTF-8 count 1 each.
size_t utf16Length(std::string_view utf8);

// Whether a name is text the high-score service takes: UTF-8 in its shortest form (no
// surrogates, nothing past U+10FFFF) with no control character (U+0000 to U+001F, U+007F to
// U+009F: tabs and line breaks included).
bool nameIsText(std::string_view utf8);

// The results screen's check before it sends: 3 to 15 UTF-16 units of such text.
bool nameCanBeSent(std::string_view utf8);

// "m Min s Sec " with its trailing space: 125 seconds show as "2 Min 5 Sec ".
std::string usedTimeText(uint32_t seconds);

// The service's answer split for the answer panel: `topnum` is part A (before the first "||")
// from its first "=" up to the next "=" or its end; `toprates` is part B whole. An answer
// without "||" has no part B, and a part A without "=" shows nothing: a stray page from a
// proxy must not fill the panel.
struct ScoreAnswer {
    std::string topnum, toprates;
    static ScoreAnswer parse(std::string_view body);
};

}  // namespace shell
