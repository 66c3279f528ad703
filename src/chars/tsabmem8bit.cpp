/*
 * Turns palette-indexed frames into RGB565 pixels in one reusable buffer and puts them on a
 * picture or a bitmap. SetCapacity must come first, and TintTables.Fill before a tinted expansion.
 * Expand, ExpandSmall or Load then fills the buffer and sets Width and Height, which DrawTo,
 * CopyToBitmap and Pixel read; a refused frame leaves both at 0. RowSpans and DrawKept form a
 * second path that works on pixels the caller keeps and does not touch the buffer.
 */
#include "chars/tsabmem8bit.h"

#include <algorithm>
#include <cstring>

#include "platform/surface.h"
#include "res/blit_kernels.h"
#include "res/gk_memsur.h"
#include "res/hover_slot.h"

// The start values lie far outside a picture, so no sprite counts as hovered until a real mouse
// point is stored.
int32_t SpriteMouseX = -1000000;
int32_t SpriteMouseY = -1000000;
TintTableSet TintTables;

namespace {

constexpr int32_t kColours = 65536;

// The nearest integer to v / 3 for v >= 0 (no value lies halfway).
int32_t NearestThird(int32_t v) { return (v + 1) / 3; }

}  // namespace

// Green has six bits, so it is halved to weigh like red and blue. White (0xFFFF) gives l = 31 + 31
// + 31 = 93, R = 31 and G = 63; table 1 then returns 31 x 2048 = 0xF800.
uint16_t TintTableSet::Compute(int32_t n, uint16_t colour) {
  const int32_t r = colour >> 11, g = (colour >> 5) & 63, b = colour & 31;
  const int32_t l = r + g / 2 + b;                  // brightness 0..93
  const int32_t R = NearestThird(l);                // l x 31 / 93 = l / 3
  // Adding half the divisor makes the integer division round to the nearest: l = 1 gives 219 / 186
  // = 1, where a plain division would give 0.
  const int32_t G = (2 * l * 63 + 93) / (2 * 93);   // nearest l x 63 / 93
  int32_t red = 0, green = 0, blue = 0;
  switch (n) {
    case 1: red = R; break;
    case 2: green = G; break;
    case 3: green = NearestThird(2 * G); blue = R; break;
    case 4: red = R; green = G; break;
    case 5: red = R; blue = R; break;
    case 6: case 28: green = G; blue = R; break;
    case 7: red = R; green = G; blue = R; break;
    case 8: red = R; green = NearestThird(2 * G); blue = NearestThird(2 * R); break;
    case 9: red = R; green = 2 * G / 3; break;
    // The cap is needed because 9 x 31 / 7 = 39 does not fit red's five bits and would be cut when
    // packed into 16 bits.
    case 21: red = std::min(9 * R / 7, 31); green = 3 * G / 7; blue = 6 * R / 7; break;
    case 22: red = R; green = G; blue = 2 * R / 3; break;
    case 23: green = NearestThird(2 * G); blue = 2 * R / 3; break;
    case 24: red = R; green = 3 * G / 7; break;
    case 25: green = NearestThird(2 * G); blue = 3 * R / 7; break;
    case 26: red = NearestThird(2 * R); break;
    case 27: green = NearestThird(2 * G); break;
    default: return 0;
  }
  return static_cast<uint16_t>(red * 2048 + green * 32 + blue);
}

void TintTableSet::Fill() {
  if (filled_) return;
  zero_.assign(kColours, 0);
  for (int32_t n = 1; n <= kCount; ++n) {
    // Numbers skipped here keep an empty vector, which Table answers with the shared all-zero
    // table instead of 128 KB for each of them.
    if (!((n >= 1 && n <= 9) || (n >= 21 && n <= 28))) continue;
    std::vector<uint16_t>& t = tables_[static_cast<size_t>(n)];
    t.resize(kColours);
    for (int32_t c = 0; c < kColours; ++c) t[static_cast<size_t>(c)] = Compute(n, static_cast<uint16_t>(c));
  }
  filled_ = true;
}

const uint16_t* TintTableSet::Table(int32_t n) const {
  // Before Fill the vectors are all empty, so without the test of filled_ a real table could not
  // be told from one that maps everything to 0.
  if (n < 1 || n > kCount || !filled_) return nullptr;
  const std::vector<uint16_t>& t = tables_[static_cast<size_t>(n)];
  return t.empty() ? zero_.data() : t.data();
}

Tsabmem8bit::Tsabmem8bit() { view_.Pitch = 0; }

void Tsabmem8bit::SetCapacity(int32_t width, int32_t height) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  // Two bytes a pixel plus eight spare bytes: 100 x 50 needs 10008. The spare part also keeps the
  // buffer non-empty for a size of 0 x 0.
  const int64_t bytes = static_cast<int64_t>(width) * height * 2 + 8;
  // Equal byte counts keep the buffer and the frame in it, even when the sides differ: 100 x 50
  // and 50 x 100 both need 10008 bytes.
  if (!pixels_.empty() && bytes == BufferSize) {
    CapacityWidth = width;
    CapacityHeight = height;
    return;
  }
  pixels_ = ZeroedArray<uint16_t>(static_cast<size_t>(bytes / 2));
  BufferSize = static_cast<int32_t>(bytes);
  CapacityWidth = width;
  CapacityHeight = height;
  Width = Height = 0;
}

