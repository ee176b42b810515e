// The questions a Path answers in the browser build, asked of its polygons (Outline.h).
#include <algorithm>

#include "runtime/gfx/Path.h"
#include "runtime/gfx/web/Outline.h"

namespace gfx {

// The questions a Path answers, asked of its polygons.
rt::Rect Path::extents() const {
    bool any = false;
    double l = 0, t = 0, r = 0, b = 0;
    auto add = [&](double x, double y) {
        if (!any) {
            l = r = x;
            t = b = y;
            any = true;
            return;
        }
        l = std::min(l, x), r = std::max(r, x), t = std::min(t, y), b = std::max(b, y);
    };
    for (const Part& p : parts) {
        switch (p.kind) {
            case Kind::Rect:
            case Kind::RoundRect:
                add(p.box.x, p.box.y);
                add(p.box.right(), p.box.bottom());
                break;
            case Kind::Ellipse:
                if (p.radiusX <= 0 || p.radiusY <= 0) break;
                add(p.center.x - p.radiusX, p.center.y - p.radiusY);
                add(p.center.x + p.radiusX, p.center.y + p.radiusY);
                break;
            case Kind::Polygon:
            case Kind::Line:
                for (const rt::Point& q : p.points) add(q.x, q.y);
                break;
        }
    }
    return any ? rt::Rect{l, t, r - l, b - t} : rt::Rect{};
}

bool Path::inFill(rt::Point p) const {
    std::vector<Contour> polygons = flatten(*this, 0.1);
    for (Contour& c : polygons) c.closed = true;
    return winding(polygons, p) != 0;
}

bool Path::inStroke(rt::Point p, double width) const { return winding(strokeOutline(flatten(*this, 0.1), width), p) != 0; }

}  // namespace gfx
