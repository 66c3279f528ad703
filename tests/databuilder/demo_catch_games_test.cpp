// The demo's catching-game pictures as the games load them: the sizes their
// drawing relies on, the toad field painted from the hazard map, the cake
// words, and archives shared with other writers keeping their entries.
#include "demo_catch_games.h"

#include <gtest/gtest.h>

#include "demo_games.h"
#include "demo_world_extras.h"
#include "games/cfruit.h"
#include "games/dov_wantcake.h"
#include "games/vrn_catchfishhandle.h"
#include "games/vrn_catchmanhandle.h"
#include "games/vrn_firetoadhandle.h"
#include "platform/clock.h"
#include "res/gk_file.h"
#include "support/temp_dir.h"

namespace {

class DemoCatchGamesTest : public ::testing::Test {
 protected:
  DemoCatchGamesTest() : clock(0), scoped(clock) {
    // The cut-scenes' writer makes pic\MirGame4.mrg first in the demo.
    databuilder::WriteDemoCutScenes(dir.path(), "");
    databuilder::WriteDemoCatchGames(dir.path(), "");
    saved = DataDir;
    DataDir = dir.path().string() + "/";
  }
  ~DemoCatchGamesTest() override { DataDir = saved; }
  TempDir dir;
  std::string saved;
  FakeClock clock;
  ScopedClock scoped;
};

TEST_F(DemoCatchGamesTest, TheGamesFindTheirPicturesAtTheSizesTheyDraw) {
  for (uint8_t variant = 0; variant < 5; ++variant) {
    VRN_CatchManHandle g(variant);
    EXPECT_EQ(g.Background.Width, 640);
    EXPECT_EQ(g.CatcherWidth, 80);
    EXPECT_EQ(g.CatcherHeight, 90);
    EXPECT_GT(g.ObjectWidth, 0) << int(variant);
    for (const auto& picture : g.Objects[29].Pictures) EXPECT_GT(picture.Width, 0) << int(variant);
    for (const auto& picture : g.CatcherPictures) EXPECT_EQ(picture.Width, 80);
  }
  VRN_CatchFishHandle fish;
  EXPECT_EQ(fish.Background.Width, 800);
  EXPECT_EQ(fish.WaterFallSheet.Height, 410 * 4);
  EXPECT_EQ(fish.NearSheet.Width, 119 * 11);
  EXPECT_EQ(fish.NearSheet.Height, 65 * 4);
  EXPECT_EQ(fish.ThrowSheet.Height, 171 * 6 + 169);
  EXPECT_EQ(fish.SnowSheet.Height, 525 * 3);
  for (const auto& segment : fish.GaugePictures) EXPECT_GT(segment.Width, 0);
  CFruit fruit;
  EXPECT_EQ(fruit.Field.Width, 640);
  EXPECT_GE(fruit.Sheet.Width, 480);
  EXPECT_GE(fruit.Sheet.Height, 410);
  TDOV_WantCake cake;
  EXPECT_EQ(cake.Background.Width, 640);
  for (const auto& c : cake.Cakes) EXPECT_EQ(c.Width, 200);
  EXPECT_GT(cake.Token.Width, 0);
  EXPECT_GT(cake.Miss.Width, 0);
  // The cut-scene background stays beside the cakes.
  Tgk_MrgFile shared("pic\\MirGame4.mrg");
  EXPECT_GE(shared.IndexOf("antibg"), 0);
  EXPECT_GE(shared.IndexOf("cake6"), 0);
}

TEST_F(DemoCatchGamesTest, TheToadFieldShowsItsPaths) {
  VRN_FireToadHandle g;
  EXPECT_EQ(g.WalkSheet.Width, 180);
  EXPECT_EQ(g.BatSheet.Width, 240);
  for (const auto& field : g.Fields) {
    ASSERT_EQ(field.Width, 640);
    // Path cells are sand, burning cells red: a pixel inside each cell, clear
    // of the embers, tells them apart.
    int32_t wrong = 0;
    for (int32_t c = 0; c < 64; ++c)
      for (int32_t r = 0; r < 48; ++r) {
        const uint16_t p = field.Pixels[static_cast<size_t>(10 * r + 7) * field.Width + 10 * c + 7];
        const int32_t red = p >> 11, green = (p >> 5) & 0x3F;
        const bool looksBurning = green < 2 * red - 10;
        wrong += looksBurning != (VRN_FireToadHandle::HazardMap[static_cast<size_t>(c * 48 + r)] != 0);
      }
    EXPECT_EQ(wrong, 0);
  }
}

TEST(DemoCatchGamesKeeperTest, TheKeepersSecondQuestionStartsTheSixGames) {
  databuilder::EventPackSpec pack;
  std::vector<TTev_Object> objects;
  EXPECT_THROW(databuilder::AddDemoCatchGamesKeeper(pack), std::runtime_error);
  databuilder::AddDemoGamesKeeper(objects, pack);
  databuilder::AddDemoCatchGamesKeeper(pack);
  const TTev_Effect& first = pack.Effects[static_cast<size_t>(pack.Events[databuilder::kDemoGamesKeeperEvent].Effects[0])];
  // The keeper's own three games and the puzzle games' answer come first.
  ASSERT_EQ(first.Pairs.size(), 5u);
  EXPECT_EQ(first.Pairs.back().second, databuilder::kDemoCatchGamesEvent);
  const TTev_Effect& second = pack.Effects[static_cast<size_t>(pack.Events[databuilder::kDemoCatchGamesEvent].Effects[0])];
  EXPECT_EQ(second.Type, 9);
  ASSERT_EQ(second.Pairs.size(), 6u);
  for (size_t k = 0; k < 6; ++k) {
    const TTev_Event& e = pack.Events[static_cast<size_t>(second.Pairs[k].second)];
    const TTev_Effect& game = pack.Effects[static_cast<size_t>(e.Effects[0])];
    EXPECT_EQ(game.Type, 26);
    EXPECT_EQ(game.Code, databuilder::kDemoCatchGameSelectors[k]);
    EXPECT_EQ(game.War.WinEvent, databuilder::kDemoGamesKeeperEvent + 4);
  }
  const auto texts = databuilder::WithCatchGamesTexts({});
  EXPECT_EQ(texts.size(), 8u);
}

}  // namespace
