/*
 * Builds the timing rows once, sorted by move id, so that Find can use a binary search.
 */
#include "res/move_timing_table.h"

#include <algorithm>

const MoveTimingTable MoveTimings;

MoveTimingTable::MoveTimingTable() {
  rows_ = {
      {100601, 19, 25, 9},  {100602, 26, 25, 21}, {100605, 13, 66, 9},   {100609, 18, 25, 9},
      {100610, 17, 25, 9},  {100705, 36, 66, 18}, {101707, 26, 15, 14},  {110507, 20, 40, 8},
      {110807, 0, 40, 0},   {150501, 18, 50, 12}, {151206, 67, 100, 21}, {231101, 22, 15, 11},
      {300401, 15, 15, 15}, {330306, 19, 15, 9},  {380901, 29, 15, 6},   {399901, 25, 1, 8},
  };
  // The timed inner arts: 15 moves each, all alike.
  for (int32_t art : {5500, 5501, 5502, 5503, 5504, 5505, 5507, 5508, 5509, 5510, 5521, 5522})
    for (int32_t move = 1; move <= 15; ++move) rows_.push_back({art * 100 + move, 20, 15, 10});
  // Find's lower_bound needs rising ids, wherever a row was added above.
  std::sort(rows_.begin(), rows_.end(), [](const MoveTiming& a, const MoveTiming& b) { return a.MoveId < b.MoveId; });
}

MoveTiming MoveTimingTable::Find(int32_t moveId) const {
  const auto it = std::lower_bound(rows_.begin(), rows_.end(), moveId,
                                   [](const MoveTiming& row, int32_t id) { return row.MoveId < id; });
  // lower_bound stops at the first id not below the one sought: 100603 lands on 100605, so the
  // mismatch yields 100603 with zero timings.
  if (it == rows_.end() || it->MoveId != moveId) return MoveTiming{moveId};
  return *it;
}
