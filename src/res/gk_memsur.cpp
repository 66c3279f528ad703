/*
 * Keeps RGB565 pictures in zeroed buffers, fills them from archive entries or raw bytes, and draws
 * them into each other or onto a display surface. Allocate makes the buffers, so a picture must be
 * sized or loaded before it is drawn into. A draw first turns its position into a source rectangle
 * c and a target corner tx, ty, then passes these to a row copy or a Blit kernel. The hit-test
 * draws also map the mouse back into source coordinates and store the owner in the shared
 * GameHover. The loaders check their input before they touch the picture.
 */
#include "res/gk_memsur.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

#include "platform/errors.h"
#include "res/blit_kernels.h"
#include "res/gk_file.h"
#include "res/hover_slot.h"
#include "platform/record_bytes.h"

Tgk_PlainPic* FramePic = nullptr;
Tgk_PlainPic* FramePic2 = nullptr;
uint8_t DisplayIs555 = 0;

namespace {

// Counted in the 32-bit size limit too. The number must stay even, because Allocate halves the
// byte total to get 16-bit elements.
constexpr int32_t kSpareBytes = 8;

// Right and bottom are exclusive: a rectangle 0..10 holds 9 but not 10. The point is 64-bit so
// that mouse differences can be tested before they are narrowed.
bool InsideRect(const Rect& r, int64_t px, int64_t py) {
  return px >= r.left && px < r.right && py >= r.top && py < r.bottom;
}

}  // namespace

// ---- Tgk_MemSur ----

Tgk_MemSur::~Tgk_MemSur() = default;

void Tgk_MemSur::SetTransparent(uint8_t flags) { TransparentFlags = flags; }

void Tgk_MemSur::SetColorKey(uint16_t color) { ColorKey = color; }

bool Tgk_MemSur::IsPixelColor(int32_t x, int32_t y, uint16_t color) const {
  // Answering true outside makes such a point count as key colour, so a caller testing for a hit
  // sees a miss there.
  if (x < 0 || x >= Width || y < 0 || y >= Height || !Pixels) return true;
  return Pixels[static_cast<size_t>(y) * Width + x] == color;
}

bool Tgk_MemSur::IsPixelColorDithered(int32_t x, int32_t y, uint16_t color) const {
  if (x < 0 || x >= Width || y < 0 || y >= Height || !Pixels) return true;
  // The parity is that of the picture's own coordinates: (2, 4) answers true unread, while (3, 4)
  // goes on to compare the pixel.
  if (((x + y) & 1) == 0) return true;
  return Pixels[static_cast<size_t>(y) * Width + x] == color;
}

void Tgk_MemSur::Allocate(int32_t width, int32_t height) {
  if (width < 0 || height < 0) throw RangeError("invalid picture size");
  // Even the largest two int32 sizes fit this 64-bit product. An 800 x 600 picture gives 960008
  // bytes, which is 480004 elements.
  const int64_t bytes = static_cast<int64_t>(width) * height * 2 + kSpareBytes;
  // The width has its own test because a height of 0 makes the byte count just 8: a width of
  // 1073741824 would pass that, yet its Pitch would not fit 32 bits.
  if (static_cast<int64_t>(width) * 2 > std::numeric_limits<int32_t>::max() ||
      bytes > std::numeric_limits<int32_t>::max()) {
    throw OverflowError("picture too large");
  }
  // The new buffer is built before any field changes, so if that throws, the fields still describe
  // the old one. Afterwards, pointers taken earlier from Pixels are stale.
  buffer_ = ZeroedArray<uint16_t>(static_cast<size_t>(bytes) / 2);
  Pixels = buffer_.data();
  // One counter serves all pictures. The first buffer gets 1, so a serial of 0 marks a picture
  // that has had no buffer yet.
  static uint32_t lastSerial = 0;
  BufferSerial = ++lastSerial;
  Width = width;
  Height = height;
  Pitch = width * 2;
  OwnsPixels = 1;
}

// ---- Tgk_PlainPic: sizing and loading ----

void Tgk_PlainPic::SetSize(int32_t width, int32_t height) { Allocate(width, height); }

