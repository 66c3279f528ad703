// The flash-picture table (dat\SingleFlashPic.dat), scene background
// archives (pic\SceneBG*.mrg) and the demo's ground dressing: a flash
// effect, a scene background and the ground near the entry point.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "databuilder.h"

namespace databuilder {

// One effect of the table; the file record is 283 bytes.
struct FlashPicEntry {
  int32_t Key = 0;
  uint8_t Enabled = 1;
  std::string Archive;  // at most 50 bytes
  std::string Entry;    // at most 50 bytes
  uint8_t Kind = 1;
  uint16_t LoopStart = 0;
  uint16_t IntervalMs = 100;
  uint8_t SizeSource = 0;
  int32_t FrameWidth = 0;
  int32_t FrameHeight = 0;
  uint8_t Anchor = 2;
  int32_t OffsetX = 0;
  int32_t OffsetY = 0;
  uint8_t OverrideMode2 = 0;
  int32_t OverrideX2 = 0;
  int32_t OverrideY2 = 0;
  uint8_t OverrideMode0 = 0;
  int32_t OverrideX0 = 0;
  int32_t OverrideY0 = 0;
  std::string Name;  // at most 128 bytes
};

// The table file: a 32-bit count and the records. Throws
// std::invalid_argument for a text longer than its field.
std::vector<uint8_t> SingleFlashPicFile(const std::vector<FlashPicEntry>& entries);

// A scene background JPEG of width x height: a sky-to-ground gradient with a
// grid of 64-pixel tiles, so each tile is told apart.
std::vector<uint8_t> SceneBackgroundJpeg(int32_t width, int32_t height);

// The demo's additions: the flash effect table with its picture, the scene
// background "DemoBG" in pic\SceneBG.mrg, and map 1000 again in
// pic\MapMrg6.mrg (read first) with a pond, its shore, water lilies,
// a rocky knoll, more trees and rocks near the entry point.
void WriteDemoGroundDressing(const std::filesystem::path& dir);

// A seed of the flash-table fuzz target.
void WriteFlashPicSeeds(const std::filesystem::path& dir);

// "flash-seeds DIR".
Command FlashSeedsCommand();

}  // namespace databuilder
