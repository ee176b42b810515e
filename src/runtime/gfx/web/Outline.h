#pragma once
// Paths as polygons, for the browser build's drawing and questions about them: the parts of a
// Path flattened into closed polygons (fills) and the outline of a stroke as polygons that all
// wind the same way, so that filling them together (nonzero) gives the stroke.

#include <vector>

#include "runtime/Geometry.h"
#include "runtime/gfx/Path.h"

namespace gfx {

struct Contour {
    std::vector<rt::Point> points;
    bool closed = true;
};

// The parts of `path`, curves cut into straight pieces no further than `tolerance` from them.
std::vector<Contour> flatten(const Path& path, double tolerance);
// Closed polygons covering the stroke of the contours `width` wide: flat ends, mitred corners
// (bevelled past the path's mitre limit).
std::vector<Contour> strokeOutline(const std::vector<Contour>& contours, double width);
// The nonzero winding number of the closed polygons around `p`.
int winding(const std::vector<Contour>& polygons, rt::Point p);

}  // namespace gfx