void Tgk_PlainPic::LoadFromBytes(const uint8_t* data, size_t size) {
  if (size < 8) throw ReadError("picture entry too short");
  const int32_t width = recbytes::I32(data);
  const int32_t height = recbytes::I32(data + 4);
  if (width < 0 || height < 0) throw ReadError("invalid picture size");
  // Unsigned 64-bit arithmetic holds the product of any two non-negative int32 sizes, doubled. A 2
  // x 3 picture needs 12 bytes, so its entry must have at least 20; bytes beyond that are ignored.
  const uint64_t pixelBytes = static_cast<uint64_t>(width) * static_cast<uint64_t>(height) * 2;
  if (pixelBytes > size - 8) throw ReadError("picture entry too short");
  // When the size matches, the buffer and its BufferSerial stay the same although the pixels are
  // replaced.
  if (!OwnsPixels || width != Width || height != Height) SetSize(width, height);
  if (pixelBytes) std::memcpy(Pixels, data + 8, static_cast<size_t>(pixelBytes));
}

void Tgk_PlainPic::LoadFromMrg(Tgk_MrgFile& archive, int32_t index) {
  // An index outside the archive gives no bytes, which LoadFromBytes then refuses with ReadError.
  const std::vector<uint8_t> bytes = archive.ReadEntryBytes(index);
  LoadFromBytes(bytes.data(), bytes.size());
}

void Tgk_PlainPic::LoadFromBGR24(const uint8_t* bgr, size_t size) {
  const size_t count = static_cast<size_t>(Width) * static_cast<size_t>(Height);
  // This comes before the length test, so an empty picture accepts any input, even none.
  if (count == 0 || !Pixels) return;
  // Dividing size avoids a product count * 3 that could wrap.
  if (size / 3 < count) throw ReadError("too few pixels");
  for (size_t i = 0; i < count; ++i) {
    const uint8_t b = bgr[3 * i], g = bgr[3 * i + 1], r = bgr[3 * i + 2];
    // Keeps the top 5, 6 and 5 bits of blue, green and red. For b = 255, g = 128, r = 8 the parts
    // are 31, 32 << 5 and 1 << 11, together 0x0C1F.
    Pixels[i] = static_cast<uint16_t>((b >> 3) | ((g >> 2) << 5) | ((r >> 3) << 11));
  }
}

bool Tgk_PlainPic::MakeSilhouette(const Tgk_MemSur& source, Tgk_MemSur& target) const {
  if (!source.Pixels || !target.Pixels || source.Width != target.Width ||
      source.Height != target.Height) {
    return false;
  }
  // A picture without pixels (0 wide, any height) has no rows to walk.
  if (source.Width == 0 || source.Height == 0) return true;
  for (int32_t r = 0; r < source.Height; ++r) {
    const uint16_t* s = source.Pixels + static_cast<size_t>(r) * source.Width;
    uint16_t* t = target.Pixels + static_cast<size_t>(r) * target.Width;
    for (int32_t i = 0; i < source.Width; ++i) {
      // Every target pixel is written, so nothing of its old content remains. Each source pixel is
      // read before the same position is written, so source and target may be one picture.
      t[i] = (s[i] != source.ColorKey && ((i + r) & 1) == 0) ? 0x0841 : 0;
    }
  }
  return true;
}

// ---- Tgk_PlainPic: clipping ----

void Tgk_PlainPic::RequirePixels() const {
  // Tests the ownership flag rather than the size: a picture sized to 0 x 0 passes and its draws
  // simply clip to nothing.
  if (!OwnsPixels) throw GameError("memory not load");
}

