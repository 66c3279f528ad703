// Off-screen RGB565 pictures that the game draws on, and the back surface that
// the display presents. Pixel value 0 is the key colour: keyed copies skip it,
// which is why black text is drawn as 0x0841.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/zeroed_memory.h"

// A rectangle the Windows way: left and top inside, right and bottom outside.
struct Rect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;

  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  bool Empty() const { return right <= left || bottom <= top; }
  bool Contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
  // The overlap of two rectangles (empty when they do not meet).
  Rect Intersect(const Rect& other) const;
  bool operator==(const Rect&) const = default;
};

class Surface {
 public:
  static constexpr uint16_t kKeyColor = 0;

  // A width x height surface, all pixels 0. Sizes below 0 are taken as 0.
  Surface(int width, int height);

  int Width() const { return width_; }
  int Height() const { return height_; }
  // Distance between rows, in pixels (at least the width).
  int Pitch() const { return pitch_; }
  int PitchBytes() const { return pitch_ * 2; }
  Rect Bounds() const { return Rect{0, 0, width_, height_}; }

  // Pixel rows for direct writing. Lock and Unlock bracket direct access as the
  // drawing device expects; for this software surface they only count.
  uint16_t* Lock() { ++locks_; return pixels_.data(); }
  void Unlock() { if (locks_ > 0) --locks_; }
  bool Locked() const { return locks_ > 0; }

  uint16_t* Row(int y) { return pixels_.data() + static_cast<size_t>(y) * pitch_; }
  const uint16_t* Row(int y) const { return pixels_.data() + static_cast<size_t>(y) * pitch_; }
  // 0 outside the surface.
  uint16_t Pixel(int x, int y) const;
  // Nothing outside the surface.
  void SetPixel(int x, int y, uint16_t color);

  void Fill(uint16_t color);
  // Fills the part of r that lies on the surface.
  void FillRect(const Rect& r, uint16_t color);
  // One-pixel lines as a pen draws them: from the first point up to the
  // second, the end pixel left out; the part off the surface is clipped.
  void HorizontalLine(int x0, int x1, int y, uint16_t color);
  void VerticalLine(int x, int y0, int y1, uint16_t color);

  // Copies srcRect of src to (x, y), clipped to both surfaces. With keyed set,
  // source pixels equal to the key colour are skipped.
  void Blit(int x, int y, const Surface& src, const Rect& srcRect, bool keyed);
  // Scales srcRect of src onto dst (nearest pixel), clipped to this surface.
  void StretchBlit(const Rect& dst, const Surface& src, const Rect& srcRect, bool keyed);

 private:
  int width_;
  int height_;
  int pitch_;
  int locks_ = 0;
  // Zeroed storage: a large surface drawn on in part keeps the rest of its
  // pages out of memory.
  ZeroedArray<uint16_t> pixels_;
};
