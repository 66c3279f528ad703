// Writers of cursor files: ".cur" (an icon directory of type 2 holding one
// 32-bit bitmap with its AND mask and the hot spot) and ".ani" (RIFF "ACON"
// with "anih", "rate", "seq " and a "fram" list of .cur "icon" chunks), and
// the game's "cursor" folder of shapes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "databuilder.h"

namespace databuilder {

struct CursorPicture {
  int32_t width = 32;
  int32_t height = 32;
  int32_t hotX = 0;
  int32_t hotY = 0;
  // width x height 0xAARRGGBB pixels, top row first; alpha 0 is transparent.
  std::vector<uint32_t> pixels;
};

// A cursor picture: an arrow-like wedge in the colour, with its hot spot at
// the top-left corner.
CursorPicture WedgeCursor(uint32_t argb, int32_t size = 32);

std::vector<uint8_t> CurFile(const CursorPicture& picture);
// rates and sequence may be empty (then every frame shows rateJiffies).
std::vector<uint8_t> AniFile(const std::vector<CursorPicture>& frames, uint32_t rateJiffies,
                             const std::vector<uint32_t>& rates = {},
                             const std::vector<uint32_t>& sequence = {});

// The names after "cur" of every cursor file the client loads.
std::vector<std::string> GameCursorNames();
// Writes every cursor file into folder/cursor (made when missing): each .cur
// one wedge, each .ani two frames in two colours.
void WriteGameCursors(const std::filesystem::path& folder);

Command CursorsCommand();

}  // namespace databuilder
