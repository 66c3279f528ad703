// The weather particles: the timed-snow control of each frame, the build
// of each kind, the sway and fall steps with their rounding, and the
// lucky-ball pieces that fly only after a burst.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "demo_weather.h"
#include "res/gk_memsur.h"
#include "scene_fixture.h"
#include "support/ground_fixture.h"
#include "support/temp_dir.h"
#include "world/map/gk_mapctrl.h"
#include "world/overlays/b_weathermanager.h"

namespace {

class WeatherTest : public SceneTest {
 protected:
  WeatherTest() {
    delete SeasonWeather;
    SeasonWeather = nullptr;
  }
  ~WeatherTest() override {
    delete SeasonWeather;
    SeasonWeather = nullptr;
  }
  void Steps(TB_WeatherManager& w, int frames) {
    for (int i = 0; i < frames; ++i) {
      FrameNow += 20;
      w.StepAll();
    }
  }
};

TEST_F(WeatherTest, TimedSnowFollowsTheHourTheSwitchAndTheMark) {
  const struct {
    uint8_t hour, switchOn, mark;
    int32_t scene;
    size_t particles;
  } cases[] = {
      {6, 1, 1, 0, 400},  // map 20 has amount 2
      {2, 1, 1, 0, 0},    // not a weather hour
      {6, 0, 1, 0, 0},    // the server has not switched it on
      {6, 1, 0, 0, 0},    // the map shows no timed weather
  };
  for (const auto& c : cases) {
    GameScene->MapNumber = 20;
    GameScene->SceneKind = c.scene;
    GameScene->ClockHour = c.hour;
    GameScene->WeatherSwitch = c.switchOn;
    TB_WeatherManager w;
    w.MapMark = c.mark;
    w.TickAndDraw();
    EXPECT_EQ(w.Elements.size(), c.particles) << int(c.hour) << int(c.switchOn) << int(c.mark);
    EXPECT_EQ(w.Kind, c.particles != 0 ? 1 : 0);
  }
  // Running snow ends when the hour turns, unless an activity runs.
  for (int32_t scene : {0, 3}) {
    GameScene->SceneKind = scene;
    GameScene->ClockHour = 6;
    GameScene->WeatherSwitch = 1;
    TB_WeatherManager w;
    w.MapMark = 1;
    w.TickAndDraw();
    GameScene->ClockHour = 2;
    w.TickAndDraw();
    EXPECT_EQ(w.Kind, scene == 3 ? 1 : 0) << scene;
    EXPECT_EQ(w.Elements.empty(), scene != 3) << scene;
  }
}

TEST_F(WeatherTest, BuildsByKindAndKeepsTheOldBuildOnBadValues) {
  EXPECT_EQ(TB_WeatherManager::ElementCount(1, 3), 700);
  EXPECT_EQ(TB_WeatherManager::ElementCount(5, 1), 8);
  EXPECT_EQ(TB_WeatherManager::ElementCount(9, 2), 25);
  EXPECT_EQ(TB_WeatherManager::ElementCount(10, 0), 200);
  EXPECT_EQ(TB_WeatherManager::ElementCount(3, 4), 0);
  const struct {
    uint8_t kind;
    int32_t set, frame;
    const char* name;
  } names[] = {
      {1, 0, 0, "snow1_1"},  {2, 4, 3, "snow5_4"},    {3, 2, 0, "rain3"},     {3, 2, 3, "rain13"},
      {4, 1, 0, "leaf2"},    {5, 1, 5, "flower25"},   {6, 4, 2, "maple52"},   {7, 0, 4, "Ice14"},
      {8, 3, 0, "Flame4"},   {9, 2, 3, "Twelve44"},   {10, 6, 5, "Piece0705"},
  };
  for (const auto& n : names) EXPECT_EQ(TB_WeatherManager::EntryName(n.kind, n.set, n.frame), n.name);

  TB_WeatherManager w;
  w.SetWeather(4, 1);
  ASSERT_EQ(w.Elements.size(), 8u);
  for (const auto& e : w.Elements) EXPECT_LT(e.PictureSet, 2);  // amount 1: the two small sets
  w.SetWeather(1, 4);
  EXPECT_EQ(w.Kind, 1);
  EXPECT_EQ(w.Elements.size(), 8u);
  w.SetWeather(11, 2);
  EXPECT_EQ(w.Kind, 11);
  EXPECT_EQ(w.Elements.size(), 8u);
  w.SetWeather(0, 2);
  EXPECT_TRUE(w.Elements.empty());
}

TEST_F(WeatherTest, FlatKindsFallStraightAndPositionsRoundHalvesToEven) {
  TB_WeatherManager rain;
  rain.SetWeather(3, 3);
  FrameNow += 20;
  rain.StepAll();
  int checked = 0;
  for (const auto& e : rain.Elements)
    if (e.PictureSet == 3 && e.Dissolving == 0) {
      EXPECT_EQ(e.X, e.BaseX + 8);
      ++checked;
    }
  EXPECT_GT(checked, 0);

  // Half a period of a fall of 5 is 2.5 pixels: 2; 0.7 of it is 3.5: 4.
  // Upward (negative) halves and larger ones go to the even neighbour too.
  TB_WeatherManager snow;
  snow.SetWeather(1, 2);
  const struct {
    uint32_t elapsed;
    int32_t fall;
    int32_t dy;
  } falls[] = {{500, 5, 2},   {700, 5, 4},     {300, 5, 2},     {100, 5, 0},     {500, -5, -2},
               {700, -5, -4}, {300, -5, -2},   {100, -5, 0},    {900, -5, -4},   {500, 2001, 1000},
               {500, 2003, 1002}, {500, -2001, -1000}, {250, 10, 2}, {750, 10, 8}};
  for (const auto& f : falls) {
    TB_WeatherElement e = snow.Elements[0];
    e.FallPerPeriod = f.fall;
    e.FallPeriod = 1000;
    e.Dissolving = 0;
    e.PhaseStart = FrameNow - f.elapsed;
    snow.Step(e);
    EXPECT_EQ(e.Y - e.BaseY, f.dy) << f.elapsed << " of a fall of " << f.fall;
  }
  // A phase that starts in a later frame waits.
  TB_WeatherElement later = snow.Elements[0];
  later.PhaseStart = FrameNow + 100;
  later.Y = later.BaseY + 33;
  snow.Step(later);
  EXPECT_EQ(later.Y, later.BaseY + 33);
}

TEST_F(WeatherTest, BallPiecesFlyOnlyAfterABurstOfTheirGroup) {
  TB_WeatherManager ball;
  ball.SetWeather(10, 1);
  ASSERT_EQ(ball.Elements.size(), 200u);
  for (const auto& e : ball.Elements) EXPECT_EQ(e.Active, 0);
  ball.Burst(1, 325, 287);
  for (const auto& e : ball.Elements) {
    EXPECT_EQ(e.Active, e.Index < 100 ? 1 : 0);
    if (e.Index < 100) {
      EXPECT_GE(e.BaseX, 325);
      EXPECT_LT(e.BaseX, 475);
      EXPECT_GT(e.BaseY, 287 - 70);
    }
  }
  // They fall 60 pixels a period; below the window (y > 600) they stop.
  Steps(ball, 700);
  for (const auto& e : ball.Elements) EXPECT_EQ(e.Active, 0);
  // A piece that falls below the window stops at once.
  ball.Burst(2, 0, 0);
  TB_WeatherElement& low = ball.Elements[150];
  low.BaseY = 700;
  FrameNow += 20;
  ball.Step(low);
  EXPECT_EQ(low.Active, 0);
  // The season weather's control leaves the ball pieces alone.
  GameScene->WeatherSwitch = 0;
  ball.TickAndDraw();
  EXPECT_EQ(ball.Kind, 10);
}

TEST_F(WeatherTest, TheLuckyBallDrawMakesBurstsAndFreesItsPieces) {
  BallDrawn();  // no draw running: nothing
  EXPECT_EQ(BallDrawWeather, nullptr);
  StartBallDrawWeather();
  ASSERT_NE(BallDrawWeather, nullptr);
  EXPECT_EQ(BallDrawWeather->Kind, 10);
  ASSERT_EQ(BallDrawWeather->Elements.size(), 200u);
  TB_WeatherManager* first = BallDrawWeather;
  StartBallDrawWeather();
  EXPECT_EQ(BallDrawWeather, first) << "one draw at a time";
  BallDrawn();
  int active = 0;
  for (const auto& e : BallDrawWeather->Elements) {
    if (e.Active == 0) continue;
    ++active;
    EXPECT_LT(e.Index, 100);
    EXPECT_GE(e.BaseX, 325);
    EXPECT_LT(e.BaseX, 475);
  }
  EXPECT_EQ(active, 100);
  EndBallDrawWeather();
  EXPECT_EQ(BallDrawWeather, nullptr);
}

TEST_F(WeatherTest, SwitchMessageMarksTheCurrentMap) {
  GameScene->MapNumber = 1000;
  GameScene->ClockHour = 6;
  GameScene->WeatherSwitch = 0;
  SwitchOnSeasonWeather();
  ASSERT_NE(SeasonWeather, nullptr);
  EXPECT_EQ(GameScene->WeatherSwitch, 1);
  EXPECT_EQ(SeasonWeather->MapMark, 1);
  SeasonWeather->TickAndDraw();
  EXPECT_EQ(SeasonWeather->Elements.size(), 400u);
  // Elsewhere, with the switch on, the season weather is freed.
  UpdateSeasonWeather(1);
  EXPECT_EQ(SeasonWeather, nullptr);
}

// The particles are copied from their pictures' kept row spans: the frame must
// come out as the keyed draw of every particle gives it, for every kind's
// pictures, particles across every edge of the frame, and a picture
// replaced after the load (its spans no longer fit it: drawn keyed).
TEST_F(WeatherTest, KeptRunsDrawWhatTheKeyedDrawGives) {
  const struct {
    const char* name;
    uint8_t kind;
    bool replace = false;
  } cases[] = {{"snow", 1}, {"rain", 3}, {"leaves", 4}, {"flowers", 5}, {"a replaced picture", 1, true}};
  TempDir dir;
  ScopedDataDir data(dir.path());
  databuilder::WriteDemoWeather(dir.path());
  for (const auto& c : cases) {
    TB_WeatherManager w;
    w.SetWeather(c.kind, 3);
    ASSERT_FALSE(w.Pictures.empty()) << c.name;
    ASSERT_NE(w.Pictures[0][0], nullptr) << c.name;
    if (c.replace) {
      auto pic = std::make_unique<Tgk_Mem8bit>();
      const Tgk_Mem8bit& old = *w.Pictures[0][0];
      pic->Width = old.Width;
      pic->Height = old.Height;
      pic->AllocPixels();
      // Drawn where the old one was transparent.
      std::transform(old.Pixels, old.Pixels + old.Width * old.Height, pic->Pixels,
                     [](uint16_t p) { return static_cast<uint16_t>(p == 0 ? 0x1234 : 0); });
      pic->SetTransparent(1);
      w.Pictures[0][0] = std::move(pic);
    }
    Tgk_PlainPic kept, keyed;
    kept.SetSize(800, 600);
    keyed.SetSize(800, 600);
    for (int32_t i = 0; i < 800 * 600; ++i) kept.Pixels[i] = keyed.Pixels[i] = static_cast<uint16_t>(i * 2654435761u >> 13);
    for (size_t i = 0; i < w.Elements.size(); ++i) {
      TB_WeatherElement& e = w.Elements[i];
      e.Active = 1;
      e.PictureSet = static_cast<int32_t>(i % w.Pictures.size());
      e.Frame = static_cast<uint8_t>(i / w.Pictures.size() % w.Pictures[0].size());
      e.X = static_cast<int32_t>(i * 37 % 880) - 40;
      e.Y = static_cast<int32_t>(i * 53 % 680) - 40;
    }
    w.Draw(kept);
    const bool map = MapView != nullptr;
    const int32_t left = map ? MapView->OriginX : 0, top = map ? MapView->OriginY : 0;
    for (const auto& e : w.Elements) {
      const auto& pic = w.Pictures[static_cast<size_t>(e.PictureSet)][e.Frame];
      if (pic) keyed.Draw(e.X - left, e.Y - top, *pic, 1);
    }
    EXPECT_TRUE(std::equal(kept.Pixels, kept.Pixels + 800 * 600, keyed.Pixels)) << c.name;
  }
}

}  // namespace
