#pragma once
// Pixels with alpha, premultiplied, in a drawing surface: a picture that code draws into.
// A snapshot of a subtree, rectangle fills and copies through an alpha mask are its operations.

#include <cstdint>
#include <memory>
#include <vector>

#include "runtime/Geometry.h"
#include "runtime/gfx/Surface.h"

namespace rt {

class DisplayObject;

class BitmapData {
public:
    // A bitmap of the size, every pixel `argb` (0xAARRGGBB, not premultiplied).
    BitmapData(int width, int height, uint32_t argb = 0);
    ~BitmapData();
    BitmapData(const BitmapData&) = delete;
    BitmapData& operator=(const BitmapData&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    gfx::Surface& surface() const { return *surface_; }
    // Changes with every change of the pixels, so the display knows to draw again. No two
    // bitmaps of a run share a version.
    uint64_t version() const { return version_; }
    // Code that changes the pixels through surface() calls this afterwards, with the area it
    // changed when it knows it.
    void touched();
    void touched(const Rect& area);
    // Many areas changed together, in pixels: one new version for them all. Nothing changes
    // when the list is empty.
    void touched(const std::vector<gfx::IntRect>& areas);
    // The areas changed since the pixels were at `version`; false when that is no longer known.
    bool changedSince(uint64_t version, std::vector<Rect>& areas) const;

    // Sets every pixel of the rectangle to `argb` (replacing, not blending).
    void fillRect(const Rect& r, uint32_t argb);
    // Draws the subtree of `source` over the pixels, as the display would draw it standing at the
    // origin with no transform of its own, then mapped through `m`.
    void draw(const DisplayObject& source, const Matrix& m = {});
    // Copies `sourceRect` of `source` to `dest`. With an `alphaSource`, each copied pixel's alpha
    // is multiplied by the alpha of the pixel of `alphaSource` at the same offset from
    // `alphaPoint`; mask pixels outside `alphaSource` count as transparent. With `mergeAlpha`
    // the result is blended over what is there, otherwise it replaces it.
    void copyPixels(const BitmapData& source, const Rect& sourceRect, Point dest,
                    const BitmapData* alphaSource = nullptr, Point alphaPoint = {}, bool mergeAlpha = false);
    // The same copy, left for the caller to pass on to touched() with others: returns the pixels
    // it changed.
    gfx::IntRect copyPixelsUnrecorded(const BitmapData& source, const Rect& sourceRect, Point dest,
                                      const BitmapData* alphaSource = nullptr, Point alphaPoint = {},
                                      bool mergeAlpha = false);
    // The same copy through a mask of one alpha (0 to 255) everywhere, as a mask whose pixels
    // under the copy all have that alpha gives, unrecorded.
    gfx::IntRect copyPixelsFadedUnrecorded(const BitmapData& source, const Rect& sourceRect, Point dest, uint8_t alpha,
                                           bool mergeAlpha);
    // Replaces every pixel with those of `area` of `source` (device pixels of a shown frame,
    // say), the area's corner landing on the bitmap's; what lies outside `source` becomes
    // transparent.
    void copySurface(const gfx::Surface& source, const gfx::IntRect& area);
    // A copy `scale` times the size (fractions of a pixel rounded up), smoothed.
    std::shared_ptr<BitmapData> scaled(double scale) const;
    // One pixel as 0xAARRGGBB, not premultiplied; 0 outside the bitmap.
    uint32_t getPixel32(int x, int y) const;
    bool writePng(const std::string& path) const;

private:
    int width_, height_;
    std::unique_ptr<gfx::Surface> surface_;
    uint64_t version_;
    // The latest changes: the version each one left, and the area.
    struct Change {
        uint64_t version;
        Rect area;
    };
    std::vector<Change> changes_;
};

}  // namespace rt
