// The library-file parser on any text: every problem becomes a report, the references are
// resolved, and every symbol it kept can be made, without an abort, a hang or a runaway use of
// memory.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/OwnedTempFolder.h"
#include "runtime/Library.h"

namespace {

// An artwork folder with one small picture and one small sound that the text may name, removed
// at the fuzzer's exit; one that a fuzzer which found a crash left is swept by the next run.
std::string artworkFolder() {
    static const platform::OwnedTempFolder folder("cathall-fuzz");
    static const std::string made = [] {
        if (folder.path.empty()) std::abort();
        std::ofstream(folder.path + "/p.svg")
            << "<svg xmlns='http://www.w3.org/2000/svg' width='20' height='10'>"
               "<rect id='r' x='2' y='2' width='5' height='5' fill='red'/></svg>";
        std::ofstream(folder.path + "/s.wav") << std::string("RIFF\x24\0\0\0WAVEfmt \x10\0\0\0\x01\0\x01\0\x44\xac\0\0\x88\x58\x01\0\x02\0\x10\0data\0\0\0\0", 44);
        return folder.path;
    }();
    return made;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    rt::Library library;
    library.folder = artworkFolder();
    library.loadText(std::string(reinterpret_cast<const char*>(data), size), "fuzz.json");
    library.resolve();
    for (auto& p : library.problems()) {
        if (p.message.empty()) __builtin_trap();
        (void)p.str();
    }
    int made = 0;
    for (auto& [name, symbol] : library.symbols()) {
        if (++made > 8) break;
        (void)library.make(name);
    }
    return 0;
}
