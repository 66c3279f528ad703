// The demo's sea data as the client reads it: the sea map 9801 whose mask
// stops ships at the island only, with the coast maps' water; the ship
// manager's lights, archives and tables; every effect strip in the size its
// kind cuts frames from; the deck fires and the rain pictures.
#include "demo_sea.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "features/ships/mir_ammunition.h"
#include "features/ships/mir_boatmanager.h"
#include "ui/gk_cursor.h"
#include "res/gk_memsur.h"
#include "support/ground_fixture.h"
#include "support/temp_dir.h"
#include "world/ground/tev_draw.h"

namespace {

class DemoSeaTest : public ::testing::Test {
 protected:
  DemoSeaTest() : data(dir.path()) { databuilder::WriteDemoSea(dir.path()); }
  ~DemoSeaTest() override {
    delete GroundMap;
    GroundMap = nullptr;
  }
  TempDir dir;
  ScopedDataDir data;
};

TEST_F(DemoSeaTest, TheSeaMapStopsShipsAtTheIslandAndItsHarbourIsOpenWater) {
  ScopedDataDir::RemakeGroundMap();
  TTev_Draw& g = *GroundMap;
  g.LoadMap("9801");
  EXPECT_EQ(g.LoadError, "");
  EXPECT_EQ(g.Width * TTev_Draw::TileSize, 12816);
  EXPECT_EQ(g.Height * TTev_Draw::TileSize, 9600);
  EXPECT_EQ(g.CoastFlag, 1);
  EXPECT_EQ(g.TextureNames, (std::vector<std::string>{"Grass1", "water7", "water8", "water9", "Dirt1"}));
  const struct {
    int32_t x, y;
    bool blocked;
  } points[] = {
      {databuilder::kDemoSeaStartX, databuilder::kDemoSeaStartY, false},
      {217 * 48, 33 * 48, true},                                           // the island
      {databuilder::kDemoIslandLeft * 48 - 1, 33 * 48, false},             // just west of it
      {10400, 1900, false},                                                // the safe harbour
      {12700, 9500, false},
  };
  for (const auto& p : points) EXPECT_EQ(g.IsSea(p.x, p.y), p.blocked) << p.x << "," << p.y;
  // The harbour south of the island is the zone's safe zone.
  EXPECT_TRUE(IsInSafeArea(9801, 10400, 1900));
  EXPECT_FALSE(IsInSafeArea(9801, databuilder::kDemoSeaStartX, databuilder::kDemoSeaStartY));
}

TEST_F(DemoSeaTest, TheShipManagerFindsItsLightsTablesAndEveryEffect) {
  TMir_BoatManager ships;
  SeaShips = &ships;
  const struct {
    int32_t w, h;
  } lights[] = {{270, 224}, {270, 224}, {220, 224}, {220, 224}, {214, 114}, {214, 114}};
  for (size_t i = 0; i < std::size(lights); ++i) {
    ASSERT_NE(ships.LightPictures[i], nullptr) << i;
    EXPECT_EQ(ships.LightPictures[i]->Width, lights[i].w) << i;
    EXPECT_EQ(ships.LightPictures[i]->Height, lights[i].h) << i;
  }
  EXPECT_NE(ships.ShipArchives[0], nullptr);
  EXPECT_NE(ships.ShipArchives[1], nullptr);
  const int32_t pirate = ships.SerShips.IndexOf(databuilder::kDemoPirateShipId);
  ASSERT_GE(pirate, 0);
  EXPECT_EQ(ships.SerShips.NameAt(pirate), "海盗快船");
  EXPECT_EQ(ships.ShipItems.size(), 3u);

  // Kinds 1..10 from the two ship archives: frame size and frame count.
  const struct {
    uint8_t kind;
    int32_t w, h, frames;
  } effects[] = {{1, 70, 50, 9},    {2, 230, 210, 15}, {3, 250, 210, 18}, {4, 78, 105, 6},   {5, 58, 85, 6},
                 {6, 23, 48, 6},    {7, 248, 247, 6},  {8, 320, 320, 8},  {9, 120, 180, 11}, {10, 110, 110, 11}};
  for (const auto& e : effects) {
    const int32_t slot = ships.AddFire(1, e.kind, 0, 100, 100);
    ASSERT_GE(slot, 0) << int(e.kind);
    const TMir_AmmuFire& fire = *ships.Fires[static_cast<size_t>(slot)];
    ASSERT_NE(fire.Strip, nullptr) << int(e.kind);
    EXPECT_EQ(fire.Strip->Width, e.w) << int(e.kind);
    EXPECT_EQ(fire.Strip->Height, e.h * e.frames) << int(e.kind);
  }
  // A burst of effects of one kind (a server may send hundreds) shares one
  // strip; when the last has gone, the next reads it anew.
  {
    auto first = std::make_unique<TMir_AmmuFire>(3);
    auto second = std::make_unique<TMir_AmmuFire>(3);
    ASSERT_NE(first->Strip, nullptr);
    EXPECT_EQ(first->Strip, second->Strip);
    std::weak_ptr<const Tgk_Mem8bit> strip = first->Strip;
    for (auto& f : ships.Fires)
      if (f && f->Kind == 3) f.reset();
    first.reset();
    second.reset();
    EXPECT_TRUE(strip.expired());
    EXPECT_NE(TMir_AmmuFire(3).Strip, nullptr);
  }
  // The deck fires loop up to frames 12 and 16 of their strips; the rain
  // has its five pictures.
  ships.AddDeckFire(918, 1, 0, 0);
  ships.AddDeckFire(918, 2, 0, 0);
  ASSERT_NE(ships.DeckFires[0], nullptr);
  ASSERT_NE(ships.DeckFires[0]->Picture, nullptr);
  EXPECT_GE(ships.DeckFires[0]->Picture->Height, 13 * 210);
  ASSERT_NE(ships.DeckFires[1]->Picture, nullptr);
  EXPECT_GE(ships.DeckFires[1]->Picture->Height, 17 * 210);
  ships.StartRainDrops();
  for (const auto& drop : ships.Rain) {
    ASSERT_NE(drop, nullptr);
    for (const auto& picture : drop->Pictures) EXPECT_NE(picture, nullptr);
  }
  SeaShips = nullptr;
}

}  // namespace