// Example: a 100 x 50 source at (-10, 590) on an 800 x 600 target gives columns 10..100 and rows
// 0..10 of the source, with tx = 0 and ty = 590.
bool Tgk_PlainPic::ClipWhole(int32_t x, int32_t y, const Tgk_MemSur& src, Rect& c, int32_t& tx,
                             int32_t& ty) const {
  RequirePixels();
  // A source without a buffer is quietly not drawn, unlike a target without one, which has just
  // thrown.
  if (!src.Pixels) return false;
  // The target in source coordinates, intersected with the source.
  const int64_t left = std::max<int64_t>(0, -static_cast<int64_t>(x));
  const int64_t top = std::max<int64_t>(0, -static_cast<int64_t>(y));
  const int64_t right = std::min<int64_t>(src.Width, static_cast<int64_t>(Width) - x);
  const int64_t bottom = std::min<int64_t>(src.Height, static_cast<int64_t>(Height) - y);
  if (right <= left || bottom <= top) return false;
  c = Rect{static_cast<int>(left), static_cast<int>(top), static_cast<int>(right),
           static_cast<int>(bottom)};
  // Both corners now lie inside the target, so narrowing to 32 bits loses nothing.
  tx = static_cast<int32_t>(x + left);
  ty = static_cast<int32_t>(y + top);
  return true;
}

bool Tgk_PlainPic::ClipRect(int32_t x, int32_t y, const Tgk_MemSur& src, const Rect& r, Rect& c,
                            int32_t& tx, int32_t& ty) const {
  RequirePixels();
  if (!src.Pixels) return false;
  // The rectangle is also kept inside the source, so a caller's rectangle that
  // sticks out of it can never make the kernels read outside the buffer.
  const int64_t offX = static_cast<int64_t>(r.left) - x;
  // The offsets turn a target coordinate into a source one by addition. With r.left = 32 and x =
  // 790, offX is -758, so target column 790 shows source column 32.
  const int64_t offY = static_cast<int64_t>(r.top) - y;
  const int64_t left = std::max<int64_t>({r.left, 0, offX});
  const int64_t top = std::max<int64_t>({r.top, 0, offY});
  // The third bound is the target's right edge in source coordinates. In the same example on a
  // target 800 wide it is 42, so a rectangle 32..64 keeps 10 columns.
  const int64_t right = std::min<int64_t>({r.right, src.Width, offX + Width});
  const int64_t bottom = std::min<int64_t>({r.bottom, src.Height, offY + Height});
  if (right <= left || bottom <= top) return false;
  c = Rect{static_cast<int>(left), static_cast<int>(top), static_cast<int>(right),
           static_cast<int>(bottom)};
  // Working back from the clipped edge keeps pixels in place when the rectangle starts outside the
  // source: r.left = -5 at x = 100 gives left = 0 and tx = 105.
  tx = static_cast<int32_t>(left - offX);
  ty = static_cast<int32_t>(top - offY);
  return true;
}

void Tgk_PlainPic::CopyOrKey(const Tgk_MemSur& src, const Rect& c, int32_t tx, int32_t ty,
                             bool keyed) {
  if (keyed) {
    BlitKeyed(src.Pixels, Pixels, c, tx, ty, src.ColorKey, src.Pitch, Pitch);
    return;
  }
  // memmove: a picture may be drawn into itself.
  const size_t rowBytes = static_cast<size_t>(c.Width()) * 2;
  // Width serves as the row step in pixels, which relies on pictures having no gaps between rows.
  for (int32_t row = 0; row < c.Height(); ++row) {
    std::memmove(Pixels + static_cast<size_t>(ty + row) * Width + tx,
                src.Pixels + static_cast<size_t>(c.top + row) * src.Width + c.left, rowBytes);
  }
}

// ---- Tgk_PlainPic: draws ----

namespace {

// One shared bit is enough: mask 1 with flags 3 is keyed, mask 2 with flags 1 is not.
bool IsKeyed(const Tgk_MemSur& src, uint8_t keyMask) { return (keyMask & src.TransparentFlags) != 0; }

uint16_t BlendKey(const Tgk_MemSur& src, uint8_t keyMask) {
  // The kernels take exactly one key. A keyed source with a non-zero ColorKey therefore has its 0
  // pixels blended, while an unkeyed one has them skipped.
  return IsKeyed(src, keyMask) ? src.ColorKey : 0;
}

}  // namespace

