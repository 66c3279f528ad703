// Cursor files of the platform the game was written for, read into colour
// images: ".cur" (an icon directory of type 2 whose entries carry hot spots;
// each image a device-independent bitmap of 1, 4, 8, 24 or 32 bits with its
// AND mask) and ".ani" (a RIFF "ACON" file: the "anih" header, optional
// "rate" and "seq " tables in jiffies of 1/60 s, and a "fram" list of
// "icon" chunks, each a whole .cur file). Every count, size and offset read
// is checked; a malformed file gives nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

struct CursorImage {
  int32_t Width = 0;
  int32_t Height = 0;
  int32_t HotX = 0;
  int32_t HotY = 0;
  // Width x Height pixels, row by row from the top, as 0xAARRGGBB.
  std::vector<uint32_t> Pixels;
};

struct CursorAnimation {
  std::vector<CursorImage> Frames;
  // The frames to show in order, and how long each shows in jiffies (1/60 s,
  // at least 1). A plain cursor has one step.
  std::vector<uint32_t> Sequence;
  std::vector<uint32_t> Rates;
};

// The first image of a .cur (or .ico) file.
std::optional<CursorImage> ParseCurFile(const uint8_t* data, size_t size);
// An .ani file.
std::optional<CursorAnimation> ParseAniFile(const uint8_t* data, size_t size);
// Either kind, told apart by the leading bytes.
std::optional<CursorAnimation> ParseCursorFile(const uint8_t* data, size_t size);
