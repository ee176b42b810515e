#pragma once
// Files of the artwork as the loader finds them: only regular files, of a bounded size, that lie
// inside the artwork folder once links are followed (it reads them with platform/RegularFile).
// Nothing here throws; every refusal comes with its reason.

#include <cstdint>
#include <optional>
#include <string>

namespace rt {

// The full path of `name` (relative to `folder`), when it lies inside the folder after resolving
// links, is a regular file and holds at most `maxBytes`; otherwise nullopt, with `why` ending a
// sentence that begins with the path ("lies outside the artwork folder", "does not exist").
std::optional<std::string> assetPath(const std::string& folder, const std::string& name, uint64_t maxBytes, std::string& why);

}  // namespace rt
