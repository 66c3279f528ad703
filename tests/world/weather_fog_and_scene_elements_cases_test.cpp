// Cases for the falling weather and the lucky-ball pieces, the battle fog,
// the flying arrows and the trap, the skill-book practice check, and the
// scene-map elements with their drawing passes, element states and contest
// slots.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "chars/gk_manmanager.h"
#include "chars/gk_npc.h"
#include "chars/gk_npcmanager.h"
#include "chars/gk_role.h"
#include "features/arts/qel_highlevelskill.h"
#include "mrg_writer.h"
#include "picture_archives.h"
#include "pictures.h"
#include "platform/clock.h"
#include "res/gk_memsur.h"
#include "scene_fixture.h"
#include "support/ground_fixture.h"
#include "support/temp_dir.h"
#include "windows/gk_controlform.h"
#include "world/map/gk_mapctrl.h"
#include "world/map/vrn_scenehandle.h"
#include "world/overlays/b_weathermanager.h"
#include "world/overlays/qel_movingpics.h"
#include "world/skillbook.h"
#include "battle/bx.h"
#include "battle/bx_fight.h"
#include "ui/gk_form.h"
#include "ui/wyl_scroll.h"

namespace overlay_cases {
namespace {

// A w x h picture entry in bands of the colours, stacked top to bottom.
std::vector<uint8_t> BandPicture(int32_t w, int32_t h, std::vector<uint16_t> colours) {
  std::vector<uint8_t> idx(static_cast<size_t>(w) * h);
  // Like a strip of frames: 200 rows in four colours give bands of 50, so row 149 has index 1 + 2
  // = 3 and is still the third colour. The height should be a multiple of the number of colours,
  // or the last rows get an index past the palette.
  const int32_t band = h / static_cast<int32_t>(colours.size());
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) idx[static_cast<size_t>(y) * w + x] = static_cast<uint8_t>(1 + y / band);
  colours.insert(colours.begin(), 0);
  return databuilder::PalettePicEntry(w, h, 0, 0, colours, idx);
}

// Adds two RGB565 colours channel by channel, each channel saturating.
uint16_t AddSaturated(uint16_t a, uint16_t b) {
  // The channels are added apart, since a plain sum would carry from one into the next. For 0x0801
  // and 0xF800 the red sum 1 + 31 is held at 31, green stays 0 and blue stays 1, which gives
  // 0xF801.
  const int r = std::min(31, (a >> 11) + (b >> 11));
  const int g = std::min(63, ((a >> 5) & 63) + ((b >> 5) & 63));
  const int bl = std::min(31, (a & 31) + (b & 31));
  return static_cast<uint16_t>(r << 11 | g << 5 | bl);
}

// ---------------------------------------------------------------------------
// Weather particles
// ---------------------------------------------------------------------------

class WeatherCases : public SceneTest {
 protected:
  // The view origin is away from zero, so a mix-up of map points and screen points changes the
  // expected numbers instead of passing unseen.
  static constexpr int32_t kLeft = 480, kTop = 240;
  WeatherCases() {
    // SeasonWeather is a global that this fixture owns for the length of a test. It is deleted on
    // both sides, so no test starts with the weather of another.
    delete SeasonWeather;
    SeasonWeather = nullptr;
    if (MapView != nullptr) {
      MapView->OriginX = kLeft;
      MapView->OriginY = kTop;
    }
  }
  ~WeatherCases() override {
    delete SeasonWeather;
    SeasonWeather = nullptr;
  }
  // Without a map view the origin counts as 0, so the expected ranges are still defined.
  int32_t Left() const { return MapView != nullptr ? MapView->OriginX : 0; }
  int32_t Top() const { return MapView != nullptr ? MapView->OriginY : 0; }
};

// Three separate rules are checked here: the hour, the map for a kind of weather, and the amount
// of weather for a map. The clock has twelve hours, and six of them allow weather.
TEST_F(WeatherCases, HoursAndMapsThatShowWeather) {
  for (uint8_t hour = 0; hour < 12; ++hour) {
    GameScene->ClockHour = hour;
    const bool want = hour == 0 || hour == 1 || hour == 5 || hour == 6 || hour == 7 || hour == 11;
    EXPECT_EQ(IsWeatherHour(), want) << int(hour);
  }
  const struct {
    uint16_t map;
    bool kind1, kind2;
  } shows[] = {
      {1510, true, false},   // list A: every kind but 2
      {22007, true, false},  {9524, true, false}, {10706, true, false},
      {3202, true, true},    // list B: every kind
      {10109, true, true},   {1400, true, true},
      {1509, false, false},  // on neither list
      {10110, false, false}, {22008, false, false},
  };
  for (const auto& c : shows) {
    // Both map numbers are set alike, so the result does not hang on which of them the rule reads.
    GameScene->MapNumber = c.map;
    Own().MapNumber = c.map;
    EXPECT_EQ(MapShowsWeather(1), c.kind1) << c.map;
    EXPECT_EQ(MapShowsWeather(2), c.kind2) << c.map;
    EXPECT_EQ(MapShowsWeather(3), c.kind1) << c.map;
  }
  // The pairs sit at the ends of ranges: 1308 still has amount 1 and 1309 has none. MapHasWeather
  // has to agree with an amount other than 0.
  const struct {
    int32_t map, amount;
  } amounts[] = {{1305, 2}, {1306, 1}, {1308, 1}, {1309, 0}, {2805, 0}, {2806, 1}, {3201, 3},
                 {3202, 0}, {9121, 0}, {9122, 3}, {8106, 2}, {8107, 0}, {10100, 3}, {10103, 0}};
  for (const auto& c : amounts) {
    EXPECT_EQ(MapWeatherAmount(c.map), c.amount) << c.map;
    EXPECT_EQ(MapHasWeather(c.map), c.amount != 0) << c.map;
  }
}

// SetWeather builds all particles at once, and the kind and amount decide their number, their
// timings and where they start. The random values are checked against their lowest and highest
// result, the derived ones exactly.
TEST_F(WeatherCases, EachBuildTakesItsKindsTimingsSetsAndSpawnArea) {
  // Both tables are indexed by picture set: set 2 falls 80 pixels in a period and sways by 6.
  const int32_t fall[5] = {60, 70, 80, 90, 100};
  const int32_t sway[5] = {2, 4, 6, 8, 10};
  const struct {
    uint8_t kind, amount;
    size_t count, sets, frames;
    int32_t fallLow, fallHigh, dissolveLow, dissolveHigh;
    bool sine;
  } cases[] = {
      {1, 3, 700, 5, 4, 3000, 3499, 1000, 1499, true},  {3, 2, 400, 5, 4, 50, 199, 200, 499, false},
      {4, 3, 50, 5, 6, 600, 4599, 1500, 2299, true},    {7, 2, 400, 5, 5, 50, 199, 200, 499, false},
      {9, 3, 50, 5, 5, 600, 4599, 1500, 2299, false},   {10, 2, 200, 7, 6, 600, 1599, 1500, 2299, true},
  };
  for (const auto& c : cases) {
    TB_WeatherManager w;
    w.SetWeather(c.kind, c.amount);
    ASSERT_EQ(w.Elements.size(), c.count) << int(c.kind);
    EXPECT_EQ(w.Pictures.size(), c.sets) << int(c.kind);
    if (!w.Pictures.empty()) {
      EXPECT_EQ(w.Pictures[0].size(), c.frames) << int(c.kind);
    }
    // Sway holds the sideways factor by thousandths of a fall period: a full sine with 1 at 250
    // and -1 at 750. Kinds that don't swing hold 1.0 throughout.
    if (c.sine) {
      EXPECT_DOUBLE_EQ(w.Sway[0], 0.0) << int(c.kind);
      EXPECT_NEAR(w.Sway[250], 1.0, 1e-9) << int(c.kind);
      EXPECT_NEAR(w.Sway[750], -1.0, 1e-9) << int(c.kind);
      EXPECT_NEAR(w.Sway[1000], 0.0, 1e-9) << int(c.kind);
    } else {
      EXPECT_TRUE(std::all_of(w.Sway.begin(), w.Sway.end(), [](double v) { return v == 1.0; })) << int(c.kind);
    }
    for (size_t i = 0; i < w.Elements.size(); ++i) {
      const TB_WeatherElement& e = w.Elements[i];
      SCOPED_TRACE(std::to_string(c.kind) + " element " + std::to_string(i));
      EXPECT_EQ(e.Index, static_cast<int32_t>(i));
      EXPECT_EQ(e.Kind, c.kind);
      EXPECT_EQ(e.Amount, c.amount);
      EXPECT_EQ(e.Dissolving, 0);
      EXPECT_EQ(e.Frame, 0);
      EXPECT_EQ(e.PhaseStart, FrameNow);
      EXPECT_EQ(e.X, e.BaseX);
      EXPECT_EQ(e.Y, e.BaseY);
      EXPECT_GE(e.FallPeriod, c.fallLow);
      EXPECT_LE(e.FallPeriod, c.fallHigh);
      EXPECT_GE(e.DissolveTime, c.dissolveLow);
      EXPECT_LE(e.DissolveTime, c.dissolveHigh);
      // Kind 10 differs from the others. Its pieces rest until a burst, choose the amplitude apart
      // from the picture set, and form two groups of 100 that start at two fixed places: x from
      // 149 to 298 for the first and from 501 to 650 for the second.
      if (c.kind == 10) {
        EXPECT_EQ(e.Active, 0);
        EXPECT_GE(e.PictureSet, 0);
        EXPECT_LE(e.PictureSet, 6);
        EXPECT_EQ(e.FallPerPeriod, 60);
        EXPECT_TRUE(std::find(std::begin(sway), std::end(sway), e.Amplitude) != std::end(sway)) << e.Amplitude;
        const int32_t low = i < 100 ? 149 : 501;
        EXPECT_GE(e.BaseX, low);
        EXPECT_LE(e.BaseX, low + 149);
        EXPECT_GE(e.BaseY, 237 - 69);
        EXPECT_LE(e.BaseY, 237);
      } else {
        // These stop the test on a bad set, because the set is used as an index into the two
        // tables right below.
        ASSERT_GE(e.PictureSet, 0);
        ASSERT_LE(e.PictureSet, 4);
        EXPECT_EQ(e.Amplitude, sway[e.PictureSet]);
        EXPECT_EQ(e.FallPerPeriod, fall[e.PictureSet]);
        // Particles start in an area of 1200 x 800 that reaches 200 pixels beyond the view on each
        // side, so some drift in from outside.
        EXPECT_GE(e.BaseX, Left() - 200);
        EXPECT_LT(e.BaseX, Left() + 1000);
        EXPECT_GE(e.BaseY, Top() - 200);
        EXPECT_LT(e.BaseY, Top() + 600);
      }
    }
  }
}

TEST_F(WeatherCases, TheFrameControlLeavesForcedWeatherAlone) {
  GameScene->MapNumber = 20;
  GameScene->ClockHour = 6;
  GameScene->WeatherSwitch = 1;
  GameScene->SceneKind = 0;
  // Forced weather: kind 0 does not start timed snow even in a weather hour.
  GameScene->ForcedWeather = 1;
  TB_WeatherManager idle;
  idle.MapMark = 1;
  idle.TickAndDraw();
  EXPECT_EQ(idle.Kind, 0);
  EXPECT_TRUE(idle.Elements.empty());
  // Forced weather: running snow outlives the switch and the hour.
  for (uint8_t forced : {1, 2}) {
    GameScene->ForcedWeather = forced;
    GameScene->WeatherSwitch = 0;
    GameScene->ClockHour = 2;
    TB_WeatherManager snow;
    snow.SetWeather(1, 3);
    snow.MapMark = 0;
    snow.TickAndDraw();
    EXPECT_EQ(snow.Kind, 1) << int(forced);
    EXPECT_EQ(snow.Elements.size(), 700u) << int(forced);
  }
  // Weather of other kinds is never ended by the timed control.
  GameScene->ForcedWeather = 0;
  TB_WeatherManager rain;
  // The loop above left the switch off and the hour at 2, so the rain meets the conditions that
  // end timed snow and still has its 200 particles.
  rain.SetWeather(3, 1);
  rain.TickAndDraw();
  EXPECT_EQ(rain.Kind, 3);
  EXPECT_EQ(rain.Elements.size(), 200u);
}

// The switch is looked at before the hour. With the switch off an existing object stays with kind
// 0, even at hour 3. With the switch on and no weather hour it is deleted. A new object is made
// only when the switch, the hour and the map all allow weather.
TEST_F(WeatherCases, UpdateSeasonWeatherStartsEndsOrFrees) {
  const struct {
    const char* what;
    uint8_t hour, switchOn;
    int32_t map;
    bool before;
    bool after;
    uint8_t kind;
    size_t particles;
  } cases[] = {
      {"made on a weather map in a weather hour", 6, 1, 1400, false, true, 1, 700},
      {"an existing one rebuilt with the map's amount", 0, 1, 66, true, true, 1, 200},
      {"switch off: kept with kind 0", 6, 0, 1400, true, true, 0, 0},
      {"switch off and none: none made", 6, 0, 1400, false, false, 0, 0},
      {"not a weather hour, switch on: freed", 2, 1, 1400, true, false, 0, 0},
      {"not a weather hour, switch off: kind 0", 3, 0, 20, true, true, 0, 0},
      {"a map without weather and none: none made", 6, 1, 1100, false, false, 0, 0},
  };
  for (const auto& c : cases) {
    delete SeasonWeather;
    SeasonWeather = nullptr;
    if (c.before) {
      SeasonWeather = new TB_WeatherManager();
      // The existing weather has amount 2, so a result that follows the map's own amount shows
      // that it was really built again.
      SeasonWeather->SetWeather(1, 2);
    }
    GameScene->ClockHour = c.hour;
    GameScene->WeatherSwitch = c.switchOn;
    UpdateSeasonWeather(c.map);
    // The test stops here on a mismatch, since the lines below read through the pointer. The cases
    // that end without an object have nothing more to check.
    ASSERT_EQ(SeasonWeather != nullptr, c.after) << c.what;
    if (!c.after) continue;
    EXPECT_EQ(SeasonWeather->Kind, c.kind) << c.what;
    EXPECT_EQ(SeasonWeather->Elements.size(), c.particles) << c.what;
  }
}

// Animate picks the frame from the share of the landing time that has passed, so it never counts
// draws. For 850 of 1024 ms the share times 10 is 8.3, which rounds to 8 and gives frame 2. For
// 960 ms it is 9.4, which gives 9 and frame 3.
TEST_F(WeatherCases, LandingFramesRoundHalvesToEvenAndEndInARespawn) {
  TB_WeatherManager snow;
  snow.SetWeather(1, 2);
  ASSERT_FALSE(snow.Elements.empty());
  // Frame by the landing share r of 1024 ms: n = near(r x 10).
  const struct {
    uint32_t elapsed;
    uint8_t frame;
  } landing[] = {{0, 0}, {256, 0} /* 2.5 -> 2 */, {512, 1} /* 5.0 */, {768, 2} /* 7.5 -> 8 */,
                 {850, 2},  {960, 3},  {1024, 3}};
  for (const auto& c : landing) {
    TB_WeatherElement e = snow.Elements[0];
    // A time of 1024 makes quarters and halves exact in binary, so 256 ms gives exactly 2.5 and
    // the rounding of halves is really tested.
    e.DissolveTime = 1024;
    e.Dissolving = 1;
    e.PhaseStart = FrameNow - c.elapsed;
    snow.Animate(e);
    EXPECT_EQ(e.Frame, c.frame) << c.elapsed;
    EXPECT_EQ(e.Dissolving, 1) << c.elapsed;
  }
  // Past the landing time the flake starts again above the view.
  TB_WeatherElement e = snow.Elements[0];
  e.DissolveTime = 1024;
  e.Dissolving = 1;
  e.Frame = 3;
  // One millisecond past the landing time is enough. At exactly 1024 ms, as the table shows, the
  // flake is still on its last frame.
  e.PhaseStart = FrameNow - 1025;
  snow.Animate(e);
  EXPECT_EQ(e.Dissolving, 0);
  EXPECT_EQ(e.Frame, 0);
  EXPECT_EQ(e.PhaseStart, FrameNow);
  EXPECT_GE(e.BaseX, Left() - 200);
  EXPECT_LT(e.BaseX, Left() + 1000);
  EXPECT_GT(e.BaseY, Top() - 200);
  EXPECT_LE(e.BaseY, Top());
  EXPECT_EQ(e.X, e.BaseX);
  EXPECT_EQ(e.Y, e.BaseY);

  // Ball pieces: frame = near(r x 11) div 2; past the time the piece stops.
  TB_WeatherManager ball;
  ball.SetWeather(10, 2);
  // A piece has six frames. At 512 ms the share is one half, 5.5 rounds to 6 and 6 div 2 is frame
  // 3. At the full time 11 div 2 gives 5, the last frame.
  const struct {
    uint32_t elapsed;
    uint8_t frame;
  } pieces[] = {{0, 0}, {256, 1} /* 2.75 */, {512, 3} /* 5.5 -> 6 */, {768, 4} /* 8.25 */, {1024, 5}};
  for (const auto& c : pieces) {
    TB_WeatherElement p = ball.Elements[0];
    p.Active = 1;
    p.DissolveTime = 1024;
    p.PhaseStart = FrameNow - c.elapsed;
    ball.Animate(p);
    EXPECT_EQ(p.Frame, c.frame) << c.elapsed;
    EXPECT_EQ(p.Active, 1) << c.elapsed;
  }
  TB_WeatherElement p = ball.Elements[0];
  p.Active = 1;
  p.Frame = 5;
  p.DissolveTime = 1024;
  p.PhaseStart = FrameNow - 1500;
  // Unlike a flake, a finished piece gets no new start. It goes back to rest with frame 0 until a
  // burst makes it active.
  ball.Animate(p);
  EXPECT_EQ(p.Active, 0);
  EXPECT_EQ(p.Frame, 0);
  EXPECT_EQ(p.PhaseStart, FrameNow);
}

TEST_F(WeatherCases, AFallPeriodEndsAtTheReachedHeightAndBasesWrapAroundTheView) {
  TB_WeatherManager snow;
  snow.SetWeather(1, 2);
  // Each check steps its own copy with round numbers: 60 pixels in 1000 ms and a sway of 4, so the
  // expected positions can be worked out by hand.
  const auto fresh = [&] {
    TB_WeatherElement e = snow.Elements[0];
    e.Dissolving = 0;
    e.FallPeriod = 1000;
    e.FallPerPeriod = 60;
    e.Amplitude = 4;
    e.BaseX = Left() + 100;
    e.BaseY = Top() + 20;
    e.X = e.BaseX;
    e.Y = e.BaseY;
    e.PhaseStart = FrameNow;
    return e;
  };
  // A period over: the phase restarts at the height reached so far.
  TB_WeatherElement over = fresh();
  over.Y = Top() + 60;
  over.PhaseStart = FrameNow - 1500;
  // The height reached becomes the new base, so the flake falls on without a jump. Keeping the old
  // base would throw it back to the top of the period.
  snow.Step(over);
  EXPECT_EQ(over.PhaseStart, FrameNow);
  EXPECT_EQ(over.BaseY, Top() + 60);
  EXPECT_EQ(over.Y, Top() + 60);
  EXPECT_EQ(over.X, over.BaseX);
  // Exactly one period is not over yet: a whole fall below the base.
  TB_WeatherElement whole = fresh();
  whole.PhaseStart = FrameNow - 1000;
  snow.Step(whole);
  EXPECT_EQ(whole.BaseY, Top() + 20);
  EXPECT_EQ(whole.Y, Top() + 80);
  // A quarter period sways a full amplitude to the right.
  TB_WeatherElement quarter = fresh();
  quarter.PhaseStart = FrameNow - 250;
  // After 250 of 1000 ms the fall is 60 / 4 = 15. The sway is the amplitude 4 times the table
  // value at 250, which is 1.
  snow.Step(quarter);
  EXPECT_EQ(quarter.X, quarter.BaseX + 4);
  EXPECT_EQ(quarter.Y, Top() + 20 + 15);

  // A base that leaves the area comes back on the other side, moved by 1200 in x or 800 in y: 1001
  // becomes -199 and -201 becomes 599 in y. The limits 1000 and -200 themselves still belong to
  // the area. X follows in the same step.
  const struct {
    int32_t baseX, baseY, wantX, wantY;
  } wraps[] = {
      {1001, 20, -199, 20},  {1000, 20, 1000, 20}, {-201, 20, 999, 20},
      {-200, 20, -200, 20},  {100, -201, 100, 599}, {100, -200, 100, -200},
  };
  for (const auto& c : wraps) {
    TB_WeatherElement e = fresh();
    e.BaseX = Left() + c.baseX;
    e.BaseY = Top() + c.baseY;
    snow.Step(e);
    EXPECT_EQ(e.BaseX - Left(), c.wantX) << c.baseX << "," << c.baseY;
    EXPECT_EQ(e.BaseY - Top(), c.wantY) << c.baseX << "," << c.baseY;
    EXPECT_EQ(e.X - Left(), c.wantX) << c.baseX << "," << c.baseY;
  }
}

TEST_F(WeatherCases, FlakesLandOnlyBelowTheDepthOfTheirSet) {
  // The least depth below the top of the view at which a flake of each picture set may land. With
  // amount 1 one depth of 350 holds for all sets.
  const int32_t depth[5] = {150, 250, 250, 400, 450};
  for (uint8_t amount : {1, 3}) {
    TB_WeatherManager snow;
    snow.SetWeather(1, amount);
    int landed = 0;
    for (int frame = 0; frame < 60; ++frame) {
      FrameNow += 20;
      // The states are noted before the step, so that only flakes that begin to land in this very
      // frame are checked. A flake already landing says nothing about the depth.
      std::vector<uint8_t> before;
      for (const auto& e : snow.Elements) before.push_back(e.Dissolving);
      snow.StepAll();
      for (size_t i = 0; i < snow.Elements.size(); ++i) {
        const TB_WeatherElement& e = snow.Elements[i];
        if (before[i] != 0 || e.Dissolving == 0) continue;
        ++landed;
        const int32_t d = amount == 1 ? 350 : depth[e.PictureSet];
        EXPECT_GT(e.Y - Top(), d) << "amount " << int(amount) << " set " << e.PictureSet;
        EXPECT_EQ(e.PhaseStart, FrameNow);
      }
    }
    // Without this the test would also pass if no flake landed in the 1.2 seconds.
    EXPECT_GT(landed, 0) << int(amount);
  }
}

// Picture and fall are both worked out from the one PhaseStart, though each has its own length:
// 512 of 1024 ms for the frames and 512 of 1000 ms for the fall. A resting piece keeps even its
// phase start.
TEST_F(WeatherCases, FlyingPiecesAnimateAndFallInOneStepAndRestingOnesWait) {
  TB_WeatherManager ball;
  ball.SetWeather(10, 2);
  for (auto& e : ball.Elements) {
    e.Active = 0;
    e.DissolveTime = 1024;
    e.FallPeriod = 1000;
    e.PhaseStart = FrameNow - 512;
  }
  TB_WeatherElement& flying = ball.Elements[0];
  flying.Active = 1;
  flying.BaseY = 300;
  flying.Y = 300;
  // The flying piece is held by reference to see the change, the resting one by value to have
  // something to compare with.
  const TB_WeatherElement resting = ball.Elements[1];
  ball.StepAll();
  EXPECT_EQ(flying.Frame, 3);                 // near(0.5 x 11) div 2
  EXPECT_EQ(flying.Y, 300 + 31);              // near(60 x 0.512)
  EXPECT_EQ(flying.Active, 1);
  EXPECT_EQ(ball.Elements[1].Y, resting.Y);   // not stepped
  EXPECT_EQ(ball.Elements[1].Frame, resting.Frame);
  EXPECT_EQ(ball.Elements[1].PhaseStart, resting.PhaseStart);
}

// TickAndDraw does the whole frame: it checks the hour, builds the snow if it is due, moves it and
// draws it. The pictures must be in the archive before the call that builds the snow.
TEST_F(WeatherCases, TheFrameDrawsStartedSnowAtViewPointsAndNothingOtherwise) {
  TempDir dir;
  ScopedDataDir data(dir.path());
  databuilder::MrgWriter snow;
  for (int s = 1; s <= 5; ++s)
    for (int f = 1; f <= 4; ++f) snow.Add("snow" + std::to_string(s) + "_" + std::to_string(f), BandPicture(2, 2, {0xFFFF}));
  databuilder::WriteGameArchive(dir.path(), "pic\\ItemNpc1.mrg", snow);
  if (FramePic == nullptr) CreateFramePictures();
  GameScene->MapNumber = 20;
  GameScene->SceneKind = 0;
  GameScene->ForcedWeather = 0;
  GameScene->WeatherSwitch = 1;
  // Not a weather hour: nothing is drawn.
  GameScene->ClockHour = 2;
  std::fill_n(FramePic->Pixels, 800 * 600, uint16_t{0});
  TB_WeatherManager w;
  w.MapMark = 1;
  w.TickAndDraw();
  EXPECT_TRUE(std::all_of(FramePic->Pixels, FramePic->Pixels + 800 * 600, [](uint16_t p) { return p == 0; }));
  // A weather hour: built, stepped and drawn in the same frame.
  GameScene->ClockHour = 6;
  w.TickAndDraw();
  ASSERT_EQ(w.Elements.size(), 400u);
  int inside = 0;
  for (const auto& e : w.Elements) {
    const int32_t x = e.X - Left(), y = e.Y - Top();
    // Flakes that do not lie fully inside the frame are left out, since their pixels can't be read
    // there. All pictures are white, so flakes that overlap do not disturb the check.
    if (x < 0 || y < 0 || x + 1 >= 800 || y + 1 >= 600) continue;
    ++inside;
    EXPECT_EQ(FramePic->Pixels[y * 800 + x], 0xFFFF) << e.Index;
  }
  // Makes sure that the loop has checked some flakes at all.
  EXPECT_GT(inside, 0);
}

TEST_F(WeatherCases, BallPiecesBurstByGroupAndDrawAtScreenPoints) {
  // A burst of another kind does nothing.
  TB_WeatherManager snow;
  snow.SetWeather(1, 1);
  const int32_t x0 = snow.Elements[0].BaseX;
  // Only kind 10 answers a burst. The position and the resting state of the snow are compared to
  // show that nothing was moved.
  snow.Burst(1, 325, 287);
  EXPECT_EQ(snow.Elements[0].BaseX, x0);
  EXPECT_EQ(snow.Elements[0].Active, 0);

  TB_WeatherManager ball;
  ball.SetWeather(10, 2);
  // Group 2 is the pieces from index 100 on. They start in a box 150 wide and 70 high whose left
  // bottom corner is the given point: x 10 to 159 and y 231 to 300. The first group stays at rest.
  ball.Burst(2, 10, 300);
  for (const auto& e : ball.Elements) {
    EXPECT_EQ(e.Active, e.Index >= 100 ? 1 : 0) << e.Index;
    if (e.Index < 100) continue;
    EXPECT_GE(e.BaseX, 10);
    EXPECT_LT(e.BaseX, 160);
    EXPECT_GT(e.BaseY, 300 - 70);
    EXPECT_LE(e.BaseY, 300);
    EXPECT_EQ(e.PhaseStart, FrameNow);
    EXPECT_EQ(e.Frame, 0);
  }
  // Drawn at screen points, not map points, and only while flying.
  TempDir dir;
  ScopedDataDir data(dir.path());
  databuilder::MrgWriter pieces;
  for (int s = 1; s <= 7; ++s)
    for (int f = 0; f <= 5; ++f)
      pieces.Add("Piece0" + std::to_string(s) + "0" + std::to_string(f), BandPicture(2, 2, {0x07E0}));
  databuilder::WriteGameArchive(dir.path(), "pic\\ItemNpc6.mrg", pieces);
  // Built once more, because the pictures are loaded while the weather is built and the archive
  // was written only now.
  ball.SetWeather(10, 2);
  ASSERT_EQ(ball.Pictures.size(), 7u);
  ASSERT_NE(ball.Pictures[6][5], nullptr);
  for (auto& e : ball.Elements) {
    e.Frame = 0;
    e.Active = 0;
  }
  // The piece at (40, 50) would fall outside the target if the view origin (480, 240) were taken
  // off. The second piece has a place too but is not active, so its pixel stays black.
  ball.Elements[0].Active = 1;
  ball.Elements[0].X = 40;
  ball.Elements[0].Y = 50;
  ball.Elements[1].X = 60;
  ball.Elements[1].Y = 50;
  Tgk_PlainPic target;
  target.SetSize(800, 600);
  ball.Draw(target);
  EXPECT_EQ(target.Pixels[50 * 800 + 40], 0x07E0);
  EXPECT_EQ(target.Pixels[50 * 800 + 60], 0);
}

// In fights of kind 3 with numbers 5633 to 5640 a period above 3000 loses 3000: 4000 becomes 1000
// and 3001 becomes 1, while 3000 itself is left. The neighbours 5632 and 5641 and another kind of
// fight show where the rule ends.
TEST_F(WeatherCases, LongFallsAreShortenedInTheSnowBattlesOnly) {
  const struct {
    uint8_t kind;
    int32_t number, period, want;
  } cases[] = {
      {3, 5633, 4000, 1000}, {3, 5640, 3001, 1},    {3, 5636, 3000, 3000}, {3, 5632, 4000, 4000},
      {3, 5641, 4000, 4000}, {4, 5636, 4000, 4000},
  };
  TB_WeatherManager snow;
  snow.SetWeather(1, 2);
  auto fight = std::make_unique<TBX_Fight>();
  // The fight, the scene kind and the battle screen are globals shared with other tests, so their
  // values are kept and put back at the end. The checks in between don't leave the test early, so
  // the end is reached.
  TBX_Fight* savedFight = CurrentFight;
  const int32_t savedScene = GameScene->SceneKind;
  const uint8_t savedKind = BattleScreen != nullptr ? BattleScreen->BattleKind : 0;
  const uint8_t savedActive = BattleScreen != nullptr ? BattleScreen->ScreenActive : 0;
  for (const auto& c : cases) {
    CurrentFight = fight.get();
    fight->BattleKind = c.kind;
    fight->BattleNumber = c.number;
    if (BattleScreen != nullptr) {
      BattleScreen->BattleKind = c.kind;
      BattleScreen->ScreenActive = 1;
    }
    GameScene->SceneKind = 2;
    TB_WeatherElement e = snow.Elements[0];
    e.Dissolving = 0;
    e.FallPeriod = c.period;
    // No time has passed in the phase, so even a period of 1 is not over and the step can't start
    // a new one.
    e.PhaseStart = FrameNow;
    snow.Step(e);
    EXPECT_EQ(e.FallPeriod, c.want) << int(c.kind) << " " << c.number << " " << c.period;
  }
  // Outside a battle nothing is shortened.
  CurrentFight = nullptr;
  if (BattleScreen != nullptr) {
    BattleScreen->ScreenActive = savedActive;
    BattleScreen->BattleKind = savedKind;
  }
  GameScene->SceneKind = 0;
  TB_WeatherElement e = snow.Elements[0];
  e.Dissolving = 0;
  e.FallPeriod = 4000;
  e.PhaseStart = FrameNow;
  snow.Step(e);
  EXPECT_EQ(e.FallPeriod, 4000);
  CurrentFight = savedFight;
  GameScene->SceneKind = savedScene;
}

// ---------------------------------------------------------------------------
// Fog, arrows and traps
// ---------------------------------------------------------------------------

class MovingPicCases : public SceneTest {
 protected:
  static constexpr int32_t kLeft = 480, kTop = 240;
  MovingPicCases() {
    Own().Id = 5000;
    if (MapView != nullptr) {
      MapView->OriginX = kLeft;
      MapView->OriginY = kTop;
    }
  }
  // The scene pass may already have freed these objects and set the pointers to null. Deleting
  // null does nothing, so both cases end well.
  ~MovingPicCases() override {
    delete FlyingArrows;
    FlyingArrows = nullptr;
    delete TrapAnim;
    TrapAnim = nullptr;
  }
  // One timer step: the mark, then the interval.
  template <typename T>
  void TimedStep(T& thing, uint32_t ms) {
    // The first call only takes the time mark, the second finds the interval passed and moves. The
    // clock and FrameNow go forward together, so code that reads either sees the same time.
    thing.Step();
    clock.Advance(ms);
    FrameNow += ms;
    thing.Step();
  }
};

// Entries 0 to 3 and 4 to 7 share the same four directions, with the second group starting 200
// pixels further in. The positions are map points, so the view origin is added to each.
TEST_F(MovingPicCases, ArrowsStartAtTheViewEdgesAndStepEveryTenMilliseconds) {
  ASSERT_NE(MapView, nullptr);
  Tqel_MovingArrow arrows;
  const struct {
    int32_t x, y, dx, dy;
  } entries[] = {{0, 0, 61, 35},      {800, 0, -58, 41},   {0, 600, 67, -39}, {800, 600, -55, -46},
                 {0, 200, 61, 35},    {800, 200, -58, 41}, {0, 400, 67, -39}, {800, 400, -55, -46}};
  for (size_t i = 0; i < 8; ++i) {
    EXPECT_EQ(arrows.Entries[i].X, kLeft + entries[i].x) << i;
    EXPECT_EQ(arrows.Entries[i].Y, kTop + entries[i].y) << i;
  }
  EXPECT_EQ(arrows.Active, 1);
  // 9 ms after the mark: no step.
  TimedStep(arrows, 9);
  EXPECT_EQ(arrows.Entries[0].X, kLeft);
  // Together with the 9 ms before, this makes the full 10, counted from the same mark.
  clock.Advance(1);
  arrows.Step();
  for (size_t i = 0; i < 8; ++i) {
    EXPECT_EQ(arrows.Entries[i].X, kLeft + entries[i].x + entries[i].dx) << i;
    EXPECT_EQ(arrows.Entries[i].Y, kTop + entries[i].y + entries[i].dy) << i;
  }
  // With the view at (480, 240) the lowest right arrow (entry 7) is the first
  // past the map's top: above -80 after its 16th step.
  for (int step = 2; step <= 15; ++step) TimedStep(arrows, 10);
  // Entry 7 starts at 240 + 400 = 640 and rises 46 a step. After 15 steps it is at -50 and still
  // counts, after 16 it is at -96. One arrow past the limit is enough to end the whole set.
  EXPECT_EQ(arrows.Active, 1);
  EXPECT_EQ(arrows.Entries[7].Y, kTop + 400 - 46 * 15);
  TimedStep(arrows, 10);
  EXPECT_EQ(arrows.Active, 0);
}

TEST_F(MovingPicCases, ArrowsDrawTheirFourPicturesAtViewPoints) {
  TempDir dir;
  ScopedDataDir data(dir.path());
  databuilder::MrgWriter pics;
  pics.Add("FlyEr", BandPicture(4, 4, {0xF800}));
  pics.Add("FlyEr2", BandPicture(4, 4, {0x07E0}));
  pics.Add("FlyEr3", BandPicture(4, 4, {0x001F}));
  pics.Add("FlyEr4", BandPicture(4, 4, {0xFFFF}));
  databuilder::WriteGameArchive(dir.path(), "pic\\ItemNpc5.mrg", pics);
  Tqel_MovingArrow arrows;
  TimedStep(arrows, 10);  // one step: every arrow inside the view
  Tgk_PlainPic target;
  target.SetSize(800, 600);
  arrows.Draw(target);
  const struct {
    size_t entry;
    uint16_t colour;
  } cases[] = {{0, 0xF800}, {1, 0x07E0}, {2, 0x001F}, {3, 0xFFFF},
               {4, 0xF800}, {5, 0x07E0}, {6, 0x001F}, {7, 0xFFFF}};
  // The picture follows the direction, so entry 4 uses that of entry 0 and so on. Reading both the
  // first and the last pixel of the 4 x 4 square shows that it is drawn whole.
  for (const auto& c : cases) {
    const int32_t x = arrows.Entries[c.entry].X - kLeft, y = arrows.Entries[c.entry].Y - kTop;
    ASSERT_TRUE(x >= 0 && x + 3 < 800 && y >= 0 && y + 3 < 600) << c.entry;
    EXPECT_EQ(target.Pixels[y * 800 + x], c.colour) << c.entry;
    EXPECT_EQ(target.Pixels[(y + 3) * 800 + x + 3], c.colour) << c.entry;
  }
}

// Ending takes two steps: the object clears its own Active mark, and the next scene pass deletes
// it and sets the global to null. Code that keeps a copy of the pointer over a pass could be left
// with a deleted object.
TEST_F(MovingPicCases, TheScenePassFreesEndedArrowsAndTraps) {
  if (FramePic == nullptr) CreateFramePictures();
  FlyingArrows = new Tqel_MovingArrow();
  TrapAnim = new Tqel_MovinGjiguan(3, 100, 100);
  DrawMovingPictures(*FramePic);
  EXPECT_NE(FlyingArrows, nullptr);
  EXPECT_NE(TrapAnim, nullptr);
  FlyingArrows->Active = 0;
  TrapAnim->Active = 0;
  TrapAnim->Frame = 3;
  DrawMovingPictures(*FramePic);
  EXPECT_EQ(FlyingArrows, nullptr);
  EXPECT_EQ(TrapAnim, nullptr);
}

TEST_F(MovingPicCases, TrapPicturesAndTheirFramesOnTheMap) {
  const char* names[] = {"jiguan11", "jiguan1", "jiguan22", "jiguan2", "jiguan33",
                         "jiguan3",  "jiguan44", "jiguan4", "jiguan55", "jiguan5"};
  // Types start at 1 while the table starts at 0. Two types in a row share a digit, the first with
  // it doubled. Types 5 and 6 have frames of 46 rows instead of 50.
  for (uint8_t type = 1; type <= 10; ++type) {
    EXPECT_STREQ(Tqel_MovinGjiguan::PictureName(type), names[type - 1]) << int(type);
    EXPECT_EQ(Tqel_MovinGjiguan::FrameHeight(type), type == 5 || type == 6 ? 46 : 50) << int(type);
  }
  // A strip of four 50-pixel frames; the first draw steps to frame 1 and
  // draws it at the map point less the view's origin.
  TempDir dir;
  ScopedDataDir data(dir.path());
  databuilder::MrgWriter pics;
  pics.Add("jiguan2", BandPicture(38, 200, {0xF800, 0x07E0, 0x001F, 0xFFFF}));
  databuilder::WriteGameArchive(dir.path(), "pic\\ItemNpc5.mrg", pics);
  Tgk_PlainPic target;
  target.SetSize(800, 600);
  // The constructor takes the vertical place before the horizontal one. Here the trap lies 100
  // below and 200 right of the view origin, so it is drawn at row 100 and column 200.
  Tqel_MovinGjiguan trap(4, kTop + 100, kLeft + 200);
  trap.Step();
  trap.Draw(target);
  EXPECT_EQ(trap.Frame, 1);
  EXPECT_EQ(target.Pixels[100 * 800 + 200], 0x07E0);
  EXPECT_EQ(target.Pixels[149 * 800 + 237], 0x07E0);
  EXPECT_EQ(target.Pixels[150 * 800 + 200], 0);  // one frame high
  EXPECT_EQ(target.Pixels[100 * 800 + 238], 0);  // 38 wide
}

// A piece past x -400 or y -300 gets a new random place to the right and below. The first step
// only takes the time and puts back what is already outside. After 100 ms each piece drifts by
// (-5, -2).
TEST_F(MovingPicCases, FogStepsEveryHundredMillisecondsAndComesBackFromBelow) {
  Tqel_MovingPic fog;
  fog.Entries[0].X = 0;
  fog.Entries[0].Y = -301;  // above the top
  fog.Entries[1].X = 10;
  fog.Entries[1].Y = 10;
  fog.Entries[2].X = -400;  // on the edge: stays
  fog.Entries[2].Y = -300;
  fog.Entries[3].X = 10;
  fog.Entries[3].Y = 10;
  fog.Step();
  EXPECT_GE(fog.Entries[0].X, 700);
  EXPECT_LT(fog.Entries[0].X, 1500);
  EXPECT_GE(fog.Entries[0].Y, 350);
  EXPECT_LT(fog.Entries[0].Y, 750);
  EXPECT_EQ(fog.Entries[2].X, -400);
  EXPECT_EQ(fog.Entries[2].Y, -300);
  EXPECT_EQ(fog.Entries[1].X, 10);
  clock.Advance(99);
  fog.Step();
  EXPECT_EQ(fog.Entries[1].X, 10) << "not before 100 ms";
  clock.Advance(1);
  fog.Step();
  EXPECT_EQ(fog.Entries[1].X, 5);
  EXPECT_EQ(fog.Entries[1].Y, 8);
  // The edge one has now drifted past it and comes back.
  EXPECT_GE(fog.Entries[2].X, 700);
  // The drift comes before the edge check: the piece went from -400 to -405 and was put back
  // within the same step.
  EXPECT_GE(fog.Entries[2].Y, 350);
}

// ---------------------------------------------------------------------------
// Skill books
// ---------------------------------------------------------------------------

TEST(SkillBookIdCases, EveryBlockOfEverySeriesPractisesItsSkill) {
  const int32_t skills[11] = {5, 6, 7, 8, 2, 3, 4, 0, 9, 1, 10};
  for (int series = 0; series < 3; ++series)
    for (int block = 0; block < 11; ++block) {
      const uint16_t first = static_cast<uint16_t>(63182 + series * 110 + block * 10);
      for (uint16_t id : {first, static_cast<uint16_t>(first + 9)}) {
        EXPECT_EQ(BookSkillIndex(id), skills[block]) << id;
      }
      EXPECT_TRUE(BookFitsLevel(first, 0)) << first;
      // Inside a block the ids stand for steps of ten levels. The last book, at offset 9, fits
      // level 95 but neither 89 nor 100.
      EXPECT_TRUE(BookFitsLevel(first + 9, 95)) << first + 9;
      EXPECT_FALSE(BookFitsLevel(first + 9, 100)) << first + 9;
      EXPECT_FALSE(BookFitsLevel(first + 9, 89)) << first + 9;
    }
}

class SkillBookCases : public SceneTest {
 protected:
  Tqel_HighLevelSkill state;
};

// The checks come in a fixed order: vigour below 25, then the id, then the level. Only the first
// and the last give a notice. A refusal clears the chosen item, but the book already in practice
// stays.
TEST_F(SkillBookCases, RefusedPracticeKeepsThePracticeBookAndChecksVigourFirst) {
  const struct {
    uint16_t vigour, book;
    uint8_t level;
    const char* notice;
  } cases[] = {
      {24, 63512, 0, "精不足 无法修炼"},  // vigour is asked before the id
      {24, 63182, 95, "精不足 无法修炼"},
      {25, 63181, 0, ""},
      {25, 63182, 10, "修练书的等级不符"},
  };
  for (const auto& c : cases) {
    OwnRole->Essence = c.vigour;
    // The book 63182 practises skill 5, so this is the level it is compared with.
    OwnRole->CommonSkills[5].Level = c.level;
    OwnRole->WorkState = 0;
    state = Tqel_HighLevelSkill{};
    state.ChosenItem = c.book;
    state.PracticeItem = 7;
    log.Notices.clear();
    // Anything left from earlier is taken out first, so the check at the end of the loop shows
    // that a refused start sent nothing.
    Drain();
    EXPECT_FALSE(StartBookPractice(state, c.book)) << c.book;
    EXPECT_EQ(state.ChosenItem, 0) << c.book;
    EXPECT_EQ(state.PracticeItem, 7) << c.book;
    EXPECT_EQ(log.Notices.empty() ? std::string() : log.Notices.back().Text, std::string(c.notice)) << c.book;
    if (!log.Notices.empty()) {
      EXPECT_EQ(log.Notices.back().Kind, 0);
    }
    EXPECT_TRUE(Drain().empty());
  }
  // Vigour refusal of the check also names it before the id.
  OwnRole->Essence = 3;
  log.Notices.clear();
  state.ChosenItem = 63512;
  EXPECT_FALSE(CanPracticeFromBook(state, 63512));
  ASSERT_FALSE(log.Notices.empty());
  EXPECT_EQ(log.Notices.back().Text, std::string("精不足 无法修炼"));
  // A started practice arms the reading cursor.
  OwnRole->Essence = 25;
  // With vigour 25 and level 0 the first book passes all three checks, which is the counterpart to
  // the refusals above.
  OwnRole->CommonSkills[5].Level = 0;
  EXPECT_TRUE(StartBookPractice(state, 63182));
  EXPECT_EQ(cursor.Mode, 88);
  EXPECT_EQ(cursor.ClickPending, 1);
}

// ---------------------------------------------------------------------------
// Scene elements
// ---------------------------------------------------------------------------

constexpr uint16_t kRed = 0xF800;
constexpr uint16_t kGreen = 0x07E0;
constexpr uint16_t kBlue = 0x001F;
constexpr uint16_t kGrey = 0x4208;

// The archives overlap on purpose: most names that are in two of them have different colours, so
// the pixel drawn tells which archive the picture came from.
class SceneElementCases : public ::testing::Test {
 protected:
  SceneElementCases() : clock(5000), scopedClock(clock), scopedData(data.path()) {
    if (FramePic == nullptr) CreateFramePictures();
    databuilder::MrgWriter scene12, scene11, scene10, scene2, fallback;
    scene12.Add("order", BandPicture(10, 10, {kRed}));
    scene11.Add("order", BandPicture(10, 10, {kGreen}));
    scene11.Add("eleven", BandPicture(10, 10, {kGreen}));
    scene10.Add("eleven", BandPicture(10, 10, {kBlue}));
    scene10.Add("ten", BandPicture(10, 10, {kBlue}));
    scene2.Add("ten", BandPicture(10, 10, {kGrey}));
    scene2.Add("grey", BandPicture(10, 10, {kGrey}));
    scene2.Add("four", BandPicture(10, 40, {kRed, kGreen, kGrey, kBlue}));
    scene2.Add("wide", BandPicture(120, 40, {kRed, kGreen, kGrey, kBlue}));
    for (const char* n : {"2100602", "2100603", "2100605", "2200607", "2200609", "2100601"})
      scene2.Add(n, BandPicture(10, 10, {kGrey}));
    fallback.Add("grey", BandPicture(10, 10, {kRed}));
    databuilder::WriteGameArchive(data.path(), "pic\\Scene12.mrg", scene12);
    databuilder::WriteGameArchive(data.path(), "pic\\Scene11.mrg", scene11);
    databuilder::WriteGameArchive(data.path(), "pic\\Scene10.mrg", scene10);
    databuilder::WriteGameArchive(data.path(), "pic\\Scene2.mrg", scene2);
    databuilder::WriteGameArchive(data.path(), "pic\\ScenePic.mrg", fallback);
    scene = std::make_unique<VRN_SceneHandle>();
    SceneMap = scene.get();
    roster.AddMan(7);
    roster.OwnMan = roster.GetByIndex(0);
    MapCharacters = &roster;
    ControlBar = &bar;
    Clear();
  }
  // Clears the globals before the members they point at are destroyed.
  ~SceneElementCases() override {
    ControlBar = nullptr;
    MapCharacters = nullptr;
    SceneMap = nullptr;
  }
  static void Clear(uint16_t colour = 0) { std::fill_n(FramePic->Pixels, 800 * 600, colour); }
  static uint16_t At(int32_t x, int32_t y) { return FramePic->Pixels[y * 800 + x]; }
  // Fills an element the way a scene load would and raises the layer count to cover it. State,
  // frame and timer are left as they were, so a test that uses an index again has to reset those
  // it depends on.
  TElmHandle& Put(int32_t layer, int32_t index, const std::string& picture, uint16_t x, uint16_t y,
                  uint8_t mode = 0, uint8_t frames = 1, uint16_t h = 10, uint16_t w = 10) {
    TElmHandle& e = scene->Element(layer, index);
    e.Name = picture;
    e.X = x;
    e.Y = y;
    e.FrameWidth = w;
    e.FrameHeight = h;
    e.AnimationMode = mode;
    e.FrameCount = frames;
    e.LoadPicture(picture);
    auto& count = scene->LayerCounts[static_cast<size_t>(layer - 2)];
    count = std::max<uint16_t>(count, static_cast<uint16_t>(index + 1));
    return e;
  }