bool Tsabmem8bit::Fits(int32_t width, int32_t height) const {
  // The pixel count is compared, not each side, because rows are packed at the frame's own width:
  // a 200 x 25 frame fits a capacity of 100 x 50.
  return !pixels_.empty() && width >= 0 && height >= 0 &&
         static_cast<int64_t>(width) * height <= static_cast<int64_t>(CapacityWidth) * CapacityHeight;
}

void Tsabmem8bit::Expand(int32_t x, int32_t y, int32_t tint, const uint16_t* palette, const uint8_t* frame,
                         int32_t height, int32_t width, uint8_t checker) {
  Width = Height = 0;
  if (!Fits(width, height) || tint < 0 || palette == nullptr || frame == nullptr) return;
  bool board = checker != 0;
  int32_t table = 0;
  if (tint >= 1 && tint <= 9) {
    table = tint;
  } else if (tint >= 10 && tint <= 20) {
    board = true;
    table = tint % 10;
  } else if (tint >= 21 && tint <= 30) {
    table = tint;
  } else if (tint >= 31) {
    board = true;
    table = tint % 10 + 20;
  }
  const uint16_t* map = table != 0 ? TintTables.Table(table) : nullptr;
  if (table != 0 && map == nullptr) return;  // the tables were never filled
  uint16_t* out = pixels_.data();
  for (int32_t i = 0; i < height; ++i) {
    const uint8_t* row = frame + static_cast<size_t>(i) * width;
    uint16_t* o = out + static_cast<size_t>(i) * width;
    if (!board) {
      if (map == nullptr) {
        for (int32_t j = 0; j < width; ++j) o[j] = palette[row[j]];
      } else {
        for (int32_t j = 0; j < width; ++j) o[j] = map[palette[row[j]]];
      }
      continue;
    }
    for (int32_t j = 0; j < width; ++j) {
      // The phase comes from the pixel's place on the target (x + j, y + i), so the holes stay put
      // on the target when the figure moves. At x = 10, y = 5 the first pixel has sum 15, odd, and
      // is drawn.
      if (((i + j + x + y) & 1) == 0) {
        o[j] = kTransparent;
      } else {
        const uint16_t c = palette[row[j]];
        o[j] = map == nullptr ? c : map[c];
      }
    }
  }
  Width = width;
  Height = height;
}

void Tsabmem8bit::ExpandSmall(int32_t x, int32_t y, int32_t tint, const uint16_t* palette, const uint8_t* frame,
                              int32_t height, int32_t width, uint8_t checker) {
  Width = Height = 0;
  const int32_t w = SmallSize(width), h = SmallSize(height);
  // The reduced size is what must fit, so a frame larger than the capacity can still pass.
  if (!Fits(w, h) || tint < 0 || tint > TintTableSet::kCount || palette == nullptr || frame == nullptr) return;
  // The checkerboard excludes the tint here: with checker set, tint 3 draws plain palette colours,
  // unlike in Expand.
  const bool board = checker != 0 || tint == 10;
  const uint16_t* map = (!board && tint != 0) ? TintTables.Table(tint) : nullptr;
  if (!board && tint != 0 && map == nullptr) return;
  // Columns 1..3 of every group of four are kept: no test per pixel.
  auto rows = [&](auto colour) {
    uint16_t* o = pixels_.data();
    int32_t i = 0;
    for (int32_t sy = 0; sy < height; ++sy) {
      if (sy % 4 == 0) continue;
      const uint8_t* row = frame + static_cast<size_t>(sy) * width;
      int32_t j = 0;
      for (int32_t sx = 0; sx < width; sx += 4) {
        // A last group may be short. Width 10 keeps columns 1, 2, 3, 5, 6, 7 and 9, seven in all,
        // which is what SmallSize gives (10 - 13 / 4 = 7) and what the row step w relies on.
        const int32_t end = std::min(sx + 4, width);
        for (int32_t c = sx + 1; c < end; ++c, ++j) o[j] = colour(row[c], i, j);
      }
      o += w;
      ++i;
    }
  };
  if (board)
    rows([&](uint8_t index, int32_t i, int32_t j) {
      // i and j count output pixels, not source pixels, so dropping rows and columns does not
      // break the pattern.
      return ((i + j + x + y) & 1) == 0 ? kTransparent : palette[index];
    });
  else if (map != nullptr)
    rows([&](uint8_t index, int32_t, int32_t) { return map[palette[index]]; });
  else
    rows([&](uint8_t index, int32_t, int32_t) { return palette[index]; });
  Width = w;
  Height = h;
}

void Tsabmem8bit::Load(const uint16_t* pixels, int32_t width, int32_t height) {
  Width = Height = 0;
  if (!Fits(width, height) || pixels == nullptr) return;
  std::memcpy(pixels_.data(), pixels, static_cast<size_t>(width) * height * 2);
  Width = width;
  Height = height;
}

