#include "runtime/gfx/web/Outline.h"

#include <algorithm>
#include <cmath>

namespace gfx {

namespace {

// Pieces for an arc of `sweep` radians on a circle of radius `r`, each within `tolerance`.
int piecesFor(double r, double sweep, double tolerance) {
    if (!(r > tolerance)) return 2;
    const double step = 2 * std::acos(1 - tolerance / r);
    return std::clamp(static_cast<int>(std::ceil(std::abs(sweep) / step)), 2, 256);
}

void arc(std::vector<rt::Point>& out, rt::Point c, double rx, double ry, double from, double to, double tolerance) {
    const int n = piecesFor(std::max(rx, ry), to - from, tolerance);
    for (int i = 0; i <= n; ++i) {
        const double a = from + (to - from) * i / n;
        out.push_back({c.x + rx * std::cos(a), c.y + ry * std::sin(a)});
    }
}

double signedArea(const std::vector<rt::Point>& p) {
    double a = 0;
    for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) a += (p[j].x * p[i].y - p[i].x * p[j].y);
    return a / 2;
}

void addWound(std::vector<Contour>& out, std::vector<rt::Point> p) {
    if (p.size() < 3) return;
    if (signedArea(p) < 0) std::reverse(p.begin(), p.end());
    out.push_back({std::move(p), true});
}

}  // namespace

std::vector<Contour> flatten(const Path& path, double tolerance) {
    std::vector<Contour> out;
    for (const Path::Part& part : path.parts) {
        Contour c;
        switch (part.kind) {
            case Path::Kind::Rect: {
                const rt::Rect& b = part.box;
                c.points = {{b.x, b.y}, {b.right(), b.y}, {b.right(), b.bottom()}, {b.x, b.bottom()}};
                break;
            }
            case Path::Kind::RoundRect: {
                const double x = part.box.x, y = part.box.y, w = part.box.width, h = part.box.height;
                const double r = std::max(0.0, std::min({part.radius, w / 2, h / 2}));
                arc(c.points, {x + w - r, y + r}, r, r, -M_PI / 2, 0, tolerance);
                arc(c.points, {x + w - r, y + h - r}, r, r, 0, M_PI / 2, tolerance);
                arc(c.points, {x + r, y + h - r}, r, r, M_PI / 2, M_PI, tolerance);
                arc(c.points, {x + r, y + r}, r, r, M_PI, 3 * M_PI / 2, tolerance);
                break;
            }
            case Path::Kind::Ellipse:
                if (part.radiusX <= 0 || part.radiusY <= 0) continue;
                arc(c.points, part.center, part.radiusX, part.radiusY, 0, 2 * M_PI, tolerance);
                c.points.pop_back();
                break;
            case Path::Kind::Polygon:
            case Path::Kind::Line:
                c.points = part.points;
                c.closed = part.kind == Path::Kind::Polygon;
                break;
        }
        if (!c.points.empty()) out.push_back(std::move(c));
    }
    return out;
}

std::vector<Contour> strokeOutline(const std::vector<Contour>& contours, double width) {
    std::vector<Contour> out;
    const double hw = width / 2;
    if (!(hw > 0)) return out;
    for (const Contour& c : contours) {
        // The corners without repeats.
        std::vector<rt::Point> p;
        for (const rt::Point& q : c.points)
            if (p.empty() || q.x != p.back().x || q.y != p.back().y) p.push_back(q);
        if (c.closed && p.size() > 1 && p.front().x == p.back().x && p.front().y == p.back().y) p.pop_back();
        if (p.size() < 2) continue;
        const size_t segments = c.closed ? p.size() : p.size() - 1;
        auto unitNormal = [&](size_t i) {
            const rt::Point a = p[i], b = p[(i + 1) % p.size()];
            const double dx = b.x - a.x, dy = b.y - a.y, len = std::hypot(dx, dy);
            return rt::Point{-dy / len, dx / len};
        };
        for (size_t i = 0; i < segments; ++i) {
            const rt::Point a = p[i], b = p[(i + 1) % p.size()], n = unitNormal(i);
            addWound(out, {{a.x + n.x * hw, a.y + n.y * hw},
                           {b.x + n.x * hw, b.y + n.y * hw},
                           {b.x - n.x * hw, b.y - n.y * hw},
                           {a.x - n.x * hw, a.y - n.y * hw}});
        }
        // The corners between pieces: a mitre, or a bevel where the mitre would reach too far.
        for (size_t k = c.closed ? 0 : 1; k < (c.closed ? p.size() : p.size() - 1); ++k) {
            const size_t before = (k + p.size() - 1) % p.size();
            const rt::Point at = p[k], n1 = unitNormal(before), n2 = unitNormal(k);
            const double cross = n1.x * n2.y - n1.y * n2.x, dot = n1.x * n2.x + n1.y * n2.y;
            if (std::abs(cross) < 1e-12 && dot > 0) continue;  // straight on
            // The outer side is the one the path turns away from.
            const double s = cross > 0 ? -1 : 1;
            const rt::Point o1{at.x + s * n1.x * hw, at.y + s * n1.y * hw}, o2{at.x + s * n2.x * hw, at.y + s * n2.y * hw};
            const double reach = dot > -1 + 1e-12 ? std::sqrt(2 / (1 + dot)) : 1e9;
            if (reach <= Path::kMiterLimit) {
                const double k2 = hw / (1 + dot);
                const rt::Point miter{at.x + s * (n1.x + n2.x) * k2, at.y + s * (n1.y + n2.y) * k2};
                addWound(out, {at, o1, miter, o2});
            } else {
                addWound(out, {at, o1, o2});
            }
        }
    }
    return out;
}

int winding(const std::vector<Contour>& polygons, rt::Point p) {
    int w = 0;
    for (const Contour& c : polygons) {
        const auto& v = c.points;
        for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
            const rt::Point a = v[j], b = v[i];
            const double side = (b.x - a.x) * (p.y - a.y) - (p.x - a.x) * (b.y - a.y);
            if (a.y <= p.y) {
                if (b.y > p.y && side > 0) ++w;
            } else if (b.y <= p.y && side < 0) {
                --w;
            }
        }
    }
    return w;
}

}  // namespace gfx
