/*
 * Widens RGB565 pixels to 32 bits and brings a row of the picture shown up to the frame.
 * UpdatePresentRow hands the row to the kernel that PresentRows selects; the kernel walks it in
 * groups of sixteen, skips groups equal to the shown row, and copies and widens the rest. The
 * shown row is both the record to compare with and an output, so it must keep its contents between
 * frames. The vector widening must match WidenPixel bit for bit, because ConvertRowTo32 mixes both
 * within one row.
 */
#include "platform/present_rows.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include <algorithm>
#include <cstring>

namespace {

constexpr int kRow = kPresentRowPixels;
// The kernels step by sixteen with no tail loop, so another width would make the last group run
// past the row.
static_assert(kRow % 16 == 0);

uint32_t WidenPixel(uint32_t p) {
  // Example: 0x8410 splits into 16, 32, 16; red and blue become 128 | 4 = 132, green 128 | 2 =
  // 130, giving 0xFF848284.
  const uint32_t r = p >> 11, g = (p >> 5) & 63, b = p & 31;
  return 0xFF000000u | ((r << 3 | r >> 2) << 16) | ((g << 2 | g >> 4) << 8) | (b << 3 | b >> 2);
}

PresentSpan PresentRowPlain(const uint16_t* src, uint16_t* shown, uint32_t* out) {
  // These starts make an unchanged row come out empty. Changes in the groups at 32 and 96 give
  // [32, 112), unchanged columns between them included.
  int first = kRow, last = 0;
  for (int x = 0; x < kRow; x += 16) {
    if (std::memcmp(src + x, shown + x, 16 * sizeof(uint16_t)) == 0) continue;
    std::memcpy(shown + x, src + x, 16 * sizeof(uint16_t));
    if (out != nullptr)
      for (int i = x; i < x + 16; ++i) out[i] = WidenPixel(src[i]);
    first = std::min(first, x);
    last = x + 16;
  }
  return first < last ? PresentSpan{first, last} : PresentSpan{};
}

#if defined(__SSE2__)
// Eight pixels widened in their 16-bit lanes, then the bytes interleaved
// into place.
inline void Widen8(__m128i p, uint32_t* out) {
  const __m128i top5 = _mm_set1_epi16(0xF8), top6 = _mm_set1_epi16(0xFC), low2 = _mm_set1_epi16(3),
                low3 = _mm_set1_epi16(7), alpha = _mm_set1_epi16(static_cast<short>(0xFF00));
  // The shift by 8 leaves green bits below red, which top5 clears; the shift by 13 brings in zeros
  // and needs no mask.
  const __m128i r8 = _mm_or_si128(_mm_and_si128(_mm_srli_epi16(p, 8), top5), _mm_srli_epi16(p, 13));
  const __m128i g8 = _mm_or_si128(_mm_and_si128(_mm_srli_epi16(p, 3), top6), _mm_and_si128(_mm_srli_epi16(p, 9), low2));
  const __m128i b8 = _mm_or_si128(_mm_and_si128(_mm_slli_epi16(p, 3), top5), _mm_and_si128(_mm_srli_epi16(p, 2), low3));
  const __m128i bg = _mm_or_si128(b8, _mm_slli_epi16(g8, 8));
  const __m128i ra = _mm_or_si128(r8, alpha);
  // Blue and green form the low half of each pixel, red and alpha the high half, so interleaving
  // yields 0xAARRGGBB in little-endian memory.
  _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_unpacklo_epi16(bg, ra));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 4), _mm_unpackhi_epi16(bg, ra));
}

PresentSpan PresentRowSse2(const uint16_t* src, uint16_t* shown, uint32_t* out) {
  int first = kRow, last = 0;
  for (int x = 0; x < kRow; x += 16) {
    const __m128i s0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + x));
    const __m128i s1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + x + 8));
    const __m128i d0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(shown + x));
    const __m128i d1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(shown + x + 8));
    const __m128i same = _mm_and_si128(_mm_cmpeq_epi16(s0, d0), _mm_cmpeq_epi16(s1, d1));
    // One mask bit per byte: a single differing pixel in either half clears bits and the group is
    // rewritten.
    if (_mm_movemask_epi8(same) == 0xFFFF) continue;
    _mm_storeu_si128(reinterpret_cast<__m128i*>(shown + x), s0);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(shown + x + 8), s1);
    if (out != nullptr) {
      Widen8(s0, out + x);
      Widen8(s1, out + x + 8);
    }
    first = std::min(first, x);
    last = x + 16;
  }
  return first < last ? PresentSpan{first, last} : PresentSpan{};
}
#endif

