#pragma once
// One SVG picture of the artwork (a whole file, or one element of it), with rasters of it kept at
// the scales it is drawn at, so that a frame redraws copies instead of rendering vectors again.

#include <cairo.h>

#include <memory>
#include <optional>
#include <string>

#include "runtime/Geometry.h"
#include "runtime/gfx/Canvas.h"

typedef struct _RsvgHandle RsvgHandle;

namespace rt {

class PictureArt {
public:
    // The largest picture, in design pixels each way: the widest screen is 1136, so this leaves
    // generous room. A larger drawing is refused when it is loaded.
    static constexpr double kMaxSize = 8192;
    // The largest raster, in pixels each way; a picture drawn larger than this is rastered at a
    // lower scale and stretched (Cairo itself cannot make a surface beyond 32767).
    static constexpr int kMaxRaster = 8192;

    // Loads the picture; on failure returns null and says what went wrong in `error`.
    // `origin` is the point of the SVG drawing that becomes the picture's (0, 0): by default the
    // drawing's own origin for a whole file, and the top-left corner of the element's painted
    // area for an element.
    static std::shared_ptr<PictureArt> load(const std::string& path, const std::string& element,
                                            std::optional<Point> origin, std::string& error);
    ~PictureArt();
    PictureArt(const PictureArt&) = delete;
    PictureArt& operator=(const PictureArt&) = delete;

    // The painted extent in the picture's own coordinates.
    Rect box;
    // Draws into `canvas`, whose matrix maps the picture's coordinates to the target.
    void draw(gfx::Canvas& canvas, double opacity) const;
    // Renders the vectors straight into `cr` (no raster).
    void renderVector(cairo_t* cr) const;
    // Whether a painted (not fully transparent) pixel lies under the point.
    bool hit(Point local) const;

    // Bytes held in rasters by all pictures, and the most they may hold before the least
    // recently drawn are let go.
    static size_t cachedBytes();
    static void setCacheBudget(size_t bytes);

private:
    PictureArt() = default;
    // The raster at `scale`, or null when Cairo cannot make one.
    cairo_surface_t* raster(double scale) const;
    // The scale a raster is made at for a drawing at `device` pixels per design pixel.
    double rasterScale(double device) const;

    RsvgHandle* handle_ = nullptr;
    std::string element_;  // "#id" or empty
    std::string path_;
    double docWidth_ = 0, docHeight_ = 0;
    Point origin_;
};

}  // namespace rt
