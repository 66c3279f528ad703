// The children's route tables: dat\ChildLine.dat (u16 N, N route lines of 86
// bytes: route number, map, arrival code, 20 points x,y, one kept byte) and
// dat\CityChild.dat (u16 M, M blocks of 100 entries: i32 map, u16 x, u16 y;
// block i is the walk through city 10701, 1300, 2800, 3300, 8100 in that
// order). The demo's set: one line across the demo ground map 1000 (route 2:
// leg codes 121 forwards and 122 backwards) and a walk through city 1300.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <utility>
#include <vector>

#include "databuilder.h"

namespace databuilder {

struct ChildLineSpec {
  uint8_t route = 0;
  uint16_t map = 0;
  uint16_t arrival = 0;
  std::array<std::pair<uint16_t, uint16_t>, 20> points{};
  uint8_t tail = 0;
};

struct CityEntrySpec {
  int32_t map = 0;
  uint16_t x = 0;
  uint16_t y = 0;
};

// The whole file images. A block with fewer than 100 entries is padded with
// empty ones.
std::vector<uint8_t> ChildLineFile(const std::vector<ChildLineSpec>& lines);
std::vector<uint8_t> CityChildFile(const std::vector<std::vector<CityEntrySpec>>& blocks);

// A line of 20 points evenly spaced from (x0, y0) to (x1, y1).
ChildLineSpec StraightChildLine(uint8_t route, uint16_t map, uint16_t arrival, uint16_t x0, uint16_t y0, uint16_t x1,
                                uint16_t y1);

// The demo's lines and city walks.
std::vector<ChildLineSpec> DemoChildLines();
std::vector<std::vector<CityEntrySpec>> DemoCityWalks();

// Writes the route files under dir.
void WriteDemoChildRoutes(const std::filesystem::path& dir);

// "childroutes OUTDIR": the demo's two route files.
Command ChildRoutesCommand();

}  // namespace databuilder
