// The demo's event hand: the cursor shape of mode 4, shown over a trigger
// area such as the demo door, drawn as a pointing hand so a person sees it
// change.
#include <fstream>
#include <stdexcept>
#include <string>

#include "cursor_writer.h"
#include "event_files.h"

namespace databuilder {

namespace {

// Draws the hand as the union of four boxes with a black outline. The hot spot (12, 1) lies in the
// top row of the finger box, so the fingertip is what points.
CursorPicture HandCursor(uint32_t fill) {
  CursorPicture p;
  p.hotX = 12;
  p.hotY = 1;
  p.pixels.assign(static_cast<size_t>(p.width) * p.height, 0);
  struct Box {
    int32_t x0, y0, x1, y1;
  };
  // Index finger, three bent fingers, thumb and palm.
  const Box parts[] = {{10, 1, 15, 16}, {15, 9, 25, 16}, {4, 15, 10, 22}, {8, 14, 25, 29}};
  // The right and bottom bounds are exclusive: the finger box covers x 10 to 14. Coordinates
  // outside the canvas simply test false, so the edge check may ask for neighbours at -1.
  const auto inside = [&parts](int32_t x, int32_t y) {
    for (const Box& b : parts)
      if (x >= b.x0 && x < b.x1 && y >= b.y0 && y < b.y1) return true;
    return false;
  };
  for (int32_t y = 0; y < p.height; ++y)
    for (int32_t x = 0; x < p.width; ++x) {
      if (!inside(x, y)) continue;
      // Neighbours are tested against the whole union, so no outline appears where boxes join:
      // (14, 12) has (15, 12) in the next box and gets the fill, while (10, 5) has nothing at x 9
      // and turns black.
      const bool edge = !inside(x - 1, y) || !inside(x + 1, y) || !inside(x, y - 1) || !inside(x, y + 1);
      p.pixels[static_cast<size_t>(y) * p.width + x] = edge ? 0xFF000000u : fill;
    }
  return p;
}

// The reading cursor of a book being studied: an open book.
CursorPicture BookCursor(uint32_t page) {
  CursorPicture p;
  p.hotX = 16;
  p.hotY = 16;
  p.pixels.assign(static_cast<size_t>(p.width) * p.height, 0);
  for (int32_t y = 8; y < 26; ++y)
    for (int32_t x = 3; x < 29; ++x) {
      // The frame plus columns 15 and 16, which form the spine.
      const bool edge = y == 8 || y == 25 || x == 3 || x == 28 || x == 15 || x == 16;
      // Text lines fall on rows 12, 16, 20 and 24, over x 4 to 12 and 19 to 27, leaving a margin
      // beside the spine; row 8 is already frame.
      const bool line = !edge && (y % 4 == 0) && x != 15 && x != 16 && (x < 13 || x > 18);
      p.pixels[static_cast<size_t>(y) * p.width + x] = edge || line ? 0xFF302010u : page;
    }
  return p;
}

// The practice cursor: a sword held point up, its blade glinting.
CursorPicture SwordCursor(uint32_t blade) {
  CursorPicture p;
  p.hotX = 16;
  p.hotY = 2;
  p.pixels.assign(static_cast<size_t>(p.width) * p.height, 0);
  // Writes without a bounds check, so the canvas must be at least 24 wide and 30 high for the
  // guard and grip below.
  const auto put = [&p](int32_t x, int32_t y, uint32_t c) { p.pixels[static_cast<size_t>(y) * p.width + x] = c; };
  // The blade ends at row 20, the guard takes rows 21 to 23 and the grip 24 to 29; the parts never
  // overlap, so their order does not matter.
  for (int32_t y = 2; y < 21; ++y)
    for (int32_t x = 14; x <= 18; ++x) put(x, y, x == 14 || x == 18 || y == 2 ? 0xFF202020u : blade);
  for (int32_t x = 9; x <= 23; ++x)
    for (int32_t y = 21; y <= 23; ++y) put(x, y, 0xFF806020u);
  for (int32_t y = 24; y < 30; ++y)
    for (int32_t x = 15; x <= 17; ++x) put(x, y, 0xFF503010u);
  return p;
}

void WriteCursorFile(const std::filesystem::path& dir, const char* name, const std::vector<uint8_t>& bytes) {
  std::filesystem::create_directories(dir / "cursor");
  std::ofstream f(dir / "cursor" / name, std::ios::binary | std::ios::trunc);
  f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // One check covers both steps, since writing to a stream that failed to open leaves it failed.
  if (!f) throw std::runtime_error(std::string("cannot write the cursor ") + name);
}

}  // namespace

void WriteDemoReadingCursor(const std::filesystem::path& dir) {
  // The two frames differ only in page colour, so the animation reads as a shimmer rather than a
  // movement.
  WriteCursorFile(dir, "cur29_02.ani", AniFile({BookCursor(0xFFF8F0D8u), BookCursor(0xFFE8D8B0u)}, 30));
}

void WriteDemoPracticeCursor(const std::filesystem::path& dir) {
  WriteCursorFile(dir, "cur40_02.ani", AniFile({SwordCursor(0xFFE0E8F0u), SwordCursor(0xFFFFFFFFu)}, 25));
}

void WriteDemoEventCursor(const std::filesystem::path& dir) {
  const std::vector<uint8_t> bytes = AniFile({HandCursor(0xFFFFF0D0u), HandCursor(0xFFFFD070u)}, 20);
  std::filesystem::create_directories(dir / "cursor");
  std::ofstream f(dir / "cursor" / "cur19_02.ani", std::ios::binary | std::ios::trunc);
  f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!f) throw std::runtime_error("cannot write the event hand cursor");
}

}  // namespace databuilder
