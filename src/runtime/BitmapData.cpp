#include "runtime/BitmapData.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "runtime/DisplayObject.h"
#include "runtime/gfx/Canvas.h"

namespace rt {

namespace {

uint64_t nextVersion() {
    static std::atomic<uint64_t> last{0};
    return ++last;
}
// How many changes are remembered: enough for the pickup's sparkles between two frames.
constexpr size_t kChangesKept = 64;

// a * b / 255, rounded to nearest, for bytes.
uint32_t mul255(uint32_t a, uint32_t b) {
    uint32_t t = a * b + 128;
    return (t + (t >> 8)) >> 8;
}

// 0xAARRGGBB straight alpha to the surface's premultiplied form.
uint32_t premultiply(uint32_t argb) {
    uint32_t a = argb >> 24;
    if (a == 255) return argb;
    if (a == 0) return 0;
    uint32_t r = mul255((argb >> 16) & 0xFF, a), g = mul255((argb >> 8) & 0xFF, a), b = mul255(argb & 0xFF, a);
    return (a << 24) | (r << 16) | (g << 8) | b;
}

uint32_t unpremultiply(uint32_t p) {
    uint32_t a = p >> 24;
    if (a == 255) return p;
    if (a == 0) return 0;
    auto un = [a](uint32_t c) { return std::min<uint32_t>(255, (c * 255 + a / 2) / a); };
    return (a << 24) | (un((p >> 16) & 0xFF) << 16) | (un((p >> 8) & 0xFF) << 8) | un(p & 0xFF);
}

// Rectangles in the game's coordinates land on whole pixels: an edge at x covers the pixels from
// the one nearest to x.
int pixel(double v) {
    constexpr double kFar = 1 << 28;  // far outside any bitmap, and safe to add and subtract
    if (std::isnan(v)) return 0;
    return static_cast<int>(std::clamp(std::floor(v + 0.5), -kFar, kFar));
}

}  // namespace

BitmapData::BitmapData(int width, int height, uint32_t argb)
    : surface_(gfx::Surface::create(width, height)), version_(nextVersion()) {
    // Too large to hold: an empty bitmap rather than one whose pixels are missing.
    width_ = surface_->width();
    height_ = surface_->height();
    changes_.push_back({version_, {}});
    // A new image surface is transparent black already.
    if (argb != 0) fillRect({0, 0, static_cast<double>(width_), static_cast<double>(height_)}, argb);
}

BitmapData::~BitmapData() = default;


void BitmapData::touched() { touched({0, 0, static_cast<double>(width_), static_cast<double>(height_)}); }

void BitmapData::touched(const Rect& area) {
    surface_->pixelsChanged();
    version_ = nextVersion();
    if (changes_.size() == kChangesKept) changes_.erase(changes_.begin());
    changes_.push_back({version_, area});
}

void BitmapData::touched(const std::vector<gfx::IntRect>& areas) {
    if (areas.empty()) return;
    surface_->pixelsChanged();
    version_ = nextVersion();
    // All of them carry the new version; changedSince looks for the last one of a version.
    for (const gfx::IntRect& a : areas) {
        if (changes_.size() == kChangesKept) changes_.erase(changes_.begin());
        changes_.push_back({version_, {double(a.x), double(a.y), double(a.width), double(a.height)}});
    }
}

bool BitmapData::changedSince(uint64_t version, std::vector<Rect>& areas) const {
    if (version == version_) return true;
    // The changes since `version` are the remembered ones after it, if it is remembered.
    for (size_t i = changes_.size(); i-- > 0;) {
        if (changes_[i].version == version) {
            for (size_t k = i + 1; k < changes_.size(); ++k) areas.push_back(changes_[k].area);
            return true;
        }
    }
    return false;
}

void BitmapData::fillRect(const Rect& r, uint32_t argb) {
    int x0 = std::max(0, pixel(r.x)), y0 = std::max(0, pixel(r.y));
    int x1 = std::min(width_, pixel(r.x + r.width)), y1 = std::min(height_, pixel(r.y + r.height));
    if (x0 >= x1 || y0 >= y1) return;
    surface_->fill({x0, y0, x1 - x0, y1 - y0}, premultiply(argb));
    touched({double(x0), double(y0), double(x1 - x0), double(y1 - y0)});
}

void BitmapData::draw(const DisplayObject& source, const Matrix& m) {
    gfx::Canvas canvas(*surface_);
    canvas.setMatrix(m);
    source.renderContent(canvas, 1.0);
    touched();
}

void BitmapData::copyPixels(const BitmapData& source, const Rect& sourceRect, Point dest,
                            const BitmapData* alphaSource, Point alphaPoint, bool mergeAlpha) {
    const gfx::IntRect changed = copyPixelsUnrecorded(source, sourceRect, dest, alphaSource, alphaPoint, mergeAlpha);
    if (!changed.empty())
        touched({double(changed.x), double(changed.y), double(changed.width), double(changed.height)});
}

namespace {

// A rectangle in the game's coordinates on whole pixels, as pixel() places its edges.
gfx::IntRect wholePixels(const Rect& r) {
    const int x0 = pixel(r.x), y0 = pixel(r.y);
    return {x0, y0, pixel(r.x + r.width) - x0, pixel(r.y + r.height) - y0};
}

}  // namespace

// Whole pixels only, so the compositing is exact: premultiplied source times mask alpha (rounded
// per channel), over or instead of the target; the surface clips to both bitmaps.
gfx::IntRect BitmapData::copyPixelsUnrecorded(const BitmapData& source, const Rect& sourceRect, Point dest,
                                              const BitmapData* alphaSource, Point alphaPoint, bool mergeAlpha) {
    return surface_->composite(*source.surface_, wholePixels(sourceRect), pixel(dest.x), pixel(dest.y),
                               alphaSource ? alphaSource->surface_.get() : nullptr, pixel(alphaPoint.x),
                               pixel(alphaPoint.y), mergeAlpha);
}

gfx::IntRect BitmapData::copyPixelsFadedUnrecorded(const BitmapData& source, const Rect& sourceRect, Point dest,
                                                   uint8_t alpha, bool mergeAlpha) {
    return surface_->compositeFaded(*source.surface_, wholePixels(sourceRect), pixel(dest.x), pixel(dest.y), alpha,
                                    mergeAlpha);
}

void BitmapData::copySurface(const gfx::Surface& source, const gfx::IntRect& area) {
    const gfx::IntRect all{0, 0, width_, height_};
    const gfx::IntRect inside = area.intersected({0, 0, source.width(), source.height()});
    // Whatever of the bitmap the source does not reach is cleared first.
    if (inside.width != width_ || inside.height != height_ || inside.x != area.x || inside.y != area.y)
        surface_->fill(all, 0);
    if (!inside.empty()) surface_->composite(source, inside, inside.x - area.x, inside.y - area.y);
    touched();
}

std::shared_ptr<BitmapData> BitmapData::scaled(double scale) const {
    auto fit = [scale](int v) {
        const double s = std::ceil(v * scale - 1e-9);
        return s > 0 && s < (1 << 20) ? static_cast<int>(s) : 0;
    };
    auto out = std::make_shared<BitmapData>(fit(width_), fit(height_));
    if (out->width() == 0 || out->height() == 0) return out;
    gfx::Canvas canvas(*out->surface_);
    canvas.scale(scale, scale);
    canvas.drawSurface(*surface_, 1.0, gfx::Filter::Smooth);
    out->touched();
    return out;
}

uint32_t BitmapData::getPixel32(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    return unpremultiply(surface_->pixel(x, y));
}

bool BitmapData::writePng(const std::string& path) const {
    std::string error;
    return surface_->writePng(path, error);
}

}  // namespace rt
