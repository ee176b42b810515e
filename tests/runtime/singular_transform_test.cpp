// An object scaled to 0 along either axis covers nothing: it takes no taps and hides nothing
// below it from them.

#include <gtest/gtest.h>

#include <cmath>

#include "StageFixture.h"

namespace {

// A 2 x 2 square of content at its origin.
struct Square : rt::DisplayObject {
    // The far edges are left out, so (2, 2) misses. A point that is not a number fails every one
    // of these comparisons and misses too.
    bool hitContent(rt::Point p) const override { return p.x >= 0 && p.y >= 0 && p.x < 2 && p.y < 2; }
};

// Covers the whole stage.
struct Backdrop : rt::DisplayObject {
    // Takes any point, so a tap that fails to reach it must have been taken by something above it.
    bool hitContent(rt::Point) const override { return true; }
};

// The inverse of a singular matrix must give a point that is not a number. Were it (0, 0), each
// tap would seem to fall on the origin of a flattened object, which is inside a square like the
// one above.
TEST(Matrix, ASingularMatrixHasNoInverseThatMapsAnywhere) {
    struct Case {
        const char* what;
        rt::Matrix m;
        bool invertible;
    };
    const double nan = std::nan("");
    // The values are the two columns of the linear part, then the move. Row five has the
    // determinant 1 * 4 - 2 * 2 = 0. In the last row it would be 1e-400, which is too small for a
    // double and becomes 0.
    const Case cases[] = {
        {"the identity", {}, true},
        {"a scale and a move", {2, 0, 0, 3, 10, 20}, true},
        {"x scaled to 0", {0, 0, 0, 1, 5000, 5000}, false},
        {"y scaled to 0", {1, 0, 0, 0, 0, 0}, false},
        {"onto a line", {1, 2, 2, 4, 0, 0}, false},
        {"not a number", {nan, 0, 0, 1, 0, 0}, false},
        {"a move without end", {1, 0, 0, 1, INFINITY, 0}, false},
        {"so small its inverse overflows", {1e-200, 0, 0, 1e-200, 0, 0}, false},
    };
    for (auto& c : cases) {
        EXPECT_EQ(c.m.invertible(), c.invertible) << c.what;
        rt::Point p = c.m.inverted().apply(rt::Point{3, 4});
        if (c.invertible) {
            // Going there and back must return the start: for the scale and move, (3, 4) goes to
            // (-3.5, -5.33) and back.
            rt::Point back = c.m.apply(p);
            EXPECT_NEAR(back.x, 3, 1e-9) << c.what;
            EXPECT_NEAR(back.y, 4, 1e-9) << c.what;
        } else {
            EXPECT_TRUE(std::isnan(p.x) && std::isnan(p.y)) << c.what << ": never (0, 0)";
        }
    }
}

struct FlatObjects : StageFixture {};

// The square sits alone in a holder above the backdrop. It is flattened by its own scale or by the
// holder's, which must count just the same.
TEST_F(FlatObjects, TakeNoTapsAndHideNothingBelow) {
    struct Case {
        const char* what;
        double sx, sy, parentScale;
    };
    const Case cases[] = {
        {"scaleX 0", 0, 1, 1}, {"scaleY 0", 1, 0, 1}, {"both 0", 0, 0, 1}, {"its parent at 0", 1, 1, 0},
    };
    for (auto& c : cases) {
        auto& s = stage;
        auto back = std::make_shared<Backdrop>();
        s.addChild(back);
        auto holder = std::make_shared<rt::DisplayObject>();
        holder->setScale(c.parentScale);
        s.addChild(holder);
        auto flat = std::make_shared<Square>();
        flat->x = 5000;
        flat->y = 5000;
        flat->scaleX = c.sx;
        flat->scaleY = c.sy;
        holder->addChild(flat);
        int backTaps = 0, flatTaps = 0;
        back->on(rt::EventType::Tap, [&](rt::Event&) { ++backTaps; });
        flat->on(rt::EventType::Tap, [&](rt::Event&) { ++flatTaps; });
        // The points are one far from the square, the origin, onto which a holder at scale 0 draws
        // the square in, and the square's own position.
        for (rt::Point p : {rt::Point{100, 100}, rt::Point{0, 0}, rt::Point{5000, 5000}}) {
            s.pointerDown(p);
            s.pointerUp(p);
            clock.advance(1000);
        }
        EXPECT_EQ(flatTaps, 0) << c.what;
        EXPECT_EQ(backTaps, 3) << c.what << ": every tap reaches what lies below";
        EXPECT_FALSE(flat->hitTestPoint({5000, 5000})) << c.what;
        EXPECT_FALSE(holder->hitTestPoint({100, 100})) << c.what;
        // The stage serves all four cases. Objects left on it would keep handlers that refer to
        // this round's counters.
        s.removeChild(back.get());
        s.removeChild(holder.get());
    }
}

}  // namespace
