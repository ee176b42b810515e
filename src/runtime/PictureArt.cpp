#include "runtime/PictureArt.h"

#include <librsvg/rsvg.h>

#include "runtime/gfx/cairo/Native.h"

#include <cmath>
#include <cstring>
#include <filesystem>
#include <list>
#include <sstream>

namespace rt {

namespace {

// Rasters of every picture, most recently used first, within one memory budget.
struct RasterCache {
    struct Entry {
        const PictureArt* owner;
        double scale;
        cairo_surface_t* surface;
        size_t bytes;
    };
    std::list<Entry> entries;
    size_t bytes = 0;
    size_t budget = size_t{256} << 20;

    cairo_surface_t* find(const PictureArt* owner, double scale) {
        for (auto it = entries.begin(); it != entries.end(); ++it) {
            if (it->owner == owner && it->scale == scale) {
                entries.splice(entries.begin(), entries, it);
                return it->surface;
            }
        }
        return nullptr;
    }
    cairo_surface_t* anyOf(const PictureArt* owner, double& scale) {
        for (auto& e : entries) {
            if (e.owner == owner) {
                scale = e.scale;
                return e.surface;
            }
        }
        return nullptr;
    }
    void add(const PictureArt* owner, double scale, cairo_surface_t* s) {
        size_t b = static_cast<size_t>(cairo_image_surface_get_stride(s)) *
                   static_cast<size_t>(cairo_image_surface_get_height(s));
        entries.push_front({owner, scale, s, b});
        bytes += b;
        trim();
    }
    void trim() {
        // Keep at least the raster just made.
        while (bytes > budget && entries.size() > 1) {
            bytes -= entries.back().bytes;
            cairo_surface_destroy(entries.back().surface);
            entries.pop_back();
        }
    }
    void drop(const PictureArt* owner) {
        for (auto it = entries.begin(); it != entries.end();) {
            if (it->owner == owner) {
                bytes -= it->bytes;
                cairo_surface_destroy(it->surface);
                it = entries.erase(it);
            } else {
                ++it;
            }
        }
    }
};

RasterCache& cache() {
    static RasterCache c;
    return c;
}

// Scales are rounded to eighths of an octave, so a tween of an object's size reuses a few
// rasters instead of making one per frame.
double bucket(double s) {
    s = std::clamp(s, 1.0 / 32, 16.0);
    return std::exp2(std::round(std::log2(s) * 8) / 8);
}

// librsvg's measure of an element can reach far beyond what it paints (a thin straight stroke
// stretches it back to the drawing's origin), so the box is trimmed to the pixels actually painted.
Rect paintedArea(RsvgHandle* h, const std::string& id, double docW, double docH, Rect ink) {
    if (ink.empty()) return ink;
    int w = static_cast<int>(std::ceil(ink.width)) + 2, hgt = static_cast<int>(std::ceil(ink.height)) + 2;
    if (static_cast<double>(w) * hgt > 64e6) return ink;
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, hgt);
    cairo_t* cr = cairo_create(s);
    cairo_translate(cr, 1 - std::floor(ink.x), 1 - std::floor(ink.y));
    RsvgRectangle viewport{0, 0, docW, docH};
    rsvg_handle_render_layer(h, cr, id.c_str(), &viewport, nullptr);
    cairo_destroy(cr);
    cairo_surface_flush(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    int minX = w, minY = hgt, maxX = -1, maxY = -1;
    for (int y = 0; y < hgt; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + y * stride);
        for (int x = 0; x < w; ++x) {
            if ((row[x] >> 24) == 0) continue;
            minX = std::min(minX, x);
            maxX = std::max(maxX, x);
            minY = std::min(minY, y);
            maxY = std::max(maxY, y);
        }
    }
    cairo_surface_destroy(s);
    if (maxX < 0) return ink;
    double left = std::floor(ink.x) - 1 + minX, top = std::floor(ink.y) - 1 + minY;
    Rect trimmed{left, top, static_cast<double>(maxX - minX + 1), static_cast<double>(maxY - minY + 1)};
    // Never grow past librsvg's own measure.
    double l = std::max(trimmed.x, ink.x), t = std::max(trimmed.y, ink.y);
    double r = std::min(trimmed.right(), ink.right()), b = std::min(trimmed.bottom(), ink.bottom());
    return r > l && b > t ? Rect{l, t, r - l, b - t} : ink;
}

}  // namespace

