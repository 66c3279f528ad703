#include "platform/surface.h"

#include <algorithm>
#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#elif defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// The source coordinate for destination offset `offset` of a span `dstLen`
// long drawn from a span `srcLen` long: the source pixel whose area holds the
// centre of the destination pixel. Wide arithmetic so rectangles near the int
// limits cannot wrap.
int64_t NearestSource(int64_t srcStart, int64_t offset, int64_t srcLen, int64_t dstLen) {
  const __int128 num = static_cast<__int128>(2 * offset + 1) * srcLen;
  return srcStart + static_cast<int64_t>(num / (2 * static_cast<__int128>(dstLen)));
}

#if defined(__x86_64__)
// Sixteen pixels a step where the processor has AVX2 (asked once, below);
// returns the pixels done.
__attribute__((target("avx2"))) int CopyKeyedAvx2(uint16_t* d, const uint16_t* s, int n) {
  const __m256i zero = _mm256_setzero_si256();
  int i = 0;
  for (; i + 16 <= n; i += 16) {
    const __m256i sv = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i));
    const __m256i dv = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(d + i));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + i), _mm256_blendv_epi8(sv, dv, _mm256_cmpeq_epi16(sv, zero)));
  }
  return i;
}

// Rows of 16 pixels or more, sixteen a step. The row's last sixteen pixels
// are blended from the target as it was before the row's first store and
// stored last: the pixels it shares with the last whole step get the same
// value from both stores, and no row pays a tail of narrower steps.
__attribute__((target("avx2"))) void BlitKeyedRowsAvx2(uint16_t* d, size_t dp, const uint16_t* s, size_t sp, int w,
                                                       int h) {
  const __m256i zero = _mm256_setzero_si256();
  const int last = w - 16;
  for (int row = 0; row < h; ++row, s += sp, d += dp) {
    const __m256i st = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + last));
    const __m256i dt = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(d + last));
    const __m256i tail = _mm256_blendv_epi8(st, dt, _mm256_cmpeq_epi16(st, zero));
    for (int i = 0; i < last; i += 16) {
      const __m256i sv = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i));
      const __m256i dv = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(d + i));
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + i), _mm256_blendv_epi8(sv, dv, _mm256_cmpeq_epi16(sv, zero)));
    }
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + last), tail);
  }
}

const bool kHasAvx2 = __builtin_cpu_supports("avx2");
#endif

// Copies n pixels, skipping key-coloured ones. With AVX2 sixteen and with
// SSE2 (every x86-64) eight pixels at a time: the lanes equal to the key keep
// the destination. Elsewhere four pixels at a time in a 64-bit word: each
// lane's top bit tells whether the lane is not 0, and the lane mask made from
// it picks source or destination.
void CopyKeyedRow(uint16_t* d, const uint16_t* s, int n) {
  static_assert(Surface::kKeyColor == 0, "the lane tests find zero lanes");
  int i = 0;
#if defined(__x86_64__)
  if (kHasAvx2 && n >= 16) i = CopyKeyedAvx2(d, s, n);
#endif
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  for (; i + 8 <= n; i += 8) {
    const __m128i sv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
    const __m128i key = _mm_cmpeq_epi16(sv, zero);
    const __m128i dv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i),
                     _mm_or_si128(_mm_and_si128(key, dv), _mm_andnot_si128(key, sv)));
  }
#endif
  constexpr uint64_t kLow15 = 0x7FFF7FFF7FFF7FFFull;
  constexpr uint64_t kTop = 0x8000800080008000ull;
  for (; i + 4 <= n; i += 4) {
    uint64_t sw, dw;
    std::memcpy(&sw, s + i, 8);
    std::memcpy(&dw, d + i, 8);
    const uint64_t nonZero = (((sw & kLow15) + kLow15) | sw) & kTop;
    const uint64_t mask = (nonZero >> 15) * 0xFFFF;
    const uint64_t out = (sw & mask) | (dw & ~mask);
    std::memcpy(d + i, &out, 8);
  }
  for (; i < n; ++i) {
    if (s[i] != Surface::kKeyColor) d[i] = s[i];
  }
}

}  // namespace

