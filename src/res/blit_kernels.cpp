/*
 * Copies, blends, lights and fills 16-bit pixels, choosing at each call between vector code and
 * plain loops. Functions with a wide form read PixelKernels first and hand over to an AVX2
 * function or to a shared template instantiated with V128. Otherwise a per-pixel operation runs
 * through ForEachPixel, CheckerRows or LightRows, or in a short loop of the function's own.
 * PixelKernels is the only changeable state they share. A pixel formula has to change in the plain
 * and wide forms together, since the processor decides which one runs.
 */
#include "res/blit_kernels.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "res/blit_wide.h"

namespace {

#if defined(__SSE2__)
// The SSE2 operations under neutral names, passed as a type to the row templates so that their
// arithmetic is written without intrinsics. Each value holds eight 16-bit lanes, one pixel or
// light value per lane.
struct V128 {
  using T = __m128i;
  static constexpr int N = 8;
  // Unaligned load and store, because a row may start at any pixel and so at an address that is
  // not a multiple of 16.
  static T Load(const uint16_t* p) { return _mm_loadu_si128(reinterpret_cast<const T*>(p)); }
  static void Store(uint16_t* p, T v) { _mm_storeu_si128(reinterpret_cast<T*>(p), v); }
  static T Set(uint16_t v) { return _mm_set1_epi16(static_cast<short>(v)); }
  // Equal lanes become 0xFFFF and the others 0, which is the mask form Select expects.
  static T CmpEq(T a, T b) { return _mm_cmpeq_epi16(a, b); }
  static T And(T a, T b) { return _mm_and_si128(a, b); }
  static T Or(T a, T b) { return _mm_or_si128(a, b); }
  // a where the mask's lanes are set, else b.
  static T Select(T mask, T a, T b) { return _mm_or_si128(_mm_and_si128(mask, a), _mm_andnot_si128(mask, b)); }
  // Unsigned and saturating: a sum above 0xFFFF stays at 0xFFFF, where Add wraps round.
  static T AddSat(T a, T b) { return _mm_adds_epu16(a, b); }
  static T Add(T a, T b) { return _mm_add_epi16(a, b); }
  static T Sub(T a, T b) { return _mm_sub_epi16(a, b); }
  // The upper half of the unsigned 32-bit product; MulLo gives the lower half. For 300 * 300 =
  // 90000 they return 1 and 24464.
  static T MulHi(T a, T b) { return _mm_mulhi_epu16(a, b); }
  static T MulLo(T a, T b) { return _mm_mullo_epi16(a, b); }
  // Min and max compare as signed, so a lane of 0x8000 or more counts as negative.
  static T MinS(T a, T b) { return _mm_min_epi16(a, b); }
  static T MaxS(T a, T b) { return _mm_max_epi16(a, b); }
  template <int n>
  static T Shl(T a) { return _mm_slli_epi16(a, n); }
  // Shifts in zeros from the left, so lanes are treated as unsigned. The count is a template
  // argument and thus fixed at compile time.
  template <int n>
  static T Shr(T a) { return _mm_srli_epi16(a, n); }
};
#endif

// The plain path: whole blocks go through local copies, so the compiler knows
// the lanes do not overlap and turns each block into vector code even at -O2.
// Every per-pixel operation is branch-free 16-bit arithmetic.
template <typename Px, typename Op>
inline void ForEachPixel(const Px* src, Px* dst, const Rect& r, int x, int y, int srcPitch,
                         int dstPitch, Op op) {
  const int w = r.right - r.left;
  const int h = r.bottom - r.top;
  if (w <= 0 || h <= 0) return;
  for (int row = 0; row < h; ++row) {
    // Source and target may be the same picture (a picture drawn into
    // itself), so no pointer here is marked as unaliased.
    const Px* s = RowAt(src, srcPitch, r.top + row, r.left);
    Px* d = RowAt(dst, dstPitch, y + row, x);
    int i = 0;
    // A block is read completely before any of it is written, and blocks run left to right, rows
    // top down. When source and target areas overlap, the result depends on this order.
    for (; i + kBlockPixels <= w; i += kBlockPixels) {
      Px sb[kBlockPixels], db[kBlockPixels];
      std::memcpy(sb, s + i, sizeof sb);
      std::memcpy(db, d + i, sizeof db);
      for (int j = 0; j < kBlockPixels; ++j) db[j] = op(sb[j], db[j]);
      std::memcpy(d + i, db, sizeof db);
    }
    // Takes the pixels left over when the width is not a multiple of kBlockPixels, or the entire
    // row when it is narrower than one block. It writes pixel by pixel, so nothing beyond the
    // rectangle is touched.
    for (; i < w; ++i) d[i] = op(s[i], d[i]);
  }
}

}  // namespace