void Tgk_PlainPic::Draw(int32_t x, int32_t y, const Tgk_MemSur& src, uint8_t keyMask) {
  Rect c;
  int32_t tx, ty;
  // c, tx and ty are only set when the clip returns true, so they must not be read after a false
  // result. The same holds in every draw below.
  if (ClipWhole(x, y, src, c, tx, ty)) CopyOrKey(src, c, tx, ty, IsKeyed(src, keyMask));
}

void Tgk_PlainPic::DrawRect(int32_t x, int32_t y, const Tgk_MemSur& src, const Rect& srcRect,
                            uint8_t keyMask) {
  Rect c;
  int32_t tx, ty;
  if (ClipRect(x, y, src, srcRect, c, tx, ty)) CopyOrKey(src, c, tx, ty, IsKeyed(src, keyMask));
}

void Tgk_PlainPic::DrawAdd(int32_t x, int32_t y, const Tgk_MemSur& src, uint8_t keyMask) {
  Rect c;
  int32_t tx, ty;
  if (ClipWhole(x, y, src, c, tx, ty)) {
    // The kernel receives pitches but no picture sizes, so the clipped rectangle is all that keeps
    // it inside both buffers.
    BlitAdditive(src.Pixels, Pixels, c, tx, ty, BlendKey(src, keyMask), src.Pitch, Pitch);
  }
}

void Tgk_PlainPic::DrawAddRect(int32_t x, int32_t y, const Tgk_MemSur& src, const Rect& srcRect,
                               uint8_t keyMask) {
  Rect c;
  int32_t tx, ty;
  if (ClipRect(x, y, src, srcRect, c, tx, ty)) {
    BlitAdditive(src.Pixels, Pixels, c, tx, ty, BlendKey(src, keyMask), src.Pitch, Pitch);
  }
}

void Tgk_PlainPic::DrawTinted(int32_t x, int32_t y, const Tgk_MemSur& src, uint16_t tint) {
  Rect c;
  int32_t tx, ty;
  if (ClipWhole(x, y, src, c, tx, ty)) {
    BlitTinted(src.Pixels, Pixels, c, tx, ty, src.ColorKey, tint, src.Pitch, Pitch);
  }
}

void Tgk_PlainPic::DrawTintedRect(int32_t x, int32_t y, const Tgk_MemSur& src, const Rect& srcRect,
                                  uint16_t tint) {
  Rect c;
  int32_t tx, ty;
  if (ClipRect(x, y, src, srcRect, c, tx, ty)) {
    BlitTinted(src.Pixels, Pixels, c, tx, ty, src.ColorKey, tint, src.Pitch, Pitch);
  }
}

// The alpha value is passed on without a range check, as is the factor in DrawBright.
void Tgk_PlainPic::DrawAlpha(int32_t x, int32_t y, const Tgk_MemSur& src, uint16_t alpha,
                             uint8_t keyMask) {
  Rect c;
  int32_t tx, ty;
  if (ClipWhole(x, y, src, c, tx, ty)) {
    BlitAlpha(src.Pixels, Pixels, c, tx, ty, alpha, BlendKey(src, keyMask), src.Pitch, Pitch);
  }
}

// The rectangle follows alpha here, and follows factor in DrawBrightRect, whereas DrawTintedRect
// takes it before the tint.
void Tgk_PlainPic::DrawAlphaRect(int32_t x, int32_t y, const Tgk_MemSur& src, uint16_t alpha,
                                 const Rect& srcRect, uint8_t keyMask) {
  Rect c;
  int32_t tx, ty;
  if (ClipRect(x, y, src, srcRect, c, tx, ty)) {
    BlitAlpha(src.Pixels, Pixels, c, tx, ty, alpha, BlendKey(src, keyMask), src.Pitch, Pitch);
  }
}

void Tgk_PlainPic::DrawBright(int32_t x, int32_t y, const Tgk_MemSur& src, uint16_t factor,
                              uint8_t keyMask) {
  Rect c;
  int32_t tx, ty;
  if (ClipWhole(x, y, src, c, tx, ty)) {
    BlitBright(src.Pixels, Pixels, c, tx, ty, factor, BlendKey(src, keyMask), src.Pitch, Pitch);
  }
}

