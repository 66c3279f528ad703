// The shifts that align numbered sprites with their ground point, by sprite
// id: the rows the game gives. A row holds in the directions of its mask
// (bit d: direction d) and the actions of its mask (bit a for actions 0..6,
// bit 7 for every other action); the first row that holds for an id wins.
#pragma once

#include <cstdint>
#include <vector>

class SpritePlacement {
 public:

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

  // The game's rows.
  SpritePlacement();

  // The shift of an id in a table for a direction and action; false (and
  // (0, 0)) when no row holds.
  bool Shift(Table table, int32_t id, int32_t direction, int32_t action, int32_t& dx, int32_t& dy) const;

  const std::vector<Row>& Rows() const { return rows_; }

 private:
  std::vector<Row> rows_;
};
