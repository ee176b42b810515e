#include "platform/OwnedTempFolder.h"

#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>

namespace platform {

namespace fs = std::filesystem;

namespace {

// The PID in `name` after `start` ("cathall-save-" then "4242-…"), or 0 when there is none.
pid_t ownerIn(const std::string& name, const std::string& start) {
    if (name.compare(0, start.size(), start) != 0) return 0;
    const size_t end = name.find('-', start.size());
    if (end == std::string::npos || end == start.size() || end - start.size() > 9) return 0;
    pid_t pid = 0;
    for (size_t i = start.size(); i < end; ++i) {
        if (name[i] < '0' || name[i] > '9') return 0;
        pid = pid * 10 + (name[i] - '0');
    }
    return pid;
}

// A process killed whose parent has not yet reaped it (a zombie) still answers kill(), but runs
// no more code: on Linux its state in /proc says so.
bool zombie(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(stat, line);
    const size_t name = line.rfind(')');  // the state follows the command's name in brackets
    return name != std::string::npos && name + 2 < line.size() && line[name + 2] == 'Z';
}

// Only a process that is certainly gone counts as gone: one of another user's answers EPERM,
// and a system that cannot tell answers something else again.
bool ended(pid_t pid) { return (::kill(pid, 0) != 0 && errno == ESRCH) || zombie(pid); }

}  // namespace

fs::path tempBase() {
    std::error_code ec;
    fs::path base = fs::temp_directory_path(ec);
    return ec ? fs::path("/tmp") : base;
}

std::string ownedName(const std::string& prefix) { return prefix + "-" + std::to_string(::getpid()) + "-"; }

int sweepLeftBehind(const fs::path& base, const std::string& prefix) {
    const std::string start = prefix + "-";
    int swept = 0;
    std::error_code ec;
    for (fs::directory_iterator it(base, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        const pid_t owner = ownerIn(name, start);
        if (owner <= 0 || owner == ::getpid() || !ended(owner)) continue;
        std::error_code fileError;
        if (!it->is_directory(fileError) || it->is_symlink(fileError)) continue;
        if (fs::remove_all(it->path(), fileError) != static_cast<std::uintmax_t>(-1) && !fileError) ++swept;
    }
    return swept;
}

OwnedTempFolder::OwnedTempFolder(const std::string& prefix) {
    const fs::path base = tempBase();
    sweepLeftBehind(base, prefix);
    std::string pattern = (base / (ownedName(prefix) + "XXXXXX")).string();
    if (::mkdtemp(pattern.data())) {
        path = pattern;
    } else {
        why = std::strerror(errno);
    }
}

OwnedTempFolder::~OwnedTempFolder() {
    if (path.empty()) return;
    std::error_code ec;
    fs::remove_all(path, ec);
}

}  // namespace platform