void Tgk_PlainPic::DrawBrightRect(int32_t x, int32_t y, const Tgk_MemSur& src, uint16_t factor,
                                  const Rect& srcRect, uint8_t keyMask) {
  Rect c;
  int32_t tx, ty;
  if (ClipRect(x, y, src, srcRect, c, tx, ty)) {
    BlitBright(src.Pixels, Pixels, c, tx, ty, factor, BlendKey(src, keyMask), src.Pitch, Pitch);
  }
}

void Tgk_PlainPic::DrawChecker(int32_t x, int32_t y, const Tgk_MemSur& src) {
  Rect c;
  int32_t tx, ty;
  if (ClipWhole(x, y, src, c, tx, ty)) {
    // The last argument is the parity of the first target pixel, (3, 4) giving 1. It comes from
    // the clipped target corner, so the grid stays fixed to the target when a picture moves by one
    // pixel or is cut at an edge.
    BlitChecker(src.Pixels, Pixels, c, tx, ty, 0, src.Pitch, Pitch, (tx + ty) & 1);
  }
}

void Tgk_PlainPic::DrawCheckerTinted(int32_t x, int32_t y, const Tgk_MemSur& src, uint16_t tint) {
  Rect c;
  int32_t tx, ty;
  if (ClipWhole(x, y, src, c, tx, ty)) {
    BlitCheckerTinted(src.Pixels, Pixels, c, tx, ty, 0, tint, src.Pitch, Pitch, (tx + ty) & 1);
  }
}

// ---- Tgk_PlainPic: hover-test draws ----
// A hit counts only inside the part actually drawn, so a picture clipped at
// the edge of its target never claims the mouse where nothing of it shows.

void Tgk_PlainPic::DrawHitTest(HoverObject* owner, int32_t mouseX, int32_t mouseY, int32_t x, int32_t y,
                               const Tgk_MemSur& src, uint8_t keyMask) {
  Rect c;
  int32_t tx, ty;
  if (!ClipWhole(x, y, src, c, tx, ty)) return;
  const bool keyed = IsKeyed(src, keyMask);
  CopyOrKey(src, c, tx, ty, keyed);
  // Undoes the placement: with x = 100, a mouse at 105 is over source column 5. The 64-bit
  // difference cannot wrap for far-off positions.
  const int64_t px = static_cast<int64_t>(mouseX) - x;
  const int64_t py = static_cast<int64_t>(mouseY) - y;
  if (!InsideRect(c, px, py)) return;
  // The narrowing casts come after the rectangle test, which has already limited px and py to the
  // source's size.
  if (keyed && src.IsPixelColor(static_cast<int32_t>(px), static_cast<int32_t>(py), src.ColorKey)) {
    return;
  }
  // Each later hit overwrites this, so among overlapping pictures the one drawn last gets the
  // mouse.
  GameHover.hovered = owner;
}

void Tgk_PlainPic::DrawHitTestRect(HoverObject* owner, int32_t mouseX, int32_t mouseY, int32_t x,
                                   int32_t y, const Tgk_MemSur& src, const Rect& srcRect,
                                   uint8_t keyMask) {
  Rect c;
  int32_t tx, ty;
  if (!ClipRect(x, y, src, srcRect, c, tx, ty)) return;
  const bool keyed = IsKeyed(src, keyMask);
  CopyOrKey(src, c, tx, ty, keyed);
  // Adding the rectangle's origin gives a column of the whole source, the coordinates c uses: with
  // srcRect.left = 64 and x = 200, a mouse at 210 is over column 74.
  const int64_t px = static_cast<int64_t>(mouseX) - x + srcRect.left;
  const int64_t py = static_cast<int64_t>(mouseY) - y + srcRect.top;
  // Keyed or not, only the drawn part claims the mouse: the source pixels
  // beside the rectangle (a picture's other frames) are not on screen.
  if (!InsideRect(c, px, py)) return;
  if (keyed && src.IsPixelColor(static_cast<int32_t>(px), static_cast<int32_t>(py), src.ColorKey)) {
    return;
  }
  GameHover.hovered = owner;
}

