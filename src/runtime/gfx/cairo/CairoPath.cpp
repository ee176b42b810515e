/*
 * Traces the parts of a Path into a Cairo context, for drawing and for measuring or hit testing.
 * The questions share one scratch context: each clears it, traces the path, lets Cairo compute the
 * answer and clears it again. They take no lock, so two threads must not ask at once.
 */
#include "runtime/gfx/cairo/CairoPath.h"

#include <algorithm>
#include <cmath>

namespace gfx {

namespace {

// A scratch context for questions about paths, with no pixels behind it.
cairo_t* scratch() {
    static cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
    static cairo_t* cr = cairo_create(s);
    cairo_new_path(cr);
    cairo_identity_matrix(cr);
    return cr;
}

void tracePart(cairo_t* cr, const Path::Part& part) {
    switch (part.kind) {
        case Path::Kind::Rect: {
            const rt::Rect& b = part.box;
            cairo_rectangle(cr, b.x, b.y, b.width, b.height);
            break;
        }
        case Path::Kind::RoundRect: {
            double x = part.box.x, y = part.box.y, w = part.box.width, h = part.box.height;
            // Keeps opposite corners from overlapping: a 40 x 10 box with radius 8 gets r = 5.
            double r = std::min({part.radius, w / 2, h / 2});
            // Without a new subpath, the arc would be joined by a line to where the previous part
            // ended.
            cairo_new_sub_path(cr);
            cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
            cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
            cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
            cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
            cairo_close_path(cr);
            break;
        }
        case Path::Kind::Ellipse:
            // Scaling by zero would put the context into a lasting error state.
            if (part.radiusX <= 0 || part.radiusY <= 0) break;
            cairo_save(cr);
            cairo_translate(cr, part.center.x, part.center.y);
            cairo_scale(cr, part.radiusX, part.radiusY);
            cairo_new_sub_path(cr);
            cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
            cairo_close_path(cr);
            // Restoring brings back the matrix but keeps the path, so a later stroke has even
            // width all round.
            cairo_restore(cr);
            break;
        case Path::Kind::Polygon:
        case Path::Kind::Line:
            if (part.points.empty()) break;
            cairo_move_to(cr, part.points[0].x, part.points[0].y);
            for (size_t i = 1; i < part.points.size(); ++i) cairo_line_to(cr, part.points[i].x, part.points[i].y);
            if (part.kind == Path::Kind::Polygon) cairo_close_path(cr);
            break;
    }
}

}  // namespace

void tracePath(cairo_t* cr, const Path& path) {
    for (const Path::Part& part : path.parts) tracePart(cr, part);
}

rt::Rect Path::extents() const {
    cairo_t* cr = scratch();
    tracePath(cr, *this);
    double x1, y1, x2, y2;
    cairo_path_extents(cr, &x1, &y1, &x2, &y2);
    cairo_new_path(cr);
    return {x1, y1, x2 - x1, y2 - y1};
}

bool Path::inFill(rt::Point p) const {
    cairo_t* cr = scratch();
    tracePath(cr, *this);
    // Uses Cairo's default winding rule, which nothing changes on the scratch context.
    bool in = cairo_in_fill(cr, p.x, p.y);
    cairo_new_path(cr);
    return in;
}

bool Path::inStroke(rt::Point p, double width) const {
    cairo_t* cr = scratch();
    tracePath(cr, *this);
    // These settings must match those in Canvas::drawPath, or hits would differ from the stroke
    // drawn.
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
    cairo_set_miter_limit(cr, kMiterLimit);
    bool in = cairo_in_stroke(cr, p.x, p.y);
    cairo_new_path(cr);
    return in;
}

}  // namespace gfx