std::shared_ptr<PictureArt> PictureArt::load(const std::string& path, const std::string& element,
                                             std::optional<Point> origin, std::string& error) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        error = "the picture file " + path + (ec && ec != std::errc::no_such_file_or_directory ? " cannot be examined: " + ec.message() : " does not exist");
        return nullptr;
    }
    GError* gerr = nullptr;
    RsvgHandle* h = rsvg_handle_new_from_file(path.c_str(), &gerr);
    if (!h) {
        error = "the picture file " + path + " is not a readable SVG: " + (gerr ? gerr->message : "unknown error");
        if (gerr) g_error_free(gerr);
        return nullptr;
    }
    rsvg_handle_set_dpi(h, 96);
    std::shared_ptr<PictureArt> art(new PictureArt());
    art->handle_ = h;
    art->path_ = path;

    gdouble w = 0, hh = 0;
    if (!rsvg_handle_get_intrinsic_size_in_pixels(h, &w, &hh)) {
        gboolean hasW, hasH, hasViewBox;
        RsvgLength lw, lh;
        RsvgRectangle vb;
        rsvg_handle_get_intrinsic_dimensions(h, &hasW, &lw, &hasH, &lh, &hasViewBox, &vb);
        if (!hasViewBox) {
            error = "the picture file " + path + " gives no size: it needs width and height or a viewBox";
            return nullptr;
        }
        w = vb.width;
        hh = vb.height;
    }
    std::ostringstream size;
    size << w << " x " << hh;
    if (!(w > 0 && hh > 0)) {
        error = "the picture file " + path + " has no size (" + size.str() + "): its width and height or its viewBox must be more than 0";
        return nullptr;
    }
    if (!(w <= kMaxSize && hh <= kMaxSize)) {
        error = "the picture file " + path + " is " + size.str() + " design pixels, larger than 8192 x 8192";
        return nullptr;
    }
    art->docWidth_ = w;
    art->docHeight_ = hh;

    if (element.empty()) {
        art->origin_ = origin.value_or(Point{0, 0});
        art->box = {-art->origin_.x, -art->origin_.y, w, hh};
        return art;
    }
    art->element_ = "#" + element;
    if (!rsvg_handle_has_sub(h, art->element_.c_str())) {
        error = "the picture file " + path + " has no element with the id '" + element + "'";
        return nullptr;
    }
    RsvgRectangle viewport{0, 0, w, hh}, ink, logical;
    if (!rsvg_handle_get_geometry_for_layer(h, art->element_.c_str(), &viewport, &ink, &logical, &gerr)) {
        error = "the element '" + element + "' of " + path + " cannot be measured: " +
                (gerr ? gerr->message : "unknown error");
        if (gerr) g_error_free(gerr);
        return nullptr;
    }
    if (!(ink.width <= kMaxSize && ink.height <= kMaxSize)) {
        error = "the element '" + element + "' of " + path + " paints an area larger than 8192 x 8192 design pixels";
        return nullptr;
    }
    Rect painted = paintedArea(h, art->element_, w, hh, {ink.x, ink.y, ink.width, ink.height});
    art->origin_ = origin.value_or(Point{painted.x, painted.y});
    art->box = {painted.x - art->origin_.x, painted.y - art->origin_.y, painted.width, painted.height};
    return art;
}

PictureArt::~PictureArt() {
    cache().drop(this);
    if (handle_) g_object_unref(handle_);
}

size_t PictureArt::cachedBytes() { return cache().bytes; }

void PictureArt::setCacheBudget(size_t bytes) {
    cache().budget = bytes;
    cache().trim();
}

void PictureArt::renderVector(cairo_t* cr) const {
    RsvgRectangle viewport{-origin_.x, -origin_.y, docWidth_, docHeight_};
    if (element_.empty()) {
        rsvg_handle_render_document(handle_, cr, &viewport, nullptr);
    } else {
        rsvg_handle_render_layer(handle_, cr, element_.c_str(), &viewport, nullptr);
    }
}

double PictureArt::rasterScale(double device) const {
    const double s = bucket(device);
    const double longest = std::max(box.width, box.height);
    return longest * s > kMaxRaster ? kMaxRaster / longest : s;
}

cairo_surface_t* PictureArt::raster(double scale) const {
    if (cairo_surface_t* s = cache().find(this, scale)) return s;
    int w = std::max(1, static_cast<int>(std::ceil(box.width * scale)) + 2);
    int h = std::max(1, static_cast<int>(std::ceil(box.height * scale)) + 2);
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        return nullptr;
    }
    cairo_t* cr = cairo_create(s);
    // One pixel of margin keeps antialiased edges whole.
    cairo_translate(cr, 1, 1);
    cairo_scale(cr, scale, scale);
    cairo_translate(cr, -box.x, -box.y);
    renderVector(cr);
    cairo_destroy(cr);
    cairo_surface_flush(s);
    cache().add(this, scale, s);
    return s;
}

void PictureArt::draw(gfx::Canvas& canvas, double alpha) const {
    if (box.empty()) return;
    cairo_t* cr = gfx::cairoContext(canvas);
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    double device = std::max(std::hypot(m.xx, m.yx), std::hypot(m.xy, m.yy));
    if (device <= 0) return;
    double s = rasterScale(device);
    cairo_surface_t* r = raster(s);
    if (!r) return;
    cairo_save(cr);
    cairo_translate(cr, box.x, box.y);
    cairo_scale(cr, 1 / s, 1 / s);
    cairo_translate(cr, -1, -1);
    cairo_set_source_surface(cr, r, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint_with_alpha(cr, alpha);
    cairo_restore(cr);
}

bool PictureArt::hit(Point p) const {
    if (!box.contains(p)) return false;
    double s = 1;
    cairo_surface_t* r = cache().anyOf(this, s);
    if (!r) {
        s = rasterScale(1);
        r = raster(s);
        if (!r) return false;
    }
    int px = static_cast<int>(std::floor((p.x - box.x) * s)) + 1;
    int py = static_cast<int>(std::floor((p.y - box.y) * s)) + 1;
    if (px < 0 || py < 0 || px >= cairo_image_surface_get_width(r) || py >= cairo_image_surface_get_height(r))
        return false;
    cairo_surface_flush(r);
    const unsigned char* data = cairo_image_surface_get_data(r);
    int stride = cairo_image_surface_get_stride(r);
    uint32_t pixel;
    std::memcpy(&pixel, data + py * stride + px * 4, 4);
    return (pixel >> 24) != 0;
}

}  // namespace rt
