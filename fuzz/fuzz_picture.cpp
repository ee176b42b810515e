// The picture loader on any file: a picture is loaded, measured and hit-tested, or refused with
// its reason, within the loader's limits (the size of the drawing, the elements its <use>
// references draw), without an abort, a hang or a runaway use of memory.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/OwnedTempFolder.h"
#include "runtime/PictureArt.h"
#include "runtime/SvgUses.h"

namespace {

// The picture's folder, removed at the fuzzer's exit; one that a fuzzer which found a crash left
// is swept by the next run.
std::string picturePath() {
    static const platform::OwnedTempFolder folder("cathall-fuzz-picture");
    if (folder.path.empty()) std::abort();
    return folder.path + "/p.svg";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string svg(reinterpret_cast<const char*>(data), size);
    // The scan itself on the text, and its promise: never past its limit plus one.
    const auto uses = rt::SvgUses::measure(svg, 1000);
    if (uses.drawn > 1001) __builtin_trap();
    {
        std::ofstream out(picturePath(), std::ios::binary | std::ios::trunc);
        out.write(svg.data(), static_cast<std::streamsize>(svg.size()));
    }
    std::string error;
    for (const char* element : {"", "a"}) {
        auto art = rt::PictureArt::load(picturePath(), element, std::nullopt, error);
        if (!art) {
            if (error.empty()) __builtin_trap();  // every refusal says why
            continue;
        }
        const rt::Rect box = art->box();
        (void)art->hit({box.x + box.width / 2, box.y + box.height / 2});
    }
    return 0;
}