Rect Rect::Intersect(const Rect& other) const {
  const Rect r{std::max(left, other.left), std::max(top, other.top), std::min(right, other.right),
               std::min(bottom, other.bottom)};
  if (r.Empty()) return Rect{};
  return r;
}

Surface::Surface(int width, int height)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      pitch_(width_),
      pixels_(static_cast<size_t>(pitch_) * static_cast<size_t>(height_)) {}

uint16_t Surface::Pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  return Row(y)[x];
}

void Surface::SetPixel(int x, int y, uint16_t color) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  Row(y)[x] = color;
}

void Surface::Fill(uint16_t color) {
  // The back surface is cleared every frame: a colour of two equal bytes
  // (black, white, the key) is one memset rather than a pixel loop.
  if ((color >> 8) == (color & 0xFF)) {
    if (!pixels_.empty()) std::memset(pixels_.data(), color & 0xFF, pixels_.size() * sizeof(uint16_t));
    return;
  }
  std::fill(pixels_.begin(), pixels_.end(), color);
}

void Surface::FillRect(const Rect& r, uint16_t color) {
  const Rect c = r.Intersect(Bounds());
  if (c.Empty()) return;
  for (int y = c.top; y < c.bottom; ++y) {
    uint16_t* row = Row(y);
    std::fill(row + c.left, row + c.right, color);
  }
}

namespace {

// The pixels a pen covers from a to b with b left out, as [first, last),
// clamped to [0, limit].
void LineSpan(int a, int b, int limit, int& first, int& last) {
  int64_t lo = a, hi = b;
  if (a > b) {
    lo = static_cast<int64_t>(b) + 1;
    hi = static_cast<int64_t>(a) + 1;
  }
  first = static_cast<int>(std::clamp<int64_t>(lo, 0, limit));
  last = static_cast<int>(std::clamp<int64_t>(hi, 0, limit));
}

}  // namespace

void Surface::HorizontalLine(int x0, int x1, int y, uint16_t color) {
  if (y < 0 || y >= height_) return;
  int first = 0, last = 0;
  LineSpan(x0, x1, width_, first, last);
  FillRect(Rect{first, y, last, y + 1}, color);
}

void Surface::VerticalLine(int x, int y0, int y1, uint16_t color) {
  if (x < 0 || x >= width_) return;
  int first = 0, last = 0;
  LineSpan(y0, y1, height_, first, last);
  FillRect(Rect{x, first, x + 1, last}, color);
}

void Surface::Blit(int x, int y, const Surface& src, const Rect& srcRect, bool keyed) {
  // Clip the source rectangle to the source surface, moving the destination along.
  int64_t sl = srcRect.left, st = srcRect.top, sr = srcRect.right, sb = srcRect.bottom;
  int64_t dx = x, dy = y;
  if (sl < 0) { dx -= sl; sl = 0; }
  if (st < 0) { dy -= st; st = 0; }
  sr = std::min<int64_t>(sr, src.width_);
  sb = std::min<int64_t>(sb, src.height_);
  // Then clip the destination to this surface, moving the source along.
  if (dx < 0) { sl -= dx; dx = 0; }
  if (dy < 0) { st -= dy; dy = 0; }
  sr = std::min<int64_t>(sr, sl + (width_ - dx));
  sb = std::min<int64_t>(sb, st + (height_ - dy));
  if (sr <= sl || sb <= st) return;

  const int w = static_cast<int>(sr - sl);
  const int h = static_cast<int>(sb - st);
  const int sx0 = static_cast<int>(sl), sy0 = static_cast<int>(st);
  const int dx0 = static_cast<int>(dx), dy0 = static_cast<int>(dy);

  if (&src == this) {
    // Copying within one surface: take the source first so overlap cannot smear.
    Surface copy(w, h);
    copy.Blit(0, 0, src, Rect{sx0, sy0, sx0 + w, sy0 + h}, false);
    Blit(dx0, dy0, copy, copy.Bounds(), keyed);
    return;
  }

  const uint16_t* s = src.Row(sy0) + sx0;
  uint16_t* d = Row(dy0) + dx0;
  const size_t sp = static_cast<size_t>(src.pitch_), dp = static_cast<size_t>(pitch_);
  if (!keyed) {
    for (int row = 0; row < h; ++row, s += sp, d += dp) std::memcpy(d, s, static_cast<size_t>(w) * sizeof(uint16_t));
    return;
  }
#if defined(__SSE2__)
  // Narrow pictures (sparks, small icons) are many short rows: each row is
  // two vectors that overlap in the middle, both blended from the target as
  // it was, so the overlapping pixels get the same value from either store.
  if (w >= 4 && w <= 16) {
    const __m128i zero = _mm_setzero_si128();
    const auto blend = [&zero](__m128i sv, __m128i dv) {
      const __m128i key = _mm_cmpeq_epi16(sv, zero);
      return _mm_or_si128(_mm_and_si128(key, dv), _mm_andnot_si128(key, sv));
    };
    if (w >= 8) {
      const int tail = w - 8;
      for (int row = 0; row < h; ++row, s += sp, d += dp) {
        const __m128i s0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s));
        const __m128i s1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + tail));
        const __m128i d0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d));
        const __m128i d1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + tail));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d), blend(s0, d0));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + tail), blend(s1, d1));
      }
    } else {
      const int tail = w - 4;
      for (int row = 0; row < h; ++row, s += sp, d += dp) {
        const __m128i s0 = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(s));
        const __m128i s1 = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(s + tail));
        const __m128i d0 = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(d));
        const __m128i d1 = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(d + tail));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(d), blend(s0, d0));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(d + tail), blend(s1, d1));
      }
    }
    return;
  }
