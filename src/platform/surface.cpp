#include "platform/surface.h"

#include <algorithm>
#include <cstring>

namespace {

// The source coordinate for destination offset `offset` of a span `dstLen`
// long drawn from a span `srcLen` long: the source pixel whose area holds the
// centre of the destination pixel. Wide arithmetic so rectangles near the int
// limits cannot wrap.
int64_t NearestSource(int64_t srcStart, int64_t offset, int64_t srcLen, int64_t dstLen) {
  const __int128 num = static_cast<__int128>(2 * offset + 1) * srcLen;
  return srcStart + static_cast<int64_t>(num / (2 * static_cast<__int128>(dstLen)));
}

}  // namespace

Rect Rect::Intersect(const Rect& other) const {
  const Rect r{std::max(left, other.left), std::max(top, other.top), std::min(right, other.right),
               std::min(bottom, other.bottom)};
  if (r.Empty()) return Rect{};
  return r;
}

Surface::Surface(int width, int height)
    : width_(std::max(width, 0)), height_(std::max(height, 0)), pitch_(width_) {
  pixels_.assign(static_cast<size_t>(pitch_) * static_cast<size_t>(height_), 0);
}

uint16_t Surface::Pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  return Row(y)[x];
}

void Surface::SetPixel(int x, int y, uint16_t color) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  Row(y)[x] = color;
}

void Surface::Fill(uint16_t color) { std::fill(pixels_.begin(), pixels_.end(), color); }

void Surface::FillRect(const Rect& r, uint16_t color) {
  const Rect c = r.Intersect(Bounds());
  if (c.Empty()) return;
  for (int y = c.top; y < c.bottom; ++y) {
    uint16_t* row = Row(y);
    std::fill(row + c.left, row + c.right, color);
  }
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

  for (int row = 0; row < h; ++row) {
    const uint16_t* s = src.Row(sy0 + row) + sx0;
    uint16_t* d = Row(dy0 + row) + dx0;
    if (!keyed) {
      std::memcpy(d, s, static_cast<size_t>(w) * sizeof(uint16_t));
    } else {
      for (int i = 0; i < w; ++i) {
        if (s[i] != kKeyColor) d[i] = s[i];
      }
    }
  }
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

  for (int y = visible.top; y < visible.bottom; ++y) {
    const int64_t sy = NearestSource(srcRect.top, y - static_cast<int64_t>(dst.top), sh, dh);
    if (sy < 0 || sy >= from->height_) continue;
    const uint16_t* s = from->Row(static_cast<int>(sy));
    uint16_t* d = Row(y);
    for (int x = visible.left; x < visible.right; ++x) {
      const int64_t sx = NearestSource(srcRect.left, x - static_cast<int64_t>(dst.left), sw, dw);
      if (sx < 0 || sx >= from->width_) continue;
      const uint16_t p = s[sx];
      if (keyed && p == kKeyColor) continue;
      d[x] = p;
    }
  }
}
