#pragma once
// Shows a BitmapData in the display tree, with its top-left corner at the origin.

#include <memory>

#include "runtime/BitmapData.h"
#include "runtime/DisplayObject.h"

namespace rt {

class Bitmap : public DisplayObject {
public:
    explicit Bitmap(std::shared_ptr<BitmapData> data = nullptr);
    std::shared_ptr<BitmapData> bitmapData;
    // Smooth scaling when drawn larger or smaller than its pixels.
    bool smoothing = true;

    Rect contentBounds() const override;
    void drawContent(gfx::Canvas& canvas, double alpha) const override;
    uint64_t contentVersion() const override;
    bool contentChangedSince(uint64_t version, std::vector<Rect>& parts) const override;
    // Copied one to one onto whole pixels: the opaque pixels of the bitmap where they land.
    gfx::IntRect opaqueArea(const Matrix& device) const override;
    // Its pixels, when they are copied one to one.
    const gfx::Surface* wholePixelSurface(const Matrix& device, gfx::IntRect& at) const override;
    // Hit where the pixel under the point is not fully transparent.
    bool hitContent(Point local) const override;
};

}  // namespace rt