#endif
#if defined(__x86_64__)
  if (kHasAvx2 && w > 16) {
    BlitKeyedRowsAvx2(d, dp, s, sp, w, h);
    return;
  }
#endif
  for (int row = 0; row < h; ++row, s += sp, d += dp) CopyKeyedRow(d, s, w);
}

void Surface::StretchBlit(const Rect& dst, const Surface& src, const Rect& srcRect, bool keyed) {
  if (dst.Empty() || srcRect.Empty()) return;
  const Rect visible = dst.Intersect(Bounds());
  if (visible.Empty()) return;

  const Surface* from = &src;
  Surface copy(0, 0);
  if (&src == this) {
    copy = src;
    from = &copy;
  }

  const int64_t dw = static_cast<int64_t>(dst.right) - dst.left;
  const int64_t dh = static_cast<int64_t>(dst.bottom) - dst.top;
  const int64_t sw = static_cast<int64_t>(srcRect.right) - srcRect.left;
  const int64_t sh = static_cast<int64_t>(srcRect.bottom) - srcRect.top;

  // The source column of each visible destination column, -1 when it falls
  // outside the source surface.
  std::vector<int> columns(static_cast<size_t>(visible.Width()));
  for (int x = visible.left; x < visible.right; ++x) {
    const int64_t sx = NearestSource(srcRect.left, x - static_cast<int64_t>(dst.left), sw, dw);
    columns[static_cast<size_t>(x - visible.left)] =
        (sx < 0 || sx >= from->width_) ? -1 : static_cast<int>(sx);
  }

  int64_t lastRow = -1;  // the source row drawn on the destination row above
  for (int y = visible.top; y < visible.bottom; ++y) {
    const int64_t sy = NearestSource(srcRect.top, y - static_cast<int64_t>(dst.top), sh, dh);
    if (sy < 0 || sy >= from->height_) {
      lastRow = -1;
      continue;
    }
    uint16_t* d = Row(y) + visible.left;
    if (sy == lastRow && !keyed) {
      // Enlarging repeats source rows: the row above is already the answer.
      std::memcpy(d, Row(y - 1) + visible.left, columns.size() * sizeof(uint16_t));
      continue;
    }
    lastRow = sy;
    const uint16_t* s = from->Row(static_cast<int>(sy));
    for (size_t i = 0; i < columns.size(); ++i) {
      const int sx = columns[i];
      if (sx < 0) continue;
      const uint16_t p = s[sx];
      if (keyed && p == kKeyColor) continue;
      d[i] = p;
    }
  }
}
