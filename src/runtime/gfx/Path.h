#pragma once
// An outline to fill or stroke on a Canvas: rectangles, rounded rectangles, ellipses, closed
// polygons and open lines. It can also say how far it reaches and whether a point falls inside
// it, filled or stroked, without drawing anything. Filling follows the nonzero winding rule;
// strokes have flat ends and mitred corners, centred on the outline.

#include <vector>

#include "runtime/Geometry.h"

namespace gfx {

class Path {
public:
    enum class Kind { Rect, RoundRect, Ellipse, Polygon, Line };
    struct Part {
        Kind kind = Kind::Rect;
        rt::Rect box;                   // Rect, RoundRect
        double radius = 0;              // RoundRect: of every corner, at most half the shorter side
        rt::Point center;               // Ellipse
        double radiusX = 0, radiusY = 0;  // Ellipse; one of 0 or less adds nothing
        std::vector<rt::Point> points;  // Polygon: its corners, closed; Line: through them, open
    };
    std::vector<Part> parts;

    void addRect(const rt::Rect& r) { parts.push_back({Kind::Rect, r, 0, {}, 0, 0, {}}); }
    void addRoundRect(const rt::Rect& r, double radius) { parts.push_back({Kind::RoundRect, r, radius, {}, 0, 0, {}}); }
    void addEllipse(rt::Point center, double rx, double ry) { parts.push_back({Kind::Ellipse, {}, 0, center, rx, ry, {}}); }
    void addPolygon(std::vector<rt::Point> corners) { parts.push_back({Kind::Polygon, {}, 0, {}, 0, 0, std::move(corners)}); }
    void addLine(std::vector<rt::Point> through) { parts.push_back({Kind::Line, {}, 0, {}, 0, 0, std::move(through)}); }

    // The box around the outline itself (no stroke width); all zero for an empty path.
    rt::Rect extents() const;
    // A mitred corner is cut off where it would reach past this many times half the width.
    static constexpr double kMiterLimit = 10;
    // The box around the outline stroked `width` wide, the longest mitre included.
    rt::Rect strokeExtents(double width) const {
        const rt::Rect e = extents();
        const double reach = width / 2 * kMiterLimit;
        return {e.x - reach, e.y - reach, e.width + 2 * reach, e.height + 2 * reach};
    }
    // Whether `p` falls inside the filled outline.
    bool inFill(rt::Point p) const;
    // Whether `p` falls on the outline stroked `width` wide.
    bool inStroke(rt::Point p, double width) const;
};

}  // namespace gfx
