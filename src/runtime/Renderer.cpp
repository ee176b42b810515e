#include "runtime/Renderer.h"

#include <cstring>

#include "runtime/Stage.h"

namespace rt {

namespace {
struct Hasher {
    uint64_t h = 1469598103934665603ull;
    void bytes(const void* p, size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        for (size_t i = 0; i < n; ++i) {
            h ^= b[i];
            h *= 1099511628211ull;
        }
    }
    template <class T>
    void add(const T& v) {
        bytes(&v, sizeof v);
    }
};

void walk(const DisplayObject& o, Hasher& h) {
    // The serial, not the address: a new object can be made where a dropped one was.
    h.add(o.serial());
    h.add(o.visible);
    if (!o.visible) return;
    h.add(o.x);
    h.add(o.y);
    h.add(o.scaleX);
    h.add(o.scaleY);
    h.add(o.rotation);
    h.add(o.alpha);
    h.add(o.contentVersion());
    if (o.scrollRect) h.add(*o.scrollRect);
    h.add(o.numChildren());
    for (auto& c : o.children()) walk(*c, h);
}
}  // namespace

Renderer::~Renderer() {
    if (frame_) cairo_surface_destroy(frame_);
}

uint64_t Renderer::fingerprint(const DisplayObject& root) {
    Hasher h;
    walk(root, h);
    return h.h | 1;  // never 0, which stands for "unknown"
}

bool Renderer::render(const Stage& stage) {
    int w = std::max(1, stage.surfaceWidth), hgt = std::max(1, stage.surfaceHeight);
    if (frame_ && (cairo_image_surface_get_width(frame_) != w || cairo_image_surface_get_height(frame_) != hgt)) {
        cairo_surface_destroy(frame_);
        frame_ = nullptr;
    }
    uint64_t f = fingerprint(stage);
    Hasher bg;
    bg.add(background);
    f ^= bg.h;
    if (frame_ && f == fingerprint_) return false;
    if (!frame_) frame_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, hgt);
    cairo_t* cr = cairo_create(frame_);
    cairo_set_source_rgb(cr, ((background >> 16) & 0xFF) / 255.0, ((background >> 8) & 0xFF) / 255.0,
                         (background & 0xFF) / 255.0);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    stage.render(cr, 1.0);
    cairo_destroy(cr);
    cairo_surface_flush(frame_);
    fingerprint_ = f;
    ++framesDrawn;
    return true;
}

}  // namespace rt
