#pragma once
// Fitting the two designs to the screen. Tablets (near 4:3) show the "IPA" design of
// 1024 x 768, phones the "IPO" design of 1136 x 640. Fill mode covers the screen and cuts the
// design at its edges; fit mode shows the whole design with bands beside it.

#include "inventory/Layout.h"
#include "runtime/Geometry.h"

namespace shell {

// The aspect code: 43 (near 4:3, below 1.4), 169 (wide, above 1.6) or 32 (between, both ends
// included).
unsigned getMode(double ratio);

struct ScreenFit {
    inventory::Layout layout;  // the tablets' design or the phones'
    double designWidth = 0;  // the design area
    double designHeight = 0;
    rt::Rect window;         // the part of the design that is drawn
    double scale = 1;
    rt::Point origin;        // where the design area's top-left corner goes on the surface
};

// The fit for a drawing surface of that many device pixels, in fill mode (`resizeSwell`) or
// fit mode.
ScreenFit fitScreen(int surfaceWidth, int surfaceHeight, bool resizeSwell);

}  // namespace shell
