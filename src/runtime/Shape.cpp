#include "runtime/Shape.h"

#include <cmath>

#include "runtime/gfx/cairo/Native.h"

namespace rt {

namespace {
void setColor(cairo_t* cr, uint32_t rgba, double alpha) {
    cairo_set_source_rgba(cr, ((rgba >> 24) & 0xFF) / 255.0, ((rgba >> 16) & 0xFF) / 255.0,
                          ((rgba >> 8) & 0xFF) / 255.0, (rgba & 0xFF) / 255.0 * alpha);
}

// A scratch context for questions about paths, with no pixels behind it.
cairo_t* scratch() {
    static cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
    static cairo_t* cr = cairo_create(s);
    cairo_new_path(cr);
    cairo_identity_matrix(cr);
    return cr;
}

// Adds the outline of one part to the path.
void tracePart(cairo_t* cr, const ShapePart& part) {
    const auto& v = part.values;
    switch (part.kind) {
        case ShapePart::Kind::Rect:
            if (v.size() >= 4) cairo_rectangle(cr, v[0], v[1], v[2], v[3]);
            break;
        case ShapePart::Kind::RoundRect: {
            if (v.size() < 5) break;
            double x = v[0], y = v[1], w = v[2], h = v[3], r = std::min({v[4], w / 2, h / 2});
            cairo_new_sub_path(cr);
            cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
            cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
            cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
            cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
            cairo_close_path(cr);
            break;
        }
        case ShapePart::Kind::Ellipse:
            if (v.size() < 4 || v[2] <= 0 || v[3] <= 0) break;
            cairo_save(cr);
            cairo_translate(cr, v[0], v[1]);
            cairo_scale(cr, v[2], v[3]);
            cairo_new_sub_path(cr);
            cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
            cairo_close_path(cr);
            cairo_restore(cr);
            break;
        case ShapePart::Kind::Polygon:
            if (v.size() < 6) break;
            cairo_move_to(cr, v[0], v[1]);
            for (size_t i = 2; i + 1 < v.size(); i += 2) cairo_line_to(cr, v[i], v[i + 1]);
            cairo_close_path(cr);
            break;
    }
}
}  // namespace

Rect Shape::contentBounds() const {
    Rect r;
    cairo_t* cr = scratch();
    for (auto& p : symbol.parts) {
        cairo_new_path(cr);
        tracePart(cr, p);
        double x1, y1, x2, y2;
        cairo_path_extents(cr, &x1, &y1, &x2, &y2);
        double pad = p.stroke ? p.strokeWidth / 2 : 0;
        Rect pr{x1 - pad, y1 - pad, x2 - x1 + 2 * pad, y2 - y1 + 2 * pad};
        r = r.united(pr);
    }
    cairo_new_path(cr);
    return r;
}

void Shape::drawContent(gfx::Canvas& canvas, double opacity) const {
    cairo_t* cr = gfx::cairoContext(canvas);
    for (auto& p : symbol.parts) {
        cairo_new_path(cr);
        tracePart(cr, p);
        if (p.fill && (*p.fill & 0xFF) != 0) {
            setColor(cr, *p.fill, opacity);
            if (p.stroke) {
                cairo_fill_preserve(cr);
            } else {
                cairo_fill(cr);
            }
        }
        if (p.stroke) {
            setColor(cr, *p.stroke, opacity);
            cairo_set_line_width(cr, p.strokeWidth);
            cairo_stroke(cr);
        }
        cairo_new_path(cr);
    }
}

bool Shape::hitContent(Point local) const {
    cairo_t* cr = scratch();
    for (auto& p : symbol.parts) {
        cairo_new_path(cr);
        tracePart(cr, p);
        bool in = (p.fill && cairo_in_fill(cr, local.x, local.y));
        if (!in && p.stroke) {
            cairo_set_line_width(cr, p.strokeWidth);
            in = cairo_in_stroke(cr, local.x, local.y);
        }
        if (in) {
            cairo_new_path(cr);
            return true;
        }
    }
    cairo_new_path(cr);
    return false;
}

}  // namespace rt
