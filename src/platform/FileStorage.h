#pragma once
// The app's private files in one folder on disk, shared by both backends.

#include "platform/Platform.h"

#include <string>

namespace platform {

class FileStorage : public Storage {
public:
    // Uses `folder` for the files, creating it (and its parents) if missing, and takes the
    // folder's advisory lock (the file `lockName` in it) so that one copy of the game at a time
    // writes there. A folder that cannot be created or used is not fatal: reads and writes then
    // fail and say why in `lastError`. A folder another copy holds can be read but not written.
    explicit FileStorage(std::string folder);
    ~FileStorage() override;
    FileStorage(const FileStorage&) = delete;
    FileStorage& operator=(const FileStorage&) = delete;

    std::optional<std::string> read(const std::string& name, uint64_t maxBytes = kMaxReadBytes) override;
    // Writes a fresh temporary file next to the target (created exclusively under a unique
    // name, never through a link), flushes it to the disk, renames it over the target and
    // flushes the folder, so a crash at any point leaves the old or the new file.
    bool write(const std::string& name, const std::string& bytes) override;
    bool exists(const std::string& name) override;
    bool rename(const std::string& from, const std::string& to) override;
    // Unlinks the file and flushes the folder, so that a removed run stays removed after a crash.
    bool remove(const std::string& name) override;
    std::string folder() override { return folder_; }
    std::string reason() override { return lastError; }

    // True when this copy holds the folder's lock and so may write there.
    bool holdsFolder() const { return lockFd_ >= 0; }

    // A plain file name: not empty, not "." or "..", and without '/', '\\' or NUL.
    static bool validName(const std::string& name);
    // How the temporary files `write` uses for `name` begin; a unique ending follows.
    static std::string tempName(const std::string& name);
    static constexpr const char* lockName = ".lock";

    // What went wrong in the last failed read or write (or the folder's creation), with the
    // path and the system's reason. Left alone by calls that succeed.
    std::string lastError;

private:
    std::string path(const std::string& name) const;
    void takeLock();
    void removeStaleTemporaries();

    std::string folder_;
    std::string folderError_;  // why the folder cannot be used at all
    std::string lockError_;    // why this copy may not write there
    int lockFd_ = -1;
};

}  // namespace platform