PixelKernelPath BestPixelKernels() {
#if defined(__SSE2__) && (defined(__x86_64__) || defined(__i386__))
  __builtin_cpu_init();  // the test may run before the library's own start-up
  if (__builtin_cpu_supports("avx2")) return PixelKernelPath::Avx2;
  // Needs no test: code built with __SSE2__ defined already relies on those instructions.
  return PixelKernelPath::Sse2;
#elif defined(__SSE2__)
  // Targets that define __SSE2__ without being x86 skip the processor query, so AVX2 is not chosen
  // there.
  return PixelKernelPath::Sse2;
#else
  return PixelKernelPath::Plain;
#endif
}

// Set during dynamic initialisation. Static initialisers of other source files may run earlier and
// then see the zero value, Plain, which draws the same pixels. Never set it above what
// BestPixelKernels returns, or the processor meets instructions it lacks.
PixelKernelPath PixelKernels = BestPixelKernels();

void BlitKeyed(const uint16_t* src, uint16_t* dst, const Rect& r, int x, int y, uint16_t key,
               int srcPitch, int dstPitch) {
#if defined(__SSE2__)
  if (PixelKernels == PixelKernelPath::Avx2) return BlitKeyedAvx2(src, dst, r, x, y, key, srcPitch, dstPitch);
  if (PixelKernels == PixelKernelPath::Sse2) return KeyedRowsWide<V128>(src, dst, r, x, y, key, srcPitch, dstPitch);
#endif
  // Reached on the Plain path, or in builds without SSE2. The last argument of Keyed is the result
  // for a pixel that is not the key, here the source itself.
  ForEachPixel(src, dst, r, x, y, srcPitch, dstPitch,
               [key](uint16_t s, uint16_t d) { return Keyed(s, d, key, s); });
}

void BlitKeyedSpans(const uint16_t* src, int srcPitch, const PixelSpan* spans, int rows, int left, int right,
                    uint16_t* dst, int dstPitch, const uint16_t* srcEnd, const uint16_t* dstEnd) {
#if defined(__SSE2__)
  if (PixelKernels == PixelKernelPath::Avx2)
    return KeyedSpanRowsAvx2(src, srcPitch, spans, rows, left, right, dst, dstPitch, srcEnd, dstEnd);
  if (PixelKernels == PixelKernelPath::Sse2)
    return KeyedSpanRowsWide<V128>(src, srcPitch, spans, rows, left, right, dst, dstPitch, srcEnd, dstEnd);
#endif
  for (int row = 0; row < rows; ++row) {
    // Cuts the row's span to the wanted columns: span [10, 50) with left 20 and right 40 draws
    // columns 20 to 39. An empty span, or one outside the range, gives a >= b and draws nothing.
    const int a = std::max<int>(left, spans[row].First), b = std::min<int>(right, spans[row].End);
    const uint16_t* s = RowAt(src, srcPitch, row, 0);
    uint16_t* d = RowAt(dst, dstPitch, row, 0);
    // One index serves both rows, so dst has to be placed by the caller such that source column i
    // falls on d[i].
    for (int i = a; i < b; ++i)
      if (s[i] != 0) d[i] = s[i];
  }
}

