// Outlines as every drawing backend must treat them: how far they reach, which points a tap on
// them hits, filled or stroked, and which pixels they cover.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/gfx/Canvas.h"
#include "runtime/gfx/Path.h"
#include "runtime/gfx/Surface.h"

namespace {

using gfx::Path;
using rt::Point;
using rt::Rect;

// This helper and the four after it each return a path with a single part, so that a table row
// below can build its outline in place.
Path rect(Rect r) {
    Path p;
    p.addRect(r);
    return p;
}
Path roundRect(Rect r, double radius) {
    Path p;
    p.addRoundRect(r, radius);
    return p;
}
Path ellipse(Point c, double rx, double ry) {
    Path p;
    p.addEllipse(c, rx, ry);
    return p;
}
// The outline is closed: the last corner joins back to the first. The corners are taken by value
// and moved into the path.
Path polygon(std::vector<Point> corners) {
    Path p;
    p.addPolygon(std::move(corners));
    return p;
}
// The outline stays open, so a stroke leaves out the side from the last point back to the first,
// while a fill still closes it. The hit cases below rely on that difference.
Path line(std::vector<Point> through) {
    Path p;
    p.addLine(std::move(through));
    return p;
}

// The extents are a corner and a size, not two corners: the ellipse round (40, 30) with radii 25
// and 12.5 gives x 40 - 25 = 15, y 30 - 12.5 = 17.5, width 50 and height 25.
struct ExtentsCase {
    const char* what;
    Path path;
    Rect extents;
};

// Extents ignore any stroke width. An upright line keeps its place with a width of 0, but an
// ellipse with a radius of 0 adds no part at all, so its path measures like the empty one.
TEST(PathExtents, CoverTheOutlineOnly) {
    // The ellipse spans x 45 to 55 and y 10 to 30, so its union with the square runs from (0, 0)
    // to (55, 30).
    Path two = rect({0, 0, 10, 10});
    two.addEllipse({50, 20}, 5, 10);
    const std::vector<ExtentsCase> cases = {
        {"rectangle", rect({3.5, 4.25, 40, 30}), {3.5, 4.25, 40, 30}},
        {"rounded rectangle", roundRect({5, 5, 60, 30}, 8), {5, 5, 60, 30}},
        {"radius beyond half the height", roundRect({5, 5, 60, 30}, 100), {5, 5, 60, 30}},
        {"ellipse", ellipse({40, 30}, 25, 12.5), {15, 17.5, 50, 25}},
        {"flat ellipse adds nothing", ellipse({40, 30}, 0, 12.5), {0, 0, 0, 0}},
        {"polygon", polygon({{0, 0}, {50, 5}, {20, 40}}), {0, 0, 50, 40}},
        {"line", line({{10, 2}, {10, 12}}), {10, 2, 0, 10}},
        {"two parts", two, {0, 0, 55, 30}},
        {"empty", Path{}, {0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        Rect e = c.path.extents();
        EXPECT_NEAR(e.x, c.extents.x, 1e-6) << c.what;
        EXPECT_NEAR(e.y, c.extents.y, 1e-6) << c.what;
        EXPECT_NEAR(e.width, c.extents.width, 1e-6) << c.what;
        EXPECT_NEAR(e.height, c.extents.height, 1e-6) << c.what;
    }
}

// Fill and stroke are judged apart, as a point may be in both, in one or in neither.
struct HitCase {
    const char* what;
    Path path;
    Point at;
    bool inFill;
    bool inStroke;  // stroked 4 wide
};

TEST(PathHits, FillAndStrokeTakeTheirOwnPoints) {
    const Path box = rect({10, 10, 40, 20});
    // A five-pointed star drawn in one stroke: its middle is wound twice.
    const Path star = polygon({{50, 0}, {79, 90}, {2, 35}, {98, 35}, {21, 90}});
    // Rounded corners are judged by distance from the arc's centre. With radius 12 and centre (12,
    // 12), (2, 2) is 14.14 away, just past the stroke's outer edge at 14, and (5, 5) is 9.9 away,
    // just short of its inner edge at 10. The point (20, 19) is 0.7 from the open line's missing
    // side, so a stroke wrongly drawn there would hit it.
    const std::vector<HitCase> cases = {
        {"inside a rectangle", box, {30, 20}, true, false},
        {"on its edge", box, {10, 20}, true, true},
        {"outside it, within half the stroke", box, {8.5, 20}, false, true},
        {"outside half the stroke", box, {7.5, 20}, false, false},
        {"inside, within half the stroke", box, {11.5, 20}, true, true},
        {"past a corner, inside the mitre", box, {8.6, 8.6}, false, true},
        {"beyond the mitre", box, {7.5, 7.5}, false, false},
        {"rounded corner cut off", roundRect({0, 0, 60, 40}, 12), {2, 2}, false, false},
        {"inside the rounded corner", roundRect({0, 0, 60, 40}, 12), {5, 5}, true, false},
        {"stadium: radius clamped to half the height", roundRect({0, 0, 60, 20}, 100), {1, 10}, true, true},
        {"stadium end corner", roundRect({0, 0, 60, 20}, 100), {1, 1}, false, false},
        {"inside an ellipse near its end", ellipse({50, 50}, 50, 20), {99, 50}, true, true},
        {"inside on the diagonal", ellipse({50, 50}, 50, 20), {50 + 50 * 0.6, 50 + 20 * 0.6}, true, false},
        {"outside on the diagonal", ellipse({50, 50}, 50, 20), {50 + 50 * 0.8, 50 + 20 * 0.8}, false, false},
        {"middle of a star: nonzero winding", star, {50, 50}, true, false},
        {"a point of the star", star, {50, 10}, true, false},
        {"between two points of the star", star, {50, 95}, false, false},
        {"open line: fill closes it", line({{0, 0}, {40, 0}, {40, 40}}), {30, 10}, true, false},
        {"open line: no stroke along the missing side", line({{0, 0}, {40, 0}, {40, 40}}), {20, 19}, true, false},
        {"open line: flat end, no cap", line({{0, 0}, {40, 0}, {40, 40}}), {40, 41}, false, false},
        {"open line: along it", line({{0, 0}, {40, 0}, {40, 40}}), {41.5, 20}, false, true},
        {"empty", Path{}, {0, 0}, false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.path.inFill(c.at), c.inFill) << c.what;
        EXPECT_EQ(c.path.inStroke(c.at, 4), c.inStroke) << c.what;
    }
}

// Colours go in as 0xRRGGBB with a separate alpha, and pixels come back as 0xAARRGGBB. The inner
// scope ends the canvas before any pixel is read.
TEST(PathDrawing, FillsAndStrokesCoverTheirPixelsInTheColourAtTheAlpha) {
    auto surface = gfx::Surface::create(100, 40);
    {
        gfx::Canvas canvas(*surface);
        canvas.fillPath(rect({2, 2, 10, 10}), 0xFF0000, 1);
        canvas.fillPath(rect({20, 2, 10, 10}), 0x0000FF, 0.5);
        // Centred on the outline: a stroke 2 wide along x = 10 covers the pixel columns 9 and 10.
        canvas.translate(0, 20);
        canvas.strokePath(line({{10, 0}, {10, 10}}), 2, 0x00FF00, 1);
        // The middle of a star, wound twice, is filled too.
        canvas.setMatrix(rt::Matrix::translation(50, 0) * rt::Matrix::scaling(0.4, 0.4));
        canvas.fillPath(polygon({{50, 0}, {79, 90}, {2, 35}, {98, 35}, {21, 90}}), 0xFFFFFF, 1);
    }
    EXPECT_EQ(surface->pixel(70, 20), 0xFFFFFFFFu);
    EXPECT_EQ(surface->pixel(70, 4), 0xFFFFFFFFu);  // one of its points
    EXPECT_EQ(surface->pixel(2, 2), 0xFFFF0000u);
    // The square covers pixels 2 to 11 on both axes; 12 is its far edge and stays empty.
    EXPECT_EQ(surface->pixel(11, 11), 0xFFFF0000u);
    EXPECT_EQ(surface->pixel(12, 12), 0u);
    EXPECT_EQ(surface->pixel(1, 5), 0u);
    // Half of 255 rounds to 0x80, and the blue is multiplied by that alpha as well.
    EXPECT_EQ(surface->pixel(25, 5), 0x80000080u);  // premultiplied
    EXPECT_EQ(surface->pixel(9, 25), 0xFF00FF00u);
    EXPECT_EQ(surface->pixel(10, 25), 0xFF00FF00u);
    EXPECT_EQ(surface->pixel(8, 25), 0u);
    EXPECT_EQ(surface->pixel(11, 25), 0u);
    // Moved down by 20, the line covers rows 20 to 29, so both row 30 and row 19 stay empty.
    EXPECT_EQ(surface->pixel(9, 30), 0u);  // flat ends: nothing past the line's end
    EXPECT_EQ(surface->pixel(9, 19), 0u);
}

}  // namespace
