// The animation timing of the standard martial-art moves: per move id (art
// id x 100 + move number) the frame count, the pace of the ordinary frames
// and the number of slowed frames. The game gives some rows of its table
// (the telling rows and the timed inner arts' moves); those are the table,
// and a move not in it reads as (0, 0, 0).
#pragma once

#include <cstdint>
#include <vector>

struct MoveTiming {
  int32_t MoveId = 0;
  uint8_t TotalFrames = 0;  // 0..79
  uint8_t PaceValue = 0;    // 20 means no slow-down
  uint8_t SlowFrames = 0;   // never more than TotalFrames
};

class MoveTimingTable {
 public:
  MoveTimingTable();
  // The entry of the move; all three values 0 for a move not in the table.
  MoveTiming Find(int32_t moveId) const;
  int32_t Count() const { return static_cast<int32_t>(rows_.size()); }

 private:
  std::vector<MoveTiming> rows_;  // in rising move-id order
};

// The timings the battle paces the own moves by.
extern const MoveTimingTable MoveTimings;
