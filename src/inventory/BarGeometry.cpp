#include "inventory/BarGeometry.h"

namespace inventory {

namespace {

// A row along the bottom of the tablets' screen: its view shows 6 slots; the buttons scroll it
// 10 steps and swipes 9.
constexpr BarGeometry kRow{true, 128, {-964, 500}, 128.0 / 112.0, BarGeometry::kHomeX, 1024, 1664, -256, 9, {80, 80}, 2};
// A column at the side of the phones' screen: 4 slots in view, 11 steps by buttons or swipes
// (40 - 11 x 112 = -1192).
constexpr BarGeometry kColumn{false, 112, {0, 0}, 1, BarGeometry::kHomeY, 40, 376, -1192, 11, {5, 62}, 1};

}  // namespace

const BarGeometry& BarGeometry::of(Layout layout) { return layout.tablet() ? kRow : kColumn; }

}  // namespace inventory