void Tgk_PlainPic::DrawCheckerHitTest(HoverObject* owner, int32_t mouseX, int32_t mouseY, int32_t x,
                                      int32_t y, const Tgk_MemSur& src) {
  Rect c;
  int32_t tx, ty;
  if (!ClipWhole(x, y, src, c, tx, ty)) return;
  BlitChecker(src.Pixels, Pixels, c, tx, ty, 0, src.Pitch, Pitch, (tx + ty) & 1);
  const int64_t px = static_cast<int64_t>(mouseX) - x;
  const int64_t py = static_cast<int64_t>(mouseY) - y;
  if (!InsideRect(c, px, py)) return;
  // The colour tested is 0, the same key the kernel was given, so the source's ColorKey and flags
  // play no part.
  if (src.IsPixelColorDithered(static_cast<int32_t>(px), static_cast<int32_t>(py), 0)) return;
  GameHover.hovered = owner;
}

// ---- Tgk_Mem8bit ----

bool Tgk_Mem8bit::IsPixelColor(int32_t x, int32_t y, uint16_t color) const {
  // The colour is compared with expanded RGB565 pixels, not with palette indexes, as the indexes
  // are not kept after loading.
  return Tgk_MemSur::IsPixelColor(x, y, color);
}

// Uses the public Width and Height as they stand, so a caller sets them first. The pixels start at
// zero and BufferSerial changes.
void Tgk_Mem8bit::AllocPixels() { Allocate(Width, Height); }

// For a width of 5, the bytes 3, 7, 0, 1, 2 expand to 7, 7, 7, 1, 2. A row filled by runs alone
// has no end mark; the next byte starts the next row. On false, indexes may be partly written.
bool Tgk_Mem8bit::UnpackRows(const uint8_t* packed, size_t packedSize, int32_t width,
                             int32_t height, uint8_t* indexes) {
  if (width <= 0 || height <= 0) return true;
  size_t pos = 0;
  uint8_t* out = indexes;
  for (int32_t row = 0; row < height; ++row) {
    int32_t column = 0;
    while (column < width) {
      if (pos >= packedSize) return false;
      const uint8_t n = packed[pos++];
      if (n > 0) {
        // A run needs its index byte and must end within the row; it never carries over into the
        // next one.
        if (pos >= packedSize || n > width - column) return false;
        std::memset(out + column, packed[pos++], n);
        column += n;
      } else {
        const size_t rest = static_cast<size_t>(width - column);
        // Compared with what is left instead of adding to pos, so the test cannot wrap; pos never
        // exceeds packedSize.
        if (rest > packedSize - pos) return false;
        std::memcpy(out + column, packed + pos, rest);
        pos += rest;
        column = width;
      }
    }
    out += width;
  }
  // Packed bytes left over after the last row are accepted.
  return true;
}

