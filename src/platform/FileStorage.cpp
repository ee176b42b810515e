#include "platform/FileStorage.h"

#include "platform/RegularFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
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
    struct stat st {};
    if (::stat(folder_.c_str(), &st) != 0) {
        folderError_ = "the save folder " + folder_ + " cannot be used: " + (ec ? ec.message() : systemReason(errno));
    } else if (!S_ISDIR(st.st_mode)) {
        folderError_ = "the save folder " + folder_ + " cannot be used: " + systemReason(ENOTDIR);
    }
    if (!folderError_.empty()) {
        lastError = folderError_;
        return;
    }
    takeLock();
    if (holdsFolder()) removeStaleTemporaries();
}

FileStorage::~FileStorage() {
    if (lockFd_ >= 0) ::close(lockFd_);  // closing releases the lock
}

void FileStorage::takeLock() {
    const std::string file = path(lockName);
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        lockError_ = "the save folder " + folder_ + " cannot be locked (" + file + "): " + systemReason(errno);
        lastError = lockError_;
        return;
    }
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        const int err = errno;
        ::close(fd);
        lockError_ = err == EWOULDBLOCK
                         ? "the save folder " + folder_ + " is in use by another copy of the game, so this one plays without saving"
                         : "the save folder " + folder_ + " cannot be locked (" + file + "): " + systemReason(err);
        lastError = lockError_;
        return;
    }
    lockFd_ = fd;
}

// Temporary files left behind by a copy that was killed in the middle of a save. Only the
// holder of the lock removes them, so no write in progress is disturbed.
void FileStorage::removeStaleTemporaries() {
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string n = it->path().filename().string();
        if (n.size() > 1 && n[0] == '.' && (n.find(".writing-") != std::string::npos || n.ends_with(".writing")))
            ::unlink(it->path().c_str());
    }
}

bool FileStorage::validName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    return name.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

std::string FileStorage::tempName(const std::string& name) { return "." + name + ".writing-"; }

std::string FileStorage::path(const std::string& name) const { return folder_ + "/" + name; }

std::optional<std::string> FileStorage::read(const std::string& name, uint64_t maxBytes) {
    if (!validName(name)) {
        lastError = "cannot read \"" + name + "\": not a plain file name";
        return std::nullopt;
    }
    const std::string file = path(name);
    if (!folderError_.empty()) {
        lastError = "cannot read " + file + ": " + folderError_;
        return std::nullopt;
    }
    std::string bytes, why;
    if (!readRegularFile(file, maxBytes, bytes, why)) {
        lastError = "cannot read " + file + ": " + why;
        return std::nullopt;
    }
    return bytes;
}

bool FileStorage::write(const std::string& name, const std::string& bytes) {
    if (!validName(name)) {
        lastError = "cannot write \"" + name + "\": not a plain file name";
        return false;
    }
    const std::string target = path(name);
    if (!folderError_.empty() || !holdsFolder()) {
        lastError = "cannot save " + target + ": " + (folderError_.empty() ? lockError_ : folderError_);
        return false;
    }
    // A unique name, created exclusively: never an existing file or a planted link.
    std::string temp = path(tempName(name)) + "XXXXXX";
    bool created = false;
    // The message names the target and the step, never the temporary file's unique name, so
    // that a disk that stays full gives the same message each time and is told once.
    auto fail = [&](const std::string& step, int err) {
        lastError = "cannot save " + target + ": " + step + ": " + systemReason(err);
        if (created) ::unlink(temp.c_str());
        return false;
    };

    int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) return fail("creating a temporary file in " + folder_, errno);
    created = true;
    if (!writeAll(fd, bytes.data(), bytes.size())) {
        int err = errno;
        ::close(fd);
        return fail("writing its temporary file", err);
    }
    if (::fsync(fd) != 0) {
        int err = errno;
        ::close(fd);
        return fail("flushing its temporary file", err);
    }
    if (::close(fd) != 0) return fail("closing its temporary file", errno);
    if (::rename(temp.c_str(), target.c_str()) != 0) return fail("renaming its temporary file over it", errno);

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
    if (!validName(name) || !folderError_.empty()) return false;
    struct stat st {};
    // Anything there but "no such file" counts as present, so that a file we cannot read is
    // never taken for a missing one and overwritten.
    return ::lstat(path(name).c_str(), &st) == 0 || errno != ENOENT;
}

bool FileStorage::remove(const std::string& name) {
    if (!validName(name)) {
        lastError = "cannot remove \"" + name + "\": not a plain file name";
        return false;
    }
    if (!folderError_.empty() || !holdsFolder()) {
        lastError = "cannot remove " + path(name) + ": " + (folderError_.empty() ? lockError_ : folderError_);
        return false;
    }
    if (::unlink(path(name).c_str()) != 0 && errno != ENOENT) {
        lastError = "cannot remove " + path(name) + ": " + systemReason(errno);
        return false;
    }
    int dir = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

bool FileStorage::rename(const std::string& from, const std::string& to) {
    if (!validName(from) || !validName(to)) {
        lastError = "cannot rename \"" + from + "\" to \"" + to + "\": not plain file names";
        return false;
    }
    if (!folderError_.empty() || !holdsFolder()) {
        lastError = "cannot rename " + path(from) + ": " + (folderError_.empty() ? lockError_ : folderError_);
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