void BlitKeyedTo555(const uint16_t* src, uint16_t* dst, const Rect& r, int x, int y,
                    uint16_t key, int srcPitch, int dstPitch) {
#if defined(__SSE2__)
  if (PixelKernels == PixelKernelPath::Avx2) return BlitKeyedTo555Avx2(src, dst, r, x, y, key, srcPitch, dstPitch);
  if (PixelKernels == PixelKernelPath::Sse2)
    return KeyedTo555RowsWide<V128>(src, dst, r, x, y, key, srcPitch, dstPitch);
#endif
  // The key is converted once, outside the loop, and compared with converted pixels. With key 0, a
  // source pixel 0x0020 also becomes 0 and is left out.
  const uint16_t key555 = To555(key);
  ForEachPixel(src, dst, r, x, y, srcPitch, dstPitch, [key555](uint16_t s, uint16_t d) {
    const uint16_t c = To555(s);
    return c == key555 ? d : c;
  });
}

void BlitAdditive(const uint16_t* src, uint16_t* dst, const Rect& r, int x, int y, uint16_t key,
                  int srcPitch, int dstPitch) {
#if defined(__SSE2__)
  if (PixelKernels == PixelKernelPath::Avx2) return BlitAdditiveAvx2(src, dst, r, x, y, key, srcPitch, dstPitch);
  if (PixelKernels == PixelKernelPath::Sse2)
    return AdditiveRowsWide<V128>(src, dst, r, x, y, key, srcPitch, dstPitch);
#endif
  // The sum is handed to Keyed along with the raw source pixel, so the key is compared with s and
  // not with the sum.
  ForEachPixel(src, dst, r, x, y, srcPitch, dstPitch,
               [key](uint16_t s, uint16_t d) { return Keyed(s, d, key, AddSat565(s, d)); });
}

void BlitTinted(const uint16_t* src, uint16_t* dst, const Rect& r, int x, int y, uint16_t key,
                uint16_t tint, int srcPitch, int dstPitch) {
#if defined(__SSE2__)
  if (PixelKernels == PixelKernelPath::Avx2) return BlitTintedAvx2(src, dst, r, x, y, key, tint, srcPitch, dstPitch);
  if (PixelKernels == PixelKernelPath::Sse2)
    return TintedRowsWide<V128>(src, dst, r, x, y, key, tint, srcPitch, dstPitch);
#endif
  ForEachPixel(src, dst, r, x, y, srcPitch, dstPitch,
               [key, tint](uint16_t s, uint16_t d) { return Keyed(s, d, key, AddSat565(s, tint)); });
}

void BlitAlpha(const uint16_t* src, uint16_t* dst, const Rect& r, int x, int y, uint16_t alpha,
               uint16_t key, int srcPitch, int dstPitch) {
  const uint16_t a = std::min<uint16_t>(alpha, 256);
  // The blend adds 64 to S - T so that the unsigned difference can't go below zero, and the bias
  // takes that share off again. With a = 128 the bias is 32: S = 31 over T = 0 gives 95 * 128 /
  // 256 = 47, less 32 = 15. Both divisions round down alike, so S equal to T leaves T unchanged.
  const uint16_t bias = a / 4;
  // Nothing shows at 0; 256 gives the source pixels as they are.
  if (a == 0) return;
  // Full strength needs no blending, so the cheaper keyed copy does the work, still leaving out
  // key pixels.
  if (a == 256) return BlitKeyed(src, dst, r, x, y, key, srcPitch, dstPitch);
#if defined(__SSE2__)
  if (PixelKernels == PixelKernelPath::Avx2)
    return BlitAlphaAvx2(src, dst, r, x, y, a, bias, key, srcPitch, dstPitch);
  if (PixelKernels == PixelKernelPath::Sse2)
    return AlphaRowsWide<V128>(src, dst, r, x, y, a, bias, key, srcPitch, dstPitch);
#endif
  ForEachPixel(src, dst, r, x, y, srcPitch, dstPitch,
               [a, bias, key](uint16_t s, uint16_t d) { return Keyed(s, d, key, AlphaPixel(s, d, a, bias)); });
}

