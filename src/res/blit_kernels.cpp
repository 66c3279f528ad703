#include "res/blit_kernels.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

bool WidePixelKernels = true;

namespace {

// Rows are walked in blocks of kLanes pixels with a fixed-count inner loop,
// which the compiler turns into vector code even at -O2, then a scalar tail.
// Every per-pixel operation is branch-free 16-bit arithmetic.
constexpr int kLanes = 16;

template <typename Px>
inline const Px* RowAt(const Px* base, int pitchBytes, int row, int col) {
  return reinterpret_cast<const Px*>(reinterpret_cast<const char*>(base) +
                                     static_cast<ptrdiff_t>(row) * pitchBytes) +
         col;
}

template <typename Px>
inline Px* RowAt(Px* base, int pitchBytes, int row, int col) {
  return reinterpret_cast<Px*>(reinterpret_cast<char*>(base) +
                               static_cast<ptrdiff_t>(row) * pitchBytes) +
         col;
}

// Applies op(s, d) -> new d to every pixel of the rectangle.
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
    for (; i + kLanes <= w; i += kLanes) {
      // Whole blocks go through local copies, so the compiler knows the
      // lanes do not overlap and handles each block as one vector.
      Px sb[kLanes], db[kLanes];
      std::memcpy(sb, s + i, sizeof sb);
      std::memcpy(db, d + i, sizeof db);
      for (int j = 0; j < kLanes; ++j) db[j] = op(sb[j], db[j]);
      std::memcpy(d + i, db, sizeof db);
    }
    for (; i < w; ++i) d[i] = op(s[i], d[i]);
  }
}

#if defined(__SSE2__)
using Wide = __m128i;

// As ForEachPixel, each block of kLanes pixels as two 8-pixel vectors: both
// halves are read before either is written, as the block copies above do, so
// a picture drawn into itself comes out the same on either path.
template <typename Op, typename WideOp>
inline void ForEachPixelWide(const uint16_t* src, uint16_t* dst, const Rect& r, int x, int y, int srcPitch,
                             int dstPitch, Op op, WideOp wide) {
  static_assert(kLanes == 16);
  if (!WidePixelKernels) return ForEachPixel(src, dst, r, x, y, srcPitch, dstPitch, op);
  const int w = r.right - r.left;
  const int h = r.bottom - r.top;
  if (w <= 0 || h <= 0) return;
  for (int row = 0; row < h; ++row) {
    const uint16_t* s = RowAt(src, srcPitch, r.top + row, r.left);
    uint16_t* d = RowAt(dst, dstPitch, y + row, x);
    int i = 0;
    for (; i + kLanes <= w; i += kLanes) {
      const Wide s0 = _mm_loadu_si128(reinterpret_cast<const Wide*>(s + i));
      const Wide s1 = _mm_loadu_si128(reinterpret_cast<const Wide*>(s + i + 8));
      const Wide d0 = _mm_loadu_si128(reinterpret_cast<const Wide*>(d + i));
      const Wide d1 = _mm_loadu_si128(reinterpret_cast<const Wide*>(d + i + 8));
      _mm_storeu_si128(reinterpret_cast<Wide*>(d + i), wide(s0, d0));
      _mm_storeu_si128(reinterpret_cast<Wide*>(d + i + 8), wide(s1, d1));
    }
    for (; i < w; ++i) d[i] = op(s[i], d[i]);
  }
}

inline Wide Splat(uint16_t v) { return _mm_set1_epi16(static_cast<short>(v)); }

// d where s is the key, else v.
inline Wide KeyedWide(Wide s, Wide d, Wide key, Wide v) {
  const Wide keyed = _mm_cmpeq_epi16(s, key);
  return _mm_or_si128(_mm_and_si128(keyed, d), _mm_andnot_si128(keyed, v));
}

