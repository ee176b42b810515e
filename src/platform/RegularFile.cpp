#include "platform/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform {

namespace {

// Opens `path` for reading without waiting on a FIFO and checks what it is. Returns the
// descriptor, or -1 with `why` said.
int openRegular(const std::string& path, uint64_t maxBytes, std::string& why, uint64_t& size) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        why = std::strerror(errno);
        return -1;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        why = std::strerror(errno);
    } else if (!S_ISREG(st.st_mode)) {
        why = S_ISDIR(st.st_mode) ? "it is a folder, not a file" : "it is not a regular file";
    } else if (static_cast<uint64_t>(st.st_size) > maxBytes) {
        why = "it is larger than " + sizeText(maxBytes);
    } else {
        size = static_cast<uint64_t>(st.st_size);
        return fd;
    }
    ::close(fd);
    return -1;
}

}  // namespace

std::string sizeText(uint64_t bytes) {
    if (bytes >= (1u << 20) && bytes % (1u << 20) == 0) return std::to_string(bytes >> 20) + " MiB";
    if (bytes >= (1u << 10) && bytes % (1u << 10) == 0) return std::to_string(bytes >> 10) + " KiB";
    return std::to_string(bytes) + " bytes";
}

bool checkRegularFile(const std::string& path, uint64_t maxBytes, std::string& why) {
    uint64_t size = 0;
    const int fd = openRegular(path, maxBytes, why, size);
    if (fd < 0) return false;
    ::close(fd);
    return true;
}

bool readRegularFile(const std::string& path, uint64_t maxBytes, std::string& out, std::string& why) {
    out.clear();
    uint64_t size = 0;
    const int fd = openRegular(path, maxBytes, why, size);
    if (fd < 0) return false;
    out.reserve(static_cast<size_t>(size));
    bool ok = true;
    char buffer[65536];
    for (;;) {
        // Never more than one byte past the limit, even from a file that grows while it is read.
        const uint64_t room = maxBytes + 1 - out.size();
        const ssize_t n = ::read(fd, buffer, room < sizeof buffer ? static_cast<size_t>(room) : sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            why = std::strerror(errno);
            ok = false;
            break;
        }
        if (n == 0) break;
        out.append(buffer, static_cast<size_t>(n));
        if (out.size() > maxBytes) {
            why = "it is larger than " + sizeText(maxBytes);
            ok = false;
            break;
        }
    }
    ::close(fd);
    if (!ok) out.clear();
    return ok;
}

bool writeFile(const std::string& path, const std::string& bytes, std::string& why) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY, 0644);
    if (fd < 0) {
        why = std::strerror(errno);
        return false;
    }
    struct stat st {};
    const bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    const char* data = bytes.data();
    size_t left = bytes.size();
    bool ok = true;
    while (left > 0) {
        const ssize_t n = ::write(fd, data, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            why = n < 0 ? std::strerror(errno) : "nothing could be written";
            ok = false;
            break;
        }
        data += n;
        left -= static_cast<size_t>(n);
    }
    // A network or fuse file system may report a failed write only when the file is closed.
    if (::close(fd) != 0 && ok) {
        why = std::strerror(errno);
        ok = false;
    }
    if (!ok && regular) ::unlink(path.c_str());
    return ok;
}

}  // namespace platform
