// The positions where the two treasure NPCs of the treasure hunt may stand
// (at most 104, each a map and a point on it), read from the data file
// dat\TreasurePos.dat: an int32 little-endian count n (0..104), then n
// records of three int32 little-endian values (map 1..65535, x and y
// 0..65535), nothing after them. The server names a treasure NPC's place by
// its point only; the table tells which map that point belongs to.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct TreasurePosition {
  int32_t Map = 0, X = 0, Y = 0;
};

inline constexpr const char* kTreasurePositionsFile = "dat\\TreasurePos.dat";
inline constexpr size_t kMaxTreasurePositions = 104;

// Reads the table from the file's bytes; false with error set (naming the
// file by its shown name) for a wrong count, a size that does not match it
// or a value out of range. out is left alone on failure.
bool ReadTreasurePositions(const uint8_t* data, size_t size, const std::string& shownName,
                           std::vector<TreasurePosition>& out, std::string& error);
// The file's bytes for the table (the data builder writes it). Throws
// std::invalid_argument for more than 104 positions.
std::vector<uint8_t> WriteTreasurePositions(const std::vector<TreasurePosition>& positions);
// The first position at point (x, y), or null.
const TreasurePosition* FindTreasurePosition(const std::vector<TreasurePosition>& positions, int32_t x, int32_t y);
