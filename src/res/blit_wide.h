// The wide pixel kernels, written once over a vector type and compiled twice:
// with 128-bit SSE2 vectors (always there on x86-64) in blit_kernels.cpp and
// with 256-bit AVX2 vectors in blit_kernels_avx2.cpp, which alone is built
// for AVX2 and runs only where the processor has it. Only the kernels' own
// files include this header.
//
// Everything here has internal linkage: the AVX2 file compiles the same
// inline functions with AVX2 instructions, and a shared copy could end up
// running on a processor without them.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "platform/surface.h"
#include "res/blit_kernels.h"

namespace {

// Rows are walked in blocks of this many pixels, every pixel of a block read
// before any is written, then a scalar tail: the plain path does the same,
// so a picture drawn into itself at a small offset comes out alike on every
// path.
constexpr int kBlockPixels = 16;

template <typename Px>
inline const Px* RowAt(const Px* base, int pitchBytes, int row, int col) {
  return reinterpret_cast<const Px*>(reinterpret_cast<const char*>(base) +
                                     static_cast<ptrdiff_t>(row) * pitchBytes) +
         col;
}

template <typename Px>
inline Px* RowAt(Px* base, int pitchBytes, int row, int col) {
  return reinterpret_cast<Px*>(reinterpret_cast<char*>(base) + static_cast<ptrdiff_t>(row) * pitchBytes) +
         col;
}

// Channel helpers on RGB565.
inline uint16_t R5(uint16_t p) { return p >> 11; }
inline uint16_t G6(uint16_t p) { return (p >> 5) & 63; }
inline uint16_t B5(uint16_t p) { return p & 31; }
inline uint16_t Pack565(uint16_t r, uint16_t g, uint16_t b) { return static_cast<uint16_t>((r << 11) | (g << 5) | b); }

inline uint16_t AddSat565(uint16_t s, uint16_t t) {
  const uint16_t r = std::min<uint16_t>(31, R5(s) + R5(t));
  const uint16_t g = std::min<uint16_t>(63, G6(s) + G6(t));
  const uint16_t b = std::min<uint16_t>(31, B5(s) + B5(t));
  return Pack565(r, g, b);
}

inline uint16_t Keyed(uint16_t s, uint16_t d, uint16_t key, uint16_t v) { return s == key ? d : v; }

// Per channel T := T + (S + 64 - T) * a / 256 - a / 4 in 16-bit arithmetic:
// (S + 64 - T) * a stays below 2^15 for every channel.
inline uint16_t AlphaMix(uint16_t s, uint16_t t, uint16_t a, uint16_t bias) {
  return static_cast<uint16_t>(t + static_cast<uint16_t>((s + 64 - t) * a) / 256 - bias);
}

inline uint16_t AlphaPixel(uint16_t s, uint16_t d, uint16_t a, uint16_t bias) {
  return Pack565(AlphaMix(R5(s), R5(d), a, bias), AlphaMix(G6(s), G6(d), a, bias), AlphaMix(B5(s), B5(d), a, bias));
}

// Applies op(s, d) -> new d to every pixel of the rectangle, V::N pixels a
// vector, the tail pixel by pixel with the plain op. A row at least one
// vector wide whose source and target do not overlap ends instead in one
// vector over its last V::N pixels, worked out from the row as it was before
// the row's first store and stored last: the pixels it shares with the last
// whole block get op(s, d) of the same s and d from both stores.
template <class V, typename Op, typename WideOp>
inline void RowsWide(const uint16_t* src, uint16_t* dst, const Rect& r, int x, int y, int srcPitch, int dstPitch,
                     Op op, WideOp wide) {
  using T = typename V::T;
  constexpr int kVectors = kBlockPixels / V::N;
  static_assert(kVectors * V::N == kBlockPixels);
  const int w = r.right - r.left;
  const int h = r.bottom - r.top;
  if (w <= 0 || h <= 0) return;
  for (int row = 0; row < h; ++row) {
    const uint16_t* s = RowAt(src, srcPitch, r.top + row, r.left);
    uint16_t* d = RowAt(dst, dstPitch, y + row, x);
    const auto sa = reinterpret_cast<uintptr_t>(s), da = reinterpret_cast<uintptr_t>(d);
    const auto bytes = static_cast<uintptr_t>(w) * sizeof(uint16_t);
    // The row's whole blocks, all loads of a block before its stores; the
    // pixels after the last one are left.
    const auto wholeBlocks = [&] {
      int i = 0;
      for (; i + kBlockPixels <= w; i += kBlockPixels) {
        T sv[kVectors], dv[kVectors];
        for (int k = 0; k < kVectors; ++k) {
          sv[k] = V::Load(s + i + k * V::N);
          dv[k] = V::Load(d + i + k * V::N);
        }
        for (int k = 0; k < kVectors; ++k) V::Store(d + i + k * V::N, wide(sv[k], dv[k]));
      }
      return i;
    };
    if (w > kBlockPixels && w % kBlockPixels != 0 && (sa + bytes <= da || da + bytes <= sa)) {
      const int last = w - V::N;
      const T tail = wide(V::Load(s + last), V::Load(d + last));
      int i = wholeBlocks();
      for (; i + V::N <= w; i += V::N) V::Store(d + i, wide(V::Load(s + i), V::Load(d + i)));
      V::Store(d + last, tail);
      continue;
    }
    for (int i = wholeBlocks(); i < w; ++i) d[i] = op(s[i], d[i]);
  }
}

// d where s is the key, else v.
template <class V>
inline typename V::T KeyedWide(typename V::T s, typename V::T d, typename V::T key, typename V::T v) {
  return V::Select(V::CmpEq(s, key), d, v);
}

// Per channel min(max, s + t): each channel moved to the top bits, where the
// unsigned saturating add stops at the channel's maximum.
template <class V>
inline typename V::T AddSat565Wide(typename V::T s, typename V::T t) {
  const auto top5 = V::Set(0xF800), top6 = V::Set(0xFC00);
  const auto r = V::And(V::AddSat(V::And(s, top5), V::And(t, top5)), top5);
  const auto g = V::And(V::AddSat(V::And(V::template Shl<5>(s), top6), V::And(V::template Shl<5>(t), top6)), top6);
  const auto b = V::AddSat(V::template Shl<11>(s), V::template Shl<11>(t));
  return V::Or(V::Or(r, V::template Shr<5>(g)), V::template Shr<11>(b));
}

template <class V>
inline void KeyedRowsWide(const uint16_t* src, uint16_t* dst, const Rect& r, int x, int y, uint16_t key,
                          int srcPitch, int dstPitch) {
  const auto k = V::Set(key);
  RowsWide<V>(
      src, dst, r, x, y, srcPitch, dstPitch, [key](uint16_t s, uint16_t d) { return Keyed(s, d, key, s); },
      [k](typename V::T s, typename V::T d) { return KeyedWide<V>(s, d, k, s); });
}

template <class V>
inline void KeyedTo555RowsWide(const uint16_t* src, uint16_t* dst, const Rect& r, int x, int y, uint16_t key,
                               int srcPitch, int dstPitch) {
  const uint16_t key555 = To555(key);
  const auto k = V::Set(key555), blue = V::Set(0x1F);
  RowsWide<V>(
      src, dst, r, x, y, srcPitch, dstPitch,
      [key555](uint16_t s, uint16_t d) {
        const uint16_t c = To555(s);
        return c == key555 ? d : c;
      },
      [k, blue](typename V::T s, typename V::T d) {
        const auto c = V::Or(V::template Shl<5>(V::template Shr<6>(s)), V::And(s, blue));
        return KeyedWide<V>(c, d, k, c);
      });
}

template <class V>
inline void AdditiveRowsWide(const uint16_t* src, uint16_t* dst, const Rect& r, int x, int y, uint16_t key,
                             int srcPitch, int dstPitch) {
  const auto k = V::Set(key);
  RowsWide<V>(
      src, dst, r, x, y, srcPitch, dstPitch,
      [key](uint16_t s, uint16_t d) { return Keyed(s, d, key, AddSat565(s, d)); },
      [k](typename V::T s, typename V::T d) { return KeyedWide<V>(s, d, k, AddSat565Wide<V>(s, d)); });
}

template <class V>
inline void TintedRowsWide(const uint16_t* src, uint16_t* dst, const Rect& r, int x, int y, uint16_t key,
                           uint16_t tint, int srcPitch, int dstPitch) {
  const auto k = V::Set(key), t = V::Set(tint);
  RowsWide<V>(
      src, dst, r, x, y, srcPitch, dstPitch,
      [key, tint](uint16_t s, uint16_t d) { return Keyed(s, d, key, AddSat565(s, tint)); },
      [k, t](typename V::T s, typename V::T d) { return KeyedWide<V>(s, d, k, AddSat565Wide<V>(s, t)); });
}

// The alpha blend in the plain path's arithmetic; a is 1..255 (0 changes
// nothing and 256 is a keyed copy, both handled by the caller) and bias is
// a / 4. Each channel's (S + 64 - T) * a / 256 is one high multiply by a
// shifted up; green is worked where it lies in the pixel, its low five bits
// cleared after the multiply to keep the plain path's rounding.
template <class V>
inline void AlphaRowsWide(const uint16_t* src, uint16_t* dst, const Rect& r, int x, int y, uint16_t a,
                          uint16_t bias, uint16_t key, int srcPitch, int dstPitch) {
  using T = typename V::T;
  const T k = V::Set(key), a8 = V::Set(static_cast<uint16_t>(a << 8)), wbias = V::Set(bias),
          gbias = V::Set(static_cast<uint16_t>(bias << 5)), w64 = V::Set(64), g64 = V::Set(64 << 5),
          gmask = V::Set(0x07E0), glow = V::Set(0xFFE0), b5 = V::Set(31);
  RowsWide<V>(
      src, dst, r, x, y, srcPitch, dstPitch,
      [a, bias, key](uint16_t s, uint16_t d) { return Keyed(s, d, key, AlphaPixel(s, d, a, bias)); },
      [=](T s, T d) {
        const T tr = V::template Shr<11>(d);
        const T red = V::Sub(V::Add(tr, V::MulHi(V::Add(V::Sub(V::template Shr<11>(s), tr), w64), a8)), wbias);
        const T tg = V::And(d, gmask);
        const T green =
            V::Sub(V::Add(tg, V::And(V::MulHi(V::Add(V::Sub(V::And(s, gmask), tg), g64), a8), glow)), gbias);
        const T tb = V::And(d, b5);
        const T blue = V::Sub(V::Add(tb, V::MulHi(V::Add(V::Sub(V::And(s, b5), tb), w64), a8)), wbias);
        return KeyedWide<V>(s, d, k, V::Or(V::Or(V::template Shl<11>(red), green), blue));
      });
}

// The light value as a factor in 0..1023: a channel (at most 63) times it
// still fits 16 bits, and every meaningful light value (0..260) is kept.
// Negative values, which wrapped spots could once leave, count as darkness.
inline uint16_t LightFactor(int16_t l) { return static_cast<uint16_t>(std::clamp<int16_t>(l, 0, 1023)); }

// One pixel of the light pass: each channel times the factor, shifted down
// (6 bits; 7 for RGB555's green), plus the ambient channel, capped at the
// channel's maximum. kGreenShift is 6 for RGB565 and 7 for RGB555; kRedShift
// 11 or 10.
template <int kGreenShift, int kRedShift>
inline uint16_t LightPixel(uint16_t p, uint16_t factor, uint16_t ar, uint16_t ag, uint16_t ab) {
  constexpr uint16_t kGreenMax = kGreenShift == 6 ? 63 : 31;
  const uint16_t r = std::min<uint16_t>(31, (static_cast<uint16_t>(R5(p) * factor) >> 6) + ar);
  const uint16_t g = std::min<uint16_t>(kGreenMax, (static_cast<uint16_t>(G6(p) * factor) >> kGreenShift) + ag);
  const uint16_t b = std::min<uint16_t>(31, (static_cast<uint16_t>(B5(p) * factor) >> 6) + ab);
  return static_cast<uint16_t>((r << kRedShift) | (g << 5) | b);
}

// The light pass V::N pixels at a time, in the same 16-bit arithmetic as
// LightPixel: a channel (at most 63) times a factor (at most 1023) fits an
// unsigned lane, and every sum stays below 2^15, so the signed minimum works.
template <class V, int kGreenShift, int kRedShift>
struct LightWide {
  using T = typename V::T;
  T zero = V::Set(0), most = V::Set(1023), g6 = V::Set(63), b5 = V::Set(31);
  T gmax = V::Set(kGreenShift == 6 ? 63 : 31);
  T ar, ag, ab;
  LightWide(uint16_t r, uint16_t g, uint16_t b) : ar(V::Set(r)), ag(V::Set(g)), ab(V::Set(b)) {}
  T Factor(T light) const { return V::MinS(V::MaxS(light, zero), most); }
  T Pixels(T p, T factor) const {
    const T r = V::MinS(V::Add(V::template Shr<6>(V::MulLo(V::template Shr<11>(p), factor)), ar), b5);
    const T g =
        V::MinS(V::Add(V::template Shr<kGreenShift>(V::MulLo(V::And(V::template Shr<5>(p), g6), factor)), ag), gmax);
    const T b = V::MinS(V::Add(V::template Shr<6>(V::MulLo(V::And(p, b5), factor)), ab), b5);
    return V::Or(V::Or(V::template Shl<kRedShift>(r), V::template Shl<5>(g)), b);
  }
};

// count pixels of one row through as many light values; the tail past the
// last whole vector pixel by pixel.
template <class V, int kGreenShift, int kRedShift>
inline void LightSpanWide(const uint16_t* frame, uint16_t* dst, const int16_t* light, int count, uint16_t ar,
                          uint16_t ag, uint16_t ab) {
  const LightWide<V, kGreenShift, kRedShift> k(ar, ag, ab);
  const auto* l = reinterpret_cast<const uint16_t*>(light);
  int i = 0;
  for (; i + V::N <= count; i += V::N) V::Store(dst + i, k.Pixels(V::Load(frame + i), k.Factor(V::Load(l + i))));
  for (; i < count; ++i) dst[i] = LightPixel<kGreenShift, kRedShift>(frame[i], LightFactor(light[i]), ar, ag, ab);
}

// The same with one light value for the whole span: the light map is not read.
// In RGB565, where no channel can reach its maximum (a night's level, a
// small tint), each channel is scaled where it lies in the pixel and the
// tint added to the packed pixel: fewer steps, the same pixels. Red: the
// high half of (r << 11) * (f << 5) is r * f, and shifted up 5 and masked
// its bits 6..10 stand at 11..15. Green: the high half of (g << 5) * (f << 6)
// is g * f >> 5, shifted up 4 with bit 4 masked off it is (g * f >> 6) << 5.
template <class V, int kGreenShift, int kRedShift>
inline void LightLevelSpanWide(const uint16_t* frame, uint16_t* dst, int16_t level, int count, uint16_t ar,
                               uint16_t ag, uint16_t ab) {
  const LightWide<V, kGreenShift, kRedShift> k(ar, ag, ab);
  const uint16_t f = LightFactor(level);
  const typename V::T factor = V::Set(f);
  int i = 0;
  if constexpr (kGreenShift == 6) {
    if (((31 * f) >> 6) + ar <= 31 && ((63 * f) >> 6) + ag <= 63 && ((31 * f) >> 6) + ab <= 31) {
      using T = typename V::T;
      const T red = V::Set(0xF800), green = V::Set(0x07E0), blue = V::Set(0x001F);
      const T redFactor = V::Set(static_cast<uint16_t>(f << 5)), greenFactor = V::Set(static_cast<uint16_t>(f << 6));
      const T tint = V::Set(Pack565(ar, ag, ab));
      for (; i + V::N <= count; i += V::N) {
        const T p = V::Load(frame + i);
        const T r = V::And(V::template Shl<5>(V::MulHi(V::And(p, red), redFactor)), red);
        const T g = V::And(V::template Shl<4>(V::MulHi(V::And(p, green), greenFactor)), green);
        const T b = V::template Shr<6>(V::MulLo(V::And(p, blue), factor));
        V::Store(dst + i, V::Add(V::Or(V::Or(r, g), b), tint));
      }
    }
  }
  for (; i + V::N <= count; i += V::N) V::Store(dst + i, k.Pixels(V::Load(frame + i), factor));
  for (; i < count; ++i) dst[i] = LightPixel<kGreenShift, kRedShift>(frame[i], f, ar, ag, ab);
}

// Whole rows of 800 pixels, a whole number of vectors.
template <class V, int kGreenShift, int kRedShift>
inline void LightRowsWide(const uint16_t* frame, uint16_t* dst, const int16_t* light, int rows, int dstPitch,
                          uint16_t ar, uint16_t ag, uint16_t ab) {
  constexpr int kRow = 800;
  static_assert(kRow % V::N == 0);
  for (int row = 0; row < rows; ++row)
    LightSpanWide<V, kGreenShift, kRedShift>(frame + static_cast<ptrdiff_t>(row) * kRow, RowAt(dst, dstPitch, row, 0),
                                             light + static_cast<ptrdiff_t>(row) * kRow, kRow, ar, ag, ab);
}

// The first n lanes set (n <= 16): 16 - n on from kLeadingLanes.
alignas(32) constexpr int16_t kLeadingLanes[32] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
                                                   0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0};

