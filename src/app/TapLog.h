#pragma once
// The file `--taps FILE` writes: one line "X Y MS" per tap, written as it happens, so that a run
// that is stopped half-way still leaves every tap it made. A write that fails (a full disk, a
// file that cannot be made) is said once on the error stream, with the path and the system's
// reason, and the run goes on without the log.

#include <ostream>
#include <string>

namespace app {

class TapLog {
public:
    TapLog(std::string path, std::ostream& err);
    ~TapLog();
    TapLog(const TapLog&) = delete;
    TapLog& operator=(const TapLog&) = delete;

    void write(long x, long y, unsigned long long ms);
    // False once any write to the file has failed.
    bool ok() const { return fd_ >= 0 || failed_.empty(); }
    const std::string path;

private:
    void fail(const std::string& doing, int err);
    std::ostream& err_;
    int fd_ = -1;
    std::string failed_;
};

}  // namespace app
