// Scene backgrounds: the archive that wins, the tile counts, the tiles
// decoded as the view moves and where they are drawn.
#include <gtest/gtest.h>

#include "flash_pics.h"
#include "mrg_writer.h"
#include "picture_archives.h"
#include "res/gk_memsur.h"
#include "support/ground_fixture.h"
#include "support/temp_dir.h"
#include "world/map/groundhandle.h"

namespace {

class GroundHandleTest : public ::testing::Test {
 protected:
  GroundHandleTest() : data(dir.path()) {
    if (FramePic == nullptr) CreateFramePictures();
  }
  void Archive(const std::string& path, const std::string& name, int32_t w, int32_t h) {
    databuilder::MrgWriter a;
    a.Add(name, databuilder::SceneBackgroundJpeg(w, h));
    databuilder::WriteGameArchive(dir.path(), path, a);
  }
  TempDir dir;
  ScopedDataDir data;
};

TEST_F(GroundHandleTest, TheHighestArchiveHoldingTheNameWins) {
  Archive("Pic\\SceneBG.mrg", "Hall", 100, 100);
  Archive("Pic\\SceneBG3.mrg", "Hall", 200, 100);
  TGroundHandle bg;
  ASSERT_TRUE(bg.Open("Hall"));
  EXPECT_EQ(bg.OpenedArchive, "Pic\\SceneBG3.mrg");
  EXPECT_EQ(bg.ImageWidth, 200);
  // A missing name keeps the picture.
  EXPECT_FALSE(bg.Open("Nowhere"));
  EXPECT_EQ(bg.ImageWidth, 200);
}

TEST_F(GroundHandleTest, OnlyTilesUnderTheViewAndInsideThePictureAreDecoded) {
  Archive("Pic\\SceneBG.mrg", "Big", 1000, 700);
  Archive("Pic\\SceneBG2.mrg", "Small", 100, 70);
  TGroundHandle bg;
  ASSERT_TRUE(bg.Open("Big"));
  EXPECT_EQ(bg.TilesAcross, 16);
  EXPECT_EQ(bg.TilesDown, 11);
  EXPECT_EQ(bg.LimitedAcross, 14);
  bg.Draw(0, 0);
  EXPECT_EQ(bg.TilesDecoded, 140);
  bg.Draw(10, 10);  // same tiles
  EXPECT_EQ(bg.TilesDecoded, 140);
  bg.Draw(64, 0);   // column 14 comes in
  EXPECT_EQ(bg.TilesDecoded, 150);
  // Left of the picture: tile -1 is skipped and tile 0 drawn at x = 100.
  std::fill_n(FramePic->Pixels, 800 * 600, uint16_t{0x1234});
  bg.Draw(-100, 0);
  EXPECT_EQ(FramePic->Pixels[5 * 800 + 99], 0x1234);
  EXPECT_NE(FramePic->Pixels[5 * 800 + 100], 0x1234);
  // A small picture decodes its 2 x 2 tiles only; the rest stay undrawn.
  TGroundHandle small;
  ASSERT_TRUE(small.Open("Small"));
  std::fill_n(FramePic->Pixels, 800 * 600, uint16_t{0x1234});
  small.Draw(0, 0);
  EXPECT_EQ(small.TilesDecoded, 4);
  EXPECT_EQ(FramePic->Pixels[5 * 800 + 128], 0x1234);
  EXPECT_EQ(FramePic->Pixels[5 * 800 + 110], 0);  // beyond the right edge, inside its tile: blank
}

}  // namespace
