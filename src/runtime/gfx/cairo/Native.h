#pragma once
// The Cairo objects behind the drawing interface. Only the drawing backend includes this.

#include <cairo.h>
#include <pixman.h>

#include "runtime/gfx/Canvas.h"
#include "runtime/gfx/Surface.h"

namespace gfx {

struct Surface::Native {
    cairo_surface_t* surface = nullptr;
    // Pixman's own view of the same pixels, for the whole-pixel copies; made on first use and
    // let go of with the surface.
    struct PixmanImage {
        pixman_image_t* image = nullptr;
        PixmanImage() = default;
        PixmanImage(const PixmanImage&) = delete;
        PixmanImage& operator=(const PixmanImage&) = delete;
        ~PixmanImage() {
            if (image) pixman_image_unref(image);
        }
    } pixman;
};

struct Canvas::Native {
    cairo_t* cr = nullptr;
    Surface* target = nullptr;
};

inline cairo_surface_t* cairoSurface(const Surface& s) { return s.native()->surface; }
inline cairo_t* cairoContext(const Canvas& c) { return c.native()->cr; }

}  // namespace gfx