void BlitBright(const uint16_t* src, uint16_t* dst, const Rect& r, int x, int y, uint16_t factor,
                uint16_t key, int srcPitch, int dstPitch) {
  // The cap keeps the products within 16 bits: the largest is 63 * 256 = 16128.
  const uint16_t f = std::min<uint16_t>(factor, 256);
  ForEachPixel(src, dst, r, x, y, srcPitch, dstPitch, [key, f](uint16_t s, uint16_t d) {
    // Scaled, then capped per channel: with f = 96, red 20 gives 1920 / 64 = 30, while red 24
    // gives 36 and is held at 31. There is no wide form, so this loop runs on every path.
    const uint16_t rr = std::min<uint16_t>(31, static_cast<uint16_t>(R5(s) * f) / 64);
    const uint16_t g = std::min<uint16_t>(63, static_cast<uint16_t>(G6(s) * f) / 64);
    const uint16_t b = std::min<uint16_t>(31, static_cast<uint16_t>(B5(s) * f) / 64);
    return Keyed(s, d, key, Pack565(rr, g, b));
  });
}

namespace {

// Visits every second pixel, so it can't use ForEachPixel, which passes every pixel to its
// operation.
template <typename Op>
void CheckerRows(const uint16_t* src, uint16_t* dst, const Rect& r, int x, int y, int srcPitch,
                 int dstPitch, int parity, Op op) {
  const int w = r.right - r.left;
  const int h = r.bottom - r.top;
  if (w <= 0 || h <= 0) return;
  for (int row = 0; row < h; ++row) {
    const uint16_t* s = RowAt(src, srcPitch, r.top + row, r.left);
    uint16_t* d = RowAt(dst, dstPitch, y + row, x);
    // Parity 0 and width 5 write offsets 0, 2, 4 in the first row and 1, 3 in the next. Offsets
    // count from the rectangle's left edge, so a caller that clips an odd number of columns has to
    // flip parity to keep the pattern in place.
    for (int i = (parity + row) & 1; i < w; i += 2) d[i] = op(s[i], d[i]);
  }
}

}  // namespace

void BlitChecker(const uint16_t* src, uint16_t* dst, const Rect& r, int x, int y, uint16_t key,
                 int srcPitch, int dstPitch, int parity) {
  CheckerRows(src, dst, r, x, y, srcPitch, dstPitch, parity,
              [key](uint16_t s, uint16_t d) { return Keyed(s, d, key, s); });
}

void BlitCheckerTinted(const uint16_t* src, uint16_t* dst, const Rect& r, int x, int y,
                       uint16_t key, uint16_t tint, int srcPitch, int dstPitch, int parity) {
  CheckerRows(src, dst, r, x, y, srcPitch, dstPitch, parity, [key, tint](uint16_t s, uint16_t d) {
    return Keyed(s, d, key, AddSat565(s, tint));
  });
}

void MergeLightSpot(const int16_t* src, int16_t* dst, const Rect& r, int x, int y, int srcPitch,
                    int dstPitch) {
  ForEachPixel(src, dst, r, x, y, srcPitch, dstPitch, [](int16_t s, int16_t d) {
    // The doubling stays within 16 bits: the top bit shifted out is lost.
    const auto doubled = static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint16_t>(s) << 1));
    // Signed comparison after doubling: a source of 40 against a target of 70 writes 80, a source
    // of 30 leaves the 70.
    return std::max(doubled, d);
  });
}

void MergeLightMax(const int16_t* src, int16_t* dst, const Rect& r, int x, int y, int srcPitch,
                   int dstPitch) {
  ForEachPixel(src, dst, r, x, y, srcPitch, dstPitch,
               [](int16_t s, int16_t d) { return std::max(s, d); });
}

namespace {

// Pixels per row of the frame, the light map and the filled buffers. Rows follow each other
// without gaps, so it is also their row step, in elements rather than bytes.
constexpr int kLightRow = 800;

template <typename Op>
void LightRows(const uint16_t* frame, uint16_t* dst, const int16_t* light, int rows, int dstPitch,
               Op op) {
  for (int row = 0; row < rows; ++row) {
    // The __restrict pointers promise that frame, light map and target do not overlap; breaking
    // that is undefined behaviour.
    const uint16_t* __restrict f = frame + static_cast<ptrdiff_t>(row) * kLightRow;
    const int16_t* __restrict l = light + static_cast<ptrdiff_t>(row) * kLightRow;
    uint16_t* __restrict d = RowAt(dst, dstPitch, row, 0);
    // There is no loop for a remainder, so kLightRow has to stay a multiple of kBlockPixels;
    // otherwise the last block would run past the row's end.
    for (int i = 0; i < kLightRow; i += kBlockPixels) {
      uint16_t fb[kBlockPixels], db[kBlockPixels];
      int16_t lb[kBlockPixels];
      std::memcpy(fb, f + i, sizeof fb);
      std::memcpy(lb, l + i, sizeof lb);
      // LightFactor brings the light value into range before op multiplies with it. db is filled
      // completely here, so the target need not be loaded first.
      for (int j = 0; j < kBlockPixels; ++j) db[j] = op(fb[j], LightFactor(lb[j]));
      std::memcpy(d + i, db, sizeof db);
    }
  }
}

}  // namespace

