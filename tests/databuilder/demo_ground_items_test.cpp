// The demo's ground items as the client reads them: item rows and map
// pictures that show the item's name.
#include <gtest/gtest.h>

#include <algorithm>

#include "demo.h"
#include "demo_ground_items.h"
#include "items.h"
#include "platform/surface.h"
#include "res/gk_dxsuritemdb.h"
#include "res/gk_file.h"
#include "res/gk_memsur.h"
#include "res/item_table.h"
#include "support/demo_folder.h"
#include "support/temp_dir.h"
#include "widget_pictures.h"

namespace {

// Writes the ground items into a temporary folder, loads them through the client's own item table
// and icon code, and counts the pixels drawn for each row; a second test looks the same ids up in
// the shared demo folder. Both work on global state, DataDir and the item table, so DataDir must
// point at the written files before LoadItemTable runs and is put back afterwards.
TEST(DemoGroundItems, TheClientFindsTheirRowsAndDrawsTheirNamedPictures) {
  TempDir dir;
  databuilder::WriteDemoGroundItems(dir.path(), "");
  databuilder::WriteItemTableFile(dir.path(), "Dat\\Item3.dat",
                                  databuilder::BuildItem3File(databuilder::DemoGroundItemRecords()));
  const std::string savedDataDir = DataDir;
  DataDir = dir.path().string() + "/";
  LoadItemTable();
  Surface back(800, 600);
  CreateFramePictures();
  CreateItemIcons(0, back);
  for (const auto& row : databuilder::DemoGroundItemRows()) {
    SCOPED_TRACE(row.picture);
    uint16_t index = 0;
    const ItemRecord& r = GetItemRecord(row.id, index);
    // Index 0 stands for an id without a row, so the checks below would otherwise read a record
    // that is not this item's.
    ASSERT_NE(index, 0);
    EXPECT_EQ(r.Name(), row.name);
    EXPECT_EQ(r.Weight(), 0);
    // Clears what the previous row drew, so that its pixels are not counted for this one.
    std::fill(FramePic->Pixels, FramePic->Pixels + static_cast<size_t>(FramePic->Width) * FramePic->Height, uint16_t{0});
    // The mouse on the tile's middle hits it; the corner is see-through.
    EXPECT_FALSE(ItemIcons->DrawNamedIcon(118, 118, 100, 100, row.id));
    // The result is true when the mouse misses: 118 is 100 + 18, the middle of the 36-pixel tile,
    // while 100,100 is its corner.
    EXPECT_TRUE(ItemIcons->DrawNamedIcon(100, 100, 100, 100, row.id));
    int32_t ink = 0, tile = 0;
    for (int32_t y = 100; y < 136; ++y)
      for (int32_t x = 100; x < 136; ++x) {
        const uint16_t p = FramePic->Pixels[static_cast<size_t>(y) * FramePic->Width + x];
        ink += p == databuilder::Rgb(255, 255, 255) ? 1 : 0;
        tile += p == row.color ? 1 : 0;
      }
    EXPECT_GT(ink, 20);
    // The tile covers 36 x 36 = 1296 pixels; its own colour must fill over 500 of them, leaving
    // room for the name and the see-through corners.
    EXPECT_GT(tile, 500);
  }
  FreeItemIcons();
  FreeFramePictures();
  DataDir = savedDataDir;
  LoadItemTableFrom({std::nullopt, std::nullopt, std::nullopt});
}

TEST(DemoGroundItems, TheDemoFolderHoldsTheirRowsBesideItsOtherItems) {
  const std::string savedDataDir = DataDir;
  DataDir = SharedDemoFolder(kDemoPack1Size, kDemoPack2Size).string() + "/";
  LoadItemTable();
  DataDir = savedDataDir;
  for (const auto& row : databuilder::DemoGroundItemRows()) EXPECT_NE(ItemIndexOfId(row.id), 0) << row.picture;
  EXPECT_NE(ItemIndexOfId(2001), 0);  // the clothing stays
  LoadItemTableFrom({std::nullopt, std::nullopt, std::nullopt});
}

}  // namespace
