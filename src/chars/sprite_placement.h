// The shifts that align numbered sprites with their ground point, by sprite
// id: game data read from dat\SpritePlace.dat, which the data builder writes.
//
// File: int32 row count n, then n rows of 12 bytes: int32 sprite id, uint8
// table (SpritePlacement::Table), uint8 direction mask (bit d: the row holds
// in direction d), uint8 action mask (bit a for actions 0..6, bit 7 for every
// other action), one unused byte, int16 dx, int16 dy. The first row that
// holds for an id wins.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

class SpritePlacement {
 public:
  static constexpr int32_t kRowSize = 12;
  static constexpr const char* kFileName = "dat\\SpritePlace.dat";

  enum Table : uint8_t {
    kFullSize = 0,      // the complete sprite draw at full size
    kSmallSize = 1,     // the complete sprite draw at 3/4 size
    kStaticObjects = 2, // static objects 41001..43999, scaled at 3/4 size
    kPlacedScenery = 3, // placed scenery, by action, never scaled
    kShadowFrames = 4,  // sprites with shadow frames of their own, scaled
  };

  struct Row {
    int32_t Id = 0;
    uint8_t TableNo = 0;
    uint8_t Directions = 0xFF;
    uint8_t Actions = 0xFF;
    int16_t Dx = 0;
    int16_t Dy = 0;
  };

  // Replaces the rows with those of the file's bytes. Throws ReadError naming
  // the file when the count is negative or the rows are cut short; the rows
  // are then unchanged.
  void LoadFromBytes(const std::vector<uint8_t>& bytes);
  // Reads DataDir + kFileName; without the file there are no rows.
  void LoadFromDataFolder();
  void Clear() { rows_.clear(); }

  // The shift of an id in a table for a direction and action; false (and
  // (0, 0)) when no row holds.
  bool Shift(Table table, int32_t id, int32_t direction, int32_t action, int32_t& dx, int32_t& dy) const;

  const std::vector<Row>& Rows() const { return rows_; }

 private:
  std::vector<Row> rows_;
};