#if defined(__x86_64__)
// Sixteen pixels as Widen8 widens eight; the unpacks work within the two
// 128-bit halves, so the halves are put back in order after.
__attribute__((target("avx2"))) inline void Widen16(__m256i p, uint32_t* out) {
  const __m256i top5 = _mm256_set1_epi16(0xF8), top6 = _mm256_set1_epi16(0xFC), low2 = _mm256_set1_epi16(3),
                low3 = _mm256_set1_epi16(7), alpha = _mm256_set1_epi16(static_cast<short>(0xFF00));
  const __m256i r8 = _mm256_or_si256(_mm256_and_si256(_mm256_srli_epi16(p, 8), top5), _mm256_srli_epi16(p, 13));
  const __m256i g8 =
      _mm256_or_si256(_mm256_and_si256(_mm256_srli_epi16(p, 3), top6), _mm256_and_si256(_mm256_srli_epi16(p, 9), low2));
  const __m256i b8 =
      _mm256_or_si256(_mm256_and_si256(_mm256_slli_epi16(p, 3), top5), _mm256_and_si256(_mm256_srli_epi16(p, 2), low3));
  const __m256i bg = _mm256_or_si256(b8, _mm256_slli_epi16(g8, 8));
  const __m256i ra = _mm256_or_si256(r8, alpha);
  const __m256i lo = _mm256_unpacklo_epi16(bg, ra), hi = _mm256_unpackhi_epi16(bg, ra);
  // lo holds pixels 0-3 and 8-11, hi holds 4-7 and 12-15; 0x20 joins the lower halves into 0-7,
  // 0x31 the upper into 8-15.
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), _mm256_permute2x128_si256(lo, hi, 0x20));
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + 8), _mm256_permute2x128_si256(lo, hi, 0x31));
}

// A group is one vector here.
__attribute__((target("avx2"))) PresentSpan PresentRowAvx2(const uint16_t* src, uint16_t* shown, uint32_t* out) {
  int first = kRow, last = 0;
  for (int x = 0; x < kRow; x += 16) {
    const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + x));
    const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(shown + x));
    if (static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi16(s, d))) == 0xFFFFFFFFu) continue;
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(shown + x), s);
    if (out != nullptr) Widen16(s, out + x);
    first = std::min(first, x);
    last = x + 16;
  }
  return first < last ? PresentSpan{first, last} : PresentSpan{};
}
#endif

}  // namespace

PresentRowPath BestPresentRows() {
#if defined(__x86_64__)
  __builtin_cpu_init();  // a test may ask before the library's own start-up
  // The AVX2 kernel is compiled in even when the build targets older processors, so it may be
  // chosen only after this check.
  if (__builtin_cpu_supports("avx2")) return PresentRowPath::Avx2;
#endif
#if defined(__SSE2__)
  return PresentRowPath::Sse2;
#else
  return PresentRowPath::Plain;
#endif
}

// Set during static initialization; code running earlier sees the zero value, Plain, which gives
// the same rows.
PresentRowPath PresentRows = BestPresentRows();

void ConvertRowTo32(const uint16_t* src, uint32_t* out, int count) {
  int x = 0;
#if defined(__SSE2__)
  // Whole eights go here and the loop below takes the rest: a count of 20 gives 16 and 4.
  for (; x + 8 <= count; x += 8) Widen8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(src + x)), out + x);
#endif
  for (; x < count; ++x) out[x] = WidenPixel(src[x]);
}

PresentSpan UpdatePresentRow(const uint16_t* src, uint16_t* shown, uint32_t* out) {
  switch (PresentRows) {
#if defined(__x86_64__)
    case PresentRowPath::Avx2:
      return PresentRowAvx2(src, shown, out);
#endif
#if defined(__SSE2__)
    case PresentRowPath::Sse2:
      return PresentRowSse2(src, shown, out);
#endif
    // Also takes a form that this build has no kernel for.
    default:
      return PresentRowPlain(src, shown, out);
  }
}
