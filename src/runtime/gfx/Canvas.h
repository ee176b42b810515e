#pragma once
// Drawing into a Surface: a current transform, a clip, translucent groups and copies of other
// surfaces. Everything the display tree draws goes through a Canvas, so that a drawing backend
// other than the one built here can stand in without the tree or the game changing.

#include <cstdint>
#include <utility>
#include <vector>

#include "runtime/Geometry.h"
#include "runtime/gfx/Path.h"
#include "runtime/gfx/Surface.h"

namespace gfx {

// How a surface is sampled when drawn at another size or off the pixel grid.
enum class Filter { Nearest, Smooth };

class Canvas {
public:
    // Draws into `target`, with the identity transform (one unit is one device pixel).
    explicit Canvas(Surface& target);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    // The transform and the clip are saved and restored together.
    void save();
    void restore();

    // Maps the coordinates that follow through `m`, before what is there.
    void transform(const rt::Matrix& m);
    void translate(double x, double y);
    void scale(double sx, double sy);
    // From the current coordinates to device pixels.
    rt::Matrix matrix() const;
    void setMatrix(const rt::Matrix& m);

    // Narrows the clip to the rectangle, in the current coordinates.
    void clipRect(const rt::Rect& r);
    // Narrows the clip to the union of the rectangles, in device pixels.
    void clipDevice(const std::vector<IntRect>& rects);

    // Replaces everything inside the clip with an opaque colour (0xRRGGBB).
    void fillOpaque(uint32_t rgb);
    // Fills a rectangle in the current coordinates, blending over (0xAARRGGBB, straight alpha).
    void fillRect(const rt::Rect& r, uint32_t argb);

    // What follows is drawn aside, then laid over what was there at `alpha` when the group ends.
    void pushGroup();
    void popGroup(double alpha);

    // Draws `source` with its top-left corner at the origin, at `alpha`. With `padEdges` the
    // edge pixels are not blended with the nothing beyond them when the surface is scaled.
    void drawSurface(const Surface& source, double alpha, Filter filter = Filter::Smooth, bool padEdges = false);

    // Replaces the pixels inside the clip with those of `source` laid with its top-left corner
    // on the device pixel (atX, atY) (no transform, no blending): a plain copy. What the source
    // does not reach is left as it is.
    void copy(const Surface& source, int atX = 0, int atY = 0);
    // What copy(under, underX, underY) and then drawSurface(over, alpha) with `over` at its own
    // size on the device pixel (overX, overY) give, in one pass that reads both and writes each
    // pixel once: a room's fade, the last room's picture over the new one kept underneath.
    void copyUnder(const Surface& under, int underX, int underY, const Surface& over, int overX, int overY,
                   double alpha);

    // A picture laid with its top-left corner on the device pixel (x, y), at its own size.
    struct SpriteAt {
        const Surface* sprite;
        int x, y;
        // When known, for each row of the sprite the first pixel that is not transparent and
        // one past the last (equal for a row of nothing): only those are blended.
        const std::vector<std::pair<int, int>>* rows = nullptr;
    };
    // Blends each sprite over what is there, in order, inside the clip: what drawSurface gives
    // for each at full strength with the identity transform, without setting up a paint for each
    // (a swarm of small pictures, each a few thousand pixels).
    void blendSprites(const std::vector<SpriteAt>& sprites);

    // Fills the outline of `path`, in the current coordinates, in `rgb` (0xRRGGBB) at `alpha`.
    void fillPath(const Path& path, uint32_t rgb, double alpha);
    // Strokes the outline of `path` `width` wide (in the current coordinates), in `rgb` at `alpha`.
    void strokePath(const Path& path, double width, uint32_t rgb, double alpha);

    // The backend's own object.
    struct Native;
    Native* native() const { return native_; }

private:
    // Fills the path, or strokes it when `strokeWidth` is more than 0.
    void drawPath(const Path& path, double strokeWidth, uint32_t rgb, double alpha);
    Native* native_;
};

}  // namespace gfx
