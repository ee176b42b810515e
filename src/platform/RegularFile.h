#pragma once
// The one way the game reads a file that came from outside: a save, a run, a library, a picture,
// a sound, a script. Whatever sits at the path may be a named pipe (opening it would wait for a
// writer for ever), a device with no end (/dev/zero), or far larger than any file the game
// writes; none of these may hang the game or exhaust its memory. So the file is opened without
// blocking, checked to be a regular file, and read at most up to its limit plus one byte.
// Nothing here throws; every refusal comes with its reason.

#include <cstdint>
#include <string>

namespace platform {

// Reads the whole regular file at `path`, of at most `maxBytes`. On failure `out` is empty and
// `why` finishes a sentence about the file: "it is not a regular file", "it is larger than 1 MiB",
// or the system's reason ("No such file or directory").
bool readRegularFile(const std::string& path, uint64_t maxBytes, std::string& out, std::string& why);

// The same checks without reading, for files handed by path to a library that opens them
// itself: the path opens without blocking and is a regular file of at most `maxBytes`.
bool checkRegularFile(const std::string& path, uint64_t maxBytes, std::string& why);

// Writes `bytes` to `path` (made or emptied), checking every write and the close, so that a full
// disk or a folder that refuses the file is told and never taken for a written file. On failure
// `why` is the system's reason and whatever was written is removed.
bool writeFile(const std::string& path, const std::string& bytes, std::string& why);

// "1 MiB", "4096 bytes": how the limits above are written in messages.
std::string sizeText(uint64_t bytes);

}  // namespace platform
