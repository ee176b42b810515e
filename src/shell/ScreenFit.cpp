#include "shell/ScreenFit.h"

#include <algorithm>

namespace shell {

unsigned getMode(double ratio) {
    if (ratio < 1.4) return 43;
    if (ratio > 1.6) return 169;
    return 32;
}

ScreenFit fitScreen(int surfaceWidth, int surfaceHeight, bool resizeSwell) {
    ScreenFit l;
    const double w = surfaceWidth, h = surfaceHeight;
    if (getMode(w / h) == 43) {
        l.layout = inventory::Layout::tablets();
        l.designWidth = 1024;
        l.designHeight = 768;
        // The screens drawn in fill mode are 1136 wide; a tablet shows their middle 1024 columns.
        l.window = resizeSwell ? rt::Rect{56, 0, 1024, 768} : rt::Rect{0, 0, 1024, 768};
    } else {
        l.layout = inventory::Layout::phones();
        l.designWidth = 1136;
        l.designHeight = 640;
        l.window = resizeSwell ? rt::Rect{0, 0, 1136, 640} : rt::Rect{0, 0, 1280, 720};
    }
    const double kx = w / l.designWidth, ky = h / l.designHeight;
    l.scale = resizeSwell ? std::max(kx, ky) : std::min(kx, ky);
    l.origin = {(w - l.designWidth * l.scale) / 2, (h - l.designHeight * l.scale) / 2};
    return l;
}

}  // namespace shell
