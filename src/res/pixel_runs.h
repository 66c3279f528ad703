// Copying a run of RGB565 pixels that is mostly a few pixels long: the rows
// of kept sprite frames and kept texts are such runs.
#pragma once

#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// n pixels copied in steps of 8, 4 or 2 whose last step may overlap the one
// before, writing only the run's own pixels: no call and no key test for
// the short runs of a figure's row or a glyph's stroke.
inline void CopyRun(uint16_t* d, const uint16_t* s, int64_t n) {
  if (n >= 8) {
    for (int64_t i = 0; i + 8 < n; i += 8) std::memcpy(d + i, s + i, 16);
    std::memcpy(d + n - 8, s + n - 8, 16);
  } else if (n >= 4) {
    std::memcpy(d, s, 8);
    std::memcpy(d + n - 4, s + n - 4, 8);
  } else if (n >= 2) {
    std::memcpy(d, s, 4);
    std::memcpy(d + n - 2, s + n - 2, 4);
  } else if (n == 1) {
    d[0] = s[0];
  }
}

// n pixels copied keyed by 0 (a source pixel 0 keeps its target pixel), as
// BlitKeyed copies one row, for the checkerboarded rows of kept frames: eight
// pixels a step, the last step overlapping the one before (copying keyed
// twice gives the same pixels). Every target pixel a step reads is read
// before the steps that overlap it write. Source and target do not overlap.
inline void KeyedRun(uint16_t* d, const uint16_t* s, int64_t n) {
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  auto keyed = [zero](__m128i sv, __m128i dv) { return _mm_or_si128(sv, _mm_and_si128(dv, _mm_cmpeq_epi16(sv, zero))); };
  if (n >= 8) {
    const __m128i last = keyed(_mm_loadu_si128(reinterpret_cast<const __m128i*>(s + n - 8)),
                               _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + n - 8)));
    for (int64_t i = 0; i + 8 < n; i += 8)
      _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i),
                       keyed(_mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i)),
                             _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i))));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + n - 8), last);
    return;
  }
  if (n >= 4) {
    const __m128i first = keyed(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(s)),
                                _mm_loadl_epi64(reinterpret_cast<const __m128i*>(d)));
    const __m128i last = keyed(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(s + n - 4)),
                               _mm_loadl_epi64(reinterpret_cast<const __m128i*>(d + n - 4)));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(d), first);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(d + n - 4), last);
    return;
  }
#endif
  for (int64_t i = 0; i < n; ++i)
    if (s[i] != 0) d[i] = s[i];
}
