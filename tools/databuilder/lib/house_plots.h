// The plot address file dat\HousePlot.dat: the 384 plots of the seventeen
// housing maps with their addresses (place names of our own), prices,
// taxes, press rectangles and door points.
#pragma once

#include <array>
#include <filesystem>
#include <vector>

#include "databuilder.h"
#include "features/housing/houses/house_plot_table.h"

namespace databuilder {

// The place names of the ten villages (21000..21009) and the seven towns
// (22000..22006); the world-text table PlotPlaceNames carries the same.
extern const std::array<const char*, 17> HousingPlaceNames;

// The rows in file order: 21000..21007, 22000..22003, 21008, 21009,
// 22004..22006, plots in order within a map.
std::vector<HousePlotRow> HousePlotRows();
// dat\HousePlot.dat under dir.
void WriteHousePlotFile(const std::filesystem::path& dir);
// houseplots OUTFILE.
Command HousePlotsCommand();

}  // namespace databuilder
