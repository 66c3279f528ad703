// The flash pictures: animated light effects the server grants a character
// for some seconds or for good. The manager holds the effect table
// (dat\SingleFlashPic.dat) and loads each effect's picture once, on first
// use; every character plays up to three effects in TSingleFlashPicDraw
// slots that count the time down and report the expiry to the server.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "res/gk_memsur.h"

// One record of the effect table (283 bytes in the file).
struct FlashPicRecord {
  static constexpr size_t Size = 283;
  int32_t Key = 0;
  uint8_t Enabled = 0;
  std::string Archive;  // under the data folder, at most 50 characters
  std::string Entry;    // at most 50 characters
  uint8_t Kind = 0;     // 1: a palette picture drawn additively; 2, 3: none
  uint16_t LoopStart = 0;
  uint16_t IntervalMs = 0;
  uint8_t SizeSource = 0;  // 0: the picture's hot spot values; 1: the fields
  int32_t FrameWidth = 0;
  int32_t FrameHeight = 0;
  uint8_t Anchor = 0;  // 1: offset; 2: offset, centred
  int32_t OffsetX = 0;
  int32_t OffsetY = 0;
  uint8_t OverrideMode2 = 0;  // in scene kind 2
  int32_t OverrideX2 = 0;
  int32_t OverrideY2 = 0;
  uint8_t OverrideMode0 = 0;  // in scene kind 0
  int32_t OverrideX0 = 0;
  int32_t OverrideY0 = 0;
  std::string Name;  // at most 128 characters

  // Reads a record from Size bytes; the text fields are cut to their
  // length byte and their room.
  static FlashPicRecord Parse(const uint8_t* bytes);
};

// A loaded effect: its record, picture and frame layout.
class TSingleFlashPicMem {
 public:
  FlashPicRecord Record;
  Tgk_Mem8bit Picture;
  int32_t FrameWidth = 0;
  int32_t FrameHeight = 0;
  int32_t FrameCount = 0;
  uint8_t Layout = 0;  // 1: frames side by side; 2: stacked downwards
};

class TFlashPicManager {
 public:
  static constexpr const char* TableFile = "dat\\SingleFlashPic.dat";
  // Set once the table was loaded.
  bool TableLoaded = false;
  std::vector<FlashPicRecord> Records;
  std::vector<std::unique_ptr<TSingleFlashPicMem>> Slots;

  // Reads the table when it exists; a damaged table leaves it empty.
  void LoadTable();
  // Reads the table's bytes; false (table empty) when they are outside the
  // format.
  bool ReadTable(const std::vector<uint8_t>& bytes);
  const FlashPicRecord* FindRecord(int32_t key) const;
  TSingleFlashPicMem* GetSlot(int32_t key);
  TSingleFlashPicMem* FindLoadedSlot(int32_t key) const;
  // Loads the picture of a kind-1 effect into slot key - 1; null when the key
  // lies outside 1..count, the archive or entry is missing or the picture has
  // no frames.
  TSingleFlashPicMem* LoadPictureSlot(int32_t key);
};

class TSingleFlashPicDraw {
 public:
  TSingleFlashPicMem* Slot = nullptr;
  int32_t CurrentFrame = 0;
  uint32_t LastFrameTime = 0;
  int32_t Remaining = 0;  // seconds; 0 permanent
  int32_t Accumulator = 0;
  uint8_t Active = 0;

  // Starts an effect for some seconds (0: for good); false when the slot is
  // bound to another key or the effect cannot be loaded.
  bool Start(int32_t key, int32_t seconds);
  // Draws the current frame over a character at map (x, y) and steps the
  // frame and the remaining time.
  void Draw(int32_t x, int32_t y, int32_t viewX, int32_t viewY);
  bool IsShowing() const;
  int32_t GetKey() const { return Slot != nullptr ? Slot->Record.Key : 0; }
  TSingleFlashPicMem* GetPicture() const { return Slot; }
  bool IsEmpty() const { return Slot == nullptr; }
  void Reset();
  std::string RemainingTimeText() const;
};

// The flash pictures; made once and kept until the program ends.
extern TFlashPicManager* FlashPics;
