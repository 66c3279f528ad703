// Writers for the character sprite files: RolePaletteFile (role\*.pal),
// and SpriteFrameFile entries of the figure and sprite archives
// (role\*.mrg). Pictures are plain
// shapes made of palette indexes.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "chars/sprite_placement.h"
#include "databuilder.h"

namespace databuilder {

using Palette256 = std::array<uint16_t, 256>;

struct RolePalette {
  std::string name;  // at most 6 characters
  std::array<Palette256, 6> colours{};
};

// One frame: offsets of its top-left corner from the drawing point, size,
// and width x height palette indexes.
struct SpriteFrame {
  int16_t x = 0;
  int16_t y = 0;
  uint16_t width = 0;
  uint16_t height = 0;
  std::vector<uint8_t> indexes;
};

// The 3,079-byte records back to back.
std::vector<uint8_t> BuildRolePaletteFile(const std::vector<RolePalette>& records);

// An entry: N = frames.size() (8 directions of N / 8 frames, direction after
// direction), the palette, the records and the LZSS blocks (without header).
std::vector<uint8_t> BuildSpriteFrameEntry(const Palette256& palette, const std::vector<SpriteFrame>& frames);
// The same entry under another palette (the frames are not packed again).
std::vector<uint8_t> WithEntryPalette(std::vector<uint8_t> entry, const Palette256& palette);


// A frame of the given size filled by a function of (column, row) giving the
// palette index (0 = transparent).
template <class F>
SpriteFrame ShapeFrame(int16_t x, int16_t y, uint16_t width, uint16_t height, F index) {
  SpriteFrame f{x, y, width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height)};
  for (int r = 0; r < height; ++r)
    for (int c = 0; c < width; ++c) f.indexes[static_cast<size_t>(r) * width + c] = index(c, r);
  return f;
}

// The command "sprites OUTDIR": the demo's palettes, figure and sprite
// archives and the placement table.
Command SpritesCommand();

}  // namespace databuilder
