#include "app/Screenshot.h"

#include <cstdint>
#include <cstring>

#include "runtime/gfx/Surface.h"

namespace app {

bool writeScreenshot(const platform::Frame& frame, int width, int height, const std::string& path, std::string& error) {
    const bool shown = frame.pixels && frame.width > 0 && frame.height > 0;
    auto picture = gfx::Surface::create(shown ? frame.width : width, shown ? frame.height : height);
    uint8_t* to = picture->pixels();
    for (int y = 0; y < picture->height(); ++y) {
        uint8_t* row = to + static_cast<std::ptrdiff_t>(y) * picture->stride();
        if (shown) {
            std::memcpy(row, frame.pixels + static_cast<std::ptrdiff_t>(y) * frame.stride, static_cast<size_t>(frame.width) * 4);
            continue;
        }
        const uint32_t opaque = 0xFF000000u;
        for (int x = 0; x < picture->width(); ++x) std::memcpy(row + x * 4, &opaque, 4);
    }
    picture->pixelsChanged();
    std::string why;
    if (!picture->writePng(path, why)) {
        error = "cannot write the screenshot " + path + ": " + why;
        return false;
    }
    return true;
}

}  // namespace app