// Per channel min(max, s + t): each channel moved to the top bits, where
// the unsigned saturating add stops at the channel's maximum.
inline Wide AddSat565Wide(Wide s, Wide t) {
  const Wide top5 = Splat(0xF800), top6 = Splat(0xFC00);
  const Wide r = _mm_and_si128(_mm_adds_epu16(_mm_and_si128(s, top5), _mm_and_si128(t, top5)), top5);
  const Wide g = _mm_and_si128(
      _mm_adds_epu16(_mm_and_si128(_mm_slli_epi16(s, 5), top6), _mm_and_si128(_mm_slli_epi16(t, 5), top6)), top6);
  const Wide b = _mm_adds_epu16(_mm_slli_epi16(s, 11), _mm_slli_epi16(t, 11));
  return _mm_or_si128(_mm_or_si128(r, _mm_srli_epi16(g, 5)), _mm_srli_epi16(b, 11));
}
#endif

// Channel helpers on RGB565.
inline uint16_t R5(uint16_t p) { return p >> 11; }
inline uint16_t G6(uint16_t p) { return (p >> 5) & 63; }
inline uint16_t B5(uint16_t p) { return p & 31; }
inline uint16_t Pack565(uint16_t r, uint16_t g, uint16_t b) {
  return static_cast<uint16_t>((r << 11) | (g << 5) | b);
}

inline uint16_t AddSat565(uint16_t s, uint16_t t) {
  const uint16_t r = std::min<uint16_t>(31, R5(s) + R5(t));
  const uint16_t g = std::min<uint16_t>(63, G6(s) + G6(t));
  const uint16_t b = std::min<uint16_t>(31, B5(s) + B5(t));
  return Pack565(r, g, b);
}

inline uint16_t Keyed(uint16_t s, uint16_t d, uint16_t key, uint16_t v) { return s == key ? d : v; }

// The light value as a factor in 0..1023: a channel (at most 63) times it
// still fits 16 bits, and every meaningful light value (0..260) is kept.
// Negative values, which wrapped spots could once leave, count as darkness.
inline uint16_t LightFactor(int16_t l) {
  return static_cast<uint16_t>(std::clamp<int16_t>(l, 0, 1023));
}

}  // namespace

void BlitKeyed(const uint16_t* src, uint16_t* dst, const Rect& r, int x, int y, uint16_t key,
               int srcPitch, int dstPitch) {
  const auto op = [key](uint16_t s, uint16_t d) { return Keyed(s, d, key, s); };
#if defined(__SSE2__)
  const Wide k = Splat(key);
  ForEachPixelWide(src, dst, r, x, y, srcPitch, dstPitch, op, [k](Wide s, Wide d) { return KeyedWide(s, d, k, s); });
#else
  ForEachPixel(src, dst, r, x, y, srcPitch, dstPitch, op);
#endif
}

void BlitKeyedTo555(const uint16_t* src, uint16_t* dst, const Rect& r, int x, int y,
                    uint16_t key, int srcPitch, int dstPitch) {
  const uint16_t key555 = To555(key);
  const auto op = [key555](uint16_t s, uint16_t d) {
    const uint16_t c = To555(s);
    return c == key555 ? d : c;
  };
#if defined(__SSE2__)
  const Wide k = Splat(key555), blue = Splat(0x1F);
  ForEachPixelWide(src, dst, r, x, y, srcPitch, dstPitch, op, [k, blue](Wide s, Wide d) {
    const Wide c = _mm_or_si128(_mm_slli_epi16(_mm_srli_epi16(s, 6), 5), _mm_and_si128(s, blue));
    return KeyedWide(c, d, k, c);
  });
#else
  ForEachPixel(src, dst, r, x, y, srcPitch, dstPitch, op);
#endif
}

void BlitAdditive(const uint16_t* src, uint16_t* dst, const Rect& r, int x, int y, uint16_t key,
                  int srcPitch, int dstPitch) {
  const auto op = [key](uint16_t s, uint16_t d) { return Keyed(s, d, key, AddSat565(s, d)); };
#if defined(__SSE2__)
  const Wide k = Splat(key);
  ForEachPixelWide(src, dst, r, x, y, srcPitch, dstPitch, op,
                   [k](Wide s, Wide d) { return KeyedWide(s, d, k, AddSat565Wide(s, d)); });
#else
  ForEachPixel(src, dst, r, x, y, srcPitch, dstPitch, op);
#endif
}

