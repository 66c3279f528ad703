// The demo's world-map file and pictures: the file reads back, the mosaic's
// pieces tile the world picture at their places, and the demo's station
// texts name every stop.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "demo_cart_windows.h"
#include "windows/mir_cart_lines.h"
#include "windows/world_map_table.h"
#include "world_map_file.h"

namespace {

// The demo's file adds its labels to the given tables, which hold every
// ground origin and the region and exact rows.
TEST(DemoWorldMapFile, AddsItsLabelsToTheGivenTables) {
  const WorldMapTable file = WorldMapTable::Parse(databuilder::DemoWorldMapTable().Serialize());
  EXPECT_TRUE(file.Origins.empty());
  WorldMapTable back = WorldMapTable::Given();
  EXPECT_TRUE(back.Labels.empty());
  back.Add(file);
  EXPECT_EQ(back.Origins.size(), 16u);
  EXPECT_EQ(back.OriginOf(9350).Y, -19620);
  EXPECT_EQ(back.TablePoint(WorldMapTable::OwnMarker, 1305), (WorldMapPoint{215, 86}));
  EXPECT_EQ(back.TablePoint(WorldMapTable::MarkerList, 1705), (WorldMapPoint{16, 129})) << "the list's own region row";
  EXPECT_EQ(back.TablePoint(WorldMapTable::OwnMarker, 23010), (WorldMapPoint{618, 92}));
  EXPECT_FALSE(back.TablePoint(WorldMapTable::MarkerList, 23010)) << "the list has no home maps";
  EXPECT_FALSE(back.Labels.empty());
}

TEST(DemoWorldMapFile, ThePiecesTileTheWorldPicture) {
  std::vector<databuilder::NamedPicture> pictures;
  databuilder::AddWorldMapPictures(pictures, "");
  std::map<std::string, std::pair<int32_t, int32_t>> sizes;
  for (const auto& p : pictures) sizes[p.name] = {p.width, p.height};
  const std::map<std::string, std::pair<int32_t, int32_t>> expected = {
      {"Map027", {400, 600}}, {"Map025", {800, 300}}, {"Map031", {800, 600}}, {"Map028", {800, 300}},
      {"Map029", {800, 300}}, {"Map026", {800, 300}}, {"Map030", {800, 600}}, {"Map032", {800, 300}},
      {"Map024", {400, 900}}, {"Map018", {16, 16}},   {"inf005", {24, 12}},   {"inf006", {24, 12}},
      {"fpoint", {24, 12}},   {"map011", {50, 25}},   {"map014", {50, 25}},
  };
  for (const auto& [name, size] : expected) EXPECT_EQ(sizes[name], size) << name;
}

TEST(DemoCartTexts, EveryStopOfEveryLineIsNamed) {
  std::map<std::string, int> perTable;
  for (const auto& e : databuilder::CartWorldTexts()) {
    EXPECT_FALSE(e.Text.empty()) << e.Table << " " << e.Index;
    ++perTable[e.Table];
  }
  EXPECT_EQ(perTable["StationNames"], 19);
  EXPECT_EQ(perTable["LineNames"], 6);
  for (int line = 1; line <= 6; ++line)
    EXPECT_EQ(perTable["LineStopNames" + std::to_string(line)], static_cast<int>(cart_lines::Stops(line).size()));
}

}  // namespace
