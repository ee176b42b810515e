#pragma once
// Files of the artwork as the loader opens them: only regular files, of a bounded size, that lie
// inside the artwork folder once links are followed. Nothing here throws; every refusal comes
// with its reason.

#include <cstdint>
#include <optional>
#include <string>

namespace rt {

// The full path of `name` (relative to `folder`), when it lies inside the folder after resolving
// links, is a regular file and holds at most `maxBytes`; otherwise nullopt, with `why` ending a
// sentence that begins with the path ("lies outside the artwork folder", "does not exist").
std::optional<std::string> assetPath(const std::string& folder, const std::string& name, uint64_t maxBytes, std::string& why);

// Reads a whole regular file of at most `maxBytes`. A FIFO, a device or a file that grows past the
// limit while it is read is refused without blocking; `why` says what was wrong.
bool readAssetFile(const std::string& path, uint64_t maxBytes, std::string& out, std::string& why);

}  // namespace rt
