#include "runtime/gfx/Canvas.h"
#include "runtime/gfx/cairo/Native.h"

namespace gfx {

namespace {
cairo_matrix_t toCairo(const rt::Matrix& m) { return {m.a, m.b, m.c, m.d, m.tx, m.ty}; }
}  // namespace

Canvas::Canvas(Surface& target) : native_(new Native) { native_->cr = cairo_create(cairoSurface(target)); }

Canvas::~Canvas() {
    cairo_destroy(native_->cr);
    delete native_;
}

void Canvas::save() { cairo_save(native_->cr); }
void Canvas::restore() { cairo_restore(native_->cr); }

void Canvas::transform(const rt::Matrix& m) {
    cairo_matrix_t cm = toCairo(m);
    cairo_transform(native_->cr, &cm);
}

void Canvas::translate(double x, double y) { cairo_translate(native_->cr, x, y); }
void Canvas::scale(double sx, double sy) { cairo_scale(native_->cr, sx, sy); }

rt::Matrix Canvas::matrix() const {
    cairo_matrix_t m;
    cairo_get_matrix(native_->cr, &m);
    return {m.xx, m.yx, m.xy, m.yy, m.x0, m.y0};
}

void Canvas::setMatrix(const rt::Matrix& m) {
    cairo_matrix_t cm = toCairo(m);
    cairo_set_matrix(native_->cr, &cm);
}

void Canvas::clipRect(const rt::Rect& r) {
    cairo_rectangle(native_->cr, r.x, r.y, r.width, r.height);
    cairo_clip(native_->cr);
}

void Canvas::clipDevice(const std::vector<IntRect>& rects) {
    cairo_t* cr = native_->cr;
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_new_path(cr);
    for (const IntRect& r : rects) cairo_rectangle(cr, r.x, r.y, r.width, r.height);
    cairo_restore(cr);  // the path outlives the restore; the matrix comes back
    cairo_clip(cr);
}

void Canvas::fillOpaque(uint32_t rgb) {
    cairo_t* cr = native_->cr;
    cairo_save(cr);
    cairo_set_source_rgb(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_restore(cr);
}

void Canvas::fillRect(const rt::Rect& r, uint32_t argb) {
    cairo_t* cr = native_->cr;
    cairo_save(cr);
    cairo_set_source_rgba(cr, ((argb >> 16) & 0xFF) / 255.0, ((argb >> 8) & 0xFF) / 255.0, (argb & 0xFF) / 255.0,
                          (argb >> 24) / 255.0);
    cairo_rectangle(cr, r.x, r.y, r.width, r.height);
    cairo_fill(cr);
    cairo_restore(cr);
}

void Canvas::pushGroup() { cairo_push_group(native_->cr); }

void Canvas::popGroup(double alpha) {
    cairo_pop_group_to_source(native_->cr);
    cairo_paint_with_alpha(native_->cr, alpha);
}

void Canvas::drawSurface(const Surface& source, double alpha, Filter filter, bool padEdges) {
    if (alpha <= 0 || source.width() == 0 || source.height() == 0) return;
    cairo_t* cr = native_->cr;
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, source.width(), source.height());
    cairo_clip(cr);
    cairo_set_source_surface(cr, cairoSurface(source), 0, 0);
    cairo_pattern_t* p = cairo_get_source(cr);
    cairo_pattern_set_filter(p, filter == Filter::Smooth ? CAIRO_FILTER_GOOD : CAIRO_FILTER_NEAREST);
    if (padEdges) cairo_pattern_set_extend(p, CAIRO_EXTEND_PAD);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    cairo_paint_with_alpha(cr, alpha);
    cairo_restore(cr);
}

void Canvas::copy(const Surface& source) {
    cairo_t* cr = native_->cr;
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr, cairoSurface(source), 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
}

}  // namespace gfx