void Tsabmem8bit::DrawTo(int32_t x, int32_t y, Tgk_PlainPic& target, uint8_t transparent, HoverObject* owner) {
  if (Width <= 0 || Height <= 0) return;
  // The view borrows the buffer without copying and is set again for every draw, because
  // SetCapacity may have replaced the buffer and each frame may have another width.
  view_.Pixels = pixels_.data();
  view_.Width = Width;
  view_.Height = Height;
  view_.Pitch = Width * 2;
  view_.SetTransparent(transparent);
  if (transparent == 1) view_.SetColorKey(kTransparent);
  // Without an owner nothing is hovered, and the hovered object stays.
  if (owner == nullptr)
    target.Draw(x, y, view_, transparent);
  else
    target.DrawHitTest(owner, SpriteMouseX, SpriteMouseY, x, y, view_, transparent);
}

// Holes inside a row stay within its span: the pixels 0 0 5 0 7 0 give first 2 and end 5. Span
// ends are 16-bit, so w must not exceed 65535.
void Tsabmem8bit::RowSpans(const uint16_t* pixels, int32_t w, int32_t h, PixelSpan* rows) {
  for (int32_t r = 0; r < h; ++r) {
    const uint16_t* row = pixels + static_cast<size_t>(r) * w;
    int32_t first = 0, end = w;
    while (first < w && row[first] == kTransparent) ++first;
    while (end > first && row[end - 1] == kTransparent) --end;
    rows[r] = first < end ? PixelSpan{static_cast<uint16_t>(first), static_cast<uint16_t>(end)} : PixelSpan{};
  }
}

void Tsabmem8bit::DrawKept(const uint16_t* pixels, const PixelSpan* rows, int32_t w, int32_t h, int32_t x,
                           int32_t y, Tgk_PlainPic& target, HoverObject* owner) {
  if (w <= 0 || h <= 0 || target.Pixels == nullptr) return;
  // The part of the picture inside the target.
  const int64_t left = std::max<int64_t>(0, -static_cast<int64_t>(x));
  const int64_t top = std::max<int64_t>(0, -static_cast<int64_t>(y));
  // The bounds are in picture coordinates, computed in 64 bits so that extreme positions do not
  // overflow. With x = -5, w = 20 and a target 100 wide, left is 5 and right is 20.
  const int64_t right = std::min<int64_t>(w, static_cast<int64_t>(target.Width) - x);
  const int64_t bottom = std::min<int64_t>(h, static_cast<int64_t>(target.Height) - y);
  if (right <= left || bottom <= top) return;
  // The kernel may read and write back whole vectors past a span up to the
  // end of the picture and of the target's last row.
  const uint16_t* targetEnd = reinterpret_cast<const uint16_t*>(reinterpret_cast<const char*>(target.Pixels) +
                                                                static_cast<ptrdiff_t>(target.Height - 1) *
                                                                    target.Pitch) +
                              target.Width;
  // dst stands for picture column 0 of the first visible row, so a negative x puts it before the
  // row's start; left and right tell the kernel which columns count.
  uint16_t* dst = reinterpret_cast<uint16_t*>(reinterpret_cast<char*>(target.Pixels) +
                                              static_cast<ptrdiff_t>(y + top) * target.Pitch) + x;
  BlitKeyedSpans(pixels + static_cast<size_t>(top) * w, w * 2, rows + top, static_cast<int>(bottom - top),
                 static_cast<int>(left), static_cast<int>(right), dst, target.Pitch,
                 pixels + static_cast<size_t>(w) * h, targetEnd);
  if (owner == nullptr) return;
  const int64_t px = static_cast<int64_t>(SpriteMouseX) - x, py = static_cast<int64_t>(SpriteMouseY) - y;
  if (px < left || px >= right || py < top || py >= bottom) return;
  // A hole lets the object behind it stay hovered. A hit overwrites the earlier one, so the object
  // drawn last under the mouse wins.
  if (pixels[static_cast<size_t>(py) * w + static_cast<size_t>(px)] == kTransparent) return;
  GameHover.hovered = owner;
}

void Tsabmem8bit::CopyToBitmap(Surface& bitmap, uint8_t transparent) const {
  const Rect r{0, 0, std::min(Width, bitmap.Width()), std::min(Height, bitmap.Height())};
  if (r.Empty()) return;
  uint16_t* dst = bitmap.Lock();
  if (transparent) {
    BlitKeyed(pixels_.data(), dst, r, 0, 0, kTransparent, Width * 2, bitmap.PitchBytes());
  } else {
    // Rows are copied one at a time because the bitmap's row pitch can differ from the packed rows
    // of the buffer.
    for (int32_t i = 0; i < r.bottom; ++i)
      std::memcpy(bitmap.Row(i), pixels_.data() + static_cast<size_t>(i) * Width, static_cast<size_t>(r.right) * 2);
  }
  bitmap.Unlock();
}

uint16_t Tsabmem8bit::Pixel(int32_t x, int32_t y) const {
  if (x < 0 || y < 0 || x >= Width || y >= Height) return 0;
  return pixels_[static_cast<size_t>(y) * Width + x];
}
