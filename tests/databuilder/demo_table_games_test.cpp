// The demo's table-game pictures as the games load them, at the sizes
// their drawing relies on, in archives shared with other writers (whose
// entries stay).
#include "demo_table_games.h"

#include <gtest/gtest.h>

#include "demo_world_extras.h"
#include "games/mini_game.h"
#include "platform/clock.h"
#include "res/gk_file.h"
#include "res/gk_memsur.h"
#include "support/temp_dir.h"

namespace {

// Each test gets its own temporary folder, filled by the constructor before the body runs, with
// DataDir pointing into it and the clock replaced by a fake one that starts at 0.
class DemoTableGamesTest : public ::testing::Test {
 protected:
  DemoTableGamesTest() : clock(0), scoped(clock) {
    // The cut-scenes' writer makes pic\MirGame4.mrg first in the demo.
    databuilder::WriteDemoCutScenes(dir.path(), "");
    // Runs second, so it meets a MirGame4.mrg that already holds the cut-scenes' entries and has
    // to add its own to it.
    databuilder::WriteDemoTableGames(dir.path(), "");
    // DataDir is global and outlives the test, so the old value is kept before it is replaced.
    saved = DataDir;
    DataDir = dir.path().string() + "/";
  }
  // The body runs before the members are destroyed, so DataDir has stopped naming the folder by
  // the time dir goes.
  ~DemoTableGamesTest() override { DataDir = saved; }
  struct Size {
    const char* archive;
    const char* entry;
    int32_t width, height;
  };
  TempDir dir;
  std::string saved;
  // Must stay declared above scoped: members are built in declaration order and destroyed in
  // reverse, so the clock exists for as long as scoped does.
  FakeClock clock;
  ScopedClock scoped;
};

TEST_F(DemoTableGamesTest, TheGamesFindTheirPicturesAtTheSizesTheyDraw) {
  const Size sheets[] = {
      {"pic\\MirGame4.mrg", "ChessBg", 440, 490},  {"pic\\MirGame4.mrg", "chess001", 43, 47},
      {"pic\\MirGame4.mrg", "chess014", 43, 47},   {"pic\\MirGame4.mrg", "chess2s", 258, 48},
      {"pic\\MirGame4.mrg", "chess3", 258, 48},    {"pic\\MirGame4.mrg", "LRole8", 50, 100},
      {"pic\\MirGame4.mrg", "RRole1", 50, 100},    {"pic\\MirGame4.mrg", "Hit1", 148, 111},
      {"pic\\MirGame4.mrg", "Hit2", 156, 128},     {"pic\\MirGame4.mrg", "Hit3", 160, 116},
      {"pic\\MirGame4.mrg", "IFLife", 560, 35},    {"pic\\MirGame4.mrg", "IFRound", 128, 63},
      {"pic\\MirGame4.mrg", "IFMana6", 86, 150},   {"pic\\MirGame4.mrg", "antibg", 254, 194},
      {"pic\\WylGame.mrg", "bwoman05", 65, 64},    {"pic\\WylGame.mrg", "F_status", 80, 95},
      {"pic\\Gamble2.mrg", "6", 40, 40},           {"pic\\Gamble2.mrg", "112", 200, 220},
      {"pic\\Gamble2.mrg", "Throw2s", 138, 43},    {"pic\\Gamble1.mrg", "Leavebs", 138, 43},
  };
  for (const Size& s : sheets) {
    SCOPED_TRACE(s.entry);
    const auto archive = OpenGameArchive(s.archive);
    // A fatal check, since the archive is used just below; it ends the whole test, while a wrong
    // size lets the loop go on.
    ASSERT_NE(archive, nullptr);
    Tgk_Mem8bit pic;
    LoadGameSheet(archive.get(), s.entry, pic);
    EXPECT_EQ(pic.Width, s.width);
    EXPECT_EQ(pic.Height, s.height);
  }
  const Size backgrounds[] = {{"pic\\MirGB3.mrg", "RBG", 800, 600},
                              {"pic\\MirGB3.mrg", "IFBG", 800, 600},
                              {"pic\\GambleB2.mrg", "BG2", 800, 600}};
  for (const Size& s : backgrounds) {
    SCOPED_TRACE(s.entry);
    const auto archive = OpenGameArchive(s.archive);
    Tgk_PlainPic pic;
    // Unlike LoadGameSheet, this loader is told the size, here the expected 800 x 600.
    LoadGameBackground(archive.get(), s.entry, s.width, s.height, pic);
    EXPECT_EQ(pic.Width, s.width);
  }
}

}  // namespace
