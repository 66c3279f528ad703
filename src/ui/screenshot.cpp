/*
 * Turns an RGB565 frame into a marked BMP and works out file numbers and folder names for saving.
 * The picture is built in memory before the file is opened, so a frame without size touches no
 * file. The writer and ScreenshotMarked both rely on the mark being (x + y) & 1, so the two have
 * to change together.
 */
#include "ui/screenshot.h"

#include <fstream>
#include <system_error>
#include <vector>

#include "platform/surface.h"

namespace {

// BMP numbers are stored low byte first, whatever the machine: 54 in 4 bytes becomes 54, 0, 0, 0.
void PutLe(std::vector<uint8_t>& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

uint8_t Marked(uint8_t channel, uint8_t bit) { return static_cast<uint8_t>((channel & 0xFE) | bit); }

}  // namespace

int32_t FreeScreenshotNumber(const std::filesystem::path& folder, std::string_view prefix) {
  for (int32_t n = 10001; n <= 99999; ++n) {
    std::error_code ec;
    // A failed check counts as taken, so a folder that cannot be examined ends in 0 rather than in
    // a number that may be in use.
    if (!std::filesystem::exists(folder / (std::string(prefix) + std::to_string(n) + ".bmp"), ec) && !ec) return n;
  }
  return 0;
}

bool ScreenshotMarked(int32_t x, int32_t y, uint8_t blue, uint8_t green, uint8_t red) {
  const uint8_t bit = static_cast<uint8_t>((x + y) & 1);
  return (blue & 1) == bit && (green & 1) == bit && (red & 1) == bit;
}

bool WriteScreenshotBmp(const Surface& frame, const std::filesystem::path& file) {
  const int32_t w = frame.Width(), h = frame.Height();
  if (w <= 0 || h <= 0) return false;
  // BMP rows are padded to a multiple of 4 bytes: a width of 5 needs 15 bytes and takes 16.
  const uint32_t rowBytes = (static_cast<uint32_t>(w) * 3 + 3) & ~3u;
  const uint32_t imageBytes = rowBytes * static_cast<uint32_t>(h);
  std::vector<uint8_t> out;
  out.reserve(54 + imageBytes);
  out.push_back('B');
  out.push_back('M');
  // 54 is the 14-byte file header plus the 40-byte info header.
  PutLe(out, 54 + imageBytes, 4);
  PutLe(out, 0, 4);
  PutLe(out, 54, 4);
  PutLe(out, 40, 4);
  PutLe(out, static_cast<uint32_t>(w), 4);
  PutLe(out, static_cast<uint32_t>(h), 4);
  PutLe(out, 1, 2);
  PutLe(out, 24, 2);
  PutLe(out, 0, 4);
  PutLe(out, imageBytes, 4);
  PutLe(out, 2835, 4);
  PutLe(out, 2835, 4);
  PutLe(out, 0, 4);
  PutLe(out, 0, 4);
  // The positive height in the header means that the bottom row comes first.
  for (int32_t y = h - 1; y >= 0; --y) {
    const uint16_t* row = frame.Row(y);
    for (int32_t x = 0; x < w; ++x) {
      const uint16_t p = row[x];
      // RGB565 widened to 8 bits a channel, the high bits repeated below.
      const uint8_t r5 = static_cast<uint8_t>(p >> 11), g6 = static_cast<uint8_t>((p >> 5) & 63),
                    b5 = static_cast<uint8_t>(p & 31);
      // y counts from the top of the frame, although rows are written from the bottom; a check has
      // to use the same coordinates.
      const uint8_t bit = static_cast<uint8_t>((x + y) & 1);
      out.push_back(Marked(static_cast<uint8_t>((b5 << 3) | (b5 >> 2)), bit));
      out.push_back(Marked(static_cast<uint8_t>((g6 << 2) | (g6 >> 4)), bit));
      out.push_back(Marked(static_cast<uint8_t>((r5 << 3) | (r5 >> 2)), bit));
    }
    for (uint32_t pad = static_cast<uint32_t>(w) * 3; pad < rowBytes; ++pad) out.push_back(0);
  }
  std::ofstream f(file, std::ios::binary | std::ios::trunc);
  if (!f) return false;
  f.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
  return static_cast<bool>(f);
}

std::string SafeFolderName(std::string_view text) {
  std::string out;
  // Dots and separators are dropped, so "../a" becomes "a".
  for (char c : text)
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-')
      out.push_back(c);
  return out.empty() ? std::string("shots") : out;
}
