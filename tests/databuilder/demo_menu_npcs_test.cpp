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

TEST_F(DemoMenuNpcsTest, TheSageAndTheElderStandOnFreeCells) {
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
    const int32_t x = n.x * 48 + 24, y = n.y * 48 + 24;
    EXPECT_FALSE(g.IsBlocked(x / 16, y / 16)) << n.name;
  }
}

}  // namespace