// A span of n pixels is one vector from its first pixel with the lanes past
// n masked off when it is shorter than a vector; otherwise vectors from its
// first pixel on and one ending at its end, overlapping the one before it.
// Both end vectors are read before anything of the span is written (a
// keyed copy read after an overlapping keyed store gives the same pixels,
// but waits for the store). Spans with too little room after them for a
// whole vector are copied pixel by pixel.
template <class V>
inline void KeyedSpanRowsWide(const uint16_t* src, int srcPitch, const PixelSpan* spans, int rows, int left,
                              int right, uint16_t* dst, int dstPitch, const uint16_t* srcEnd,
                              const uint16_t* dstEnd) {
  using T = typename V::T;
  constexpr int N = V::N;
  const T zero = V::Set(0);
  for (int row = 0; row < rows; ++row) {
    const PixelSpan span = spans[row];
    const int a = std::max<int>(left, span.First), b = std::min<int>(right, span.End);
    if (a >= b) continue;
    const int n = b - a;
    const uint16_t* s = RowAt(src, srcPitch, row, a);
    uint16_t* d = RowAt(dst, dstPitch, row, a);
    if (n < N && (srcEnd - s < N || dstEnd - d < N)) {
      for (int i = 0; i < n; ++i)
        if (s[i] != 0) d[i] = s[i];
      continue;
    }
    const T lanes = V::Load(reinterpret_cast<const uint16_t*>(kLeadingLanes) + 16 - std::min(n, N));
    const int last = n > N ? n - N : 0;
    const T sa = V::Load(s), da = V::Load(d), sb = V::Load(s + last), db = V::Load(d + last);
    V::Store(d, V::Select(lanes, KeyedWide<V>(sa, da, zero, sa), da));
    for (int i = N; i + N < n; i += N) {
      const T sv = V::Load(s + i);
      V::Store(d + i, KeyedWide<V>(sv, V::Load(d + i), zero, sv));
    }
    V::Store(d + last, V::Select(lanes, KeyedWide<V>(sb, db, zero, sb), db));
  }
}

