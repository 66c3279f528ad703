// The eight-bit frame picture: turns one frame of palette indexes into RGB565
// pixels (full size or 3/4 size, optionally through a tint table and with a
// checkerboard of transparent pixels) and draws it into a picture with the
// mouse hit test, or copies it into a 16-bit bitmap.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/zeroed_memory.h"
#include "res/blit_kernels.h"
#include "res/gk_memsur.h"

class Surface;

// The mouse point that every sprite draw tests its pixels against; the scene
// sets it before the frame is drawn.
extern int32_t SpriteMouseX;
extern int32_t SpriteMouseY;

// The colour tables 1..40 that recolour a figure by brightness. Tables 1..9
// and 21..28 are filled; the others map every colour to 0 (transparent).
class TintTableSet {
 public:
  static constexpr int32_t kCount = 40;
  // Computes the filled tables (once; later calls do nothing).
  void Fill();
  bool Filled() const { return filled_; }
  // Table n (1..40); nullptr for any other number.
  const uint16_t* Table(int32_t n) const;
  // The entry of table n for one colour, computed without the tables (the
  // rule the filled tables hold); 0 for the tables that are not filled.
  static uint16_t Compute(int32_t n, uint16_t colour);

 private:
  bool filled_ = false;
  std::vector<uint16_t> zero_;
  std::array<std::vector<uint16_t>, kCount + 1> tables_;
};
extern TintTableSet TintTables;

class Tsabmem8bit {
 public:
  static constexpr uint16_t kTransparent = 0;

  Tsabmem8bit();

  int32_t CapacityWidth = 0;
  int32_t CapacityHeight = 0;
  int32_t BufferSize = 0;
  // The size of the frame expanded last.
  int32_t Width = 0;
  int32_t Height = 0;

  // A buffer for width x height pixels; the same size keeps the buffer.
  void SetCapacity(int32_t width, int32_t height);

  // Expands a frame of width x height indexes (row after row) through the
  // palette of 256 colours. x, y are where it will be drawn: they fix the
  // checkerboard's phase. A frame that does not fit the capacity, a tint
  // number that names no table, or a missing buffer leaves an empty picture
  // (Width = Height = 0), so the draw shows nothing.
  void Expand(int32_t x, int32_t y, int32_t tint, const uint16_t* palette, const uint8_t* frame,
              int32_t height, int32_t width, uint8_t checker);
  // The same at 3/4 size: rows and columns whose index is a multiple of 4
  // are dropped. Here the tint number is a table number as it stands (10 is
  // the checkerboard); one above 40 leaves an empty picture.
  void ExpandSmall(int32_t x, int32_t y, int32_t tint, const uint16_t* palette, const uint8_t* frame,
                   int32_t height, int32_t width, uint8_t checker);

  // Takes width x height pixels expanded before (nothing when they do not
  // fit the capacity).
  void Load(const uint16_t* pixels, int32_t width, int32_t height);
  // Draws the expanded frame into target at (x, y), keyed by 0 when
  // transparent is 1; a drawn pixel under (SpriteMouseX, SpriteMouseY) makes
  // owner the hovered object.
  void DrawTo(int32_t x, int32_t y, Tgk_PlainPic& target, uint8_t transparent, HoverObject* owner);
  // Copies the expanded frame into a bitmap of its size (larger bitmaps take
  // it at their top-left); with transparent, pixels equal to 0 keep the
  // bitmap's own pixel.
  void CopyToBitmap(Surface& bitmap, uint8_t transparent) const;

  // A kept picture is drawn row by row, each row only within the span from
  // its first to its end drawn (not transparent) column, copied keyed by 0:
  // a row's holes cost no more than its drawn pixels, and a row is one copy
  // whatever its runs.
  // Fills rows (h of them) with the spans of h rows of w pixels.
  static void RowSpans(const uint16_t* pixels, int32_t w, int32_t h, PixelSpan* rows);
  // Draws w x h kept pixels with their row spans as DrawTo draws an
  // expanded frame (keyed by 0, the same hover test), touching only the
  // spans. The target must have its pixels.
  static void DrawKept(const uint16_t* pixels, const PixelSpan* rows, int32_t w, int32_t h, int32_t x, int32_t y,
                       Tgk_PlainPic& target, HoverObject* owner);

  uint16_t Pixel(int32_t x, int32_t y) const;
  const uint16_t* Pixels() const { return pixels_.data(); }

  // The size that 3/4 expansion gives a side of n pixels.
  static int32_t SmallSize(int32_t n) { return n <= 0 ? 0 : n - (n + 3) / 4; }

 private:
  bool Fits(int32_t width, int32_t height) const;

  // Zeroed storage: a small frame writes only the first pages.
  ZeroedArray<uint16_t> pixels_;
  Tgk_MemSur view_;
};
