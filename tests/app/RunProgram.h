#pragma once
// Runs a shell command line (the game's binary among it) and returns what it printed, standard
// error included, with its exit status.

#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace apptest {

inline std::string runCommand(const std::string& cmd, int& status) {
    FILE* p = popen(cmd.c_str(), "r");
    std::string out;
    if (!p) {
        status = -1;
        return out;
    }
    char buf[4096];
    while (size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
    status = WEXITSTATUS(pclose(p));
    return out;
}

}  // namespace apptest
