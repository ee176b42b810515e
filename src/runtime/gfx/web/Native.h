#pragma once
// The objects behind the drawing interface in the browser build. Surfaces are plain premultiplied
// ARGB32 pixels in the program's own memory; pictures and text are rastered by the browser (see
// browser-gfx.js) and laid into them. Only the drawing backend includes this.

#include <cstdint>
#include <memory>
#include <vector>

#include "runtime/gfx/Canvas.h"
#include "runtime/gfx/Surface.h"

namespace gfx {

struct Surface::Native {
    std::unique_ptr<uint32_t[]> pixels;
};

// One drawing state: the matrix and the clip, as device rectangles that never overlap.
struct CanvasState {
    rt::Matrix matrix;
    std::vector<IntRect> clip;
};

// A translucent group: what is drawn until it ends, aside, over the device box it covers.
struct CanvasGroup {
    std::unique_ptr<Surface> surface;
    IntRect box;
};

struct Canvas::Native {
    Surface* target = nullptr;
    CanvasState state;
    std::vector<CanvasState> saved;
    std::vector<CanvasGroup> groups;

    // The surface drawn into now and the device point of its top-left pixel.
    Surface& layer() { return groups.empty() ? *target : *groups.back().surface; }
    IntRect layerBox() const {
        return groups.empty() ? IntRect{0, 0, target->width(), target->height()} : groups.back().box;
    }
    // The box around the clip, in device pixels.
    IntRect clipBox() const {
        IntRect b;
        for (const IntRect& r : state.clip) b = b.united(r);
        return b;
    }
};

// Premultiplied 0xAARRGGBB of a colour 0xRRGGBB at an alpha of 0 to 255.
inline uint32_t premultiplied(uint32_t rgb, uint32_t alpha) {
    auto mul = [](uint32_t x, uint32_t y) {
        const uint32_t t = x * y + 0x80;
        return (t + (t >> 8)) >> 8;
    };
    return (alpha << 24) | (mul((rgb >> 16) & 0xFF, alpha) << 16) | (mul((rgb >> 8) & 0xFF, alpha) << 8) |
           mul(rgb & 0xFF, alpha);
}

// `s` (premultiplied) times `a` / 255, laid over `d`.
inline uint32_t blendOver(uint32_t s, uint32_t d, uint32_t a) {
    auto mul = [](uint32_t x, uint32_t y) {
        const uint32_t t = x * y + 0x80;
        return (t + (t >> 8)) >> 8;
    };
    if (a != 255) {
        s = (mul(s >> 24, a) << 24) | (mul((s >> 16) & 0xFF, a) << 16) | (mul((s >> 8) & 0xFF, a) << 8) |
            mul(s & 0xFF, a);
    }
    const uint32_t sa = s >> 24;
    if (sa == 255) return s;
    if (sa == 0 && s == 0) return d;
    const uint32_t ia = 255 - sa;
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const uint32_t c = ((s >> shift) & 0xFF) + mul((d >> shift) & 0xFF, ia);
        out |= (c > 255 ? 255 : c) << shift;
    }
    return out;
}

}  // namespace gfx

namespace gfx {

// Lays `rgb` at `alpha` over the canvas's layer through its clip, each pixel of `box` (device
// pixels) weighted by its byte of `coverage` (0 to 255, row by row).
void blendCoverage(Canvas::Native& canvas, const IntRect& box, const uint8_t* coverage, uint32_t rgb, double alpha);

}  // namespace gfx
