/*
 * Runs the builder's picture commands by name into a temporary folder, then draws from the written
 * archives through the client's own picture and icon caches. The fixture points the global DataDir
 * at that folder, so a test must run its command before it opens a cache or loads pictures.
 * TearDown frees the shared pictures and puts the globals back.
 */
#include "picture_archives.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "databuilder.h"
#include "items.h"
#include "res/gk_cachepicdb.h"
#include "res/gk_dxsuritemdb.h"
#include "res/gk_file.h"
#include "res/item_table.h"
#include "run_command.h"
#include "support/temp_dir.h"

namespace {

using databuilder::Command;
using databuilder::Commands;

class PictureArchivesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = DataDir;
    savedPool_ = MenuPicPoolSize;
    DataDir = dir_.path().string() + "/";
  }
  void TearDown() override {
    FreeItemIcons();
    FreeMaskPictures();
    DataDir = saved_;
    MenuPicPoolSize = savedPool_;
    // With all three sources absent, the one-item table loaded by the icon test is not handed on
    // to later tests.
    LoadItemTableFrom({std::nullopt, std::nullopt, std::nullopt});
  }
  TempDir dir_;
  std::string saved_;
  int32_t savedPool_ = 0;
};

TEST_F(PictureArchivesTest, InterfaceArchivesServeTheCache) {
  ASSERT_EQ(RunCommand("interface-pics", {dir_.path().string()}), 0);
  MenuPicPoolSize = 1000000;
  Tgk_CachePicDB cache(DataDir + "pic\\menu.mrg");
  for (const std::string& name : databuilder::InterfaceSampleNames()) {
    const int32_t id = cache.IndexOfPic(name);
    ASSERT_GE(id, 0) << name;
    Surface s(800, 600);
    cache.DrawPic(id, s, 10, 10, true);
    EXPECT_NE(cache.LoadedOf(id), nullptr) << name;
  }
  EXPECT_EQ(cache.GetFramePicId(0, 0, 1), cache.IndexOfPic("hbd001"));
  EXPECT_EQ(cache.GetFramePicId(1, 0, 1), cache.IndexOfPic("hgd001"));
  // The panel's corner pixel is transparent and its right neighbour opaque, so the answer must
  // come from the pixel and not from the picture as a whole.
  EXPECT_TRUE(cache.IsOpaqueAt(cache.IndexOfPic("panel"), 1, 0));
  EXPECT_FALSE(cache.IsOpaqueAt(cache.IndexOfPic("panel"), 0, 0));
  Surface back(800, 600);
  const int32_t title = cache.FindScreen("title");
  ASSERT_EQ(title, 0);
  cache.DrawScreen(title, back);
  EXPECT_NE(back.Pixel(400, 300), 0);
  EXPECT_TRUE(LoadMaskPictures());
  EXPECT_EQ(LightMaskPics[3][1]->Width, 160);
  EXPECT_EQ(BonePic->Width, 640);
}

TEST_F(PictureArchivesTest, ItemArchivesServeTheIconCache) {
  ASSERT_EQ(RunCommand("item-pics", {dir_.path().string(), "7", "12"}), 0);
  // 70000 is above 65535, the largest 16-bit number; the command throws here instead of returning
  // an exit code.
  EXPECT_THROW(RunCommand("item-pics", {dir_.path().string(), "70000"}), std::runtime_error);
  std::vector<ItemRecord> items(1);
  items[0].SetId(500);
  items[0].SetName("sample");
  // Picture 12 is one of the two the command wrote above, so item 500 leads to a picture the
  // archives hold.
  items[0].SetPictureNumber(12);
  items[0].SetPictureName("m12");
  LoadItemTableFrom({databuilder::BuildItem3File(items), std::nullopt, std::nullopt});
  Surface back(800, 600);
  CreateItemIcons(1, back);
  ItemIcons->DrawIcon(0, 0, 500, true);
  EXPECT_NE(back.Pixel(5, 5), 0);
  ItemIcons->DrawBigPic(100, 100, 500);
  EXPECT_EQ(ItemIcons->BigPicDecodes, 1);
  CreateFramePictures();
  EXPECT_FALSE(ItemIcons->DrawNamedIcon(20, 20, 0, 0, 500));
  EXPECT_TRUE(ItemIcons->DrawNamedIcon(1, 1, 0, 0, 500));
  FreeFramePictures();
}

}  // namespace
