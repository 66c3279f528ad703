// The demo's scene map 1305 and the lilies of its ground map's pond, as the
// client reads them from a demo folder.
#include <gtest/gtest.h>

#include "flash_pics.h"
#include "ground_map.h"
#include "platform/data_path.h"
#include "res/gk_file.h"
#include "scene_map.h"
#include "support/temp_dir.h"
#include "world/ground/tev_draw.h"
#include "world/map/groundhandle.h"
#include "world/map/vrn_scenehandle.h"

namespace {

class DemoSceneFolder : public ::testing::Test {
 protected:
  DemoSceneFolder() : saved(DataDir) {
    databuilder::WriteDemoGroundMap(dir.path());
    databuilder::WriteDemoGroundDressing(dir.path());
    databuilder::WriteDemoSceneMap(dir.path(), "");
    DataDir = dir.path().string() + "/";
  }
  ~DemoSceneFolder() override {
    DataDir = saved;
    VRN_SceneHandle::ResetRemapRows();
  }
  TempDir dir;
  std::string saved;
};

TEST_F(DemoSceneFolder, TheYardLoadsWithItsLayersForEveryMapOfTheVillage) {
  const auto rows = VRN_SceneHandle::LoadRemapRows();
  EXPECT_TRUE(rows.Found);
  EXPECT_EQ(rows.Skipped, 0);
  VRN_SceneHandle scene;
  scene.LoadScene("1303");
  EXPECT_EQ(scene.SceneName, "1305");
  EXPECT_EQ(scene.BackgroundName, "1305bg");
  // On the floor layer the floor and the way back's board.
  EXPECT_EQ(scene.LayerCounts, (std::array<uint16_t, 4>{2, 9, 1, 1}));
  for (int32_t layer = 2; layer <= 5; ++layer)
    for (int32_t i = 0; i < scene.LayerCounts[static_cast<size_t>(layer - 2)]; ++i)
      EXPECT_GT(scene.Element(layer, i).Picture->Width, 0) << layer << " " << i;
  EXPECT_GT(scene.Background->ImageWidth, 0);
  // The arrival points the demo uses are free; the pillars' feet are not.
  EXPECT_FALSE(scene.IsBlocked(140 / 20, 200 / 20));
  EXPECT_FALSE(scene.IsBlocked(310 / 20, 210 / 20));  // where the door sets the player
  EXPECT_FALSE(scene.IsBlocked(360 / 20, 312 / 20));  // the way back
  EXPECT_TRUE(scene.IsBlocked(370 / 20, 570 / 20));
  EXPECT_EQ(scene.BattleFieldCount, 1);
}

TEST_F(DemoSceneFolder, ThePondCarriesLiliesOfTheirOwn) {
  TTev_Draw ground;
  ground.LoadMap("1000");
  ASSERT_EQ(ground.LoadError, "");
  const int32_t lily = TTev_Draw::DescriptorIndex(databuilder::kDemoLilyKey);
  EXPECT_EQ(ground.Descriptors[static_cast<size_t>(lily)].PictureName, "DemoLily");
  int32_t lilies = 0;
  for (const auto& o : ground.Objects[0])
    if (o.Key == databuilder::kDemoLilyKey) {
      ++lilies;
      EXPECT_EQ(ground.CellAt(o.Column, o.Row).Terrain, 80) << o.Column << "," << o.Row;  // on the water
    }
  EXPECT_EQ(lilies, 3);
}

}  // namespace
