#include <algorithm>
#include <cstring>

#include "runtime/gfx/Surface.h"
#include "platform/RegularFile.h"
#include "runtime/gfx/cairo/Native.h"

namespace gfx {

// Negative sizes count as 0. The result is never null, so a caller that needs to know whether its
// size was granted has to compare `width()` and `height()` with what it asked for.
std::unique_ptr<Surface> Surface::create(int width, int height) {
    std::unique_ptr<Surface> s(new Surface());
    s->native_ = new Native;
    cairo_surface_t* cs = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, std::max(0, width), std::max(0, height));
    if (cairo_surface_status(cs) != CAIRO_STATUS_SUCCESS) {
        // Too large to hold: an empty surface rather than one whose pixels are missing.
        cairo_surface_destroy(cs);
        cs = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 0, 0);
    }
    s->native_->surface = cs;
    // Read back from Cairo rather than taken from the arguments, so that after the fallback they
    // say 0 by 0 and the bounds checks elsewhere refuse access.
    s->width_ = cairo_image_surface_get_width(cs);
    s->height_ = cairo_image_surface_get_height(cs);
    s->stride_ = cairo_image_surface_get_stride(cs);
    return s;
}

// Returns null and sets `error` when the file can't be read or decoded; on success `error` is left
// as it was.
std::unique_ptr<Surface> Surface::loadPng(const std::string& path, std::string& error) {
    cairo_surface_t* cs = cairo_image_surface_create_from_png(path.c_str());
    if (cairo_surface_status(cs) != CAIRO_STATUS_SUCCESS) {
        error = cairo_status_to_string(cairo_surface_status(cs));
        cairo_surface_destroy(cs);
        return nullptr;
    }
    if (cairo_image_surface_get_format(cs) != CAIRO_FORMAT_ARGB32) {
        // Opaque or grey pictures come in other formats: bring them to the one surfaces use.
        cairo_surface_t* argb = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, cairo_image_surface_get_width(cs),
                                                           cairo_image_surface_get_height(cs));
        cairo_t* cr = cairo_create(argb);
        cairo_set_source_surface(cr, cs, 0, 0);
        // SOURCE writes the picture's pixels in place of what is there instead of blending them.
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_paint(cr);
        cairo_destroy(cr);
        cairo_surface_destroy(cs);
        cs = argb;
    }
    std::unique_ptr<Surface> s(new Surface());
    s->native_ = new Native;
    // From here the surface owns `cs`, and its destructor releases it.
    s->native_->surface = cs;
    s->width_ = cairo_image_surface_get_width(cs);
    s->height_ = cairo_image_surface_get_height(cs);
    s->stride_ = cairo_image_surface_get_stride(cs);
    return s;
}

// Outside the surface the answer is 0, fully transparent. Inside, the bytes are copied into an
// integer, which puts alpha in the top 8 bits whatever the machine's byte order. Each call
// flushes, so loops over many pixels are better off holding `pixels()`.
uint32_t Surface::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    uint32_t v;
    std::memcpy(&v, pixels() + static_cast<std::ptrdiff_t>(y) * stride_ + x * 4, 4);
    return v;
}

Surface::~Surface() {
    if (native_) {
        // Deleting `native_` afterwards lets go of the pixman image, which only points at these
        // pixels and doesn't free them.
        cairo_surface_destroy(native_->surface);
        delete native_;
    }
}

uint8_t* Surface::pixels() {
    cairo_surface_flush(native_->surface);
    return cairo_image_surface_get_data(native_->surface);
}

const uint8_t* Surface::pixels() const {
    cairo_surface_flush(native_->surface);
    return cairo_image_surface_get_data(native_->surface);
}

// Must follow direct writes through `pixels()`: Cairo may otherwise keep using what it knew of the
// old contents, and `opaqueArea()` would return a stale area.
void Surface::pixelsChanged() {
    cairo_surface_mark_dirty(native_->surface);
    opaqueKnown_ = false;
}

// Gives one of three answers. A 100 by 50 surface with alpha 255 throughout yields all of it; with
// a translucent pixel only on its border, {1, 1, 98, 48}; with one further in, an empty area. At a
// width or height of 2 or less there is no inner part, so the answer is empty.
IntRect Surface::opaqueArea() const {
    if (opaqueKnown_) return opaque_;
    auto opaqueWithin = [this](const IntRect& r) {
        if (r.empty()) return false;
        const uint8_t* px = pixels();
        for (int y = r.y; y < r.bottom(); ++y) {
            const auto* row = px + static_cast<std::ptrdiff_t>(y) * stride_;
            for (int x = r.x; x < r.right(); ++x) {
                uint32_t v;
                std::memcpy(&v, row + x * 4, 4);
                if ((v >> 24) != 0xFF) return false;
            }
        }
        return true;
    };
    const IntRect inner{1, 1, width_ - 2, height_ - 2};
    opaque_ = {};
    if (opaqueWithin(inner)) opaque_ = opaqueWithin({0, 0, width_, 1}) && opaqueWithin({0, height_ - 1, width_, 1}) &&
                                               opaqueWithin({0, 0, 1, height_}) && opaqueWithin({width_ - 1, 0, 1, height_})
                                           ? IntRect{0, 0, width_, height_}
                                           : inner;
    opaqueKnown_ = true;
    return opaque_;
}

// The area has the same coordinates in both surfaces and is clipped to both. Each side steps by
// its own stride, as the widths may differ.
void Surface::copyFrom(const Surface& source, const IntRect& area) {
    const IntRect a = area.intersected({0, 0, width_, height_}).intersected({0, 0, source.width_, source.height_});
    if (a.empty()) return;
    const uint8_t* from = source.pixels();
    uint8_t* to = pixels();
    for (int y = a.y; y < a.bottom(); ++y)
        std::copy_n(from + static_cast<std::ptrdiff_t>(y) * source.stride_ + a.x * 4, a.width * 4,
                    to + static_cast<std::ptrdiff_t>(y) * stride_ + a.x * 4);
    pixelsChanged();
}

bool Surface::writePng(const std::string& path, std::string& error) const {
    // Encoded in memory and written through one checked write: cairo's own file writer does not
    // check the close, so a full disk would pass for a written picture.
    cairo_surface_flush(native_->surface);
    std::string png;
    auto append = [](void* closure, const unsigned char* data, unsigned int length) {
        static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
        return CAIRO_STATUS_SUCCESS;
    };
    cairo_status_t st = cairo_surface_write_to_png_stream(native_->surface, append, &png);
    if (st != CAIRO_STATUS_SUCCESS) {
        error = cairo_status_to_string(st);
        return false;
    }
    return platform::writeFile(path, png, error);
}

}  // namespace gfx
