// Vector drawings through librsvg, rendered with Cairo.

#include <librsvg/rsvg.h>

#include "runtime/gfx/VectorArt.h"
#include "runtime/gfx/cairo/Native.h"

namespace gfx {

struct VectorArt::Native {
    RsvgHandle* handle = nullptr;
};

// Returns null with `error` set when the file can't be loaded. The handle then belongs to the
// returned object.
std::unique_ptr<VectorArt> VectorArt::open(const std::string& path, std::string& error) {
    GError* gerr = nullptr;
    RsvgHandle* h = rsvg_handle_new_from_file(path.c_str(), &gerr);
    if (!h) {
        error = gerr ? gerr->message : "unknown error";
        if (gerr) g_error_free(gerr);
        return nullptr;
    }
    // Fixes how physical units turn into pixels: at 96 dpi, a width of 1in is 96 pixels.
    rsvg_handle_set_dpi(h, 96);
    std::unique_ptr<VectorArt> art(new VectorArt());
    art->native_ = new Native{h};
    return art;
}

VectorArt::~VectorArt() {
    if (native_ && native_->handle) g_object_unref(native_->handle);
    delete native_;
}

// The drawing's own size in pixels. When its width and height give none, as with percentages, the
// viewBox supplies it: width 100% with a viewBox of 0 0 200 100 gives 200 by 100. With neither, it
// returns false and leaves both outputs untouched.
bool VectorArt::size(double& width, double& height) const {
    RsvgHandle* h = native_->handle;
    gdouble w = 0, hh = 0;
    if (!rsvg_handle_get_intrinsic_size_in_pixels(h, &w, &hh)) {
        gboolean hasW, hasH, hasViewBox;
        RsvgLength lw, lh;
        RsvgRectangle vb;
        rsvg_handle_get_intrinsic_dimensions(h, &hasW, &lw, &hasH, &lh, &hasViewBox, &vb);
        // `vb` holds values only when the drawing has a viewBox, so this is checked before reading
        // it.
        if (!hasViewBox) return false;
        w = vb.width;
        hh = vb.height;
    }
    width = w;
    height = hh;
    return true;
}

bool VectorArt::hasElement(const std::string& id) const {
    return rsvg_handle_has_sub(native_->handle, ("#" + id).c_str());
}

// The area is the ink, what is actually painted including strokes, with the whole drawing fitted
// into `width` by `height`. `render` uses the same viewport, so the area is in its units before
// `m` is applied.
bool VectorArt::measure(const std::string& id, double width, double height, rt::Rect& area, std::string& error) const {
    RsvgRectangle viewport{0, 0, width, height}, ink, logical;
    GError* gerr = nullptr;
    const std::string ref = "#" + id;
    if (!rsvg_handle_get_geometry_for_layer(native_->handle, ref.c_str(), &viewport, &ink, &logical, &gerr)) {
        error = gerr ? gerr->message : "unknown error";
        if (gerr) g_error_free(gerr);
        return false;
    }
    area = {ink.x, ink.y, ink.width, ink.height};
    return true;
}

bool VectorArt::ready(const std::string&, bool) const { return true; }

// An empty `id` draws the whole document, otherwise just that element, at its place in the
// document. The drawing is fitted into `width` by `height` first, and `m` then carries that box
// onto the target's pixels.
void VectorArt::render(Surface& target, const rt::Matrix& m, const std::string& id, double width, double height) const {
    cairo_t* cr = cairo_create(cairoSurface(target));
    cairo_matrix_t cm{m.a, m.b, m.c, m.d, m.tx, m.ty};
    cairo_set_matrix(cr, &cm);
    RsvgRectangle viewport{0, 0, width, height};
    if (id.empty()) {
        rsvg_handle_render_document(native_->handle, cr, &viewport, nullptr);
    } else {
        rsvg_handle_render_layer(native_->handle, cr, ("#" + id).c_str(), &viewport, nullptr);
    }
    cairo_destroy(cr);
    // Lands the drawing in the pixel memory, for readers that go to the bytes directly.
    cairo_surface_flush(cairoSurface(target));
}

}  // namespace gfx
