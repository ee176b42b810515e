#pragma once
// Points, rectangles and 2D affine matrices of the display tree.

#include <algorithm>
#include <cmath>

namespace rt {

struct Point {
    double x = 0, y = 0;
    bool operator==(const Point&) const = default;
};

inline double distance(Point a, Point b) { return std::hypot(a.x - b.x, a.y - b.y); }

struct Rect {
    double x = 0, y = 0, width = 0, height = 0;
    bool operator==(const Rect&) const = default;
    bool empty() const { return width <= 0 || height <= 0; }
    bool contains(Point p) const { return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height; }
    double right() const { return x + width; }
    double bottom() const { return y + height; }
    // The smallest rectangle holding both; an empty rectangle adds nothing.
    Rect united(const Rect& o) const {
        if (empty()) return o;
        if (o.empty()) return *this;
        double l = std::min(x, o.x), t = std::min(y, o.y);
        return {l, t, std::max(right(), o.right()) - l, std::max(bottom(), o.bottom()) - t};
    }
};

// Maps (x, y) to (a x + c y + tx, b x + d y + ty), as cairo and most 2D runtimes do.
struct Matrix {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Matrix translation(double x, double y) { return {1, 0, 0, 1, x, y}; }
    static Matrix scaling(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }
    static Matrix rotation(double degrees) {
        double r = degrees * M_PI / 180.0;
        double cs = std::cos(r), sn = std::sin(r);
        return {cs, sn, -sn, cs, 0, 0};
    }

    // This matrix applied after `inner`: (this * inner)(p) = this(inner(p)).
    Matrix operator*(const Matrix& m) const {
        return {a * m.a + c * m.b,       b * m.a + d * m.b,       a * m.c + c * m.d,
                b * m.c + d * m.d,       a * m.tx + c * m.ty + tx, b * m.tx + d * m.ty + ty};
    }
    Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    double determinant() const { return a * d - b * c; }
    // Whether some matrix undoes this one: false when it squeezes the plane onto a line or a
    // point (a scale of 0) or holds a value that is not a number.
    bool invertible() const {
        const double det = determinant();
        return det != 0 && std::isfinite(det) && std::isfinite(tx) && std::isfinite(ty) && std::isfinite(1 / det);
    }
    // The inverse; for a matrix that has none, one that maps every point to no point (NaN), so
    // that nothing is ever found "under" it. Hit tests check `invertible` first.
    Matrix inverted() const {
        if (!invertible()) {
            const double nan = std::nan("");
            return {nan, nan, nan, nan, nan, nan};
        }
        double det = determinant();
        double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
    // How much this matrix enlarges lengths, the larger of its two axes.
    double scaleFactor() const { return std::max(std::hypot(a, b), std::hypot(c, d)); }
    // Bounding box of a rectangle after the mapping.
    Rect apply(const Rect& r) const {
        Point p[4] = {apply(Point{r.x, r.y}), apply(Point{r.right(), r.y}), apply(Point{r.x, r.bottom()}),
                      apply(Point{r.right(), r.bottom()})};
        double l = p[0].x, t = p[0].y, rr = p[0].x, bb = p[0].y;
        for (auto& q : p) {
            l = std::min(l, q.x);
            t = std::min(t, q.y);
            rr = std::max(rr, q.x);
            bb = std::max(bb, q.y);
        }
        return {l, t, rr - l, bb - t};
    }
    bool operator==(const Matrix&) const = default;
};

}  // namespace rt
