#include "runtime/Bitmap.h"

#include <cmath>

namespace rt {

Bitmap::Bitmap(std::shared_ptr<BitmapData> data) : bitmapData(std::move(data)) { className = "Bitmap"; }

Rect Bitmap::contentBounds() const {
    if (!bitmapData) return {};
    return {0, 0, static_cast<double>(bitmapData->width()), static_cast<double>(bitmapData->height())};
}

void Bitmap::drawContent(cairo_t* cr, double opacity) const {
    if (!bitmapData || opacity <= 0 || bitmapData->width() == 0 || bitmapData->height() == 0) return;
    cairo_surface_t* s = bitmapData->surface();
    cairo_surface_flush(s);
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, bitmapData->width(), bitmapData->height());
    cairo_clip(cr);
    cairo_set_source_surface(cr, s, 0, 0);
    cairo_pattern_t* p = cairo_get_source(cr);
    cairo_pattern_set_filter(p, smoothing ? CAIRO_FILTER_GOOD : CAIRO_FILTER_NEAREST);
    // Edge pixels are not blended with the nothing beyond them when the bitmap is scaled.
    cairo_pattern_set_extend(p, CAIRO_EXTEND_PAD);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    cairo_paint_with_alpha(cr, opacity);
    cairo_restore(cr);
}

uint64_t Bitmap::contentVersion() const {
    if (!bitmapData) return 0;
    // Another BitmapData, or new pixels in the same one, or a change of filtering.
    uint64_t h = reinterpret_cast<uintptr_t>(bitmapData.get());
    h = (h ^ (h >> 29)) * 0x9E3779B97F4A7C15ull;
    h ^= bitmapData->version() * 0xC2B2AE3D27D4EB4Full;
    return (h << 1) | (smoothing ? 1 : 0);
}

bool Bitmap::hitContent(Point local) const {
    if (!bitmapData || !contentBounds().contains(local)) return false;
    int px = static_cast<int>(std::floor(local.x)), py = static_cast<int>(std::floor(local.y));
    return (bitmapData->getPixel32(px, py) >> 24) > 0;
}

}  // namespace rt
