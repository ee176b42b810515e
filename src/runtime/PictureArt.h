#pragma once
// One SVG picture of the artwork (a whole file, or one element of it), with rasters of it kept at
// the scales it is drawn at, so that a frame redraws copies instead of rendering vectors again.

#include <cairo.h>

#include <memory>
#include <optional>
#include <string>

#include "runtime/Geometry.h"

typedef struct _RsvgHandle RsvgHandle;

namespace rt {

class PictureArt {
public:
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
    // Draws into `cr`, whose matrix maps the picture's coordinates to the target.
    void draw(cairo_t* cr, double opacity) const;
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
    cairo_surface_t* raster(double scale) const;

    RsvgHandle* handle_ = nullptr;
    std::string element_;  // "#id" or empty
    std::string path_;
    double docWidth_ = 0, docHeight_ = 0;
    Point origin_;
};

}  // namespace rt
