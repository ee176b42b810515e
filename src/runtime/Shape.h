#pragma once
// Vector shapes written in the library file itself: rectangles, rounded rectangles, ellipses and
// polygons. A shape filled with a fully transparent colour is an invisible tap area that still
// takes taps.

#include "runtime/DisplayObject.h"
#include "runtime/Symbols.h"

namespace rt {

class Shape : public DisplayObject {
public:
    Shape() { className = "Shape"; }
    explicit Shape(ShapeSymbol s) : symbol(std::move(s)) { className = "Shape"; }
    ShapeSymbol symbol;

    Rect contentBounds() const override;
    // With the mitred corners of stroked polygons and lines, which reach past half the width.
    Rect paintedBounds() const override;
    void drawContent(gfx::Canvas& canvas, double alpha) const override;
    bool hitContent(Point local) const override;
    bool interactive() const override { return false; }
};

}  // namespace rt
