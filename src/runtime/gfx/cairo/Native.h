#pragma once
// The Cairo objects behind the drawing interface. Only the drawing backend includes this.

#include <cairo.h>

#include "runtime/gfx/Canvas.h"
#include "runtime/gfx/Surface.h"

namespace gfx {

struct Surface::Native {
    cairo_surface_t* surface = nullptr;
};

struct Canvas::Native {
    cairo_t* cr = nullptr;
};

inline cairo_surface_t* cairoSurface(const Surface& s) { return s.native()->surface; }
inline cairo_t* cairoContext(const Canvas& c) { return c.native()->cr; }

}  // namespace gfx
