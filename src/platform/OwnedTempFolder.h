#pragma once
// Folders a process makes for itself under the system's temporary folder (a headless run's
// saves, a test's scratch files, stand-in artwork), named `PREFIX-PID-…` after the process that
// owns them. The owner removes its folder when it is done; a process that is killed (a SIGKILL,
// the out-of-memory killer) removes nothing, so the next process that makes a folder of the same
// prefix sweeps every folder of it whose owner is no longer running. A PID the system has since
// given to another process keeps its folder until that one ends too: a folder is never taken from
// a process that may be using it.

#include <filesystem>
#include <string>

namespace platform {

class OwnedTempFolder {
public:
    // Sweeps what killed owners left of `prefix`, then makes `PREFIX-PID-XXXXXX` in tempBase().
    // When it cannot be made, `path` is empty and `why` is the system's reason ("No space left on
    // device").
    explicit OwnedTempFolder(const std::string& prefix);
    // Removes the folder with everything in it.
    ~OwnedTempFolder();
    OwnedTempFolder(const OwnedTempFolder&) = delete;
    OwnedTempFolder& operator=(const OwnedTempFolder&) = delete;

    std::string path;
    std::string why;
};

// Where the folders go: the system's temporary folder, or /tmp when it names none.
std::filesystem::path tempBase();

// `PREFIX-PID-` for this process: the start of the name of a folder of its own.
std::string ownedName(const std::string& prefix);

// Removes the folders `PREFIX-PID-…` in `base` whose process has ended; returns how many.
int sweepLeftBehind(const std::filesystem::path& base, const std::string& prefix);

}  // namespace platform
