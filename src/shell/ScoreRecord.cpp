#include "shell/ScoreRecord.h"

#include "runtime/Digest.h"

namespace shell {

std::string scoreSignature(int32_t score, std::string_view signingText) {
    return rt::md5Hex(std::to_string(score) + std::string(signingText));
}

std::string ScoreRecord::text(std::string_view signingText) const {
    const std::string s = std::to_string(score);
    return std::to_string(time) + "||1405||1||" + s + "||" + scoreSignature(score, signingText) + "||" + name;
}

std::string ScoreRecord::formBody(std::string_view signingText) const {
    return rt::formEncode({{"ress", rt::base64(text(signingText))}});
}

size_t utf16Length(std::string_view utf8) {
    size_t n = 0;
    for (size_t i = 0; i < utf8.size();) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        size_t len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 1;
        // A sequence cut off by the end of the text counts its first byte alone, which also keeps
        // the loop below inside the text.
        if (i + len > utf8.size()) len = 1;
        for (size_t k = 1; k < len; ++k)
            if ((static_cast<unsigned char>(utf8[i + k]) & 0xC0) != 0x80) len = 1;
        // A 2-byte letter followed by a 4-byte emoji gives 1 + 2 = 3.
        n += len == 4 ? 2 : 1;
        i += len;
    }
    return n;
}

bool nameIsText(std::string_view utf8) {
    for (size_t i = 0; i < utf8.size();) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        auto at = [&](size_t k) { return i + k < utf8.size() ? static_cast<unsigned char>(utf8[i + k]) : 0u; };
        uint32_t cp = 0;
        size_t len = 0;
        // The second byte's range rules out overlong forms, surrogates and code points past
        // U+10FFFF; the bytes after it are plain continuation bytes.
        unsigned lo = 0x80, hi = 0xBF;
        if (b < 0x80) cp = b, len = 1;
        else if (b >= 0xC2 && b <= 0xDF) cp = b & 0x1Fu, len = 2;
        else if (b >= 0xE0 && b <= 0xEF) cp = b & 0x0Fu, len = 3, lo = b == 0xE0 ? 0xA0 : 0x80, hi = b == 0xED ? 0x9F : 0xBF;
        else if (b >= 0xF0 && b <= 0xF4) cp = b & 0x07u, len = 4, lo = b == 0xF0 ? 0x90 : 0x80, hi = b == 0xF4 ? 0x8F : 0xBF;
        else return false;
        for (size_t k = 1; k < len; ++k) {
            const unsigned c = at(k);
            if (k == 1 ? (c < lo || c > hi) : (c & 0xC0u) != 0x80) return false;
            cp = (cp << 6) | (c & 0x3Fu);
        }
        if (cp < 0x20 || (cp >= 0x7F && cp <= 0x9F)) return false;
        i += len;
    }
    return true;
}

bool nameCanBeSent(std::string_view utf8) {
    const size_t units = utf16Length(utf8);
    return units >= 3 && units <= 15 && nameIsText(utf8);
}

std::string usedTimeText(uint32_t seconds) {
    const uint32_t m = seconds / 60;
    return std::to_string(m) + " Min " + std::to_string(seconds - 60 * m) + " Sec ";
}

ScoreAnswer ScoreAnswer::parse(std::string_view body) {
    ScoreAnswer a;
    const size_t bar = body.find("||");
    const std::string_view partA = body.substr(0, bar);
    if (bar != std::string_view::npos) {
        std::string_view rest = body.substr(bar + 2);
        a.toprates = std::string(rest.substr(0, rest.find("||")));
    }
    // For "rank=12=x||30%||z", topnum becomes "12" and toprates "30%".
    if (const size_t eq = partA.find('='); eq != std::string_view::npos) {
        std::string_view after = partA.substr(eq + 1);
        a.topnum = std::string(after.substr(0, after.find('=')));
    }
    return a;
}

}  // namespace shell