// Fills whole 800-pixel rows with one value.
template <class V>
inline void FillRowsWide(uint16_t* buffer, uint16_t value, int rows) {
  const size_t n = static_cast<size_t>(rows) * 800;
  const typename V::T v = V::Set(value);
  for (size_t i = 0; i < n; i += V::N) V::Store(buffer + i, v);
}

}  // namespace

// The AVX2 builds of the wide kernels (blit_kernels_avx2.cpp); called only
// when the processor has AVX2.
void BlitKeyedAvx2(const uint16_t* src, uint16_t* dst, const Rect& r, int x, int y, uint16_t key, int srcPitch,
                   int dstPitch);
void BlitKeyedTo555Avx2(const uint16_t* src, uint16_t* dst, const Rect& r, int x, int y, uint16_t key,
                        int srcPitch, int dstPitch);
void BlitAdditiveAvx2(const uint16_t* src, uint16_t* dst, const Rect& r, int x, int y, uint16_t key, int srcPitch,
                      int dstPitch);
void BlitTintedAvx2(const uint16_t* src, uint16_t* dst, const Rect& r, int x, int y, uint16_t key, uint16_t tint,
                    int srcPitch, int dstPitch);
void BlitAlphaAvx2(const uint16_t* src, uint16_t* dst, const Rect& r, int x, int y, uint16_t a, uint16_t bias,
                   uint16_t key, int srcPitch, int dstPitch);