void BlitTinted(const uint16_t* src, uint16_t* dst, const Rect& r, int x, int y, uint16_t key,
                uint16_t tint, int srcPitch, int dstPitch) {
  const auto op = [key, tint](uint16_t s, uint16_t d) { return Keyed(s, d, key, AddSat565(s, tint)); };
#if defined(__SSE2__)
  const Wide k = Splat(key), t = Splat(tint);
  ForEachPixelWide(src, dst, r, x, y, srcPitch, dstPitch, op,
                   [k, t](Wide s, Wide d) { return KeyedWide(s, d, k, AddSat565Wide(s, t)); });
#else
  ForEachPixel(src, dst, r, x, y, srcPitch, dstPitch, op);
#endif
}

void BlitAlpha(const uint16_t* src, uint16_t* dst, const Rect& r, int x, int y, uint16_t alpha,
               uint16_t key, int srcPitch, int dstPitch) {
  const uint16_t a = std::min<uint16_t>(alpha, 256);
  const uint16_t bias = a / 4;
  // (S + 64 - T) * a stays below 2^15 for every channel, so 16-bit lanes hold it.
  auto mix = [a, bias](uint16_t s, uint16_t t) -> uint16_t {
    return static_cast<uint16_t>(t + static_cast<uint16_t>((s + 64 - t) * a) / 256 - bias);
  };
  const auto op = [key, mix](uint16_t s, uint16_t d) {
    return Keyed(s, d, key, Pack565(mix(R5(s), R5(d)), mix(G6(s), G6(d)), mix(B5(s), B5(d))));
  };
#if defined(__SSE2__)
  // The same 16-bit arithmetic, eight pixels at a time.
  const Wide k = Splat(key), wa = Splat(a), wbias = Splat(bias), w64 = Splat(64), g6 = Splat(63), b5 = Splat(31);
  const auto mixWide = [wa, wbias, w64](Wide s, Wide t) {
    const Wide scaled = _mm_srli_epi16(_mm_mullo_epi16(_mm_add_epi16(_mm_sub_epi16(s, t), w64), wa), 8);
    return _mm_sub_epi16(_mm_add_epi16(t, scaled), wbias);
  };
  ForEachPixelWide(src, dst, r, x, y, srcPitch, dstPitch, op, [=](Wide s, Wide d) {
    const Wide red = mixWide(_mm_srli_epi16(s, 11), _mm_srli_epi16(d, 11));
    const Wide green = mixWide(_mm_and_si128(_mm_srli_epi16(s, 5), g6), _mm_and_si128(_mm_srli_epi16(d, 5), g6));
    const Wide blue = mixWide(_mm_and_si128(s, b5), _mm_and_si128(d, b5));
    const Wide v = _mm_or_si128(_mm_or_si128(_mm_slli_epi16(red, 11), _mm_slli_epi16(green, 5)), blue);
    return KeyedWide(s, d, k, v);
  });
#else
  ForEachPixel(src, dst, r, x, y, srcPitch, dstPitch, op);
#endif
}

void BlitBright(const uint16_t* src, uint16_t* dst, const Rect& r, int x, int y, uint16_t factor,
                uint16_t key, int srcPitch, int dstPitch) {
  const uint16_t f = std::min<uint16_t>(factor, 256);
  ForEachPixel(src, dst, r, x, y, srcPitch, dstPitch, [key, f](uint16_t s, uint16_t d) {
    const uint16_t rr = std::min<uint16_t>(31, static_cast<uint16_t>(R5(s) * f) / 64);
    const uint16_t g = std::min<uint16_t>(63, static_cast<uint16_t>(G6(s) * f) / 64);
    const uint16_t b = std::min<uint16_t>(31, static_cast<uint16_t>(B5(s) * f) / 64);
    return Keyed(s, d, key, Pack565(rr, g, b));
  });
}

