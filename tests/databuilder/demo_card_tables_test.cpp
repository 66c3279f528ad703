// The chess-mahjong and card tables' pictures as the tables load them, at
// the sizes their drawing relies on, beside the figures already in
// pic\WylGame.mrg, each "s" form under both names.
#include "demo_card_tables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "demo_table_games.h"
#include "platform/clock.h"
#include "res/gk_file.h"
#include "res/gk_memsur.h"
#include "support/temp_dir.h"

namespace {

TEST(DemoCardTablesTest, TheTablesFindTheirPicturesAtTheSizesTheyDraw) {
  FakeClock clock(0);
  ScopedClock scoped(clock);
  TempDir dir;
  databuilder::WriteDemoTableGames(dir.path(), "");
  databuilder::WriteDemoCardTablePictures(dir.path(), "");
  const std::string saved = DataDir;
  DataDir = dir.path().string() + "/";
  const struct {
    const char* entry;
    int32_t width, height;
  } sizes[] = {
      {"Str_Num", 550, 55},   {"Btn_feeling", 40, 160}, {"F_Chess", 301, 94},  {"F_ChessB", 602, 188},
      {"F_poker", 884, 360},  {"F_Bpoker", 1768, 720},  {"Btn_Eats", 140, 34}, {"Btn_pork", 110, 34},
      {"A_four2s", 10600, 50}, {"F_Confirm", 186, 90},  {"bwoman05", 65, 64},  {"A_wash", 2220, 270},
  };
  for (const auto& s : sizes) {
    SCOPED_TRACE(s.entry);
    std::unique_ptr<Tgk_Mem8bit> pic(LoadGamePicture("pic\\WylGame.mrg", s.entry));
    ASSERT_NE(pic, nullptr);
    EXPECT_EQ(pic->Width, s.width);
    EXPECT_EQ(pic->Height, s.height);
  }
  const auto names = databuilder::DemoCardTablePictureNames();
  for (const char* both : {"Btn_Again", "Str_felling3", "A_same2", "F_master", "Btn_bleave"}) {
    EXPECT_NE(std::find(names.begin(), names.end(), both), names.end()) << both;
    EXPECT_NE(std::find(names.begin(), names.end(), std::string(both) + "s"), names.end()) << both;
  }
  DataDir = saved;
}

// The countdown's digits stand on a see-through ground: the card result
// draws its countdown at (185, 135) of its window, over the second loser's
// doubling marks (at 94 + 26k, 145), which a digit on a full disc hid.
TEST(DemoCardTablesTest, TheCountdownDigitsLeaveMostOfTheirFrameSeeThrough) {
  TempDir dir;
  databuilder::WriteDemoCardTablePictures(dir.path(), "");
  const std::string saved = DataDir;
  DataDir = dir.path().string() + "/";
  std::unique_ptr<Tgk_Mem8bit> digits(LoadGamePicture("pic\\WylGame.mrg", "Str_Num"));
  DataDir = saved;
  ASSERT_NE(digits, nullptr);
  for (int32_t d = 0; d < 10; ++d) {
    SCOPED_TRACE(d);
    int32_t drawn = 0;
    for (int32_t y = 0; y < 55; ++y)
      for (int32_t x = 55 * d; x < 55 * d + 55; ++x) drawn += digits->IsPixelColor(x, y, 0) ? 0 : 1;
    EXPECT_GT(drawn, 20) << "the digit shows";
    EXPECT_LT(drawn, 55 * 55 / 4);
  }
}

}  // namespace
