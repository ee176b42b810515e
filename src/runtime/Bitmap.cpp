#include "runtime/Bitmap.h"

#include <cmath>

namespace rt {

Bitmap::Bitmap(std::shared_ptr<BitmapData> data) : bitmapData(std::move(data)) { className = "Bitmap"; }

Rect Bitmap::contentBounds() const {
    if (!bitmapData) return {};
    return {0, 0, static_cast<double>(bitmapData->width()), static_cast<double>(bitmapData->height())};
}

void Bitmap::drawContent(gfx::Canvas& canvas, double opacity) const {
    if (!bitmapData) return;
    // Edge pixels are not blended with the nothing beyond them when the bitmap is scaled.
    canvas.drawSurface(bitmapData->surface(), opacity, smoothing ? gfx::Filter::Smooth : gfx::Filter::Nearest, true);
}

uint64_t Bitmap::contentVersion() const {
    if (!bitmapData) return 0;
    // Another BitmapData, or new pixels in the same one, or a change of filtering: versions are
    // never shared between bitmaps.
    return (bitmapData->version() << 1) | (smoothing ? 1 : 0);
}

bool Bitmap::contentChangedSince(uint64_t version, std::vector<Rect>& parts) const {
    if (!bitmapData || (version & 1) != (smoothing ? 1u : 0u)) return false;
    return bitmapData->changedSince(version >> 1, parts);
}

const gfx::Surface* Bitmap::wholePixelSurface(const Matrix& m, gfx::IntRect& at) const {
    if (!bitmapData) return nullptr;
    // As the canvas lays a surface drawn at its own size: on the nearest whole pixels.
    constexpr double kSame = 1e-6;
    if (!(std::abs(m.a - 1) < kSame && std::abs(m.d - 1) < kSame && std::abs(m.b) < kSame && std::abs(m.c) < kSame))
        return nullptr;
    const gfx::Surface& s = bitmapData->surface();
    at = {static_cast<int>(std::floor(m.tx + 0.5)), static_cast<int>(std::floor(m.ty + 0.5)), s.width(), s.height()};
    return &s;
}

gfx::IntRect Bitmap::opaqueArea(const Matrix& m) const {
    gfx::IntRect at;
    const gfx::Surface* s = wholePixelSurface(m, at);
    if (!s) return {};
    const gfx::IntRect o = s->opaqueArea();
    if (o.empty()) return {};
    return {o.x + at.x, o.y + at.y, o.width, o.height};
}

bool Bitmap::hitContent(Point local) const {
    if (!bitmapData || !contentBounds().contains(local)) return false;
    int px = static_cast<int>(std::floor(local.x)), py = static_cast<int>(std::floor(local.y));
    return (bitmapData->getPixel32(px, py) >> 24) > 0;
}

}  // namespace rt
