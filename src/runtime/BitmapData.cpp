#include "runtime/BitmapData.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>

#include "runtime/DisplayObject.h"
#include "runtime/gfx/Canvas.h"
#include "runtime/gfx/cairo/Native.h"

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

// Raw access to a flushed ARGB32 surface; pixels are native-endian 32-bit words.
struct Pixels {
    unsigned char* data;
    int stride, width, height;
    explicit Pixels(cairo_surface_t* s)
        : data(cairo_image_surface_get_data(s)),
          stride(cairo_image_surface_get_stride(s)),
          width(cairo_image_surface_get_width(s)),
          height(cairo_image_surface_get_height(s)) {}
    unsigned char* at(int x, int y) const {
        return data + static_cast<std::ptrdiff_t>(y) * stride + static_cast<std::ptrdiff_t>(x) * 4;
    }
    uint32_t get(int x, int y) const {
        uint32_t v;
        std::memcpy(&v, at(x, y), 4);
        return v;
    }
    void set(int x, int y, uint32_t v) const { std::memcpy(at(x, y), &v, 4); }
};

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
    cairo_surface_flush(gfx::cairoSurface(*surface_));
    Pixels px(gfx::cairoSurface(*surface_));
    uint32_t p = premultiply(argb);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) px.set(x, y, p);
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
    int sx0 = pixel(sourceRect.x), sy0 = pixel(sourceRect.y);
    int w = pixel(sourceRect.x + sourceRect.width) - sx0, h = pixel(sourceRect.y + sourceRect.height) - sy0;
    int dx0 = pixel(dest.x), dy0 = pixel(dest.y);
    int ax0 = pixel(alphaPoint.x), ay0 = pixel(alphaPoint.y);
    // Offsets (i, j) from the rectangle's corner whose source and destination pixels both exist.
    int i0 = std::max({0, -sx0, -dx0}), j0 = std::max({0, -sy0, -dy0});
    int i1 = std::min({w, source.width_ - sx0, width_ - dx0}), j1 = std::min({h, source.height_ - sy0, height_ - dy0});
    if (i0 >= i1 || j0 >= j1) return;

    // Copying within one bitmap reads from a copy taken before, so overlapping areas come out as
    // they were.
    cairo_surface_t* ownCopy = nullptr;
    if (&source == this || alphaSource == this) {
        ownCopy = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width_, height_);
        cairo_t* c = cairo_create(ownCopy);
        cairo_set_source_surface(c, gfx::cairoSurface(*surface_), 0, 0);
        cairo_set_operator(c, CAIRO_OPERATOR_SOURCE);
        cairo_paint(c);
        cairo_destroy(c);
    }
    auto pixelsOf = [&](const BitmapData& b, int offsetX, int offsetY) {
        cairo_pattern_t* p = cairo_pattern_create_for_surface(&b == this ? ownCopy : gfx::cairoSurface(*b.surface_));
        cairo_matrix_t m;
        cairo_matrix_init_translate(&m, -offsetX, -offsetY);
        cairo_pattern_set_matrix(p, &m);
        cairo_pattern_set_filter(p, CAIRO_FILTER_NEAREST);
        return p;  // outside the bitmap: transparent
    };

    // Whole pixels only, so the compositing below is exact: premultiplied source times mask alpha
    // (rounded per channel), over or instead of the target.
    cairo_t* cr = cairo_create(gfx::cairoSurface(*surface_));
    cairo_rectangle(cr, dx0 + i0, dy0 + j0, i1 - i0, j1 - j0);
    cairo_clip(cr);
    cairo_pattern_t* src = pixelsOf(source, dx0 - sx0, dy0 - sy0);
    cairo_set_source(cr, src);
    if (alphaSource) {
        if (!mergeAlpha) {
            cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
            cairo_paint(cr);
        }
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        cairo_pattern_t* m = pixelsOf(*alphaSource, dx0 - ax0, dy0 - ay0);
        cairo_mask(cr, m);
        cairo_pattern_destroy(m);
    } else {
        cairo_set_operator(cr, mergeAlpha ? CAIRO_OPERATOR_OVER : CAIRO_OPERATOR_SOURCE);
        cairo_paint(cr);
    }
    cairo_pattern_destroy(src);
    cairo_destroy(cr);
    if (ownCopy) cairo_surface_destroy(ownCopy);
    touched({double(dx0 + i0), double(dy0 + j0), double(i1 - i0), double(j1 - j0)});
}

uint32_t BitmapData::getPixel32(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    cairo_surface_flush(gfx::cairoSurface(*surface_));
    return unpremultiply(Pixels(gfx::cairoSurface(*surface_)).get(x, y));
}

bool BitmapData::writePng(const std::string& path) const {
    std::string error;
    return surface_->writePng(path, error);
}

}  // namespace rt
