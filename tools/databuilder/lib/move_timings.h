// The move timing table (dat\MoveTiming.dat): the rows the game's data
// gives, and the file writer.
#pragma once

#include <cstdint>
#include <vector>

#include "res/move_timing_table.h"

namespace databuilder {

// The quoted rows of the standard arts and the 15 moves of each timed inner
// art, in rising move-id order.
std::vector<MoveTiming> KnownMoveTimings();

// The file image; throws std::invalid_argument for rows out of order or out
// of range, which the reader would refuse.
std::vector<uint8_t> MoveTimingFile(const std::vector<MoveTiming>& rows);

}  // namespace databuilder
