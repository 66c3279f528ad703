// The demo's sharks as the client reads them: the shark keeper stands on a
// free cell of map 1000, the games' sprites are in pic\WylGame.mrg in the
// frame sizes the games cut (a strip of frames side by side), and the
// server's rewards count only what the games reported as it happened.
#include "demo_districts.h"
#include "demo_shark_keeper.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "demo_shark_answers.h"
#include "demo_shark_pictures.h"
#include "ground_map.h"
#include "res/gk_file.h"
#include "res/gk_memsur.h"
#include "support/ground_fixture.h"
#include "support/temp_dir.h"
#include "world/ground/tev_draw.h"

namespace {

// The constructor writes the demo data into the temporary folder before a test body runs, so each
// test reads files made for it alone. dir is declared before data because data is built from its
// path, and members are initialised in that order.
class DemoSharkTest : public ::testing::Test {
 protected:
  DemoSharkTest() : data(dir.path()) {
    databuilder::WriteDemoGroundMap(dir.path());
    databuilder::WriteDemoSharkPictures(dir.path());
  }
  ~DemoSharkTest() override {
    // The test that opens only the archive makes no map itself; deleting a null pointer does
    // nothing, and the reset keeps a freed map from being reached through the global.
    delete GroundMap;
    GroundMap = nullptr;
  }
  TempDir dir;
  ScopedDataDir data;
};

TEST_F(DemoSharkTest, TheKeeperStandsOnAStandWithAFreePlaceInFront) {
  ScopedDataDir::RemakeGroundMap();
  TTev_Draw& g = *GroundMap;
  const databuilder::DemoPlace keeper = databuilder::DemoPlaceOf("鲨鱼师傅");
  g.LoadMap(std::to_string(keeper.Map));
  ASSERT_EQ(g.LoadError, "");
  EXPECT_TRUE(g.IsBlocked(keeper.X * 3, keeper.Y * 3));
  // A place counts in tiles of 48 pixels, the block test in cells of 16, so a tile is 3 cells wide
  // and high. With Y = 10 the stand is tested at row 30 and the place in front at (480 + 40) / 16
  // = 32, the lowest row of the same tile.
  EXPECT_FALSE(g.IsBlocked(keeper.X * 3, (keeper.Y * 48 + 40) / 16));
}

TEST_F(DemoSharkTest, TheSpritesHaveTheFrameSizesTheGamesCut) {
  Tgk_MrgFile archive("pic\\WylGame.mrg");
  const struct {
    const char* name;
    int32_t frames, w, h;
  } sprites[] = {{"A_S_Black", 8, 123, 50}, {"A_S_Red", 8, 123, 50},   {"A_S_Get", 8, 116, 136},
                 {"F_S_BF", 1, 630, 470},   {"F_S_Shoal", 3, 630, 470}, {"F_S_Deep", 3, 630, 470},
                 {"f_S_Bomb", 1, 28, 25},   {"F_S_BombB", 1, 42, 37},  {"F_S_Leg", 1, 43, 95},
                 {"F_S_Fish", 1, 26, 73},   {"F_S_Meet", 1, 40, 40},   {"F_S_Branch2", 1, 113, 40},
                 {"F_S_Branch3", 1, 40, 113}, {"A_S_Paling", 8, 148, 296}, {"A_S_EndBall", 8, 62, 61}};
  for (const auto& s : sprites) {
    const int32_t index = archive.IndexOf(s.name);
    // A negative index means the name is not in the archive, so the test stops before loading with
    // it.
    ASSERT_GE(index, 0) << s.name;
    Tgk_Mem8bit pic;
    pic.LoadFromMrg(archive, index);
    // Frames lie side by side, so only the width grows with their number: 8 frames of 123 x 50
    // need a picture of 984 x 50.
    EXPECT_EQ(pic.Width, s.frames * s.w) << s.name;
    EXPECT_EQ(pic.Height, s.h) << s.name;
  }
  for (const char* bite : {"A_S_BlackJ", "A_S_BlueJ", "A_S_GreenJ", "A_S_RedJ"})
    EXPECT_GE(archive.IndexOf(bite), 0) << bite;
}

// 喂食 plays the feeding over the shark window: a captioned pond and frames
// of pellets and the shark, not a bare box.
TEST(DemoSharkPictures, TheFeedingShowsItsCaptionPelletsAndTheShark) {
  std::vector<NamedPicture> pictures;
  databuilder::AddSharkWindowPictures(pictures, "");
  const auto named = [&](const char* name) {
    return std::find_if(pictures.begin(), pictures.end(), [&](const NamedPicture& p) { return p.name == name; });
  };
  const auto pond = named("WylSF1");
  ASSERT_NE(pond, pictures.end());
  // Pixels are stored row by row, so this range is rows 6 to 25 in full width. A second colour
  // there is the sign that something is drawn on the ground.
  const std::set<uint16_t> caption(pond->pixels.begin() + 6 * pond->width, pond->pixels.begin() + 26 * pond->width);
  EXPECT_GE(caption.size(), 2u) << "the caption's words on the water";
  const auto frames = named("WylSAni1");
  ASSERT_NE(frames, pictures.end());
  // The loops below find frame f at columns f * 340 to f * 340 + 339, which holds only for a strip
  // of exactly 5440 columns.
  ASSERT_EQ(frames->width, 16 * 340);
  for (int32_t f = 0; f < 16; ++f) {
    std::set<uint16_t> colours;
    int32_t clear = 0;
    for (int32_t y = 0; y < frames->height; ++y)
      for (int32_t x = f * 340; x < (f + 1) * 340; ++x) {
        const uint16_t c = frames->pixels[static_cast<size_t>(y * frames->width + x)];
        colours.insert(c);
        clear += c == 0 ? 1 : 0;
      }
    // The clear value 0 is counted as a colour too, so a frame with clear pixels needs three more.
    EXPECT_GE(colours.size(), 4u) << "frame " << f << ": the water, pellets, the shark and its eye";
    // The bound is 66300, three quarters of 340 x 260 = 88400 pixels.
    EXPECT_GT(clear, 340 * 260 * 3 / 4) << "frame " << f << " lets the pond show through";
  }
}

TEST(DemoSharkRewards, OnlyWhatTheGameReportedCounts) {
  struct Case {
    const char* what;
    int32_t reported, claimed;
    uint64_t elapsed;
    int32_t training;
  };
  // The last two rows pin the time limit to the unit: a game of 30000 may end 1000 early, so 29000
  // still pays 10 and 28999 pays nothing.
  const Case cases[] = {
      {"no hit", 0, 0, 31000, 10},
      {"more hits claimed than reported", 2, 200, 31000, 1},
      {"fewer hits claimed than reported", 4, 1, 31000, 6},
      {"ended too soon", 0, 0, 5000, 0},
      {"ended within the network's second", 0, 0, 29000, 10},
      {"ended more than a second early", 0, 0, 28999, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(testserver::DemoTrainingReward(c.reported, c.claimed, c.elapsed), c.training) << c.what;
  }
  EXPECT_EQ(testserver::DemoCatchingReward(30, 30, 61000), 10) << "30 points win";
  EXPECT_EQ(testserver::DemoCatchingReward(12, 200, 61000), 4) << "a claim above the catches counts the catches";
  EXPECT_EQ(testserver::DemoCatchingReward(30, 30, 20000), 0) << "ended too soon";
  // The catching game runs 60000, so the same allowance puts its limit at 59000.
  EXPECT_EQ(testserver::DemoCatchingReward(30, 30, 59000), 10) << "within the network's second";
  EXPECT_EQ(testserver::DemoCatchingReward(30, 30, 58999), 0) << "more than a second early";
}

}  // namespace
