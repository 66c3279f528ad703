// The five-element sage and the teaching elder of map 1000 stand on free
// cells of the ground map.
#include <gtest/gtest.h>

#include "demo_districts.h"
#include "demo_element_sage.h"
#include "demo_master.h"
#include "ground_map.h"
#include "support/ground_fixture.h"
#include "support/temp_dir.h"
#include "world/ground/tev_draw.h"

namespace {

class DemoMenuNpcsTest : public ::testing::Test {
 protected:
  DemoMenuNpcsTest() : data(dir.path()) { databuilder::WriteDemoGroundMap(dir.path()); }
  ~DemoMenuNpcsTest() override {
    delete GroundMap;
    GroundMap = nullptr;
  }
  TempDir dir;
  ScopedDataDir data;
};

// Each stands on a blocked stand with a free place in front of it.
TEST_F(DemoMenuNpcsTest, TheSageAndTheElderStandOnStandsWithAFreePlaceInFront) {
  ScopedDataDir::RemakeGroundMap();
  TTev_Draw& g = *GroundMap;
  for (const char* name : {"五行道长", "传功长老"}) {
    const databuilder::DemoPlace n = databuilder::DemoPlaceOf(name);
    ASSERT_NE(n.Map, 0) << name;
    g.LoadMap(std::to_string(n.Map));
    ASSERT_EQ(g.LoadError, "");
    EXPECT_TRUE(g.IsBlocked(n.X * 3, n.Y * 3)) << name;
    EXPECT_FALSE(g.IsBlocked(n.X * 3, (n.Y * 48 + 40) / 16)) << name;
  }
}

}  // namespace
