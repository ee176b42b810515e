#pragma once
// Paths as Cairo outlines, for the backend's drawing of them.

#include <cairo.h>

#include "runtime/gfx/Path.h"

namespace gfx {

// Adds the outline of `path` to the current path of `cr`, in its current coordinates.
void tracePath(cairo_t* cr, const Path& path);

}  // namespace gfx
