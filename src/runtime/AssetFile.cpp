#include "runtime/AssetFile.h"

#include <filesystem>

#include "platform/RegularFile.h"

namespace rt {

namespace fs = std::filesystem;

namespace {

// Compares whole path components, so /art2 is not inside /art although the text begins alike. The
// base itself counts as inside.
bool isInside(const fs::path& base, const fs::path& p) {
    auto b = base.begin(), q = p.begin();
    for (; b != base.end(); ++b, ++q) {
        if (b->empty()) continue;  // a trailing separator
        if (q == p.end() || *b != *q) return false;
    }
    return true;
}

}  // namespace

std::optional<std::string> assetPath(const std::string& folder, const std::string& name, uint64_t maxBytes, std::string& why) {
    std::error_code ec;
    const fs::path joined = fs::path(folder) / name;
    const fs::path base = fs::canonical(folder, ec);
    if (ec) {
        why = "cannot be examined: the artwork folder " + folder + ": " + ec.message();
        return std::nullopt;
    }
    const fs::path real = fs::weakly_canonical(joined, ec);
    if (ec) {
        why = "cannot be examined: " + ec.message();
        return std::nullopt;
    }
    if (!isInside(base, real)) {
        why = "lies outside the artwork folder";
        return std::nullopt;
    }
    const fs::file_status st = fs::status(real, ec);
    if (ec && st.type() != fs::file_type::not_found) {
        why = "cannot be examined: " + ec.message();
        return std::nullopt;
    }
    if (st.type() == fs::file_type::not_found) {
        why = "does not exist";
        return std::nullopt;
    }
    if (st.type() != fs::file_type::regular) {
        why = "is not a regular file";
        return std::nullopt;
    }
    const uintmax_t size = fs::file_size(real, ec);
    if (ec) {
        why = "cannot be examined: " + ec.message();
        return std::nullopt;
    }
    if (size > maxBytes) {
        why = "is larger than " + platform::sizeText(maxBytes);
        return std::nullopt;
    }
    return joined.string();
}

}  // namespace rt
