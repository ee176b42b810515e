// The parser of the high-score service's answer on any body: both parts it shows are pieces of
// the body, and a body without "||" fills no part B.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "shell/ScoreRecord.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string body(reinterpret_cast<const char*>(data), size);
    const shell::ScoreAnswer a = shell::ScoreAnswer::parse(body);
    if (body.find(a.topnum) == std::string::npos || body.find(a.toprates) == std::string::npos) __builtin_trap();
    if (body.find("||") == std::string::npos && !a.toprates.empty()) __builtin_trap();
    if (a.topnum.find('=') != std::string::npos || a.toprates.find("||") != std::string::npos) __builtin_trap();
    return 0;
}