namespace {

template <typename Op>
void CheckerRows(const uint16_t* src, uint16_t* dst, const Rect& r, int x, int y, int srcPitch,
                 int dstPitch, int parity, Op op) {
  const int w = r.right - r.left;
  const int h = r.bottom - r.top;
  if (w <= 0 || h <= 0) return;
  for (int row = 0; row < h; ++row) {
    const uint16_t* s = RowAt(src, srcPitch, r.top + row, r.left);
    uint16_t* d = RowAt(dst, dstPitch, y + row, x);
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
    const int doubled = std::clamp(2 * static_cast<int>(s), -32768, 32767);
    return static_cast<int16_t>(std::max<int>(doubled, d));
  });
}

void MergeLightMax(const int16_t* src, int16_t* dst, const Rect& r, int x, int y, int srcPitch,
                   int dstPitch) {
  ForEachPixel(src, dst, r, x, y, srcPitch, dstPitch,
               [](int16_t s, int16_t d) { return std::max(s, d); });
}

namespace {

constexpr int kLightRow = 800;

template <typename Op>
void LightRows(const uint16_t* frame, uint16_t* dst, const int16_t* light, int rows, int dstPitch,
               Op op) {
  for (int row = 0; row < rows; ++row) {
    const uint16_t* __restrict f = frame + static_cast<ptrdiff_t>(row) * kLightRow;
    const int16_t* __restrict l = light + static_cast<ptrdiff_t>(row) * kLightRow;
    uint16_t* __restrict d = RowAt(dst, dstPitch, row, 0);
    for (int i = 0; i < kLightRow; i += kLanes) {
      uint16_t fb[kLanes], db[kLanes];
      int16_t lb[kLanes];
      std::memcpy(fb, f + i, sizeof fb);
      std::memcpy(lb, l + i, sizeof lb);
      for (int j = 0; j < kLanes; ++j) db[j] = op(fb[j], LightFactor(lb[j]));
      std::memcpy(d + i, db, sizeof db);
    }
  }
}

}  // namespace

#if defined(__SSE2__)
// The light pass eight pixels at a time, in the same 16-bit arithmetic as the
// plain path: a channel (at most 63) times a factor (at most 1023) fits an
// unsigned lane, and every sum stays below 2^15, so the signed minimum works.
// greenShift is 6 for RGB565 and 7 for RGB555; redShift 11 or 10.
static void LightRowsWide(const uint16_t* frame, uint16_t* dst, const int16_t* light, int rows, int dstPitch,
                   uint16_t ar, uint16_t ag, uint16_t ab, int greenShift, uint16_t greenMax, int redShift) {
  const Wide zero = _mm_setzero_si128(), most = Splat(1023), g6 = Splat(63), b5 = Splat(31);
  const Wide war = Splat(ar), wag = Splat(ag), wab = Splat(ab), wgmax = Splat(greenMax);
  const __m128i gshift = _mm_cvtsi32_si128(greenShift), rshift = _mm_cvtsi32_si128(redShift);
  for (int row = 0; row < rows; ++row) {
    const uint16_t* f = frame + static_cast<ptrdiff_t>(row) * kLightRow;
    const int16_t* l = light + static_cast<ptrdiff_t>(row) * kLightRow;
    uint16_t* d = RowAt(dst, dstPitch, row, 0);
    for (int i = 0; i < kLightRow; i += 8) {
      const Wide p = _mm_loadu_si128(reinterpret_cast<const Wide*>(f + i));
      const Wide factor =
          _mm_min_epi16(_mm_max_epi16(_mm_loadu_si128(reinterpret_cast<const Wide*>(l + i)), zero), most);
      const Wide r = _mm_min_epi16(_mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(_mm_srli_epi16(p, 11), factor), 6), war), b5);
      const Wide g = _mm_min_epi16(
          _mm_add_epi16(_mm_srl_epi16(_mm_mullo_epi16(_mm_and_si128(_mm_srli_epi16(p, 5), g6), factor), gshift), wag),
          wgmax);
      const Wide b = _mm_min_epi16(_mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(_mm_and_si128(p, b5), factor), 6), wab), b5);
      const Wide v = _mm_or_si128(_mm_or_si128(_mm_sll_epi16(r, rshift), _mm_slli_epi16(g, 5)), b);
      _mm_storeu_si128(reinterpret_cast<Wide*>(d + i), v);
    }
  }
}
#endif

