// The sound-header reader on any bytes: it answers a length or a reason, and never reads past
// the data.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/AudioFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    // A copy of exactly `size` bytes, so that the sanitizer sees any read past the end.
    std::string bytes(reinterpret_cast<const char*>(data), size);
    auto ms = platform::audioLengthMs(std::string_view(bytes.data(), bytes.size()), error);
    if (ms && *ms < 0) __builtin_trap();
    if (!ms && error.empty()) __builtin_trap();
    return 0;
}
