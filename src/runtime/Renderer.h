#pragma once
// Draws the stage into a picture of the surface's size. A frame in which nothing visible changed
// is not drawn again: the renderer keeps a fingerprint of everything that affects the picture.

#include <cairo.h>

#include <cstdint>

#include "runtime/DisplayObject.h"

namespace rt {

class Stage;

class Renderer {
public:
    Renderer() = default;
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Draws the stage if anything changed since the last drawing; returns whether it drew.
    bool render(const Stage& stage);
    // The last picture drawn (premultiplied ARGB32, the surface's size), or null before the first.
    cairo_surface_t* frame() const { return frame_; }
    // What shows where nothing is drawn (0xRRGGBB).
    uint32_t background = 0x000000;
    uint64_t framesDrawn = 0;

    // A fingerprint of everything visible in a subtree.
    static uint64_t fingerprint(const DisplayObject& root);

private:
    cairo_surface_t* frame_ = nullptr;
    uint64_t fingerprint_ = 0;
};

}  // namespace rt
