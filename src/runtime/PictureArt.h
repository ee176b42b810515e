#pragma once
// One SVG picture of the artwork (a whole file, or one element of it), with rasters of it kept at
// the scales it is drawn at, so that a frame redraws copies instead of rendering vectors again.
// The file is parsed only while rasters of it are being made: a few recently used drawings stay
// parsed, the rest are let go and parsed again when a raster at a new scale is needed.

#include <cstdint>
#include <atomic>
#include <memory>
#include <optional>
#include <string>

#include "runtime/Geometry.h"
#include "runtime/gfx/Canvas.h"
#include "runtime/gfx/Surface.h"

namespace rt {

struct Drawing;

class PictureArt {
public:
    // The largest picture, in design pixels each way, far beyond any screen. A larger drawing is
    // refused when it is loaded.
    static constexpr double kMaxSize = 8192;
    // The most elements a picture may draw once its <use> references are followed (the
    // busiest picture of the house draws a few thousand), and the largest file read.
    static constexpr uint64_t kMaxDrawnElements = 100000;
    static constexpr uint64_t kMaxFileBytes = uint64_t{16} << 20;
    // The largest raster, in pixels each way; a picture drawn larger than this is rastered at a
    // lower scale and stretched (Cairo itself cannot make a surface beyond 32767).
    static constexpr int kMaxRaster = 8192;
    // Drawings kept parsed at once. A page keeps every one: the browser's decoded images go with
    // a drawing, and decoding one again cannot be waited for.
#ifdef __EMSCRIPTEN__
    static constexpr size_t kParsedDrawings = size_t(-1);
#else
    static constexpr size_t kParsedDrawings = 8;
#endif
    // Raster bytes allowed for each screen's worth of device pixels: the budget grows with the
    // display's scale. A page holds as many screens as a window of the design's size does (a
    // phone's browser shows the design at twice its pixels and more, and makes the rooms ahead
    // one by one between frames: what does not fit is made in the middle of a fade).
#ifdef __EMSCRIPTEN__
    static constexpr double kScreensOfRasters = 10;
#else
    static constexpr double kScreensOfRasters = 3;
#endif
    // At least this many screens of the game's design (the renderer's `designArea`): the room
    // shown, the one before and the rooms next to it must fit, or each first visit rasters in
    // the middle of its fade.
    static constexpr double kLeastDesignScreens = 10;

    // Rasters made ahead for the rooms next to the one shown may push out those of pictures
    // last seen (or wanted ahead) so many changes of the display ago (0: never): a page would
    // otherwise hold the title's and the rooms behind until its budget is full of them, and make
    // the rooms ahead in the middle of their fades. The room just left is next to this one, and
    // its pictures are wanted again.
#ifdef __EMSCRIPTEN__
    static constexpr uint64_t kForgottenAfterChanges = 1;
#else
    static constexpr uint64_t kForgottenAfterChanges = 0;
#endif

    // Loads the picture now; on failure returns null and says what went wrong in `error`.
    // `origin` is the point of the SVG drawing that becomes the picture's (0, 0): by default the
    // drawing's own origin for a whole file, and the top-left corner of the element's painted
    // area for an element.
    static std::shared_ptr<PictureArt> load(const std::string& path, const std::string& element,
                                            std::optional<Point> origin, std::string& error);
    // The same picture read only when it is first measured or drawn. A problem found then is
    // printed once on standard error after `where` (the library file and symbol), and the
    // picture shows nothing.
    static std::shared_ptr<PictureArt> deferred(const std::string& path, const std::string& element,
                                                std::optional<Point> origin, std::string where);
    ~PictureArt();
    PictureArt(const PictureArt&) = delete;
    PictureArt& operator=(const PictureArt&) = delete;

