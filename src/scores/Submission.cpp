#include "scores/Submission.h"

#include <charconv>
#include <vector>

#include "shell/ScoreRecord.h"

namespace scores {

std::optional<std::string> base64Decode(std::string_view text) {
    auto value = [](char c) -> int {
        if (c >= 'A' && c <= 'Z') return c - 'A';
        if (c >= 'a' && c <= 'z') return c - 'a' + 26;
        if (c >= '0' && c <= '9') return c - '0' + 52;
        if (c == '+') return 62;
        if (c == '/') return 63;
        return -1;
    };
    // Padded Base64 comes in groups of four. Empty text passes and decodes to an empty string.
    if (text.size() % 4 != 0) return std::nullopt;
    std::string out;
    for (size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        int v[4];
        int pad = 0;
        for (int k = 0; k < 4; ++k) {
            const char c = text[i + static_cast<size_t>(k)];
            // Padding counts only as the third or fourth character of the last group; anywhere
            // else '=' falls through to value, which refuses it.
            if (c == '=' && last && k >= 2) {
                v[k] = 0;
                ++pad;
                continue;
            }
            if (pad) return std::nullopt;  // data after padding
            v[k] = value(c);
            if (v[k] < 0) return std::nullopt;
        }
        // Four 6-bit values make 24 bits, read back as three bytes: "TWFu" is 19, 22, 5, 46, or
        // 0x4D616E, which is "Man". Each padding character drops one byte from the end, so "TWE="
        // gives "Ma".
        const unsigned n = (static_cast<unsigned>(v[0]) << 18) | (static_cast<unsigned>(v[1]) << 12) |
                           (static_cast<unsigned>(v[2]) << 6) | static_cast<unsigned>(v[3]);
        out.push_back(static_cast<char>(n >> 16));
        if (pad < 2) out.push_back(static_cast<char>((n >> 8) & 0xFF));
        if (pad < 1) out.push_back(static_cast<char>(n & 0xFF));
    }
    return out;
}

namespace {

template <class T>
bool wholeNumber(std::string_view s, T& v) {
    // Accepts "0", "17" and "-5"; refuses "", "007", "-0" and "-05".
    if (s.empty() || (s.size() > 1 && s[0] == '0') || s == "-0" || (s.size() > 2 && s[0] == '-' && s[1] == '0'))
        return false;  // one spelling per number, as the game writes it
    // from_chars takes no leading plus or space and reports overflow of T. The pointer test
    // refuses trailing characters, as in "12a".
    auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

}  // namespace

std::optional<Run> readSubmission(std::string_view ress, std::string_view signingText, std::string& why) {
    if (ress.empty()) return why = "no ress field", std::nullopt;
    const auto text = base64Decode(ress);
    if (!text) return why = "ress is not Base64", std::nullopt;
    std::vector<std::string_view> f;
    std::string_view rest = *text;
    for (int i = 0; i < 5; ++i) {
        const size_t bar = rest.find("||");
        if (bar == std::string_view::npos) return why = "the record has fewer than six fields", std::nullopt;
        f.push_back(rest.substr(0, bar));
        rest = rest.substr(bar + 2);
    }
    f.push_back(rest);
    if (f[1] != "1405" || f[2] != "1") return why = "unknown game or level", std::nullopt;
    Run run;
    if (!wholeNumber(f[0], run.time) || run.time < 0 || run.time > kMaxTime)
        return why = "the time is not a whole number of seconds in range", std::nullopt;
    if (!wholeNumber(f[3], run.score) || run.score < -kMaxScore || run.score > kMaxScore)
        return why = "the score is not a whole number in range", std::nullopt;
    if (f[4] != shell::scoreSignature(run.score, signingText)) return why = "bad signature", std::nullopt;
    if (!shell::nameIsText(f[5])) return why = "the name is not UTF-8 text", std::nullopt;
    const size_t units = shell::utf16Length(f[5]);
    if (units < 3 || units > 15) return why = "the name is not 3 to 15 characters", std::nullopt;
    run.name = std::string(f[5]);
    return run;
}

}  // namespace scores
