// The demo's campfire pictures: written into pic\ItemNpc1.mrg beside the
// snow, each found by the world-object list under its name, in the frame
// strip the campfires cut their frames from.
#include "demo_campfires.h"

#include <gtest/gtest.h>

#include <string>

#include "demo_weather.h"
#include "features/housing/mir_itemnpcmanager.h"
#include "res/gk_file.h"
#include "res/gk_memsur.h"
#include "support/temp_dir.h"

namespace {

TEST(DemoCampfires, TheWorldObjectListFindsEveryFireAndFoodStrip) {
  TempDir dir;
  databuilder::WriteDemoWeather(dir.path());
  const std::string savedDataDir = DataDir;
  DataDir = dir.path().string() + "/";
  TMir_ItemNpcManager list;
  list.LoadPictures(1);
  const struct {
    int32_t w, h;
  } strips[] = {{384, 96}, {384, 48}, {384, 48}, {864, 144}, {864, 144}, {864, 144}, {864, 144}, {864, 144}};
  for (size_t i = 0; i < std::size(strips); ++i) {
    const Tgk_Mem8bit* picture = list.CampfirePictures[i].get();
    EXPECT_NE(picture, nullptr) << i;
    if (picture == nullptr) continue;
    EXPECT_EQ(picture->Width, strips[i].w) << i;
    EXPECT_EQ(picture->Height, strips[i].h) << i;
  }
  Tgk_MrgFile archive("pic\\ItemNpc1.mrg");
  EXPECT_GE(archive.IndexOf("snow1_1"), 0) << "the snow stays beside them";
  DataDir = savedDataDir;
}

}  // namespace