void ApplyLightMap565(const uint16_t* frame, uint16_t* dst, const int16_t* light, uint16_t ambient,
                      int rows, int dstPitch) {
  // The ambient colour is split once, before the loops, since it is the same for the whole frame.
  const uint16_t ar = R5(ambient), ag = G6(ambient), ab = B5(ambient);
#if defined(__SSE2__)
  if (PixelKernels == PixelKernelPath::Avx2) return LightRows565Avx2(frame, dst, light, rows, dstPitch, ar, ag, ab);
  if (PixelKernels == PixelKernelPath::Sse2)
    return LightRowsWide<V128, 6, 11>(frame, dst, light, rows, dstPitch, ar, ag, ab);
#endif
  LightRows(frame, dst, light, rows, dstPitch,
            [ar, ag, ab](uint16_t p, uint16_t l) { return LightPixel<6, 11>(p, l, ar, ag, ab); });
}

void ApplyLightMap555(const uint16_t* frame, uint16_t* dst, const int16_t* light, uint16_t ambient,
                      int rows, int dstPitch) {
  // The ambient green has six bits but is added to a five-bit channel, so it is halved: 63 becomes
  // 31, 40 becomes 20.
  const uint16_t ar = R5(ambient), ag = G6(ambient) >> 1, ab = B5(ambient);
#if defined(__SSE2__)
  if (PixelKernels == PixelKernelPath::Avx2) return LightRows555Avx2(frame, dst, light, rows, dstPitch, ar, ag, ab);
  if (PixelKernels == PixelKernelPath::Sse2)
    return LightRowsWide<V128, 7, 10>(frame, dst, light, rows, dstPitch, ar, ag, ab);
#endif
  LightRows(frame, dst, light, rows, dstPitch,
            [ar, ag, ab](uint16_t p, uint16_t l) { return LightPixel<7, 10>(p, l, ar, ag, ab); });
}

void LightSpan565(const uint16_t* frame, uint16_t* dst, const int16_t* light, uint16_t ambient, int count) {
  const uint16_t ar = R5(ambient), ag = G6(ambient), ab = B5(ambient);
#if defined(__SSE2__)
  if (PixelKernels == PixelKernelPath::Avx2) return LightSpan565Avx2(frame, dst, light, count, ar, ag, ab);
  if (PixelKernels == PixelKernelPath::Sse2) return LightSpanWide<V128, 6, 11>(frame, dst, light, count, ar, ag, ab);
#endif
  // Works pixel by pixel because count need not be a multiple of the block size; zero does
  // nothing.
  for (int i = 0; i < count; ++i) dst[i] = LightPixel<6, 11>(frame[i], LightFactor(light[i]), ar, ag, ab);
}

void LightSpan555(const uint16_t* frame, uint16_t* dst, const int16_t* light, uint16_t ambient, int count) {
  const uint16_t ar = R5(ambient), ag = G6(ambient) >> 1, ab = B5(ambient);
#if defined(__SSE2__)
  if (PixelKernels == PixelKernelPath::Avx2) return LightSpan555Avx2(frame, dst, light, count, ar, ag, ab);
  if (PixelKernels == PixelKernelPath::Sse2) return LightSpanWide<V128, 7, 10>(frame, dst, light, count, ar, ag, ab);
#endif
  for (int i = 0; i < count; ++i) dst[i] = LightPixel<7, 10>(frame[i], LightFactor(light[i]), ar, ag, ab);
}

