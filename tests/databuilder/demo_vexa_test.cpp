// The demo's hero battlefield as the client reads it: the herald, the lane
// gate and the champion-king envoy beside it stand on free cells of map 1000, the battlefield's scene holds a field that
// reaches the shop cells, and the opening the test server sends is read by
// the hero battle's handler record by record.
#include "demo_districts.h"
#include "demo_vexa.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "demo_champion_king.h"
#include "demo_vexa_answers.h"
#include "battle/battle_grid.h"
#include "features/events/vexa_fighters.h"
#include "ground_map.h"
#include "res/gk_file.h"
#include "support/ground_fixture.h"
#include "support/temp_dir.h"
#include "world/ground/tev_draw.h"

namespace {

class DemoVexaTest : public ::testing::Test {
 protected:
  DemoVexaTest() : data(dir.path()) { databuilder::WriteDemoGroundMap(dir.path()); }
  ~DemoVexaTest() override {
    delete GroundMap;
    GroundMap = nullptr;
  }
  TempDir dir;
  ScopedDataDir data;
};

// The two people stand on blocked stands with a free place in front; the
// gate's cell is free.
TEST_F(DemoVexaTest, TheHeraldAndTheKingEnvoyStandOnStandsAndTheLaneGateIsFree) {
  ScopedDataDir::RemakeGroundMap();
  TTev_Draw& g = *GroundMap;
  const databuilder::DemoPlace gate = databuilder::DemoPlaceOf("英雄战道");
  for (const char* name : {"英雄战场使者", "冠军王使者"}) {
    const databuilder::DemoPlace s = databuilder::DemoPlaceOf(name);
    ASSERT_EQ(s.Map, gate.Map) << name << " stands in the contest ground";
    g.LoadMap(std::to_string(s.Map));
    ASSERT_EQ(g.LoadError, "");
    EXPECT_TRUE(g.IsBlocked(s.X * 3, s.Y * 3)) << name;
    EXPECT_FALSE(g.IsBlocked(s.X * 3, (s.Y * 48 + 40) / 16)) << name;
  }
  EXPECT_FALSE(g.IsBlocked((gate.X * 48 + 24) / 16, (gate.Y * 48 + 24) / 16));
}

TEST(DemoVexaField, TheFieldReachesTheShopCellsAndTheOpeningLandsOnIt) {
  const databuilder::SceneMapSpec map = databuilder::DemoHeroFieldMap();
  ASSERT_EQ(map.Fields.size(), 1u);
  const auto& field = map.Fields[0];
  // Sixteen pixels of field height per row.
  EXPECT_GT((field.Bottom - field.Top) / 16, testserver::DemoShopRow);
  EXPECT_GT(field.GridSize, testserver::DemoShopRow);
  EXPECT_EQ(VexaShopCellKind(databuilder::kDemoHeroMap, testserver::DemoShopRow, testserver::DemoShopColumn), 0);
  EXPECT_EQ(VexaShopCellKind(databuilder::kDemoHeroMap, testserver::DemoHeroRow, testserver::DemoHeroColumn), -1);
}

// Every cell the demo's hero battles put a hero on lies on its map's field
// where the battle draws it: the cell's centre (the hero's feet) at least
// 40 pixels inside the field's sides and 80 below its top, so the view,
// which stays on the field, shows the figure.
TEST(DemoVexaField, EveryCellTheBattlesUseLiesOnTheDrawnField) {
  const struct {
    const char* what;
    databuilder::SceneMapSpec map;
    uint16_t row, column;
  } cells[] = {
      {"the own hero's start", databuilder::DemoHeroFieldMap(), testserver::DemoHeroRow, testserver::DemoHeroColumn},
      {"shop cell 73, 43", databuilder::DemoHeroFieldMap(), 73, 43},
      {"shop cell 74, 43", databuilder::DemoHeroFieldMap(), 74, 43},
      {"shop cell 73, 45", databuilder::DemoHeroFieldMap(), 73, 45},
      {"shop cell 74, 45", databuilder::DemoHeroFieldMap(), 74, 45},
      {"the lane's own hero", databuilder::DemoLaneMap(), testserver::DemoLaneRow, testserver::DemoLaneColumn},
      {"the lane's rival", databuilder::DemoLaneMap(), testserver::DemoLaneRivalRow, testserver::DemoLaneRivalColumn},
      {"the rival's walk", databuilder::DemoLaneMap(), testserver::DemoLaneWalkRow, testserver::DemoLaneWalkColumn},
  };
  for (const auto& c : cells) {
    ASSERT_EQ(c.map.Fields.size(), 1u) << c.what;
    const auto& field = c.map.Fields[0];
    const int32_t w = field.Right - field.Left + 100, h = field.Bottom - field.Top + 100;
    int32_t x = 0, y = 0;
    CellToScreen(c.row, c.column, 0, 0, w, h, x, y);
    EXPECT_TRUE(x >= 40 && x <= std::min<int32_t>(w, c.map.PixelWidth) - 40 && y >= 80 && y <= std::min<int32_t>(h, c.map.PixelHeight))
        << c.what << " at " << x << "," << y;
  }
}

}  // namespace
