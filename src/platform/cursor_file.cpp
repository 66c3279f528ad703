/*
 * Turns the bytes of a cursor file into 32-bit ARGB images and a play order, without touching the
 * window system. ParseCursorFile looks at the leading bytes and hands the buffer to ParseAniFile
 * or ParseCurFile; the animated path calls ParseCurFile again for each embedded icon, and ParseDib
 * decodes the bitmap itself. No state is kept between calls and the input is only read. A failed
 * check gives up the whole file, so a caller does not receive a partly filled result.
 */
#include "platform/cursor_file.h"

#include <cstring>

#include "platform/record_bytes.h"

namespace {

// Bounds each side, so an image has at most 65536 pixels and the size sums in ParseDib stay small.
constexpr int32_t kMaxSide = 256;
// Caps frames, steps and table entries alike, so a header cannot make the vectors grow without
// limit.
constexpr uint32_t kMaxFrames = 1024;

using recbytes::U16;
using recbytes::U32;

// A DIB as stored in icon files: the header's height counts the colour rows
// and the mask rows together.
std::optional<CursorImage> ParseDib(const uint8_t* d, size_t n, int32_t hotX, int32_t hotY) {
  if (n < 40) return std::nullopt;
  const uint32_t headerSize = U32(d);
  if (headerSize < 40 || headerSize > n) return std::nullopt;
  const auto width = static_cast<int32_t>(U32(d + 4));
  const auto height2 = static_cast<int32_t>(U32(d + 8));
  const uint16_t bpp = U16(d + 14);
  const uint32_t compression = U32(d + 16);
  uint32_t colorsUsed = U32(d + 32);
  // The doubled height must be even: 64 stands for 32 colour rows and 32 mask rows.
  if (width <= 0 || width > kMaxSide || height2 <= 0 || height2 % 2 != 0 ||
      height2 / 2 > kMaxSide || compression != 0)
    return std::nullopt;
  if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 24 && bpp != 32) return std::nullopt;
  const int32_t height = height2 / 2;
  uint32_t paletteCount = 0;
  if (bpp <= 8) {
    const uint32_t full = 1u << bpp;
    // A count of 0 means the full palette, and a larger count than the depth can index is cut to
    // it: 8 bits give at most 256 entries.
    paletteCount = (colorsUsed == 0 || colorsUsed > full) ? full : colorsUsed;
  }
  const size_t paletteAt = headerSize;
  const size_t colorAt = paletteAt + static_cast<size_t>(paletteCount) * 4;
  // Rows are padded to four bytes: 10 pixels of 24 bits are 240 bits, rounded up to 8 words, so 32
  // bytes.
  const size_t colorStride = ((static_cast<size_t>(width) * bpp + 31) / 32) * 4;
  const size_t maskAt = colorAt + colorStride * static_cast<size_t>(height);
  const size_t maskStride = ((static_cast<size_t>(width) + 31) / 32) * 4;
  const bool hasMask = maskAt + maskStride * static_cast<size_t>(height) <= n;
  if (maskAt > n) return std::nullopt;
  // Only a 32-bit image can do without the mask, because it may carry its shape in its alpha
  // bytes.
  if (!hasMask && bpp != 32) return std::nullopt;

  CursorImage img;
  img.Width = width;
  img.Height = height;
  // A hot spot outside the image falls back to 0 on that axis instead of rejecting the file.
  img.HotX = (hotX >= 0 && hotX < width) ? hotX : 0;
  img.HotY = (hotY >= 0 && hotY < height) ? hotY : 0;
  img.Pixels.assign(static_cast<size_t>(width) * height, 0);
  bool anyAlpha = false;
  for (int32_t row = 0; row < height; ++row) {
    // Rows are stored bottom up, so output row 0 reads the last stored row.
    const uint8_t* src = d + colorAt + colorStride * static_cast<size_t>(height - 1 - row);
    const uint8_t* mask = hasMask ? d + maskAt + maskStride * static_cast<size_t>(height - 1 - row) : nullptr;
    for (int32_t x = 0; x < width; ++x) {
      uint32_t argb = 0;
      if (bpp == 32) {
        const uint8_t* p = src + x * 4;
        argb = (static_cast<uint32_t>(p[3]) << 24) | (p[2] << 16) | (p[1] << 8) | p[0];
        if (p[3] != 0) anyAlpha = true;
      } else if (bpp == 24) {
        const uint8_t* p = src + x * 3;
        argb = 0xFF000000u | (p[2] << 16) | (p[1] << 8) | p[0];
      } else {
        const int bitPos = x * bpp;
        const uint8_t byte = src[bitPos / 8];
        // The leftmost pixel sits in the highest bits. With 4 bits, x = 3 starts at bit 12: byte
        // 1, shift 0, the low half.
        const int shift = 8 - bpp - (bitPos % 8);
        const uint32_t index = (byte >> shift) & ((1u << bpp) - 1);
        if (index < paletteCount) {
          const uint8_t* p = d + paletteAt + index * 4;
          argb = 0xFF000000u | (p[2] << 16) | (p[1] << 8) | p[0];
        } else {
          argb = 0xFF000000u;
        }
      }
      if (mask != nullptr && bpp != 32) {
        const bool transparent = (mask[x / 8] >> (7 - x % 8)) & 1;
        if (transparent) argb = 0;
      }
      img.Pixels[static_cast<size_t>(row) * width + x] = argb;
    }
  }
  // A 32-bit image without any alpha takes its shape from the mask.
  if (bpp == 32 && !anyAlpha) {
    for (int32_t row = 0; row < height; ++row) {
      const uint8_t* mask = hasMask ? d + maskAt + maskStride * static_cast<size_t>(height - 1 - row) : nullptr;
      for (int32_t x = 0; x < width; ++x) {
        const bool transparent = mask != nullptr && ((mask[x / 8] >> (7 - x % 8)) & 1);
        uint32_t& p = img.Pixels[static_cast<size_t>(row) * width + x];
        // Colour bits are kept and made opaque; with no mask at all the whole image becomes
        // opaque.
        p = transparent ? 0 : (p | 0xFF000000u);
      }
    }
  }
  return img;
}

}  // namespace

