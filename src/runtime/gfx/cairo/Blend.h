#pragma once
// Laying a row of premultiplied ARGB32 pixels over another at a constant opacity: what a fading
// curtain and a swarm of sparkles cost each frame, so it is done here rather than through a
// general compositor.

#include <cstdint>

namespace gfx {

// d = s·a + d·(1 − s·a's alpha), per channel, for `n` pixels; `a` is 0..255. The arithmetic and
// its rounding are pixman's, so the result is the one Cairo would give.
void blendRow(uint32_t* d, const uint32_t* s, int n, uint32_t a);

// The same with what lies under read from `under` and the result written to `d`: a copy of
// `under` and a blend of `s` over it in one pass, reading two rows and writing one.
void blendRowOnto(uint32_t* d, const uint32_t* s, const uint32_t* under, int n, uint32_t a);

}  // namespace gfx
