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
#include "world/overlays/qel_movingpics.h"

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

// The arrow spot's volley crosses the view in about a third of a second:
// each of its arrows is a bold picture that the volley finds under its name
// (the one-pixel line of about 45 pixels it was went by unseen).
TEST(DemoCampfires, TheVolleysArrowsAreBoldEnoughToBeSeenInFlight) {
  TempDir dir;
  databuilder::WriteDemoWeather(dir.path());
  const std::string savedDataDir = DataDir;
  DataDir = dir.path().string() + "/";
  Tqel_MovingArrow volley;
  for (size_t i = 0; i < volley.Entries.size(); ++i) {
    const Tgk_Mem8bit* p = volley.Entries[i].Picture.get();
    ASSERT_NE(p, nullptr) << i;
    int inked = 0;
    for (int32_t k = 0; k < p->Width * p->Height; ++k) inked += p->Pixels[k] != p->ColorKey ? 1 : 0;
    EXPECT_GE(inked, 150) << "arrow " << i << " of " << p->Width << " x " << p->Height;
  }
  DataDir = savedDataDir;
}

}  // namespace
