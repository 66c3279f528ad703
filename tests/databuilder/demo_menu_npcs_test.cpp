// The five-element sage and the teaching elder of map 1000 stand on free
// cells of the ground map.
#include <gtest/gtest.h>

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
  g.LoadMap("1000");
  ASSERT_EQ(g.LoadError, "");
  const struct {
    const char* name;
    int32_t x, y;
  } npcs[] = {{"sage", databuilder::kDemoElementSageX, databuilder::kDemoElementSageY},
              {"elder", databuilder::kDemoTeachingElderX, databuilder::kDemoTeachingElderY}};
  for (const auto& n : npcs) {
    EXPECT_TRUE(g.IsBlocked(n.x * 3, n.y * 3)) << n.name;
    EXPECT_FALSE(g.IsBlocked(n.x * 3, (n.y * 48 + 40) / 16)) << n.name;
  }
}

}  // namespace
