// The demo's pictures of the wishing lights, the region map and the
// cut-scenes: the sizes the windows draw and every frame name the player
// looks up.
#include "demo_world_extras.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "res/gk_file.h"
#include "support/temp_dir.h"
#include "world/overlays/b_jpganim.h"
#include "world/overlays/b_weathermanager.h"
#include "world/school_texts.h"

namespace {

// Builds the demo's pictures and texts, in memory or in a temporary directory, and looks them up
// the way the client does. The archive tests point the global DataDir at that directory before
// opening archives by relative name, and put the old value back afterwards. The frame names come
// from the client's own classes, so a name on which builder and client disagree fails here.
TEST(DemoWorldExtras, PicturesHaveTheSizesTheWindowsDraw) {
  std::vector<databuilder::NamedPicture> pics;
  databuilder::AddWorldExtrasPictures(pics, "");
  std::map<std::string, std::pair<int32_t, int32_t>> sizes;
  for (const auto& p : pics) {
    sizes[p.name] = {p.width, p.height};
    // One pixel entry per position: 95 by 1020 needs 96900.
    EXPECT_EQ(p.pixels.size(), static_cast<size_t>(p.width) * p.height) << p.name;
  }
  const struct {
    const char* name;
    int32_t w, h;
  } expected[] = {{"glt001", 95, 1020}, {"glt002", 95, 1020}, {"org016s", 353, 217}, {"org007s", 96, 20},
                  {"Beatify", 376, 251}, {"SMap001", 800, 600}, {"SMap002", 1374, 600}, {"SMap003", 820, 600},
                  {"SMap004", 1100, 650}, {"SMap005", 1374, 600}};
  for (const auto& e : expected) {
    // Checked before the lookup below, because operator[] would insert a 0 by 0 entry for a
    // missing name.
    ASSERT_TRUE(sizes.count(e.name)) << e.name;
    EXPECT_EQ(sizes[e.name], std::make_pair(e.w, e.h)) << e.name;
  }
}

TEST(DemoWorldExtras, CutSceneArchivesHoldEveryFrameAndTheBackground) {
  TempDir dir;
  databuilder::WriteDemoCutScenes(dir.path(), "");
  const std::string savedDataDir = DataDir;
  DataDir = dir.path().string() + "/";
  Tgk_MrgFile frames("pic\\smlanti.mrg");
  Tgk_MrgFile background("pic\\MirGame4.mrg");
  // Both archives were opened under the temporary directory; the lookups below go through these
  // objects.
  DataDir = savedDataDir;
  for (uint8_t sequence = 0; sequence < 2; ++sequence)
    for (bool simplified : {false, true})
      for (const std::string& name : TB_JPGAnim::FrameNames(sequence, simplified))
        EXPECT_GE(frames.IndexOf(name), 0) << name;
  EXPECT_GE(background.IndexOf("antibg"), 0);
}

TEST(DemoWorldExtras, WeatherKindsSevenToTenFindEveryPicture) {
  TempDir dir;
  databuilder::WriteDemoWeatherExtras(dir.path(), "");
  const std::string savedDataDir = DataDir;
  DataDir = dir.path().string() + "/";
  for (uint8_t kind = 7; kind <= 10; ++kind) {
    // A fresh manager for each kind, so pictures left from the previous kind can't satisfy the
    // checks.
    TB_WeatherManager w;
    w.SetWeather(kind, 1);
    // With no sets the loops below would check nothing and pass.
    ASSERT_FALSE(w.Pictures.empty()) << int(kind);
    for (size_t set = 0; set < w.Pictures.size(); ++set)
      for (size_t frame = 0; frame < w.Pictures[set].size(); ++frame)
        EXPECT_NE(w.Pictures[set][frame], nullptr) << int(kind) << " " << set << " " << frame;
  }
  // The zodiac shares its archive with the battle ground's pictures.
  Tgk_MrgFile twelve("pic\\Twelve.mrg");
  EXPECT_GE(twelve.IndexOf("Twelve12"), 0);
  EXPECT_GE(twelve.IndexOf("Twelve46"), 0);
  DataDir = savedDataDir;
}

TEST(DemoWorldExtras, SchoolTextsLoadWhole) {
  const std::string text = databuilder::DemoSchoolTextFile();
  // Counts line ends, so the last line must end in one too; ten lines would have to load as nine.
  const int32_t lines = static_cast<int32_t>(std::count(text.begin(), text.end(), '\n'));
  // Every line but the comment is taken.
  EXPECT_EQ(school_texts::LoadFromBytes(std::vector<uint8_t>(text.begin(), text.end())), lines - 1);
  EXPECT_FALSE(school_texts::Notice(5, "art", 11).empty());
  // The loaded texts outlive this test's locals, so they are dropped before another test runs.
  school_texts::Clear();
}

}  // namespace
