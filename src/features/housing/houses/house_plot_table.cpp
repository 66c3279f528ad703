/*
 * Builds the address rows of the housing maps from two tables of fixed rectangles and door points
 * and one list of place names. GameHousePlotRows walks the map numbers in a set order, and
 * AddMapRows appends the rows of one map, choosing spots, prices and name from the map number.
 * Nothing is kept between calls, so each call returns a fresh vector.
 */
#include "features/housing/houses/house_plot_table.h"

#include <string>

// AddMapRows finds a name by its position, villages at 0 to 9 and towns at 10 to 16, so moving a
// name changes the addresses of its map.
const std::array<const char*, 17> HousingPlaceNames = {"青石村", "柳溪村", "桃源村", "白沙村", "松风村", "梅岭村",
                                                       "竹林村", "清泉村", "杏花村", "稻香村", "临江镇", "望海镇",
                                                       "金川镇", "云中镇", "落霞镇", "长乐镇", "凤鸣镇"};

namespace {

struct PlotSpot {
  int32_t Left, Top, Right, Bottom, DoorX, DoorY;
};

// Press rectangles and door points by plot number: every village map has
// the same ones, and so has every town map.
constexpr PlotSpot kVillageSpots[23] = {
    {2900, 120, 3060, 180, 3058, 311},   {870, 120, 1030, 180, 960, 311},     {1300, 260, 1460, 320, 1436, 443},
    {1740, 400, 1900, 460, 1876, 585},   {2180, 545, 2340, 605, 2280, 731},   {2905, 793, 3065, 853, 3056, 985},
    {440, 640, 600, 700, 214, 689},      {890, 783, 1050, 843, 656, 843},     {2190, 1210, 2350, 1290, 1974, 1269},
    {2595, 1355, 2755, 1415, 2374, 1409}, {3020, 1500, 3180, 1560, 2806, 1561}, {1110, 1570, 1290, 1630, 910, 1619},
    {1545, 1705, 1705, 1785, 1336, 1765}, {1980, 1855, 2140, 1920, 1776, 1905}, {2400, 2000, 2565, 2060, 2202, 2061},
    {2840, 2140, 3020, 2205, 2624, 2207}, {530, 2010, 710, 2070, 316, 2085},   {985, 2165, 1170, 2230, 756, 2225},
    {2565, 440, 2725, 520, 2894, 521},   {1560, 770, 1780, 825, 1960, 813},   {1150, 885, 1330, 970, 1540, 965},
    {560, 1090, 760, 1170, 936, 1185},   {140, 1250, 340, 1310, 496, 1325}};
// The length must agree with the 22 plots that AddMapRows loops over for a town.
constexpr PlotSpot kTownSpots[22] = {
    {2115, 199, 2315, 259, 2274, 385},   {2565, 327, 2743, 407, 2716, 525},   {2993, 481, 3170, 560, 3156, 645},
    {1570, 717, 1732, 777, 1736, 885},   {2000, 860, 2180, 920, 2176, 1025},  {2448, 990, 2608, 1070, 2596, 1165},
    {2867, 1144, 3030, 1205, 3036, 1325}, {300, 1000, 480, 1060, 116, 1047},   {747, 1148, 947, 1208, 536, 1185},
    {1172, 1280, 1332, 1355, 934, 1325}, {1330, 1995, 1510, 2067, 1516, 2185}, {1750, 2135, 1930, 2210, 1936, 2320},
    {898, 212, 1078, 280, 1256, 287},    {460, 350, 640, 430, 836, 447},      {20, 500, 220, 580, 396, 567},
    {1960, 1252, 2140, 1333, 2356, 1347}, {1515, 1405, 1710, 1485, 1896, 1485}, {860, 1640, 1040, 1700, 1256, 1705},
    {440, 1780, 600, 1858, 856, 1827},   {20, 1928, 180, 2007, 396, 1985},    {2488, 1852, 2668, 1933, 2876, 1925},
    {2065, 2000, 2245, 2080, 2456, 2069}};

// The map must be 21000..21009 or 22000..22006, because the name lookup does not check its index.
void AddMapRows(std::vector<HousePlotRow>& rows, uint16_t map) {
  const bool village = map < 22000;
  const int32_t plots = village ? 23 : 22;
  // Map 21008 gives index 8, and map 22003 gives 10 + 3 = 13.
  const char* place = HousingPlaceNames[static_cast<size_t>(village ? map - 21000 : 10 + (map - 22000))];
  for (int32_t p = 1; p <= plots; ++p) {
    const PlotSpot& s = village ? kVillageSpots[p - 1] : kTownSpots[p - 1];
    HousePlotRow row;
    row.Plot.Map = map;
    row.Plot.PlotNo = static_cast<uint8_t>(p);
    row.Plot.Address = std::string(place) + std::to_string(p) + "号";
    row.Plot.PlotPrice = village ? 1000000 : 3000000;
    row.Plot.PlotTax = village ? 800000 : 1600000;
    row.Plot.ClickLeft = s.Left;
    row.Plot.ClickTop = s.Top;
    row.Plot.ClickRight = s.Right;
    row.Plot.ClickBottom = s.Bottom;
    row.DoorX = s.DoorX;
    row.DoorY = s.DoorY;
    rows.push_back(std::move(row));
  }
}

}  // namespace

std::vector<HousePlotRow> GameHousePlotRows() {
  std::vector<HousePlotRow> rows;
  // Ten villages of 23 plots and seven towns of 22 make 230 + 154 = 384, so the vector does not
  // reallocate while it fills.
  rows.reserve(384);
  // The ranges are split to keep the table order; one run per kind would put 21008 and 21009
  // before 22000.
  for (uint16_t m = 21000; m <= 21007; ++m) AddMapRows(rows, m);
  for (uint16_t m = 22000; m <= 22003; ++m) AddMapRows(rows, m);
  for (uint16_t m = 21008; m <= 21009; ++m) AddMapRows(rows, m);
  for (uint16_t m = 22004; m <= 22006; ++m) AddMapRows(rows, m);
  return rows;
}