    // The painted extent in the picture's own coordinates (measured on first use).
    Rect box() const;
    // Draws into `canvas`, whose matrix maps the picture's coordinates to the target; a picture
    // whose scale is `changing` from frame to frame is drawn from a raster at a rounded scale.
    void draw(gfx::Canvas& canvas, double opacity, bool changing = false) const;
    // The device pixels that draw() through this matrix, at full strength, covers with fully
    // opaque pixels of a raster copied at its own size; none when that raster is not made yet
    // or is resampled.
    gfx::IntRect opaqueArea(const Matrix& device, bool changing = false) const;
    // Whether a painted (not fully transparent) pixel lies under the point.
    bool hit(Point local) const;
    // Whether its drawing can be rendered at once; asking starts the drawing backend preparing
    // it when it must (the browser decodes pictures ahead, see gfx::VectorArt::ready).
    bool ready() const;
    // Measures the picture and makes its raster for a drawing at `device` pixels per design
    // pixel, unless it has one; any thread may call it. Returns false, making nothing, when the
    // raster would not fit in the budget beside the rasters already held.
    bool prepare(double device) const;
    // The same a band of rows at a time, for a thread that has only slices of time between
    // frames (a page's): renders bands of the raster until `ms` have passed (one band at least)
    // and keeps what is made for the next call. Made once the raster is made (or there is
    // nothing to make), Full when it would not fit in the budget. One thread at a time.
    enum class Progress { Made, More, Full };
    Progress prepareSome(double device, double ms) const;
    // Lets go of the raster prepareSome has begun and not finished.
    void dropPartial() const { partial_.reset(); }
    // The pixels of a band: about a quarter of a million.
    static constexpr int kBandPixels = 1 << 18;
    // Makes the raster for a drawing at `device` as a drawing would, making room as it does: for
    // a picture about to be drawn, on another thread than the one that will draw it. A drawing
    // that needs the raster meanwhile waits for it rather than making it twice.
    void prepareNow(double device) const;

    // Bytes held in rasters by all pictures, and the most they may hold before the least
    // recently drawn are let go; the budget follows the surface drawn on (see nextFrame).
    static size_t cachedBytes();
    static size_t cacheBudget();
    // A frame is being drawn on a surface of the size, which the budget follows (and on a design
    // screen of `designArea` pixels); a picture on the display says so in each frame (its rasters
    // are kept).
    static void nextFrame(int surfaceWidth, int surfaceHeight, double designArea);
    // The display shows something else from now on (a new room under a fade): a picture counts
    // as on it again only once a frame has drawn it, and the rasters of the others may go.
    static void displayChanged();
    void seen() const;
    bool onDisplay() const;
    // How many changes of the display ago the picture was last seen, or wanted for a room next
    // to the one shown (its raster made ahead, or found made already).
    uint64_t changesSinceSeen() const;
    // Drawings parsed at this moment.
    static size_t parsedDrawings();
    // Rasters made so far because a drawing or a hit test needed one at once (not prepared).
    static size_t rastersMadeOnDemand();

private:
    PictureArt() = default;
    // Reads and measures the picture unless done; false with the reason in `error`.
    bool measure(std::string& error) const;
    bool measureLocked(std::string& error) const;
    // The raster at `scale`, made if needed; null when it cannot be made.
    std::shared_ptr<gfx::Surface> raster(double scale, bool onDemand = true) const;
    // Renders the raster at `scale`, unless another thread has made it by the time the
    // drawing's lock is taken: then that one, and `made` false.
    std::shared_ptr<gfx::Surface> render(double scale, bool& made) const;
    // The scale a raster is made at for a drawing at `device` pixels per design pixel.
    double rasterScale(double device, const Rect& box, bool changing = false) const;
    void reportLate() const;
    // Wanted for a room next to the one shown: its raster stays as one just seen would.
    void wanted() const;

    std::shared_ptr<Drawing> drawing_;
    std::string element_;  // id, or empty for the whole drawing
    std::optional<Point> requestedOrigin_;
    std::string where_;
    // Filled once, under the drawing's lock.
    mutable std::atomic<bool> measured_{false};
    mutable bool failed_ = false;
    mutable std::atomic<bool> reported_{false};
    mutable std::string error_;
    mutable Rect box_;
    mutable Point origin_;
    mutable std::atomic<uint64_t> seenIn_{0};
    mutable std::atomic<uint64_t> seenInDisplay_{0};
    // The raster prepareSome is making: its scale and the rows rendered so far.
    mutable std::shared_ptr<gfx::Surface> partial_;
    mutable double partialScale_ = 0;
    mutable int partialRows_ = 0;
};

}  // namespace rt
