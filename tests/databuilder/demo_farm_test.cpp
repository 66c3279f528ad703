// The demo's farm: the world-object list finds every picture of the wish
// tree, the castles and the resource areas in the archives the demo writes,
// in the frame strips it cuts; the farm map's plots are its first ground
// objects (their place is their plot number), and every tree, ore and
// fishing spot lies in a zone its kind tries on map 9501.
#include "demo_farm.h"

#include <gtest/gtest.h>

#include <string>

#include "features/housing/mir_itemnpcmanager.h"
#include "features/housing/tev_work.h"
#include "res/gk_file.h"
#include "res/gk_memsur.h"
#include "support/temp_dir.h"

namespace {

TEST(DemoFarm, TheWorldObjectListFindsEveryPictureInItsStrip) {
  TempDir dir;
  databuilder::WriteDemoFarm(dir.path());
  const std::string savedDataDir = DataDir;
  DataDir = dir.path().string() + "/";
  TMir_ItemNpcManager list;
  for (uint8_t kind : {TMir_ItemNpc::WishTree, TMir_ItemNpc::SandCastle, TMir_ItemNpc::ResourceArea})
    list.LoadPictures(kind);
  const auto size = [](const std::unique_ptr<Tgk_Mem8bit>& p) {
    return p == nullptr ? std::pair<int32_t, int32_t>{0, 0} : std::pair<int32_t, int32_t>{p->Width, p->Height};
  };
  EXPECT_EQ(size(list.TreePicture), (std::pair<int32_t, int32_t>{220, 330}));
  for (int32_t n = 1; n <= 39; ++n) EXPECT_NE(list.TreeLights[static_cast<size_t>(n)], nullptr) << "light " << n;
  for (const auto& snowman : list.Snowmen) EXPECT_NE(snowman, nullptr);
  for (const auto& style : list.CastlePictures)
    for (const auto& picture : style) EXPECT_EQ(size(picture), (std::pair<int32_t, int32_t>{130, 130}));
  // Effects of 13 frames of 150 x 150 stacked downwards.
  for (const auto& effect : list.CastleEffects) EXPECT_EQ(size(effect), (std::pair<int32_t, int32_t>{150, 1950}));
  for (size_t i = 1; i <= 3; ++i) {
    EXPECT_EQ(size(list.OrePictures[i]), (std::pair<int32_t, int32_t>{96, 240})) << "ore " << i;
    EXPECT_EQ(size(list.FishPictures[i]), (std::pair<int32_t, int32_t>{48, 480})) << "fish " << i;
    EXPECT_NE(list.SeedPictures[i], nullptr) << "seed plot " << i;
  }
  for (size_t i = 1; i <= 6; ++i) EXPECT_NE(list.TreePictures[i], nullptr) << "tree " << i;
  Tgk_MrgFile com("pic\\Tev_Com.mrg");
  for (const char* name : {"farm1", "farm5", "Rice", "FarmPlot", "FarmTree", "FarmOre", "FarmFish"})
    EXPECT_GE(com.IndexOf(name), 0) << name;
  DataDir = savedDataDir;
}

TEST(DemoFarm, PlotsComeFirstAndEverySpotLiesInItsZone) {
  const databuilder::GroundMapSpec map = databuilder::DemoFarmMap();
  const auto& ground = map.Lists[0];
  ASSERT_GE(ground.size(), 4u);
  for (size_t k = 0; k < 4; ++k) EXPECT_EQ(ground[k].Key, databuilder::kFarmPlotKey) << "plot " << k + 1;
  for (size_t k = 4; k < ground.size(); ++k)
    if (ground[k].Key == databuilder::kFarmPlotKey) ADD_FAILURE() << "a plot past the first four";
  // Map 9501 tries zones 41..45 of each kind; a spot's middle is where the
  // player points.
  const int32_t first = databuilder::kDemoFarmMap / 1000 * 5 - 4;
  int32_t spots = 0;
  for (const databuilder::GroundObjectRecord& r : databuilder::DemoFarmObjectRecords()) {
    const int32_t kind = r.Key == databuilder::kFarmTreeKey  ? 1
                         : r.Key == databuilder::kFarmFishKey ? 2
                         : r.Key == databuilder::kFarmOreKey  ? 3
                                                              : 0;
    if (kind == 0) continue;
    for (const auto& o : ground) {
      if (o.Key != r.Key) continue;
      ++spots;
      const int32_t x = o.Column * 48 - r.AnchorX + r.Width / 2, y = o.Row * 48 - r.AnchorY + r.Height / 2;
      bool inZone = false;
      for (int32_t zone = first; zone < first + 5; ++zone)
        if (const TTev_Work::Zone* z = TTev_Work::ZoneOf(kind, zone)) inZone = inZone || z->Contains(x, y);
      EXPECT_TRUE(inZone) << "kind " << kind << " at " << o.Column << "," << o.Row;
    }
  }
  EXPECT_EQ(spots, 7);
}

}  // namespace
