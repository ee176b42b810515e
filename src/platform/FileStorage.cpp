#include "platform/FileStorage.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace platform {

namespace {

std::string systemReason(int err) { return std::strerror(err); }

// write(2) until everything is out, retrying on interruptions and short writes.
bool writeAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

FileStorage::FileStorage(std::string folder) : folder_(std::move(folder)) {
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    if (ec) lastError = "cannot create the save folder " + folder_ + ": " + ec.message();
}

bool FileStorage::validName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    return name.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

std::string FileStorage::tempName(const std::string& name) { return "." + name + ".writing"; }

std::string FileStorage::path(const std::string& name) const { return folder_ + "/" + name; }

std::optional<std::string> FileStorage::read(const std::string& name) {
    if (!validName(name)) {
        lastError = "cannot read \"" + name + "\": not a plain file name";
        return std::nullopt;
    }
    const std::string file = path(name);
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        lastError = "cannot open " + file + ": " + systemReason(errno);
        return std::nullopt;
    }
    std::string bytes;
    char buffer[16384];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            lastError = "cannot read " + file + ": " + systemReason(errno);
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        bytes.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return bytes;
}

bool FileStorage::write(const std::string& name, const std::string& bytes) {
    if (!validName(name)) {
        lastError = "cannot write \"" + name + "\": not a plain file name";
        return false;
    }
    const std::string target = path(name);
    const std::string temp = path(tempName(name));
    auto fail = [&](const std::string& step, int err) {
        lastError = "cannot save " + target + ": " + step + ": " + systemReason(err);
        ::unlink(temp.c_str());
        return false;
    };

    // O_TRUNC: a temporary file left behind by an earlier crash is simply overwritten.
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return fail("creating " + temp, errno);
    if (!writeAll(fd, bytes.data(), bytes.size())) {
        int err = errno;
        ::close(fd);
        return fail("writing " + temp, err);
    }
    if (::fsync(fd) != 0) {
        int err = errno;
        ::close(fd);
        return fail("flushing " + temp, err);
    }
    if (::close(fd) != 0) return fail("closing " + temp, errno);
    if (::rename(temp.c_str(), target.c_str()) != 0) return fail("renaming " + temp, errno);

    // The rename itself lives in the folder; flush it too so it survives a power cut. The new
    // contents are already in place, so a folder that cannot be flushed is not a failure.
    int dir = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

bool FileStorage::exists(const std::string& name) {
    if (!validName(name)) return false;
    struct stat st {};
    // Anything there but "no such file" counts as present, so that a file we cannot read is
    // never taken for a missing one and overwritten.
    return ::lstat(path(name).c_str(), &st) == 0 || errno != ENOENT;
}

bool FileStorage::rename(const std::string& from, const std::string& to) {
    if (!validName(from) || !validName(to)) {
        lastError = "cannot rename \"" + from + "\" to \"" + to + "\": not plain file names";
        return false;
    }
    // link + unlink instead of rename(2), which would silently replace an existing `to`.
    if (::link(path(from).c_str(), path(to).c_str()) != 0) {
        lastError = "cannot rename " + path(from) + " to " + path(to) + ": " + systemReason(errno);
        return false;
    }
    ::unlink(path(from).c_str());
    int dir = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

}  // namespace platform
