// The plot address table: one row per plot of the seventeen housing maps,
// with the plot's address, price, tax, press rectangle and door point. The
// game gives every value but the place names of the addresses, which are
// ours.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "features/housing/qel_homehandle.h"

// A row: the address table's record and the plot's door point.
struct HousePlotRow {
  Rqel_EmptySpace Plot;
  int32_t DoorX = 0, DoorY = 0;
};

// The place names of the ten villages (21000..21009) and the seven towns
// (22000..22006).
extern const std::array<const char*, 17> HousingPlaceNames;

// The 384 rows in table order: 21000..21007, 22000..22003, 21008, 21009,
// 22004..22006, plots in order within a map.
std::vector<HousePlotRow> GameHousePlotRows();