std::optional<CursorImage> ParseCurFile(const uint8_t* d, size_t n) {
  if (d == nullptr || n < 6) return std::nullopt;
  const uint16_t reserved = U16(d), type = U16(d + 2), count = U16(d + 4);
  if (reserved != 0 || (type != 1 && type != 2) || count == 0) return std::nullopt;
  // The whole directory has to fit, although only its first entry is used.
  if (6 + 16 * static_cast<size_t>(count) > n) return std::nullopt;
  const uint8_t* e = d + 6;
  // For cursors the planes and bit-count fields hold the hot spot.
  const int32_t hotX = type == 2 ? U16(e + 4) : 0;
  const int32_t hotY = type == 2 ? U16(e + 6) : 0;
  const uint32_t size = U32(e + 8), offset = U32(e + 12);
  // The offset is tested first so that n - offset cannot wrap below zero.
  if (offset > n || size > n - offset) return std::nullopt;
  return ParseDib(d + offset, size, hotX, hotY);
}

std::optional<CursorAnimation> ParseAniFile(const uint8_t* d, size_t n) {
  if (d == nullptr || n < 12 || std::memcmp(d, "RIFF", 4) != 0 || std::memcmp(d + 8, "ACON", 4) != 0)
    return std::nullopt;
  size_t end = 8 + static_cast<size_t>(U32(d + 4));
  // A RIFF length beyond the buffer is cut to what is there; chunks that no longer fit are still
  // refused below.
  if (end > n) end = n;
  CursorAnimation ani;
  uint32_t steps = 0, frames = 0, defaultRate = 0;
  bool haveHeader = false;
  std::vector<uint32_t> rates, seq;
  // Walks the chunks of [at, limit); a "LIST fram" is walked in place.
  size_t at = 12;
  size_t limit = end;
  while (at + 8 <= limit) {
    const uint8_t* id = d + at;
    const uint32_t len = U32(d + at + 4);
    const size_t body = at + 8;
    if (len > limit - body) return std::nullopt;
    if (std::memcmp(id, "anih", 4) == 0) {
      if (len < 36) return std::nullopt;
      frames = U32(d + body + 4);
      steps = U32(d + body + 8);
      defaultRate = U32(d + body + 28);
      if (frames == 0 || frames > kMaxFrames || steps > kMaxFrames) return std::nullopt;
      // A step count of 0 means one step per frame announced in the header.
      if (steps == 0) steps = frames;
      haveHeader = true;
    } else if (std::memcmp(id, "rate", 4) == 0 || std::memcmp(id, "seq ", 4) == 0) {
      auto& out = id[0] == 'r' ? rates : seq;
      out.clear();
      // An incomplete entry at the end of the table is dropped.
      for (uint32_t i = 0; i + 4 <= len && out.size() < kMaxFrames; i += 4) out.push_back(U32(d + body + i));
    } else if (std::memcmp(id, "LIST", 4) == 0 && len >= 4 && std::memcmp(d + body, "fram", 4) == 0) {
      size_t inner = body + 4;
      const size_t innerEnd = body + len;
      while (inner + 8 <= innerEnd) {
        const uint32_t ilen = U32(d + inner + 4);
        if (ilen > innerEnd - inner - 8) return std::nullopt;
        if (std::memcmp(d + inner, "icon", 4) == 0) {
          if (ani.Frames.size() >= kMaxFrames) return std::nullopt;
          auto img = ParseCurFile(d + inner + 8, ilen);
          if (!img) return std::nullopt;
          ani.Frames.push_back(std::move(*img));
        }
        // Chunks start at even offsets, so an odd length is followed by one padding byte: 5 bytes
        // of data advance by 14.
        inner += 8 + ilen + (ilen & 1);
      }
    }
    at = body + len + (len & 1);
  }
  if (!haveHeader || ani.Frames.empty()) return std::nullopt;
  for (uint32_t i = 0; i < steps; ++i) {
    // Without a "seq " table step i shows frame i. With one that is too short, ~0u makes the next
    // test refuse the file; missing rates merely take the default.
    const uint32_t frame = i < seq.size() ? seq[i] : (seq.empty() ? i : ~0u);
    // Guarantees that each stored step names a parsed frame. As steps is at least 1 here, Sequence
    // is never empty on success, and Rates has the same length.
    if (frame >= ani.Frames.size()) return std::nullopt;
    uint32_t rate = i < rates.size() ? rates[i] : defaultRate;
    if (rate == 0) rate = 1;
    ani.Sequence.push_back(frame);
    ani.Rates.push_back(rate);
  }
  return ani;
}

std::optional<CursorAnimation> ParseCursorFile(const uint8_t* d, size_t n) {
  if (d != nullptr && n >= 4 && std::memcmp(d, "RIFF", 4) == 0) return ParseAniFile(d, n);
  auto img = ParseCurFile(d, n);
  if (!img) return std::nullopt;
  CursorAnimation ani;
  ani.Frames.push_back(std::move(*img));
  ani.Sequence.push_back(0);
  ani.Rates.push_back(1);
  return ani;
}