void LightRows565Avx2(const uint16_t* frame, uint16_t* dst, const int16_t* light, int rows, int dstPitch, uint16_t ar,
                      uint16_t ag, uint16_t ab);
void LightRows555Avx2(const uint16_t* frame, uint16_t* dst, const int16_t* light, int rows, int dstPitch, uint16_t ar,
                      uint16_t ag, uint16_t ab);
void LightSpan565Avx2(const uint16_t* frame, uint16_t* dst, const int16_t* light, int count, uint16_t ar, uint16_t ag,
                      uint16_t ab);
void LightSpan555Avx2(const uint16_t* frame, uint16_t* dst, const int16_t* light, int count, uint16_t ar, uint16_t ag,
                      uint16_t ab);
void LightLevelSpan565Avx2(const uint16_t* frame, uint16_t* dst, int16_t level, int count, uint16_t ar, uint16_t ag,
                           uint16_t ab);
void LightLevelSpan555Avx2(const uint16_t* frame, uint16_t* dst, int16_t level, int count, uint16_t ar, uint16_t ag,
                           uint16_t ab);
void FillRows800Avx2(uint16_t* buffer, uint16_t value, int rows);
void KeyedSpanRowsAvx2(const uint16_t* src, int srcPitch, const PixelSpan* spans, int rows, int left, int right,
                       uint16_t* dst, int dstPitch, const uint16_t* srcEnd, const uint16_t* dstEnd);
