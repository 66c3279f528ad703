// The demo's sea headquarters as the client reads it: the envoy stands on a
// free cell of map 1000, and on map 9857 the island is walkable land in the
// sea mask while the water around it is blocked on foot and open in the
// mask, so towers fit on the island and mines in the water.
#include "demo_districts.h"
#include "demo_sea_hq.h"

#include <gtest/gtest.h>

#include "demo_shipyard.h"
#include "ground_map.h"
#include "support/ground_fixture.h"
#include "support/temp_dir.h"
#include "world/ground/tev_draw.h"

namespace {

class DemoSeaHqTest : public ::testing::Test {
 protected:
  DemoSeaHqTest() : data(dir.path()) {
    databuilder::WriteDemoGroundMap(dir.path());
    databuilder::WriteDemoShipyard(dir.path(), "");
    ScopedDataDir::RemakeGroundMap();
  }
  ~DemoSeaHqTest() override {
    delete GroundMap;
    GroundMap = nullptr;
  }
  TempDir dir;
  ScopedDataDir data;
};

TEST_F(DemoSeaHqTest, TheEnvoyStandsOnAStandWithAFreePlaceInFront) {
  TTev_Draw& g = *GroundMap;
  const databuilder::DemoPlace envoy = databuilder::DemoPlaceOf("海上总坛使者");
  g.LoadMap(std::to_string(envoy.Map));
  ASSERT_EQ(g.LoadError, "");
  EXPECT_TRUE(g.IsBlocked(envoy.X * 3, envoy.Y * 3));
  EXPECT_FALSE(g.IsBlocked(envoy.X * 3, (envoy.Y * 48 + 40) / 16));
}

TEST_F(DemoSeaHqTest, TheSeaBaseHasLandOnTheIslandAndOpenWaterAroundIt) {
  TTev_Draw& g = *GroundMap;
  g.LoadMap("9857");
  ASSERT_EQ(g.LoadError, "");
  const struct {
    const char* name;
    int32_t x, y;
    bool sea, blocked;
  } cases[] = {
      {"the island's middle", 7300, 3900, true, false},
      {"its top-left tile", 144 * 48 + 1, 76 * 48 + 1, true, false},
      {"the water left of it", 143 * 48 + 47, 80 * 48, false, true},
      {"the water below it", 7300, 89 * 48 + 1, false, true},
      {"the open sea", 2000, 2000, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(g.IsSea(c.x, c.y), c.sea);
    EXPECT_EQ(g.IsBlocked(c.x / 16, c.y / 16), c.blocked);
  }
}

}  // namespace