size_t Tgk_Mem8bit::LoadFromBytes(const uint8_t* data, size_t size) {
  // Everything is read and checked before the picture changes.
  size_t pos = 0;
  auto next = [&](const char* what) {
    // pos never passes size, so the unsigned subtraction cannot wrap. Later length checks rely on
    // this as well.
    if (size - pos < 4) throw ReadError(what);
    const int32_t v = recbytes::I32(data + pos);
    pos += 4;
    return v;
  };
  const int32_t width = next("palette picture too short");
  const int32_t height = next("palette picture too short");
  const int32_t hotX = next("palette picture too short");
  const int32_t hotY = next("palette picture too short");
  if (width < 0 || height < 0) throw ReadError("invalid picture size");
  const int32_t paletteBytes = next("palette picture too short");
  // 512 bytes are 256 colours of 2 bytes, one for each value an index byte can have.
  if (paletteBytes < 0 || paletteBytes > 512) throw ReadError("invalid palette size");
  if (size - pos < static_cast<size_t>(paletteBytes)) throw ReadError("palette picture too short");
  // Indexes beyond the palette's colours give 0, the key colour.
  uint8_t paletteRaw[512] = {};
  std::memcpy(paletteRaw, data + pos, static_cast<size_t>(paletteBytes));
  pos += static_cast<size_t>(paletteBytes);
  const int32_t packedBytes = next("palette picture too short");
  if (packedBytes < 0 || size - pos < static_cast<size_t>(packedBytes)) {
    throw ReadError("palette picture too short");
  }
  const uint8_t* packed = data + pos;
  pos += static_cast<size_t>(packedBytes);

  const uint64_t count = static_cast<uint64_t>(width) * static_cast<uint64_t>(height);
  // A run byte pair covers at most 255 pixels and a literal byte one, so the
  // packed bytes bound the picture; this also bounds the memory taken.
  if (count > static_cast<uint64_t>(packedBytes) * 255) throw ReadError("packed rows too short");
  std::vector<uint8_t> indexes(static_cast<size_t>(count));
  if (!UnpackRows(packed, static_cast<size_t>(packedBytes), width, height, indexes.data())) {
    throw ReadError("packed rows do not fit the picture");
  }
  uint16_t palette[256];
  for (int i = 0; i < 256; ++i) {
    // Colours are stored low byte first: the bytes 0x1F, 0x00 give 0x001F.
    palette[i] = static_cast<uint16_t>(paletteRaw[2 * i] | paletteRaw[2 * i + 1] << 8);
  }
  // The first change to the picture. The checks above must stay ahead of it, so that a refused
  // record leaves the old pixels and hot spot intact.
  Allocate(width, height);
  HotX = hotX;
  HotY = hotY;
  // The buffer starts all zero: a page's worth of pixels that all come out
  // as the key colour is not written, so the clear parts of a picture take
  // no memory. Pages are counted from the buffer's start, where a mapped
  // buffer starts a page.
  constexpr size_t kPagePixels = kZeroedPageBytes / sizeof(uint16_t);
  uint16_t page[kPagePixels];
  for (size_t first = 0; first < indexes.size(); first += kPagePixels) {
    const size_t n = std::min(kPagePixels, indexes.size() - first);
    const uint8_t* in = indexes.data() + first;
    for (size_t i = 0; i < n; ++i) page[i] = palette[in[i]];
    // Skipping zero pages is correct only because Allocate has just supplied a fresh zeroed
    // buffer; in a reused one, old pixels would show through.
    if (!AllZeroBytes(page, n * sizeof(uint16_t))) std::memcpy(Pixels + first, page, n * sizeof(uint16_t));
  }
  // The length used, which may be less than size. LoadFromMrg needs it to find the next record.
  return pos;
}

void Tgk_Mem8bit::LoadFromMrg(Tgk_MrgFile& archive, int32_t index) {
  const int32_t size = archive.EntrySize(index);
  const int32_t start = archive.Position(index);
  // An index outside the archive arrives here as -1 and is refused. A cursor exactly at the
  // entry's end passes, but the empty data then fails in LoadFromBytes.
  if (size < 0 || start < 0 || start > size) throw ReadError("palette picture too short");
  std::vector<uint8_t> bytes(static_cast<size_t>(size - start));
  // The record's length is not known yet, so the whole rest of the entry is read. With 300 bytes
  // and the cursor at 100, this reads 200; if the record takes 80, the cursor is finally set to
  // 180.
  const int32_t got = archive.ReadNext(index, bytes.data(), static_cast<int32_t>(bytes.size()));
  // After a short read only the bytes received remain, so the length checks in LoadFromBytes work
  // with the true amount.
  bytes.resize(static_cast<size_t>(std::max(got, 0)));
  size_t used = 0;
  try {
    used = LoadFromBytes(bytes.data(), bytes.size());
  } catch (...) {
    // ReadNext has already moved the cursor, so it is put back before any exception goes on, and a
    // failed load leaves the entry where it was.
    archive.Seek(index, start);
    throw;
  }
  // The next record of the entry starts right behind this one.
  archive.Seek(index, start + static_cast<int32_t>(used));
}

// ---- onto surfaces ----

