/*
 * Vets and reads artwork files in two steps. assetPath resolves links, tests place, type and size,
 * and hands back a path. readAssetFile opens a path and tests type and size again on the open
 * descriptor, because the file may have changed in between.
 */
#include "runtime/AssetFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace rt {

namespace fs = std::filesystem;

namespace {

// 2097152 gives "2 MiB", while 1500 gives "1500 bytes".
std::string sizeText(uint64_t bytes) {
    if (bytes % (1u << 20) == 0) return std::to_string(bytes >> 20) + " MiB";
    return std::to_string(bytes) + " bytes";
}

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
    // The weak form accepts a missing last part, so an absent file reaches its own reason below.
    const fs::path real = fs::weakly_canonical(joined, ec);
    if (ec) {
        why = "cannot be examined: " + ec.message();
        return std::nullopt;
    }
    // Catches names with "..", links leading out, and an absolute `name`, which replaces the
    // folder when joined.
    if (!isInside(base, real)) {
        why = "lies outside the artwork folder";
        return std::nullopt;
    }
    const fs::file_status st = fs::status(real, ec);
    // A missing file can set `ec` as well, so it is let through to the next test.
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
        why = "is larger than " + sizeText(maxBytes);
        return std::nullopt;
    }
    return joined.string();
}

bool readAssetFile(const std::string& path, uint64_t maxBytes, std::string& out, std::string& why) {
    // Without O_NONBLOCK, opening a FIFO would wait for a writer.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        why = std::strerror(errno);
        return false;
    }
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0;
    if (!ok) {
        why = std::strerror(errno);
    } else if (!S_ISREG(st.st_mode)) {
        why = "it is not a regular file";
        ok = false;
    } else if (static_cast<uint64_t>(st.st_size) > maxBytes) {
        why = "it is larger than " + sizeText(maxBytes);
        ok = false;
    }
    out.clear();
    if (ok) {
        // The size is only a hint for the reservation; the loop reads to the end and counts for
        // itself.
        out.reserve(static_cast<size_t>(st.st_size));
        char buffer[65536];
        for (;;) {
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            // A signal interrupted the read before it delivered anything, so it is tried again.
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                why = std::strerror(errno);
                ok = false;
                break;
            }
            if (n == 0) break;
            // Tested before appending, so `out` never exceeds the limit. With a limit of 10, reads
            // of 6 and 4 pass and one more byte fails.
            if (out.size() + static_cast<size_t>(n) > maxBytes) {
                why = "it is larger than " + sizeText(maxBytes);
                ok = false;
                break;
            }
            out.append(buffer, static_cast<size_t>(n));
        }
    }
    ::close(fd);
    // A failure midway leaves no partial content for the caller.
    if (!ok) out.clear();
    return ok;
}

}  // namespace rt
