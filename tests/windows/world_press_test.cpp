// What a press in the world does on the game's side of the input routing:
// the refusals of a press on the ground, the point it aims at, and the armed
// click actions of the game table and the cannon.
#include <gtest/gtest.h>

#include "chat_fixture.h"
#include "stage/click_actions.h"
#include "stage/scene_input.h"
#include "ui/gk_cursor.h"
#include "world/map/gk_mapctrl.h"

namespace {

using Strings = std::vector<std::string>;

class WorldPressTest : public ChatWorld {
 protected:
  WorldPressTest() {
    stage->Stage = Tgk_StageCtrl::StageGame;
    GameCursor = &cursor;
    MapView = &view;
    view.OriginX = 1000;
    view.OriginY = 2000;
  }
  ~WorldPressTest() override { MapView = nullptr; }
  Tgk_Cursor cursor;
  Tgk_MapCtrl view;
};

TEST_F(WorldPressTest, AGroundPressAimsAtTheMapPointOnTheEvenGrid) {
  const struct {
    int32_t sx, sy, mx, my;
  } cases[] = {{100, 50, 1100, 2050}, {101, 50, 1102, 2050}, {0, 1, 1001, 2001}, {799, 599, 1799, 2599}, {799, 598, 1800, 2598}};
  for (const auto& c : cases) {
    int32_t mx = 0, my = 0;
    GroundPressTarget(c.sx, c.sy, 1000, 2000, mx, my);
    EXPECT_EQ(mx, c.mx) << c.sx << "," << c.sy;
    EXPECT_EQ(my, c.my) << c.sx << "," << c.sy;
  }
}

TEST_F(WorldPressTest, ThePlayersStateRefusesAGroundPressWithItsNotice) {
  const struct {
    const char* what;
    int counter;
    int16_t value;
    uint8_t stageLock;
    Strings notices;
  } cases[] = {
      {"paralysed", 3, 5, 0, {"麻痹中......"}},
      {"acupoints sealed", 6, 1, 0, {"封穴中......"}},
      {"in a coma", 9, 31, 0, {"昏迷中......"}},
      {"a short coma does not refuse", 9, 30, 0, {}},
      {"stage lock", 0, 0, 1, {}},
  };
  Tgk_Man& own = men.OwnCharacter();
  for (const auto& c : cases) {
    for (auto& v : role.StatusCounters) v = 0;
    if (c.counter != 0) role.StatusCounters[c.counter] = c.value;
    stage->StageLock = c.stageLock;
    own.TargetX = own.X;
    own.TargetY = own.Y;
    SceneInputOfGame.WorldPress(0, 300, 200);
    EXPECT_EQ(Notices(), c.notices) << c.what;
    if (c.value != 30) EXPECT_TRUE(Sent().empty()) << c.what;
    Sent();
  }
}

TEST_F(WorldPressTest, TheGameTableShootsAtMostOnceASecond) {
  const auto fire = [&] {
    cursor.SetMode(57);
    cursor.ClickPending = 0;
    cursor.FireClickAction(0, 0, 10, 20);
  };
  Tgk_Cursor::ModeClickAction = FireModeClickAction;
  fire();
  const Strings first = Sent();
  ASSERT_EQ(first.size(), 1u);
  EXPECT_EQ(first[0].substr(first[0].size() - 4), std::string("\xf2\x03\xe4\x07", 4)) << "map x 1010, y 2020";
  EXPECT_EQ(cursor.Mode, 0);
  FrameNow += 1000;
  fire();
  EXPECT_TRUE(Sent().empty()) << "1000 ms are not more than 1000";
  FrameNow += 20;
  fire();
  EXPECT_EQ(Sent().size(), 1u);
}

TEST_F(WorldPressTest, SafeAreasHoldTheirLeftAndTopEdgesOnly) {
  const struct {
    int32_t map, x, y;
    bool safe;
  } cases[] = {
      {9804, 1200, 4704, true},   {9804, 1486, 5071, true},   {9804, 1487, 4800, false},
      {9804, 1300, 5072, false},  {9801, 10320, 1776, true},  {9801, 10512, 2000, false},
      {9813, 10175, 911, true},   {9812, 11088, 9000, false}, {9823, 11616, 4752, true},
      {9823, 11700, 5040, false}, {1000, 1300, 4800, false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsInSafeArea(c.map, c.x, c.y), c.safe) << c.map << " " << c.x << "," << c.y;
  // The cannon refuses a shot into one.
  Tgk_Cursor::ModeClickAction = FireModeClickAction;
  scene.MapNumber = 9804;
  cursor.SetMode(46);
  cursor.FireClickAction(0, 0, 300, 2800);
  EXPECT_EQ(Notices(), Strings{"安全区域不能炮击"});
  EXPECT_EQ(cursor.Mode, 0);
}

}  // namespace
