// The battle screen's pictures and its text and bar writers.
//
// Every picture of the battle screen is a TMyImage: a palette picture read by
// name from the battle archives and drawn as one cell of a grid of equal
// cells onto FramePic. The set of named pictures lives as long as the drawing
// surface (BattlePictureSet, owned by the battle screen).
//
// What callers rely on:
// - A name no open archive holds gives entry 0 of the scene-picture archive;
//   with that archive closed too the picture stays empty and every draw of it
//   does nothing.
// - A missing battle archive is skipped, never created on disk.
// - Draws outside FramePic are clipped; without FramePic nothing is drawn.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/surface.h"

class Tgk_Mem8bit;
class Tgk_MrgFile;
class Tgk_PlainPic;
class TGroundHandle;

class TMyImage {
 public:
  // Mode 1 reads the picture by name from the open battle archives in their
  // look-up order; any other mode makes no picture but a scene background
  // (Background) told to open the name.
  TMyImage(const std::string& name, int32_t mode);
  ~TMyImage();
  TMyImage(const TMyImage&) = delete;
  TMyImage& operator=(const TMyImage&) = delete;

  std::string Name;
  Rect CellRect;
  std::unique_ptr<Tgk_Mem8bit> Picture;
  // The scene background of a picture made with a mode other than 1 (its
  // name opened from the scene background archives); null otherwise.
  std::unique_ptr<TGroundHandle> Background;
  int32_t PicId = -1;
  uint16_t FrameCounter = 0;
  int32_t OriginX = 0, OriginY = 0;
  int32_t Column = 0, Row = 0;
  int32_t CellWidth = 0, CellHeight = 0;
  // The archive the picture came from ("" none); tests and the log read it.
  std::string Source;

  void SetCell(int32_t row, int32_t column, int32_t originX, int32_t originY, int32_t cellWidth, int32_t cellHeight);
  // Mode 0 plain (keyed when transparent), 1..9 tinted, 11 additive; 10 and
  // 12 on draw nothing. Nothing in battle kind 28 for column 9.
  void DrawCell(int32_t row, int32_t column, int32_t originX, int32_t originY, int32_t cellWidth,
                int32_t cellHeight, int32_t x, int32_t y, bool transparent, int32_t mode);
  void DrawCellAlpha(int32_t row, int32_t column, int32_t originX, int32_t originY, int32_t cellWidth,
                     int32_t cellHeight, int32_t x, int32_t y, int32_t level);
  void DrawCellAdd(int32_t row, int32_t column, int32_t originX, int32_t originY, int32_t cellWidth,
                   int32_t cellHeight, int32_t x, int32_t y);
  // The whole picture at (x, y), keyed.
  void DrawWhole(int32_t x, int32_t y);

 private:
  void ComputeRect();
};

// The tint colour of a draw mode, 0 for the modes that are not tinted.
uint16_t BattleTintOfMode(int32_t mode);

// The archives a picture name is looked up in, in order; null entries are
// skipped. Filled while the battle pictures load.
struct BattlePictureSources {
  std::vector<Tgk_MrgFile*> Order;
  // Entry 0 of this archive stands in for a name none holds.
  Tgk_MrgFile* Fallback = nullptr;
};
// The sources TMyImage uses now (empty outside a load).
extern BattlePictureSources* ActivePictureSources;

// The pictures of the battle screen by name, and the indexed list of 23.
struct BattlePictureSet {
  std::map<std::string, std::unique_ptr<TMyImage>> ByName;
  std::array<TMyImage*, 23> Indexed{};
  // The picture of that name, null when not loaded.
  TMyImage* Get(std::string_view name) const;
  void Clear();
};

// The battle archives in their opening order (slot names as the battle
// screen keeps them) and the names of the pictures loaded from them.
extern const std::array<const char*, 10> kBattleArchiveFiles;
extern const std::vector<std::string>& BattlePictureNames();
extern const std::array<const char*, 9> kMonsterPictureNames;

// Writes a text with the battle's font settings (kinds 1..5, see the table
// in the code); other kinds draw nothing.
void DrawHudText(int32_t kind, int32_t x, int32_t y, std::string_view text, int32_t lineHeight, int32_t colour);
// The small bar over a fighter at (x, y); kind 0 and 1 are bars of "Chip2",
// any other kind the framed bar of "Bar1".
void DrawGauge(int32_t maximum, int32_t kind, int32_t x, int32_t y, int32_t value);
// The bar length DrawGauge draws: 0..35.
int32_t GaugeLength(int32_t maximum, int32_t value);
