#pragma once
// Laying a row of premultiplied ARGB32 pixels over another at a constant opacity: what a fading
// curtain costs each frame, so it is done here rather than through a general compositor.

#include <cstdint>

namespace gfx {

// d = s·a + d·(1 − s·a's alpha), per channel, for `n` pixels; `a` is 0..255. The arithmetic and
// its rounding are pixman's, so the result is the one Cairo would give.
void blendRow(uint32_t* d, const uint32_t* s, int n, uint32_t a);

}  // namespace gfx