void LightLevelSpan565(const uint16_t* frame, uint16_t* dst, int16_t level, uint16_t ambient, int count) {
  // Has to come before the memcpy, where a negative count cast to size_t would turn into a huge
  // length.
  if (count <= 0) return;
  // Unchanged brightness without a tint gives every pixel back as it is.
  if (level == 64 && ambient == 0) {
    std::memcpy(dst, frame, static_cast<size_t>(count) * sizeof *dst);
    return;
  }
  const uint16_t ar = R5(ambient), ag = G6(ambient), ab = B5(ambient);
#if defined(__SSE2__)
  if (PixelKernels == PixelKernelPath::Avx2) return LightLevelSpan565Avx2(frame, dst, level, count, ar, ag, ab);
  if (PixelKernels == PixelKernelPath::Sse2)
    return LightLevelSpanWide<V128, 6, 11>(frame, dst, level, count, ar, ag, ab);
#endif
  // The level is the same for the entire span, so it is clamped once outside the loop.
  const uint16_t f = LightFactor(level);
  for (int i = 0; i < count; ++i) dst[i] = LightPixel<6, 11>(frame[i], f, ar, ag, ab);
}

// Has no copy shortcut like the 565 version: even at level 64 without ambient colour, each pixel
// must still be converted to RGB555.
void LightLevelSpan555(const uint16_t* frame, uint16_t* dst, int16_t level, uint16_t ambient, int count) {
  const uint16_t ar = R5(ambient), ag = G6(ambient) >> 1, ab = B5(ambient);
#if defined(__SSE2__)
  if (PixelKernels == PixelKernelPath::Avx2) return LightLevelSpan555Avx2(frame, dst, level, count, ar, ag, ab);
  if (PixelKernels == PixelKernelPath::Sse2)
    return LightLevelSpanWide<V128, 7, 10>(frame, dst, level, count, ar, ag, ab);
#endif
  const uint16_t f = LightFactor(level);
  for (int i = 0; i < count; ++i) dst[i] = LightPixel<7, 10>(frame[i], f, ar, ag, ab);
}

void FillRows800(uint16_t* buffer, uint16_t value, int rows) {
  // Also keeps a negative count from becoming a huge size_t in the plain fill.
  if (rows <= 0) return;
  // Whole frames are filled every frame; the plain fill is not vectorised.
#if defined(__SSE2__)
  if (PixelKernels == PixelKernelPath::Avx2) return FillRows800Avx2(buffer, value, rows);
  if (PixelKernels == PixelKernelPath::Sse2) return FillRowsWide<V128>(buffer, value, rows);
#endif
  std::fill_n(buffer, static_cast<size_t>(rows) * kLightRow, value);
}

// The columns need left <= right, as std::fill requires a valid range; equal edges write nothing.
void FillRect800(uint16_t* buffer, uint16_t value, const Rect& r) {
  for (int row = r.top; row < r.bottom; ++row)
    std::fill(buffer + static_cast<ptrdiff_t>(row) * kLightRow + r.left,
              buffer + static_cast<ptrdiff_t>(row) * kLightRow + r.right, value);
}

void FillDiagonalRect800(uint16_t* buffer, int32_t v, const Rect& r) {
  // Indexed by (column - row) mod 4. The halving is done on the signed 32-bit value before it is
  // cut to 16 bits, so v = -3 gives -1, stored as 0xFFFF.
  const uint16_t pattern[4] = {static_cast<uint16_t>(v), static_cast<uint16_t>(v / 2),
                               static_cast<uint16_t>(v / 2), 0};
  for (int row = r.top; row < r.bottom; ++row) {
    uint16_t* d = buffer + static_cast<ptrdiff_t>(row) * kLightRow;
    // (c - row) mod 4 taken in 0..3.
    const int shift = (4 - (row & 3)) & 3;
    // Column and row are absolute positions in the buffer, which makes partial fills join up with
    // a whole one. In row 5 the shift is 3, so column 2 takes pattern[1], or v / 2, and column 5
    // takes pattern[0], or v.
    for (int c = r.left; c < r.right; ++c) d[c] = pattern[(c + shift) & 3];
  }
}

void FillDiagonal800(uint16_t* buffer, int32_t v, int rows) { FillDiagonalRect800(buffer, v, Rect{0, 0, kLightRow, rows}); }
