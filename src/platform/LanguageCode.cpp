#include "platform/LanguageCode.h"

#include <cctype>
#include <vector>

namespace platform {

namespace {

std::vector<std::string> lowerSubtags(const std::string& code) {
    std::vector<std::string> tags(1);
    for (char c : code) {
        if (c == '-' || c == '_') {
            tags.emplace_back();
        } else {
            tags.back() += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
    }
    return tags;
}

}  // namespace

std::string gameLanguage(const std::string& systemCode) {
    const auto tags = lowerSubtags(systemCode);
    if (tags[0] != "zh") return systemCode;
    const char* simplified = "zh-CN";
    const char* traditional = "zh-TW";
    if (tags.size() == 1) return simplified;
    // A script subtag says it outright.
    for (size_t k = 1; k < tags.size(); ++k) {
        if (tags[k] == "hans") return simplified;
        if (tags[k] == "hant") return traditional;
    }
    // Else the region: the places that write each form.
    for (size_t k = 1; k < tags.size(); ++k) {
        if (tags[k] == "cn" || tags[k] == "sg") return simplified;
        if (tags[k] == "tw" || tags[k] == "hk" || tags[k] == "mo") return traditional;
    }
    return systemCode;
}

}  // namespace platform
