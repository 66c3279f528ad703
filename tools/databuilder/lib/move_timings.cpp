#include "move_timings.h"

#include <algorithm>
#include <stdexcept>

namespace databuilder {

std::vector<MoveTiming> KnownMoveTimings() {
  std::vector<MoveTiming> rows = {
      {100601, 19, 25, 9},  {100602, 26, 25, 21}, {100605, 13, 66, 9},  {100609, 18, 25, 9},
      {100610, 17, 25, 9},  {100705, 36, 66, 18}, {101707, 26, 15, 14}, {110507, 20, 40, 8},
      {110807, 0, 40, 0},   {150501, 18, 50, 12}, {151206, 67, 100, 21}, {231101, 22, 15, 11},
      {300401, 15, 15, 15}, {330306, 19, 15, 9},  {380901, 29, 15, 6},  {399901, 25, 1, 8},
  };
  // The timed inner arts: 15 moves each, all alike.
  for (int32_t art : {5500, 5501, 5502, 5503, 5504, 5505, 5507, 5508, 5509, 5510, 5521, 5522})
    for (int32_t move = 1; move <= 15; ++move) rows.push_back({art * 100 + move, 20, 15, 10});
  std::sort(rows.begin(), rows.end(), [](const MoveTiming& a, const MoveTiming& b) { return a.MoveId < b.MoveId; });
  return rows;
}

std::vector<uint8_t> MoveTimingFile(const std::vector<MoveTiming>& rows) {
  for (size_t i = 0; i < rows.size(); ++i) {
    const MoveTiming& r = rows[i];
    if (r.MoveId <= 0 || r.TotalFrames > 79 || r.PaceValue > 200 || r.SlowFrames > r.TotalFrames)
      throw std::invalid_argument("move timing row out of range");
    if (i > 0 && rows[i - 1].MoveId >= r.MoveId) throw std::invalid_argument("move timing rows out of order");
  }
  return MoveTimingTable::ToBytes(rows);
}

}  // namespace databuilder
