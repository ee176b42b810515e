#pragma once
// The device pixels that must be drawn again: a few rectangles, merged as they come in so that
// the repaint never walks a long list, and so that near neighbours become one copy to the window.

#include <vector>

#include "runtime/gfx/Surface.h"

namespace rt {

class DamageRegion {
public:
    // At most this many rectangles are kept; past it the two whose union wastes least merge.
    static constexpr size_t kMostRects = 16;

    // Adds a rectangle, clipped to `limit`.
    void add(const gfx::IntRect& r);
    // Takes the rectangle out: each rectangle it cuts leaves the parts outside it, unmerged
    // (what is left may be more than kMostRects rectangles).
    void subtract(const gfx::IntRect& r);
    void clear() { rects_.clear(); }
    bool empty() const { return rects_.empty(); }
    const std::vector<gfx::IntRect>& rects() const { return rects_; }
    // The pixels covered (rectangles never overlap after add).
    long long area() const;
    gfx::IntRect box() const;
    bool touches(const gfx::IntRect& r) const;

    gfx::IntRect limit;

private:
    // Adds the rectangle, merged with those it sits close to; of one it overlaps but is not
    // worth merging with, the smaller of the two keeps only its parts outside the other, unless
    // `split` is false, when every rectangle it overlaps is merged with it too.
    void put(const gfx::IntRect& r, bool split);
    std::vector<gfx::IntRect> rects_;
};

}  // namespace rt