void DrawToSurface(Surface& target, int32_t x, int32_t y, const Tgk_MemSur& src,
                   const Rect& srcRect, bool keyed) {
  if (!src.Pixels) return;
  // The same clipping as ClipRect, with the surface's size in place of the target picture's.
  const int64_t offX = static_cast<int64_t>(srcRect.left) - x;
  const int64_t offY = static_cast<int64_t>(srcRect.top) - y;
  const int64_t left = std::max<int64_t>({srcRect.left, 0, offX});
  const int64_t top = std::max<int64_t>({srcRect.top, 0, offY});
  const int64_t right = std::min<int64_t>({srcRect.right, src.Width, offX + target.Width()});
  const int64_t bottom = std::min<int64_t>({srcRect.bottom, src.Height, offY + target.Height()});
  // Leaving before Lock means an empty draw never locks the surface, and each Lock below reaches
  // its Unlock.
  if (right <= left || bottom <= top) return;
  const Rect c{static_cast<int>(left), static_cast<int>(top), static_cast<int>(right),
               static_cast<int>(bottom)};
  const int32_t tx = static_cast<int32_t>(left - offX);
  const int32_t ty = static_cast<int32_t>(top - offY);
  uint16_t* pixels = target.Lock();
  if (keyed && DisplayIs555) {
    BlitKeyedTo555(src.Pixels, pixels, c, tx, ty, src.ColorKey, src.Pitch, target.PitchBytes());
  } else if (keyed) {
    // The surface's own pitch is passed, as its rows may be further apart than its width suggests.
    BlitKeyed(src.Pixels, pixels, c, tx, ty, src.ColorKey, src.Pitch, target.PitchBytes());
  } else {
    for (int32_t row = 0; row < c.Height(); ++row) {
      const uint16_t* s = src.Pixels + static_cast<size_t>(c.top + row) * src.Width + c.left;
      uint16_t* d = target.Row(ty + row) + tx;
      if (DisplayIs555) {
        for (int32_t i = 0; i < c.Width(); ++i) {
          // Blue stays in place; shifting right by 6 and left by 5 drops green's lowest bit and
          // moves red and green down one. Full green 0x07E0 becomes 0x03E0, and 0xFFFF becomes
          // 0x7FFF.
          d[i] = static_cast<uint16_t>((s[i] & 0x1F) | ((s[i] >> 6) << 5));
        }
      } else {
        std::memcpy(d, s, static_cast<size_t>(c.Width()) * 2);
      }
    }
  }
  target.Unlock();
}

// ---- the frame pictures ----

void CreateFramePictures() {
  // Makes a repeated call replace the pictures instead of leaking the earlier pair.
  FreeFramePictures();
  FramePic = new Tgk_PlainPic;
  // The global pointer is set before the buffer is allocated, so FreeFramePictures can still
  // delete the picture if this throws.
  FramePic->SetSize(800, 600);
  FramePic2 = new Tgk_PlainPic;
  FramePic2->SetSize(800, 600);
}

void FreeFramePictures() {
  delete FramePic2;
  // Clearing the pointers makes a second call harmless, since deleting null does nothing.
  FramePic2 = nullptr;
  delete FramePic;
  FramePic = nullptr;
}

Tgk_Mem8bit* LoadGamePicture(std::string_view archive, std::string_view entry) {
  try {
    Tgk_MrgFile file(archive);
    const int32_t index = file.IndexOf(entry);
    if (index < 0) return nullptr;
    // LoadFromMrg reads from the entry's cursor, which at first holds whatever the archive stored,
    // so it must be set to the start.
    file.Seek(index, 0);
    // Until release hands it over, the smart pointer frees the picture if loading throws.
    auto pic = std::make_unique<Tgk_Mem8bit>();
    pic->LoadFromMrg(file, index);
    // Loading does not touch the flags. With the value 1, draws whose keyMask has bit 0 set skip
    // the picture's 0 pixels.
    pic->SetTransparent(1);
    pic->SetColorKey(0);
    return pic.release();
  } catch (const FileError&) {  // also a damaged entry (ReadError)
    return nullptr;
  }
}