void ApplyLightMap565(const uint16_t* frame, uint16_t* dst, const int16_t* light, uint16_t ambient,
                      int rows, int dstPitch) {
  const uint16_t ar = R5(ambient), ag = G6(ambient), ab = B5(ambient);
#if defined(__SSE2__)
  if (WidePixelKernels) return LightRowsWide(frame, dst, light, rows, dstPitch, ar, ag, ab, 6, 63, 11);
#endif
  LightRows(frame, dst, light, rows, dstPitch, [ar, ag, ab](uint16_t p, uint16_t l) {
    const uint16_t r = std::min<uint16_t>(31, static_cast<uint16_t>(R5(p) * l) / 64 + ar);
    const uint16_t g = std::min<uint16_t>(63, static_cast<uint16_t>(G6(p) * l) / 64 + ag);
    const uint16_t b = std::min<uint16_t>(31, static_cast<uint16_t>(B5(p) * l) / 64 + ab);
    return static_cast<uint16_t>((r << 11) | (g << 5) | b);
  });
}

void ApplyLightMap555(const uint16_t* frame, uint16_t* dst, const int16_t* light, uint16_t ambient,
                      int rows, int dstPitch) {
  const uint16_t ar = R5(ambient), ag = G6(ambient) >> 1, ab = B5(ambient);
#if defined(__SSE2__)
  if (WidePixelKernels) return LightRowsWide(frame, dst, light, rows, dstPitch, ar, ag, ab, 7, 31, 10);
#endif
  LightRows(frame, dst, light, rows, dstPitch, [ar, ag, ab](uint16_t p, uint16_t l) {
    const uint16_t r = std::min<uint16_t>(31, static_cast<uint16_t>(R5(p) * l) / 64 + ar);
    const uint16_t g = std::min<uint16_t>(31, static_cast<uint16_t>(G6(p) * l) / 128 + ag);
    const uint16_t b = std::min<uint16_t>(31, static_cast<uint16_t>(B5(p) * l) / 64 + ab);
    return static_cast<uint16_t>((r << 10) | (g << 5) | b);
  });
}

void FillRows800(uint16_t* buffer, uint16_t value, int rows) {
  if (rows <= 0) return;
  const size_t n = static_cast<size_t>(rows) * kLightRow;
#if defined(__SSE2__)
  if (WidePixelKernels) {
    // Whole frames are filled every frame; the plain fill is not vectorised.
    const Wide v = Splat(value);
    for (size_t i = 0; i < n; i += 8) _mm_storeu_si128(reinterpret_cast<Wide*>(buffer + i), v);
    return;
  }
#endif
  std::fill_n(buffer, n, value);
}

void FillDiagonal800(uint16_t* buffer, int32_t v, int rows) {
  const uint16_t pattern[4] = {static_cast<uint16_t>(v), static_cast<uint16_t>(v / 2),
                               static_cast<uint16_t>(v / 2), 0};
  for (int row = 0; row < rows; ++row) {
    uint16_t* d = buffer + static_cast<ptrdiff_t>(row) * kLightRow;
    // (c - row) mod 4 taken in 0..3.
    const int shift = (4 - (row & 3)) & 3;
    for (int c = 0; c < kLightRow; ++c) d[c] = pattern[(c + shift) & 3];
  }
}
