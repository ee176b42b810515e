// The browser build draws paths and answers taps on them from its own polygons (gfx/web): they
// must agree with what Cairo, the desktop's backend, says of the same outlines, and cover each
// pixel by the share of it inside the shape.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "runtime/PlainDigest.h"
#include "runtime/Digest.h"
#include "runtime/gfx/Path.h"
#include "runtime/gfx/web/Coverage.h"
#include "runtime/gfx/web/Outline.h"

namespace {

using gfx::Contour;
using gfx::Path;
using rt::Point;

struct Shape {
    const char* name;
    Path path;
    double strokeWidth;  // 0: filled
};

std::vector<Shape> shapes() {
    std::vector<Shape> out;
    auto add = [&](const char* name, auto build, double width) {
        Path p;
        build(p);
        out.push_back({name, p, width});
    };
    add("rectangle", [](Path& p) { p.addRect({3.5, 4.25, 20, 11}); }, 0);
    add("rounded rectangle", [](Path& p) { p.addRoundRect({2, 3, 26, 18}, 6); }, 0);
    add("ellipse", [](Path& p) { p.addEllipse({15, 12}, 11, 7); }, 0);
    add("concave polygon", [](Path& p) { p.addPolygon({{2, 2}, {28, 2}, {28, 22}, {15, 8}, {2, 22}}); }, 0);
    add("stroked sharp turns", [](Path& p) { p.addLine({{3, 20}, {15, 3}, {27, 20}, {27, 8}}); }, 3);
    add("stroked closed triangle", [](Path& p) { p.addPolygon({{4, 4}, {26, 6}, {12, 20}}); }, 2.5);
    add("stroked ellipse", [](Path& p) { p.addEllipse({15, 12}, 10, 6); }, 2);
    add("stroked thin hairpin (bevelled)", [](Path& p) { p.addLine({{3, 10}, {27, 11}, {3, 12}}); }, 2);
    return out;
}

bool webHits(const Shape& s, Point p) {
    std::vector<Contour> c = gfx::flatten(s.path, 0.01);
    if (s.strokeWidth > 0) return gfx::winding(gfx::strokeOutline(c, s.strokeWidth), p) != 0;
    for (Contour& k : c) k.closed = true;
    return gfx::winding(c, p) != 0;
}

bool cairoHits(const Shape& s, Point p) {
    return s.strokeWidth > 0 ? s.path.inStroke(p, s.strokeWidth) : s.path.inFill(p);
}

TEST(WebOutline, AgreesWithCairoAwayFromTheEdges) {
    for (const Shape& s : shapes()) {
        int compared = 0, inside = 0;
        // (A grid that never falls exactly on an edge, where either answer is fair too.)
        for (double y = 0.31; y < 26; y += 0.73) {
            for (double x = 0.29; x < 31; x += 0.71) {
                const bool here = cairoHits(s, {x, y});
                // Within a quarter pixel of an edge either answer is fair.
                bool nearEdge = false;
                for (Point d : {Point{0.25, 0}, Point{-0.25, 0}, Point{0, 0.25}, Point{0, -0.25}})
                    if (cairoHits(s, {x + d.x, y + d.y}) != here) nearEdge = true;
                if (nearEdge) continue;
                ++compared;
                inside += here;
                EXPECT_EQ(webHits(s, {x, y}), here) << s.name << " at " << x << ", " << y;
            }
        }
        EXPECT_GT(inside, 10) << s.name << ": the grid must reach inside the shape";
        EXPECT_GT(compared - inside, 10) << s.name;
    }
}

double coveredArea(const std::vector<Contour>& polygons, gfx::IntRect box) {
    gfx::Coverage c(box);
    c.add(polygons);
    double sum = 0;
    for (uint8_t v : c.finish()) sum += v / 255.0;
    return sum;
}

TEST(WebCoverage, CoversEachPixelByItsShareOfTheShape) {
    struct Case {
        const char* name;
        std::vector<Contour> polygons;
        double area;
    };
    const std::vector<Case> cases = {
        {"rectangle off the grid", {{{{1.25, 2.5}, {9.75, 2.5}, {9.75, 7.0}, {1.25, 7.0}}, true}}, 8.5 * 4.5},
        {"triangle", {{{{0, 0}, {10, 0}, {0, 10}}, true}}, 50},
        // Two squares wound the same way cover their overlap once, as the nonzero rule fills.
        {"overlapping, same winding",
         {{{{0, 0}, {6, 0}, {6, 6}, {0, 6}}, true}, {{{3, 3}, {9, 3}, {9, 9}, {3, 9}}, true}},
         36 + 36 - 9},
        // Wound against it, the inner square is a hole.
        {"a hole wound the other way",
         {{{{0, 0}, {10, 0}, {10, 10}, {0, 10}}, true}, {{{3, 3}, {3, 7}, {7, 7}, {7, 3}}, true}},
         100 - 16},
        // Reaching past the box's left and right: only what lies inside counts.
        {"wider than the box", {{{{-5, 1}, {20, 1}, {20, 3}, {-5, 3}}, true}}, 12 * 2},
    };
    for (const Case& c : cases) EXPECT_NEAR(coveredArea(c.polygons, {0, 0, 12, 12}), c.area, 0.02) << c.name;

    // An edge through the middle of a pixel covers half of it.
    gfx::Coverage half({0, 0, 4, 1});
    half.add({{{{0, 0}, {1.5, 0}, {1.5, 1}, {0, 1}}, true}});
    const auto v = half.finish();
    EXPECT_EQ(v[0], 255);
    EXPECT_NEAR(v[1], 128, 1);
    EXPECT_EQ(v[2], 0);
}

TEST(WebCoverage, AStrokeCoversItsLengthTimesItsWidth) {
    Path p;
    p.addLine({{2, 10}, {30, 10}});
    // (Each pixel's coverage is kept to 1/255: the half-covered rows add a little.)
    EXPECT_NEAR(coveredArea(gfx::strokeOutline(gfx::flatten(p, 0.01), 3), {0, 0, 40, 20}), 28 * 3, 0.15);
    // A right-angled corner: the pieces' overlap counts once, and the mitre fills the square
    // outside it.
    Path corner;
    corner.addLine({{2, 10}, {20, 10}, {20, 30}});
    EXPECT_NEAR(coveredArea(gfx::strokeOutline(gfx::flatten(corner, 0.01), 2), {0, 0, 40, 40}), 18 * 2 + 20 * 2 - 1 + 1, 0.05);
}

TEST(PlainDigest, GivesOpenSslsAnswers) {
    std::vector<std::string> inputs = {"", "a", "abc", "message digest", std::string(55, 'x'), std::string(56, 'y'),
                                       std::string(64, 'z'), std::string(1000, 'q'), "1405||1||73||-120||sig||名字 +/="};
    std::string bytes;
    for (int i = 0; i < 300; ++i) bytes += static_cast<char>(i * 7);
    inputs.push_back(bytes);
    for (const std::string& s : inputs) {
        EXPECT_EQ(rt::plainMd5Hex(s), rt::md5Hex(s)) << s.size() << " bytes";
        EXPECT_EQ(rt::plainBase64(s), rt::base64(s)) << s.size() << " bytes";
    }
    EXPECT_EQ(rt::plainMd5Hex("abc"), "900150983cd24fb0d6963f7d28e17f72");
}

}  // namespace
