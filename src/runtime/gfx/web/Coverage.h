#pragma once
// Anti-aliased coverage of polygons over a box of device pixels: each edge adds the signed area
// it sweeps to the cells it crosses, and a running sum along each row gives every pixel's share
// of the shape (0 to 1). Polygons that overlap and wind the same way cover once, as the nonzero
// rule fills them.

#include <vector>

#include "runtime/gfx/Surface.h"
#include "runtime/gfx/web/Outline.h"

namespace gfx {

class Coverage {
public:
    explicit Coverage(const IntRect& box);
    // Adds the closed polygons, in device pixels.
    void add(const std::vector<Contour>& polygons);
    // The coverage of each pixel of the box, 0 to 255, row by row.
    std::vector<uint8_t> finish() const;
    const IntRect& box() const { return box_; }

private:
    void edge(rt::Point a, rt::Point b);
    void line(rt::Point a, rt::Point b);
    IntRect box_;
    std::vector<float> cells_;  // (width + 2) a row
};

}  // namespace gfx
