#include "app/StartupTime.h"

#include <time.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

namespace app {

namespace {

double bootClockMs() {
    timespec t{};
    clock_gettime(CLOCK_BOOTTIME, &t);
    return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
}

double mainStartedAt = -1;

// The process's start in milliseconds of the boot clock, or a negative number. The 22nd field of
// /proc/self/stat is the start in clock ticks since boot; the command name (field 2) is in
// parentheses and may hold spaces, so the fields are counted after its closing one.
double processStartMs() {
    std::ifstream in("/proc/self/stat");
    std::string line;
    if (!std::getline(in, line)) return -1;
    const auto close = line.rfind(')');
    if (close == std::string::npos) return -1;
    std::istringstream rest(line.substr(close + 1));
    std::string field;
    // Fields 3 to 21, then the start time.
    for (int i = 3; i <= 21; ++i)
        if (!(rest >> field)) return -1;
    unsigned long long ticks = 0;
    if (!(rest >> ticks)) return -1;
    const long hz = sysconf(_SC_CLK_TCK);
    if (hz <= 0) return -1;
    return static_cast<double>(ticks) * 1000.0 / static_cast<double>(hz);
}

}  // namespace

void markMainStarted() {
    if (mainStartedAt < 0) mainStartedAt = bootClockMs();
}

double msSinceStart(bool& fromProcessStart) {
    const double now = bootClockMs();
    const double start = processStartMs();
    fromProcessStart = start >= 0 && start <= now;
    if (fromProcessStart) return now - start;
    markMainStarted();
    return now - mainStartedAt;
}

}  // namespace app
