/*
 * Turns the numbers of a shape's parts into paths, then measures, paints and hit-tests those
 * paths. The four methods each rebuild a part's outline from its values on every call, so no copy
 * of the geometry is kept here. Parts are painted from first to last, later ones on top.
 */
#include "runtime/Shape.h"

#include "runtime/gfx/Canvas.h"
#include "runtime/gfx/Path.h"

namespace rt {

namespace {
// The outline of one part; values missing from the library file leave the part empty.
gfx::Path outlineOf(const ShapePart& part) {
    gfx::Path path;
    const auto& v = part.values;
    switch (part.kind) {
        case ShapePart::Kind::Rect:
            if (v.size() >= 4) path.addRect({v[0], v[1], v[2], v[3]});
            break;
        case ShapePart::Kind::RoundRect:
            if (v.size() >= 5) path.addRoundRect({v[0], v[1], v[2], v[3]}, v[4]);
            break;
        case ShapePart::Kind::Ellipse:
            if (v.size() >= 4) path.addEllipse({v[0], v[1]}, v[2], v[3]);
            break;
        case ShapePart::Kind::Polygon: {
            if (v.size() < 6) break;
            std::vector<Point> corners;
            // Stops at the last complete pair: seven values give three corners and the seventh is
            // ignored.
            for (size_t i = 0; i + 1 < v.size(); i += 2) corners.push_back({v[i], v[i + 1]});
            path.addPolygon(std::move(corners));
            break;
        }
    }
    return path;
}

// The colours of the library file are 0xRRGGBBAA.
uint32_t rgbOf(uint32_t rgba) { return rgba >> 8; }
// An alpha byte of 0x80 under an opacity of 0.5 gives 128 / 255 * 0.5, about 0.25.
double alphaOf(uint32_t rgba, double opacity) { return (rgba & 0xFF) / 255.0 * opacity; }
}  // namespace

Rect Shape::contentBounds() const {
    Rect r;
    for (auto& p : symbol.parts) {
        Rect e = outlineOf(p).extents();
        // A stroke lies half on either side of the outline, so a width of 4 on a part 10 wide
        // gives bounds 14 wide.
        double pad = p.stroke ? p.strokeWidth / 2 : 0;
        Rect pr{e.x - pad, e.y - pad, e.width + 2 * pad, e.height + 2 * pad};
        r = r.united(pr);
    }
    return r;
}

Rect Shape::paintedBounds() const {
    Rect r = contentBounds();
    for (auto& p : symbol.parts) {
        // Only a polygon's corners can be sharp enough for the mitre to reach further.
        if (p.stroke && p.kind == ShapePart::Kind::Polygon) r = r.united(outlineOf(p).strokeExtents(p.strokeWidth));
    }
    return r;
}

void Shape::drawContent(gfx::Canvas& canvas, double opacity) const {
    for (auto& p : symbol.parts) {
        gfx::Path outline = outlineOf(p);
        if (p.fill && (*p.fill & 0xFF) != 0) canvas.fillPath(outline, rgbOf(*p.fill), alphaOf(*p.fill, opacity));
        if (p.stroke) canvas.strokePath(outline, p.strokeWidth, rgbOf(*p.stroke), alphaOf(*p.stroke, opacity));
    }
}

bool Shape::hitContent(Point local) const {
    for (auto& p : symbol.parts) {
        gfx::Path outline = outlineOf(p);
        // Asks whether there is a fill, not how opaque it is, so a fill that drawContent skips
        // still takes hits.
        if (p.fill && outline.inFill(local)) return true;
        if (p.stroke && outline.inStroke(local, p.strokeWidth)) return true;
    }
    return false;
}

}  // namespace rt
