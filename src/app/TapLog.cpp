#include "app/TapLog.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace app {

TapLog::TapLog(std::string file, std::ostream& err) : path(std::move(file)), err_(err) {
    fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY, 0644);
    if (fd_ < 0) fail("create", errno);
}

TapLog::~TapLog() {
    if (fd_ >= 0 && ::close(fd_) != 0) fail("close", errno);
}

void TapLog::fail(const std::string& doing, int err) {
    failed_ = std::strerror(err);
    err_ << "cathall: cannot " << doing << " the tap log " << path << ": " << failed_ << "\n";
}

void TapLog::write(long x, long y, unsigned long long ms) {
    if (fd_ < 0) return;
    const std::string line = std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(ms) + "\n";
    const char* data = line.data();
    size_t left = line.size();
    while (left > 0) {
        const ssize_t n = ::write(fd_, data, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            fail("write", n < 0 ? errno : EIO);
            ::close(fd_);
            fd_ = -1;
            return;
        }
        data += n;
        left -= static_cast<size_t>(n);
    }
}

}  // namespace app
