#include "runtime/gfx/cairo/Blend.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace gfx {

namespace {

// x * y / 255, rounded as pixman rounds, for bytes.
inline uint32_t mul255(uint32_t x, uint32_t y) {
    const uint32_t t = x * y + 0x80;
    return (t + (t >> 8)) >> 8;
}

inline uint32_t blendPixel(uint32_t sp, uint32_t dp, uint32_t a) {
    const uint32_t ia = 255 - mul255(sp >> 24, a);
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const uint32_t c = mul255((sp >> shift) & 0xFF, a) + mul255((dp >> shift) & 0xFF, ia);
        out |= (c > 255 ? 255 : c) << shift;
    }
    return out;
}

#if defined(__SSE2__)
// The same on eight 16-bit lanes: two pixels.
inline __m128i mul255x8(__m128i x, __m128i y) {
    const __m128i t = _mm_add_epi16(_mm_mullo_epi16(x, y), _mm_set1_epi16(0x80));
    return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
}

// At full strength (a = 255) the source's own product is the source itself (x·255/255 rounds
// back to x), which spares half the multiplications.
template <bool kFull>
inline __m128i blendTwo(__m128i s, __m128i d, __m128i a) {
    const __m128i sa = kFull ? s : mul255x8(s, a);
    // Each pixel's alpha (lanes 3 and 7) in all four of its lanes.
    const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(sa, 0xFF), 0xFF);
    const __m128i ia = _mm_sub_epi16(_mm_set1_epi16(255), alpha);
    return _mm_add_epi16(sa, mul255x8(d, ia));
}
#endif

#if defined(__x86_64__)
// Eight pixels at a time on machines that have AVX2 (most since 2013), each left in its 32-bit
// lane: its red and blue bytes are one pair of 16-bit halves, its alpha and green the other, so
// that nothing is unpacked or packed. x·y/255 rounded as pixman rounds, (t + (t >> 8)) >> 8
// with t = x·y + 0x80, is the high half of t·257, one multiplication.
__attribute__((target("avx2"))) inline __m256i div255x16(__m256i t) {
    return _mm256_mulhi_epu16(_mm256_add_epi16(t, _mm256_set1_epi16(0x80)), _mm256_set1_epi16(257));
}

// Each channel of eight pixels times the byte in the same pixel's two 16-bit halves of `by`.
__attribute__((target("avx2"))) inline __m256i scaleEight(__m256i px, __m256i by) {
    const __m256i low = _mm256_set1_epi32(0x00FF00FF);
    const __m256i rb = div255x16(_mm256_mullo_epi16(_mm256_and_si256(px, low), by));
    const __m256i ag = div255x16(_mm256_mullo_epi16(_mm256_srli_epi16(px, 8), by));
    return _mm256_or_si256(rb, _mm256_slli_epi16(ag, 8));
}

// Eight source pixels at `av` (the opacity in both halves of each lane) over eight others.
template <bool kFull>
__attribute__((target("avx2"))) inline __m256i blendEight(__m256i sv, __m256i dv, __m256i av) {
    // At full strength the source's own product is the source itself (x·255/255 rounds back
    // to x).
    if (!kFull) sv = scaleEight(sv, av);
    // 255 less each pixel's alpha, in both of its 16-bit halves.
    const __m256i alpha = _mm256_srli_epi32(sv, 24);
    const __m256i ia =
        _mm256_sub_epi16(_mm256_set1_epi32(0x00FF00FF), _mm256_or_si256(alpha, _mm256_slli_epi32(alpha, 16)));
    // The sum saturates, as pixman's does.
    return _mm256_adds_epu8(sv, scaleEight(dv, ia));
}

template <bool kFull>
__attribute__((target("avx2"))) int blendAvx2(uint32_t* d, const uint32_t* s, const uint32_t* under, int n, uint32_t a) {
    const __m256i av = _mm256_set1_epi32(static_cast<int>(a | (a << 16)));
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256i sv = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i));
        const __m256i dv = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(under + i));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + i), blendEight<kFull>(sv, dv, av));
    }
    if (i < n) {
        // The last few pixels of the row (a sparkle's rows are seldom a multiple of eight), with
        // the lanes past its end neither read nor written.
        const __m256i mask = _mm256_cmpgt_epi32(_mm256_set1_epi32(n - i), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
        const __m256i sv = _mm256_maskload_epi32(reinterpret_cast<const int*>(s + i), mask);
        const __m256i dv = _mm256_maskload_epi32(reinterpret_cast<const int*>(under + i), mask);
        _mm256_maskstore_epi32(reinterpret_cast<int*>(d + i), mask, blendEight<kFull>(sv, dv, av));
        i = n;
    }
    return i;
}

const bool hasAvx2 = __builtin_cpu_supports("avx2");
#endif

template <bool kFull>
void blend(uint32_t* d, const uint32_t* s, const uint32_t* under, int n, uint32_t a) {
    int i = 0;
#if defined(__x86_64__)
    if (hasAvx2) i = blendAvx2<kFull>(d, s, under, n, a);
#endif
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i av = _mm_set1_epi16(static_cast<short>(a));
    for (; i + 4 <= n; i += 4) {  // the rest of the row, or all of it without AVX2
        const __m128i sv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
        const __m128i dv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(under + i));
        const __m128i lo = blendTwo<kFull>(_mm_unpacklo_epi8(sv, zero), _mm_unpacklo_epi8(dv, zero), av);
        const __m128i hi = blendTwo<kFull>(_mm_unpackhi_epi8(sv, zero), _mm_unpackhi_epi8(dv, zero), av);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), _mm_packus_epi16(lo, hi));
    }
#endif
    for (; i < n; ++i) d[i] = blendPixel(s[i], under[i], a);
}

}  // namespace

void blendRow(uint32_t* d, const uint32_t* s, int n, uint32_t a) { blendRowOnto(d, s, d, n, a); }

void blendRowOnto(uint32_t* d, const uint32_t* s, const uint32_t* under, int n, uint32_t a) {
    if (a >= 255) blend<true>(d, s, under, n, 255);
    else blend<false>(d, s, under, n, a);
}

}  // namespace gfx