  FakeClock clock;
  ScopedClock scopedClock;
  TempDir data;
  ScopedDataDir scopedData;
  std::unique_ptr<VRN_SceneHandle> scene;
  Tgk_ManManager roster;
  Tgk_ControlForm bar;
};

// The order is by number, not by text. In a text order Scene2 would come before Scene10, and "ten"
// would be drawn grey instead of blue. ScenePic comes last, after the numbered archives.
TEST_F(SceneElementCases, ArchivesAreSearchedFromTwelveDownToTwoByNumber) {
  const struct {
    const char* name;
    uint16_t colour;
  } cases[] = {{"order", kRed}, {"eleven", kGreen}, {"ten", kBlue}, {"grey", kGrey}};
  for (const auto& c : cases) {
    TElmHandle& e = Put(3, 0, c.name, 0, 0);
    Clear();
    e.Draw(0, 0);
    EXPECT_EQ(At(0, 0), c.colour) << c.name;
  }
}

// Start takes a mark only while the timer is idle. Passed answers true from the exact interval on
// and makes the timer idle by that, so the next Start takes a new mark. A false answer leaves it
// running.
TEST_F(SceneElementCases, VrnTimePassesOnceTheIntervalIsReached) {
  VRNTime t;
  EXPECT_TRUE(t.Idle);
  t.Start();
  EXPECT_FALSE(t.Idle);
  const uint32_t mark = t.Mark;
  clock.Advance(60);
  t.Start();  // running: keeps its mark
  EXPECT_EQ(t.Mark, mark);
  EXPECT_FALSE(t.Passed(61));
  EXPECT_FALSE(t.Idle);
  EXPECT_TRUE(t.Passed(60));
  EXPECT_TRUE(t.Idle);
  clock.Advance(5);
  t.Start();
  EXPECT_EQ(t.Mark, mark + 65);
}

// A tint is an index from 1 into a table of colours to add. Tint 4 adds 10 to red and 50 to green:
// red becomes 18, while green would be 66 and is held at 63. That is why the expected value is not
// a plain sum.
TEST_F(SceneElementCases, TintsAddTheirTableColourToWholeAndPartDraws) {
  const uint16_t tints[9] = {0x5000, 0x0640, 0x0014, 0x5640, 0x5014, 0x194A, 0x5294, 0x5000, 0x0C80};
  TElmHandle& whole = Put(3, 0, "grey", 0, 0);
  TElmHandle& part = Put(3, 1, "four", 20, 0, 0, 1, 40);
  part.PartHeight = 10;
  for (uint8_t tint = 1; tint <= 9; ++tint) {
    Clear();
    scene->DrawLayer3Element(0, 0, 0, 0, tint);
    scene->DrawLayer3Element(0, 0, 1, 3, tint);  // the third part: grey
    EXPECT_EQ(At(5, 5), AddSaturated(kGrey, tints[tint - 1])) << int(tint);
    EXPECT_EQ(At(25, 5), AddSaturated(kGrey, tints[tint - 1])) << int(tint);
    EXPECT_EQ(At(25, 15), 0) << int(tint);
  }
  (void)whole;
}

// Animation mode 2 adds the frame to the pixels already there. The ground is 0x0801 and not black,
// because on black adding and copying give the same result.
TEST_F(SceneElementCases, AdditiveElementsAddToWhatLiesBelowAndKeepTheirWidth) {
  TElmHandle& add = Put(3, 0, "four", 0, 0, 2, 4, 10);
  add.Interval = 60000;
  add.Name = "21031";  // the width rule is for looped frames drawn plainly
  Clear(0x0801);
  scene->DrawLayer3Element(0, 0, 0, 0, 0);
  EXPECT_EQ(At(0, 0), AddSaturated(0x0801, kRed));
  EXPECT_EQ(At(9, 9), AddSaturated(0x0801, kRed));
  EXPECT_EQ(At(0, 10), 0x0801);  // one frame high
  EXPECT_EQ(add.FrameWidth, 10);
  // Animation modes above 2 draw nothing.
  TElmHandle& odd = Put(3, 1, "grey", 20, 0, 3, 1, 10);
  Clear();
  scene->DrawLayer3Element(0, 0, 1, 0, 0);
  EXPECT_EQ(At(20, 0), 0);
  (void)odd;
}

// For these names a plain looped draw replaces the frame width the scene gave. Each case starts at
// 10 again through Put, and 21037, which has no entry, keeps that 10. The pixels at width - 1 and
// at width show where the frame ends.
TEST_F(SceneElementCases, SomeLoopedElementsTakeTheirFrameWidthFromTheirName) {
  const struct {
    const char* name;
    uint16_t width;
  } cases[] = {{"21031", 120}, {"21032", 76}, {"21033", 68}, {"21034", 68},
               {"21035", 72},  {"21036", 72}, {"21037", 10}};
  for (const auto& c : cases) {
    TElmHandle& e = Put(3, 0, "wide", 0, 0, 1, 4, 10);
    e.Name = c.name;
    e.Interval = 60000;
    e.Frame = 0;
    Clear();
    e.Draw(0, 0);
    EXPECT_EQ(e.FrameWidth, c.width) << c.name;
    EXPECT_EQ(At(c.width - 1, 0), kRed) << c.name;
    EXPECT_EQ(At(c.width, 0), 0) << c.name;
    e.Draw(0, 0);
    EXPECT_EQ(e.FrameWidth, c.width) << c.name << ": the width stays";
  }
}

TEST_F(SceneElementCases, HiddenAnimatedElementsNeitherDrawNorAdvanceAndFramesRestart) {
  TElmHandle& e = Put(3, 0, "four", 0, 0, 1, 4, 10);
  // With interval 0 each visible draw would go on to the next frame, so a frame of 0 after three
  // hidden draws shows that the animation stood still.
  e.Interval = 0;
  e.State = 5;
  for (int i = 0; i < 3; ++i) {
    Clear();
    scene->DrawLayer3Element(0, 0, 0, 1, 0);
    EXPECT_EQ(At(0, 0), 0);
    clock.Advance(20);
  }
  EXPECT_EQ(e.Frame, 0);
  // A frame beyond the count (after a load with fewer frames) starts over.
  e.State = 0;
  e.Frame = 7;
  Clear();
  e.Draw(0, 0);
  EXPECT_EQ(At(0, 0), kRed);
}

// The shift depends on the map and on the element name: on map 23999 the element 2100605 at (100,
// 100) appears at (134, 94). Maps 20999 and 25000 are outside the range, and 2100601 has no shift.
// The neighbouring pixels show that the picture is moved and not drawn twice.
TEST_F(SceneElementCases, StillElementsOnTheFestivalMapsMoveByTheirName) {
  const struct {
    uint16_t map;
    const char* name;
    int32_t dx, dy;
  } cases[] = {{21000, "2100602", 5, 2},   {22005, "2100603", 10, 0}, {23999, "2100605", 34, -6},
               {24000, "2200607", 18, 0},  {21500, "2200609", 17, -8}, {22000, "2100601", 0, 0},
               {20999, "2100605", 0, 0},   {25000, "2100605", 0, 0}};
  for (const auto& c : cases) {
    roster.OwnCharacter().MapNumber = c.map;
    TElmHandle& e = Put(3, 0, c.name, 100, 100);
    e.State = 0;
    Clear();
    scene->DrawLayer3Element(0, 0, 0, 0, 0);
    EXPECT_EQ(At(100 + c.dx, 100 + c.dy), kGrey) << c.map << " " << c.name;
    EXPECT_EQ(At(100 + c.dx + 10, 100 + c.dy), 0) << c.map << " " << c.name;
    if (c.dx != 0) {
      EXPECT_EQ(At(100 + c.dx - 1, 100 + c.dy + 5), 0) << c.map << " " << c.name;
    }
    // A hidden one draws nowhere.
    e.State = 5;
    Clear();
    scene->DrawLayer3Element(0, 0, 0, 0, 0);
    EXPECT_EQ(At(100 + c.dx, 100 + c.dy), 0) << c.map << " " << c.name;
  }
}

TEST_F(SceneElementCases, TheGroundLayerNeedsALoadedSceneAndLayerFiveLiesOverFour) {
  Put(2, 0, "grey", 0, 0);
  Put(3, 0, "grey", 300, 300);
  // Four bands high, while the layer 5 element covers only the first 10 rows. So row 0 shows which
  // layer is on top and row 15 shows that the lower one was drawn too.
  Put(4, 0, "four", 50, 0, 0, 1, 40);
  Put(5, 0, "grey", 50, 0);
  scene->Loaded = 0;
  const auto& list = scene->DrawGroundLayer(0, 0);
  EXPECT_EQ(At(0, 0), 0) << "no scene loaded: no layer-2 draw";
  EXPECT_EQ(list.size(), 1u) << "layer 3 is still collected";
  scene->ElementDrawMode = 0;
  scene->ElementTint = 0;
  scene->DrawUpperLayers(0, 0);
  EXPECT_EQ(At(50, 0), kGrey);   // layer 5 over the red of layer 4
  EXPECT_EQ(At(50, 15), kGreen);  // layer 4 below it
  // A layer-2 draw resets a draw mode left by layer 3.
  scene->Loaded = 1;
  // Mode 5 draws nothing by itself here but stays in the scene as shared state. If the ground
  // layer did not reset it, its own elements would stay away as well.
  scene->DrawLayer3Element(0, 0, 0, 5, 0);
  Clear();
  scene->DrawGroundLayer(0, 0);
  EXPECT_EQ(At(0, 0), kGrey);
  EXPECT_EQ(scene->ElementDrawMode, 0);
}

TEST_F(SceneElementCases, BadOrEmptyPicturesDrawNothingAndABadReadKeepsThePicture) {
  // "broken" is a bad record in the first archive holding it: the picture
  // stays as it was, later archives are not asked.
  databuilder::MrgWriter first, later;
  first.Add("broken", databuilder::RawPalettePicEntry(10, 10, 0, 0, 4, {0, 0, 0, 0xF8}, 1000, {}));
  later.Add("broken", BandPicture(10, 10, {kBlue}));
  databuilder::WriteGameArchive(data.path(), "pic\\Scene9.mrg", first);
  databuilder::WriteGameArchive(data.path(), "pic\\Scene8.mrg", later);
  // The first scene object was made before these two archives were written. It is replaced by a
  // new one, and the global has to follow.
  scene.reset();
  scene = std::make_unique<VRN_SceneHandle>();
  SceneMap = scene.get();
  TElmHandle& e = Put(3, 0, "grey", 0, 0);
  EXPECT_NO_THROW(e.LoadPicture("broken"));
  Clear();
  e.Draw(0, 0);
  EXPECT_EQ(At(0, 0), kGrey);
  // Empty pictures and empty rectangles draw nothing, in every mode.
  const struct {
    uint8_t animation, drawMode;
    bool empty;
  } cases[] = {{0, 0, true}, {0, 1, true}, {1, 0, true}, {2, 0, true}, {0, 1, false} /* part height 0 */};
  for (const auto& c : cases) {
    TElmHandle& x = Put(3, 1, "four", 30, 0, c.animation, 4, 10);
    // A part mode with part height 0 gives an empty rectangle even though the picture is there.
    // The other cases empty the picture itself.
    x.PartHeight = 0;
    if (c.empty) x.ClearPicture();
    Clear();
    EXPECT_NO_THROW(scene->DrawLayer3Element(0, 0, 1, c.drawMode, 0)) << int(c.animation) << int(c.drawMode);
    EXPECT_EQ(At(30, 0), 0) << int(c.animation) << " " << int(c.drawMode);
  }
}

// A position belongs to a pair of entry and value: entry 17 has a different place for each of
// three values. Where no row matches, the name and the picture still change but the place stays.
TEST_F(SceneElementCases, ElementStatesTakeEveryPositionRowAndTheNameRange) {
  const struct {
    int32_t entry, value;
    uint16_t x, y;
  } rows[] = {{55, 2100608, 250, 1192}, {45, 2100008, 320, 880},  {48, 2100608, 683, 1072},
              {17, 2200606, 126, 461},  {17, 2200608, 118, 462},  {17, 2200609, 108, 460},
              {52, 2200008, 1260, 990}, {54, 2200608, 1638, 1328}};
  for (const auto& r : rows) {
    std::vector<int32_t> values(200, 2);
    values[static_cast<size_t>(r.entry)] = r.value;
    TElmHandle& e = scene->Element(3, r.entry);
    e.X = 1;
    e.Y = 1;
    scene->ApplyElementStates(values);
    EXPECT_EQ(e.X, r.x) << r.entry << " " << r.value;
    EXPECT_EQ(e.Y, r.y) << r.entry << " " << r.value;
    EXPECT_EQ(e.Name, std::to_string(r.value));
    EXPECT_EQ(e.State, 1);
  }
  // A value of another row's table leaves the position.
  std::vector<int32_t> values(200, 2);
  values[55] = 2100607;
  // The two ends of the name range: 21002 and 2200806 are taken as names, while 2200807 is past
  // the end and hides its element.
  values[3] = 21002;
  values[4] = 2200806;
  values[5] = 2200807;
  scene->Element(3, 55).X = 1;
  scene->ApplyElementStates(values);
  EXPECT_EQ(scene->Element(3, 55).X, 1);
  EXPECT_EQ(scene->Element(3, 55).Name, "2100607");
  EXPECT_EQ(scene->Element(3, 3).Name, "21002");
  EXPECT_EQ(scene->Element(3, 3).State, 1);
  EXPECT_EQ(scene->Element(3, 4).Name, "2200806");
  EXPECT_EQ(scene->Element(3, 4).State, 1);
  EXPECT_EQ(scene->Element(3, 5).State, 5);
}

// A number is the five digits of the family, two digits for the slot and one or two for the
// variant. So 171530704 is slot 7, variant 4. The row is an offset of the family plus the slot: 74
// + 7 = 81 here, and 58 + 12 = 70 for slot 12 of 17154.
TEST_F(SceneElementCases, ContestSlotsOfEachFamilyMoveTheElementAndSetItsRow) {
  const struct {
    uint16_t map;
    int64_t number;
    uint16_t x, y;    // 0, 0: not moved
    int16_t row;      // -1: not changed
    int32_t slot;     // the flag asked (-1: none, always shown)
  } cases[] = {
      {17176, 17152051, 516, 1059, 80, 5},     // 17176..17195 are of 17152
      {17153, 171530704, 1333, 900, 81, 7},
      {17216, 171541203, 1670, 708, 70, 12},   // row range 4..12, offset 58
      {17154, 171540301, 1170, 708, -1, 3},    // slot 3 is below the row range
      {17155, 171550203, 1287, 684, -1, 2},
      {17256, 171560101, 678, 738, 68, 1},     // row range 1..20, offset 67
      {17295, 17157204, 1409, 698, 86, 20},
      {17158, 17158033, 655, 1155, 70, 3},     // first range of 17158: rows 3..10
      {17315, 17158225, 1483, 826, -1, 22},    // second range: five variants, rows 5..20
      {17152, 17152055, 0, 0, 80, 5},          // no fifth variant in 17152: not moved
      {17152, 17152050, 0, 0, 80, 5},          // digit 0 moves nothing
      {17158, 17158105, 0, 0, -1, -1},         // between the two ranges
      {17316, 17158111, 0, 0, -1, -1},         // not a contest map
  };
  for (const auto& c : cases) {
    // Each case runs with the flag off and on. The place and the row must come out the same both
    // times, so asking whether an element is shown also moves it, even when the answer is no.
    for (uint8_t flag : {0, 1}) {
      roster.OwnCharacter().MapNumber = c.map;
      TElmHandle& e = scene->Element(3, 2);
      // Moves stay in the element, so the start values are restored before each run. Otherwise a
      // case that moves nothing would see the place of the case before.
      e.X = 0;
      e.Y = 0;
      e.BaseRow = -1;
      bar.ContestSlotFlags.fill(0);
      if (c.slot >= 0) bar.ContestSlotFlags[static_cast<size_t>(c.slot)] = flag;
      const bool shown = scene->IsSlotElementShown(2, c.number);
      EXPECT_EQ(shown, c.slot < 0 || flag == 1) << c.map << " " << c.number << " flag " << int(flag);
      EXPECT_EQ(e.X, c.x) << c.map << " " << c.number;
      EXPECT_EQ(e.Y, c.y) << c.map << " " << c.number;
      EXPECT_EQ(e.BaseRow, c.row) << c.map << " " << c.number;
    }
  }
}

// ---------------------------------------------------------------------------
// The paging scroller's rows
// ---------------------------------------------------------------------------

TEST(PagingRowsCases, AThumbMoveSetsTheVisibleRows) {
  Tgk_Form form;
  TWyl_Scroll2 rows(&form, 1);
  rows.SetLayout(0, 85, 20, 137);  // the thumb runs from 100 to 200
  rows.SetPageSize(6);
  rows.SetMax(10);
  // Whatever position the thumb gives, the rows follow it at once.
  int32_t previous = rows.Position;
  for (int32_t top : {150, 200, 120, 100}) {
    rows.Thumb->Top = top;
    rows.ThumbMoved();
    if (top == 150) {
      // Only the first move is compared with the start, to show that the thumb has an effect at
      // all. The moves after it are checked through the rows alone.
      EXPECT_NE(rows.Position, previous) << "the thumb moved the position";
    }
    EXPECT_EQ(rows.First, rows.Position) << top;
    EXPECT_EQ(rows.Last, std::min(rows.Position + 5, 15)) << top;
    previous = rows.Position;
  }
}

}  // namespace
}  // namespace overlay_cases
