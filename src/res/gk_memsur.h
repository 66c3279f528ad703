// Pictures of RGB565 pixels in main memory, and the draws from one picture
// into another: clipped, colour-keyed, blended, checkered, and the draws that
// also decide whether the mouse lies on what they drew.
//
// Picture records inside archive entries (integers little-endian):
//   PlainPicEntry:   int32 width, int32 height, width x height RGB565 pixels.
//   PalettePicEntry: int32 width, height, hot-spot x, hot-spot y; int32 palette
//     byte count p (0..512), p bytes of RGB565 colours; int32 packed byte count
//     m, m bytes of packed rows. Each row, from column 0 until the width: a
//     count byte n; n > 0: the next byte is an index repeated n times; n = 0:
//     the rest of the row follows as literal index bytes and the row ends.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/surface.h"
#include "platform/zeroed_memory.h"
#include "res/hover_slot.h"

class Tgk_MrgFile;

// The base: size, pitch (always width x 2 bytes), pixel buffer, transparency
// flags and key colour. The buffer holds width x height pixels without gaps
// between rows, plus 8 spare bytes; a new buffer is all zero (the key colour),
// its pages taking memory only once written.
class Tgk_MemSur {
 public:
  Tgk_MemSur() = default;
  virtual ~Tgk_MemSur();
  Tgk_MemSur(const Tgk_MemSur&) = delete;
  Tgk_MemSur& operator=(const Tgk_MemSur&) = delete;

  int32_t Width = 0;
  int32_t Height = 0;
  int32_t Pitch = 0;
  uint16_t* Pixels = nullptr;
  uint8_t OwnsPixels = 0;  // 1 once a buffer has been allocated
  uint8_t TransparentFlags = 0;
  uint16_t ColorKey = 0;
  // Changes with every buffer allocated (unique over the program's run), so
  // a record of what a buffer holds can tell that it was made again.
  uint32_t BufferSerial = 0;

  virtual void SetTransparent(uint8_t flags);
  virtual void SetColorKey(uint16_t color);
  // True outside the picture or when the pixel equals the colour.
  virtual bool IsPixelColor(int32_t x, int32_t y, uint16_t color) const;
  // True outside the picture or where x + y is even; otherwise whether the
  // pixel equals the colour.
  virtual bool IsPixelColorDithered(int32_t x, int32_t y, uint16_t color) const;

  Rect Bounds() const { return Rect{0, 0, Width, Height}; }

 protected:
  // Frees the old buffer and allocates width x height pixels (+ 8 spare
  // bytes). Throws RangeError for a negative size and OverflowError for one
  // whose byte count leaves 32 bits; the picture is then unchanged.
  void Allocate(int32_t width, int32_t height);

 private:
  ZeroedArray<uint16_t> buffer_;
};

// A picture that can be drawn into. Every draw throws GameError
// "memory not load" when this picture has no buffer, before drawing anything.
// Draws clip against the target; a draw whose clipped rectangle is empty does
// nothing. x, y place the source's top-left pixel (or the source rectangle's).
class Tgk_PlainPic : public Tgk_MemSur {
 public:
  // (Re)allocates the buffer; the old pixels are lost even at the same size.
  void SetSize(int32_t width, int32_t height);

  // Reads a PlainPicEntry. A picture of the same size keeps its buffer.
  // Throws ReadError for a negative size or an entry shorter than its pixels;
  // the picture is then unchanged.
  void LoadFromMrg(Tgk_MrgFile& archive, int32_t index);
  void LoadFromBytes(const uint8_t* data, size_t size);
  // Converts width x height packed blue-green-red pixels into the buffer at
  // its current size. Throws ReadError when size is shorter than that.
  void LoadFromBGR24(const uint8_t* bgr, size_t size);

  // Writes the dark checkered silhouette of source into target: 0 where the
  // source pixel is its key colour, else 0x0841 where column + row is even and
  // 0 where odd. False (nothing written) when target's size differs from
  // source's or either has no buffer. Uses nothing of this picture.
  bool MakeSilhouette(const Tgk_MemSur& source, Tgk_MemSur& target) const;

