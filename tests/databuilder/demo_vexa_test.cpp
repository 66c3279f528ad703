// The demo's hero battlefield as the client reads it: the herald, the lane
// gate and the champion-king envoy beside it stand on free cells of map 1000, the battlefield's scene holds a field that
// reaches the shop cells, and the opening the test server sends is read by
// the hero battle's handler record by record.
#include "demo_districts.h"
#include "demo_vexa.h"

#include <gtest/gtest.h>

#include "demo_champion_king.h"
#include "demo_vexa_answers.h"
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

}  // namespace
