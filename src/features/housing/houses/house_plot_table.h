// The plot address file dat\HousePlot.dat: one row per plot of the
// seventeen housing maps, with the plot's address, price, tax, press
// rectangle and door point. Little-endian: u16 row count (384), then each
// row: u16 map, u8 plot, u8 address length (0..30), 30 address bytes
// (zero-filled), i32 price, i32 tax, i32 left, top, right, bottom, i32 door
// x, door y.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "features/housing/qel_homehandle.h"

inline constexpr const char* kHousePlotFile = "dat\\HousePlot.dat";
inline constexpr size_t kHousePlotRowSize = 66;
inline constexpr size_t kHousePlotAddressBytes = 30;

// A row of the file: the address table's record and the plot's door point.
struct HousePlotRow {
  Rqel_EmptySpace Plot;
  int32_t DoorX = 0, DoorY = 0;
};

// Reads the whole file; false with error set (naming shownName) when the
// count is not 384, the size does not match, a map is no housing map, a
// plot lies outside its map's plots, an address is longer than 30 bytes, a
// rectangle is empty or a door point negative.
bool ReadHousePlotTable(const uint8_t* data, size_t size, const std::string& shownName,
                        std::vector<HousePlotRow>& out, std::string& error);
// The writer side; throws std::invalid_argument for rows the reader would
// refuse.
std::vector<uint8_t> WriteHousePlotTable(const std::vector<HousePlotRow>& rows);