  // A draw is keyed when keyMask & source.TransparentFlags is non-zero.
  void Draw(int32_t x, int32_t y, const Tgk_MemSur& src, uint8_t keyMask);
  void DrawRect(int32_t x, int32_t y, const Tgk_MemSur& src, const Rect& srcRect, uint8_t keyMask);
  // The blends always skip source pixels equal to the key they use: the
  // source's key colour when keyed, else 0.
  void DrawAdd(int32_t x, int32_t y, const Tgk_MemSur& src, uint8_t keyMask);
  void DrawAddRect(int32_t x, int32_t y, const Tgk_MemSur& src, const Rect& srcRect,
                   uint8_t keyMask);
  // Keyed by the source's key colour whatever the flags.
  void DrawTinted(int32_t x, int32_t y, const Tgk_MemSur& src, uint16_t tint);
  void DrawTintedRect(int32_t x, int32_t y, const Tgk_MemSur& src, const Rect& srcRect,
                      uint16_t tint);
  void DrawAlpha(int32_t x, int32_t y, const Tgk_MemSur& src, uint16_t alpha, uint8_t keyMask);
  void DrawAlphaRect(int32_t x, int32_t y, const Tgk_MemSur& src, uint16_t alpha,
                     const Rect& srcRect, uint8_t keyMask);
  void DrawBright(int32_t x, int32_t y, const Tgk_MemSur& src, uint16_t factor, uint8_t keyMask);
  void DrawBrightRect(int32_t x, int32_t y, const Tgk_MemSur& src, uint16_t factor,
                      const Rect& srcRect, uint8_t keyMask);
  // Keyed by 0; only target pixels whose coordinates add up to an even number
  // are written.
  void DrawChecker(int32_t x, int32_t y, const Tgk_MemSur& src);
  void DrawCheckerTinted(int32_t x, int32_t y, const Tgk_MemSur& src, uint16_t tint);

  // Draw as Draw / DrawRect / DrawChecker, then store owner in GameHover when
  // the mouse lies on what was drawn: inside the drawn rectangle, and when
  // keyed not on a key-colour pixel (DrawCheckerHitTest: not on an even
  // source pixel nor a 0 pixel). A miss leaves GameHover alone.
  void DrawHitTest(HoverObject* owner, int32_t mouseX, int32_t mouseY, int32_t x, int32_t y,
                   const Tgk_MemSur& src, uint8_t keyMask);
  void DrawHitTestRect(HoverObject* owner, int32_t mouseX, int32_t mouseY, int32_t x, int32_t y,
                       const Tgk_MemSur& src, const Rect& srcRect, uint8_t keyMask);
  void DrawCheckerHitTest(HoverObject* owner, int32_t mouseX, int32_t mouseY, int32_t x, int32_t y,
                          const Tgk_MemSur& src);

 private:
  void RequirePixels() const;
  // The drawn part of the source and the target pixel of its top-left corner;
  // false when nothing is drawn.
  bool ClipWhole(int32_t x, int32_t y, const Tgk_MemSur& src, Rect& c, int32_t& tx,
                 int32_t& ty) const;
  bool ClipRect(int32_t x, int32_t y, const Tgk_MemSur& src, const Rect& r, Rect& c, int32_t& tx,
                int32_t& ty) const;
  void CopyOrKey(const Tgk_MemSur& src, const Rect& c, int32_t tx, int32_t ty, bool keyed);
};

// A picture loaded from a PalettePicEntry, expanded to RGB565. Its flags and
// key colour are left as they were by loading; users set transparency after.
class Tgk_Mem8bit : public Tgk_MemSur {
 public:
  int32_t HotX = 0;
  int32_t HotY = 0;

  bool IsPixelColor(int32_t x, int32_t y, uint16_t color) const override;

  // Reads a PalettePicEntry at the entry's read cursor and leaves the cursor
  // behind it. A record whose palette count is outside 0..512, whose packed
  // rows pass a row's end or the packed bytes, or that is shorter than its
  // counts is refused with ReadError; the picture is then unchanged.
  void LoadFromMrg(Tgk_MrgFile& archive, int32_t index);
  // The same from bytes; returns the record's length.
  size_t LoadFromBytes(const uint8_t* data, size_t size);

  // Frees the old buffer and allocates Width x Height pixels.
  void AllocPixels();
  // Expands packed rows into width x height index bytes; false when they do
  // not fit (a run past a row's end, or rows past the packed bytes).
  static bool UnpackRows(const uint8_t* packed, size_t packedSize, int32_t width, int32_t height,
                         uint8_t* indexes);
};

// Reads an entry of a .mrg archive from its start into a new picture made
// transparent with key colour 0; the caller owns it. Null when the archive
// or the entry is missing or the entry is not a picture.
Tgk_Mem8bit* LoadGamePicture(std::string_view archive, std::string_view entry);

// Copies srcRect of a picture onto a surface at (x, y), clipped to both, as
// RGB565 or, when DisplayIs555 is set, converted to RGB555. Keyed: source
// pixels equal to the picture's key colour are skipped (after conversion,
// when converting).
void DrawToSurface(Surface& target, int32_t x, int32_t y, const Tgk_MemSur& src,
                   const Rect& srcRect, bool keyed);

// The frame picture of the game stage and the light map (signed 16-bit light
// values, 64 = unchanged), both 800x600; made at start-up, before the main
// window, and freed at the end.
extern Tgk_PlainPic* FramePic;
extern Tgk_PlainPic* FramePic2;
void CreateFramePictures();
void FreeFramePictures();

// The display surface takes RGB555 instead of RGB565 pixels; every copy onto a
// surface converts when it is set.
extern uint8_t DisplayIs555;
