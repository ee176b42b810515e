#pragma once
// The app's private files in one folder on disk, shared by both backends.

#include "platform/Platform.h"

#include <string>

namespace platform {

class FileStorage : public Storage {
public:
    // Uses `folder` for the files, creating it (and its parents) if missing. A folder that
    // cannot be created is not fatal: reads and writes then fail and say why in `lastError`.
    explicit FileStorage(std::string folder);

    std::optional<std::string> read(const std::string& name) override;
    // Writes a temporary file next to the target, flushes it to the disk, renames it over the
    // target and flushes the folder, so a crash at any point leaves the old or the new file.
    bool write(const std::string& name, const std::string& bytes) override;
    bool exists(const std::string& name) override;
    bool rename(const std::string& from, const std::string& to) override;
    std::string folder() override { return folder_; }

    // A plain file name: not empty, not "." or "..", and without '/', '\\' or NUL.
    static bool validName(const std::string& name);
    // The temporary file `write` uses for `name` before renaming it into place.
    static std::string tempName(const std::string& name);

    // What went wrong in the last failed read or write (or the folder's creation), with the
    // path and the system's reason. Left alone by calls that succeed.
    std::string lastError;

private:
    std::string path(const std::string& name) const;

    std::string folder_;
};

}  // namespace platform
