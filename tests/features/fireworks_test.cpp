// Fireworks over the map: the bursts' shells and sparks, the map firework's
// sparks, the text fireworks and the cash-gift shower.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <array>
#include <set>

#include "chars/gk_man.h"
#include "demo_firework_beats.h"
#include "demo_firework_pictures.h"
#include "features/events/mir_letcashgift.h"
#include "features/fireworks/mir_fire.h"
#include "features/fireworks/mir_letcharfire.h"
#include "features/fireworks/particlesystem.h"
#include "firework_fixture.h"
#include "mrg_writer.h"
#include "pictures.h"
#include "platform/random.h"
#include "platform/surface.h"
#include "res/frame_now.h"
#include "res/gk_cachepicdb.h"
#include "support/glyph_fixture.h"
#include "support/temp_dir.h"
#include "text/gk_tpu_chin.h"
#include "world/map/gk_gditemmanager.h"

namespace {

// The frame tick and the random source as each test wants them.
class FireworkClockTest : public FireworkClock {
 protected:
  FireworkClockTest() : FireworkClock(1000000, 4242) {}
};

// ---- the bursts ----------------------------------------------------------------------

using ParticleSystemTest = FireworkClockTest;

std::vector<const FireParticle*> Records(const TParticleSystem& s) {
  std::vector<const FireParticle*> out;
  for (const FireParticle* p = s.Head; p != nullptr; p = p->Next) out.push_back(p);
  return out;
}

int32_t Shells(const TParticleSystem& s) {
  int32_t n = 0;
  for (const FireParticle* p : Records(s)) n += p->State >= 5 ? 1 : 0;
  return n;
}

TEST_F(ParticleSystemTest, BurstsQueueShellsOfTurningColoursTwoHundredUnitsApart) {
  TParticleSystem s;
  s.LaunchBursts(300, 200, 0, 0);
  EXPECT_EQ(s.Count, 0u);
  EXPECT_EQ(s.Head, nullptr);
  s.LaunchBursts(300, 200, 0, 8);
  const auto shells = Records(s);
  ASSERT_EQ(shells.size(), 8u);
  EXPECT_EQ(s.Count, 8u);
  EXPECT_EQ(s.Tail, shells.back());
  const uint16_t colours[] = {2, 3, 4, 5, 1, 2, 3, 4};
  const uint16_t classes[] = {2, 3, 4, 1, 2, 3, 4, 1};
  const double t0 = TParticleSystem::Now();
  for (size_t i = 0; i < 8; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(shells[i]->State, 7);
    EXPECT_EQ(shells[i]->Variant, colours[i]);
    EXPECT_EQ(shells[i]->SpeedClass, classes[i]);
    EXPECT_DOUBLE_EQ(shells[i]->Mark, t0 + 200.0 * static_cast<double>(i));
    // Inside the 400 x 150 area around the ground point (300, 400), with
    // up to 10 units of jitter.
    EXPECT_GE(shells[i]->StartX, 100.0f);
    EXPECT_LT(shells[i]->StartX, 510.0f);
    EXPECT_GE(shells[i]->StartY, 325.0f);
    EXPECT_LT(shells[i]->StartY, 485.0f);
    EXPECT_EQ(shells[i]->StartZ, 0.0f);
    EXPECT_EQ(shells[i]->Top, TParticleSystem::ShellTop);
  }
}

// One shell from launch to its end: it rises 25 units, explodes at the top,
// throws a volley of 50 sparks every 21 units (the frames are 1 unit apart)
// until it has burnt 400 units, and every spark goes 200 units after its
// birth; then the list is empty.
TEST_F(ParticleSystemTest, AShellRisesExplodesThrowsVolleysAndBurnsOut) {
  TParticleSystem s;
  s.LaunchBursts(100, 100, 0, 1);
  FrameNow += 10;
  s.Update();
  const FireParticle* shell = s.Head;
  ASSERT_NE(shell, nullptr);
  EXPECT_EQ(shell->State, 5);
  const double launch = shell->Mark;
  for (int i = 0; i < 25; ++i) {
    FrameNow += 10;
    s.Update();
  }
  EXPECT_EQ(shell->State, 5) << "still rising at 25 units";
  EXPECT_FLOAT_EQ(shell->Z, -250.0f);
  EXPECT_EQ(s.Count, 1u);
  FrameNow += 10;
  s.Update();
  ASSERT_EQ(shell->State, 6);
  EXPECT_EQ(shell->Z, TParticleSystem::ShellTop);
  EXPECT_DOUBLE_EQ(shell->Age, launch + 26);
  EXPECT_EQ(s.Count, 51u);
  const double explosion = shell->Age;
  // Sparks: the shell's colour, rows k div 4, thrown from the top.
  const auto first = Records(s);
  EXPECT_EQ(first[1]->Colour, shell->Variant);
  EXPECT_EQ(first[1]->Variant, 0);
  EXPECT_EQ(first[50]->Variant, 12);
  EXPECT_EQ(first[1]->State, shell->SpeedClass);
  std::vector<double> volleys{explosion};
  bool shellGone = false;
  uint32_t before = s.Count;
  for (int i = 0; i < 700; ++i) {
    FrameNow += 10;
    s.Update();
    const double t = TParticleSystem::Now();
    const auto all = Records(s);
    ASSERT_EQ(all.size(), s.Count) << "the count is the list's length";
    ASSERT_EQ(s.Tail, all.empty() ? nullptr : all.back());
    for (const FireParticle* p : all)
      if (p->State <= 4) { ASSERT_LE(t - p->Mark, 200.0) << "a spark lives 2,000 ms at most"; }
    if (!shellGone && Shells(s) == 0) {
      shellGone = true;
      EXPECT_GT(t - explosion, 400.0);
      EXPECT_LE(t - explosion, 421.0);
    }
    if (s.Count > before - (shellGone ? 1 : 0) && !shellGone) volleys.push_back(t);
    before = s.Count;
  }
  EXPECT_TRUE(shellGone);
  ASSERT_GE(volleys.size(), 19u);
  for (size_t i = 1; i < volleys.size(); ++i) EXPECT_DOUBLE_EQ(volleys[i] - volleys[i - 1], 21.0) << i;
  EXPECT_EQ(s.Count, 0u);
  EXPECT_EQ(s.Head, nullptr);
  EXPECT_EQ(s.Tail, nullptr);
}

// A spark of the fastest class is back at its starting height after 200
// units, still above the fade height.
TEST_F(ParticleSystemTest, AFastSparkFallsBackToItsHeightWithinItsLife) {
  TParticleSystem s;
  s.AddShell(1, 4, 0, 0, 0, TParticleSystem::Now(), TParticleSystem::ShellTop);
  for (int i = 0; i < 27; ++i) {
    FrameNow += 10;
    s.Update();
  }
  ASSERT_EQ(s.Head->State, 6);
  const FireParticle* spark = s.Head->Next;
  ASSERT_NE(spark, nullptr);
  const double born = spark->Mark;
  // The shell throws on; follow the first spark only.
  while (TParticleSystem::Now() - born < 200) {
    FrameNow += 10;
    s.Update();
  }
  bool found = false;
  for (const FireParticle* p : Records(s)) found = found || p == spark;
  ASSERT_TRUE(found);
  EXPECT_NEAR(spark->Z, -250.0f, 0.01f);
  EXPECT_DOUBLE_EQ(spark->Age, 20.0);
}

TEST_F(ParticleSystemTest, AFullListRefusesShellsAndTakesOneSparkAVolleyAndClearEmptiesIt) {
  TParticleSystem s;
  s.LaunchBursts(400, 300, 1, 6000);
  EXPECT_EQ(s.Count, TParticleSystem::MaxRecords);
  EXPECT_EQ(Records(s).size(), TParticleSystem::MaxRecords);
  // A shell that explodes into a full list still throws one spark: the
  // volley stops once the list is full after a spark.
  for (int i = 0; i < 40; ++i) {
    FrameNow += 10;
    s.Update();
  }
  EXPECT_EQ(s.Head->State, 6);
  EXPECT_GE(s.Head->Next->State, 1);
  EXPECT_LE(s.Head->Next->State, 4);
  EXPECT_EQ(s.Head->Next->Next->State, 7);
  uint32_t exploded = 0;
  for (const FireParticle* p : Records(s)) exploded += p->State == 6 ? 1u : 0u;
  EXPECT_EQ(s.Count, TParticleSystem::MaxRecords + exploded);
  EXPECT_EQ(Records(s).size(), s.Count);
  const uint32_t full = s.Count;
  s.AddShell(1, 1, 0, 0, 0, 0, TParticleSystem::ShellTop);
  EXPECT_EQ(s.Count, full);
  // The map change.
  s.Clear();
  EXPECT_EQ(s.Count, 0u);
  EXPECT_EQ(s.Head, nullptr);
  EXPECT_EQ(s.Tail, nullptr);
  s.LaunchBursts(400, 300, 0, 2);
  EXPECT_EQ(s.Count, 2u);
}

// Records leave and come back many times over a long show (five shells, their
// volleys overlapping): a record handed out again while still in the list, or
// handed out with the fields of its last use, shows as a duplicate link or a
// spark whose fields do not fit a fresh throw.
TEST_F(ParticleSystemTest, RecordsReusedOverALongShowAreNeverSharedOrStale) {
  TParticleSystem s;
  s.LaunchBursts(500, 300, 0, 5);
  for (int i = 0; i < 1600 && (i < 10 || s.Count > 0); ++i) {
    FrameNow += 10;
    s.Update();
    const double t = TParticleSystem::Now();
    const auto all = Records(s);
    ASSERT_EQ(all.size(), s.Count);
    ASSERT_EQ(std::set<const FireParticle*>(all.begin(), all.end()).size(), all.size()) << "frame " << i;
    for (const FireParticle* p : all) {
      if (p->State > 4) continue;
      ASSERT_GE(p->State, 1);
      ASSERT_LE(t - p->Mark, 200.0);
      ASSERT_GE(p->Colour, 1);
      ASSERT_LE(p->Colour, 5);
      ASSERT_LE(p->Variant, 12);
      ASSERT_EQ(p->StartZ, TParticleSystem::ShellTop);
      ASSERT_EQ(p->Top, 0.0f) << "a spark carries no explosion height";
    }
  }
  EXPECT_EQ(s.Count, 0u);
  EXPECT_EQ(s.Head, nullptr);
  // After the show the system starts over cleanly.
  s.LaunchBursts(500, 300, 0, 1);
  EXPECT_EQ(Records(s).size(), 1u);
}

// ---- drawn with the demo's pictures ---------------------------------------------

// The firework pictures as the interface archive, the cache made from it and
// a back surface for the map's overlays.
class FireworkDrawTest : public FireworkPictureWorld<FireworkClockTest> {
 protected:
  FireworkDrawTest() : FireworkPictureWorld(DemoPictures) {}
  static void DemoPictures(databuilder::MrgWriter& mrg) {
    std::vector<databuilder::NamedPicture> pictures;
    databuilder::AddFireworkPictures(pictures);
    for (const auto& p : pictures) mrg.Add(p.name, databuilder::MenuPicEntry(p.width, p.height, p.pixels));
  }
  int32_t Lit() const {
    int32_t n = 0;
    for (int32_t y = 0; y < back.Height(); ++y)
      for (int32_t x = 0; x < back.Width(); ++x) n += back.Pixel(x, y) != 0 ? 1 : 0;
    return n;
  }
};

TEST_F(FireworkDrawTest, NothingOfAShellShowsBeforeItExplodesThenItsFlashAndSparksDo) {
  TParticleSystem s;
  for (int32_t c = 1; c <= 5; ++c) {
    EXPECT_GE(s.SparkSheets[static_cast<size_t>(c)], 0);
    EXPECT_GE(s.FlashSheets[static_cast<size_t>(c)], 0);
  }
  s.LaunchBursts(400, 400, 0, 1);
  for (int i = 0; i < 26; ++i) {
    FrameNow += 10;
    s.Update();
    s.Draw(0, 0);
  }
  EXPECT_EQ(Lit(), 0) << "waiting and rising shells are not drawn";
  FrameNow += 10;
  s.Update();
  ASSERT_EQ(s.Head->State, 6);
  s.Draw(0, 0);
  EXPECT_GT(Lit(), 0);
  // Drawn around the projected top: x as it is, y = y / 2 + 0.866 z.
  const int32_t sx = static_cast<int32_t>(std::lround(s.Head->X));
  const int32_t sy = static_cast<int32_t>(std::lround(TParticleSystem::ScreenY(s.Head->Y, s.Head->Z)));
  int32_t near = 0;
  for (int32_t y = sy - 18; y < sy + 18; ++y)
    for (int32_t x = sx - 18; x < sx + 18; ++x) near += back.Pixel(x, y) != 0 ? 1 : 0;
  EXPECT_EQ(near, Lit());
  // The view origin shifts everything.
  back.Fill(0);
  s.Draw(1000, 1000);
  EXPECT_EQ(Lit(), 0);
}

TEST_F(FireworkDrawTest, AMapSparkDrawsItsFrameOfTheKindsStrip) {
  TMir_Fire f(2, 4, 100, 100);
  EXPECT_GE(f.PictureId, 0);
  f.Draw(0, 0);
  EXPECT_EQ(Lit(), 0) << "no frame before its first step";
  FrameNow += 31;
  f.Tick(1);
  EXPECT_EQ(f.SourceCell, (Rect{f.Frame * 20, 0, f.Frame * 20 + 20, 22}));
  f.Draw(0, 0);
  EXPECT_GT(Lit(), 0);
}

// ---- map firework sparks -----------------------------------------------------------

using MapSparkTest = FireworkClockTest;

TEST_F(MapSparkTest, EachVariantTakesItsRowAndVariantFourStartsFastAndLow) {
  const struct {
    int32_t variant;
    uint8_t spread, mode, gravity;
    int32_t margin;
    int16_t bonus, lift;
  } rows[] = {{1, 5, 0, 0, 400, 1, 1}, {2, 20, 1, 1, 300, 1, 1}, {3, 20, 0, 1, 200, 1, 1},
              {4, 1, 0, 1, 200, 15, 1}, {5, 1, 0, 0, 400, 5, 5}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.variant);
    TMir_Fire f(1, r.variant, 50, 60);
    EXPECT_EQ(f.Spread, r.spread);
    EXPECT_EQ(f.Mode, r.mode);
    EXPECT_EQ(f.Gravity, r.gravity);
    EXPECT_EQ(f.FallMargin, r.margin);
    EXPECT_EQ(f.SpeedBonus, r.bonus);
    EXPECT_EQ(f.Lift, r.lift);
    EXPECT_LT(f.Speed, r.spread);
    EXPECT_LT(f.Angle, 360);
    EXPECT_GE(f.LaunchY, 60);
    EXPECT_LE(f.LaunchY, 69);
  }
  // Variant 4 once the map view has set it up: speed 0 + 15, lift 0 + 1.
  TMir_Fire f(4, 4, 0, 0);
  EXPECT_EQ(f.Speed + f.SpeedBonus, 15);
  EXPECT_EQ(f.Lift, 1);
}

TEST_F(MapSparkTest, FromAgeNinetyOneTheFrameIsBurntOutAndBeforeSeventyFourNever) {
  TMir_Fire f(3, 3, 0, 0);
  std::set<int> early;
  for (int32_t age = 1; age <= 73; ++age) {
    FrameNow += 31;
    f.Tick(age);
    early.insert(f.Frame);
  }
  EXPECT_EQ(early.count(15), 0u);
  EXPECT_GT(early.size(), 5u);
  for (int32_t age = 91; age <= 99; ++age) {
    FrameNow += 31;
    f.Tick(age);
    EXPECT_EQ(f.Frame, 15) << age;
  }
  // Within 30 ms of the last step nothing changes.
  const int32_t x = f.X;
  FrameNow += 30;
  f.Tick(1);
  EXPECT_EQ(f.Frame, 15);
  EXPECT_EQ(f.X, x);
}

// The angle goes into cosine and sine as radians as it stands, and mode 0
// turns it by 5 a step.
TEST_F(MapSparkTest, TheAngleIsTakenAsRadiansAndModeZeroTurnsIt) {
  TMir_Fire f(1, 3, 200, 300);
  f.Angle = 10;
  f.Speed = 4;
  f.Lift = 3;
  const int32_t lx = f.LaunchX, ly = f.LaunchY;
  f.Move();
  EXPECT_EQ(f.Travel, 4);
  EXPECT_EQ(f.X, lx + static_cast<int32_t>(std::trunc(std::cos(10.0) * 4)));
  const double a = std::trunc(std::sin(10.0) * 4) / 2;
  EXPECT_EQ(f.Y, static_cast<int32_t>(std::trunc(ly - 4 * (3.0 / 4 + 1) + 16.0 / 32 + a)));
  EXPECT_EQ(f.Angle, 15);
}

TEST_F(MapSparkTest, VariantTwoFirstLandsItsMarginLowerThenBouncesWithHalfSpeedAndLift) {
  TMir_Fire f(2, 2, 100, 100);
  f.Angle = 0;  // no sideways part: A is 0
  f.Speed = 10;
  f.Lift = 5;
  const int32_t launchY = f.LaunchY;
  int32_t steps = 0;
  while (f.FirstFlight && steps < 1000) {
    f.Move();
    ++steps;
  }
  ASSERT_EQ(f.FirstFlight, 0);
  EXPECT_EQ(f.LaunchY, launchY + 300);
  EXPECT_EQ(f.Y, launchY + 300);
  EXPECT_EQ(f.LaunchX, f.X);
  EXPECT_EQ(f.Travel, 0);
  EXPECT_EQ(f.Speed, 5);
  EXPECT_EQ(f.Lift, 2);
  // From now on it lands at its new launch height.
  f.Angle = 0;
  const int32_t second = f.LaunchY;
  steps = 0;
  while (f.Speed == 5 && steps < 1000) {
    f.Move();
    ++steps;
  }
  EXPECT_EQ(f.LaunchY, second);
  EXPECT_EQ(f.Speed, 2);
  EXPECT_EQ(f.Lift, 1);
}

TEST_F(MapSparkTest, ASparkWithoutSpeedStaysButKeepsFlickering) {
  TMir_Fire f(5, 1, 300, 300);
  f.Speed = 0;
  const int32_t x = f.X, y = f.Y;
  std::set<int> frames;
  for (int i = 0; i < 20; ++i) {
    FrameNow += 31;
    f.Tick(10);
    frames.insert(f.Frame);
  }
  EXPECT_EQ(f.X, x);
  EXPECT_EQ(f.Y, y);
  EXPECT_EQ(f.Travel, 0);
  EXPECT_GT(frames.size(), 3u);
}

// ---- text fireworks ---------------------------------------------------------------

// The pattern glyph files loaded and GameFont made; the table empty.
class TextFireworkTest : public FireworkClockTest {
 protected:
  TextFireworkTest() {
    GlyphChineseType = 0;
    LoadGlyphFiles();
    CreateGameFont(2);
    Empty();
  }
  ~TextFireworkTest() override {
    Empty();
    FreeGameFont();
  }
  static void Empty() {
    for (auto& f : TextFireworkTable.Firework) f.reset();
    TextFireworkTable.TextLength.fill(0);
    TextFireworkTable.Active = 0;
  }
  // A firework started as every starter does, in the first free slot.
  static TMir_LetCharFire* Start(int32_t style, const std::string& text, int32_t x = 1000, int32_t y = 1000) {
    const int32_t slot = TextFireworkTable.FirstFree();
    if (slot == 0) return nullptr;
    TextFireworkTable.TextLength[static_cast<size_t>(slot)] = static_cast<int32_t>(text.size());
    auto f = std::make_unique<TMir_LetCharFire>();
    f->Slot = static_cast<uint8_t>(slot);
    f->Prepare(style, x, y);
    f->SetText(3, style, text);
    TMir_LetCharFire* raw = f.get();
    TextFireworkTable.Firework[static_cast<size_t>(slot)] = std::move(f);
    TextFireworkTable.Active = 1;
    return raw;
  }
  GlyphFolders folders;
  TParticleSystem system;
};

TEST_F(TextFireworkTest, LinesHoldEightBytesAndADoubleByteCharacterMovesOnWhole) {
  const struct {
    std::string text;
    uint8_t lines;
    std::vector<int16_t> widths;
  } cases[] = {
      {"abcdefgh", 1, {80}},
      {"abcdefghi", 2, {80, 10}},
      {"abcdefg\xD6\xD0", 2, {70, 18}},  // the character at bytes 8 and 9
      {"\xD6\xD0\xCE\xC4", 1, {36}},
      {std::string(40, 'a'), 5, {80, 80, 80, 80, 80}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    Empty();
    TMir_LetCharFire* f = Start(1, c.text);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->LineCount, c.lines);
    EXPECT_EQ(f->LineWidths, c.widths);
    EXPECT_FALSE(f->Finished);
    ASSERT_EQ(f->LineEnds.size(), c.lines);
    EXPECT_EQ(f->LineEnds.back(), static_cast<int32_t>(f->Sparks.size()) - 1);
  }
}

TEST_F(TextFireworkTest, SparksStandOnTheLitDotsAndTheFirstLineFliesInFromItsStartPoint) {
  for (int32_t style : {1, 2}) {
    SCOPED_TRACE(style);
    Empty();
    TMir_LetCharFire* f = Start(style, "\xD6\xD0" "a", 1000, 1000);
    ASSERT_NE(f, nullptr);
    const int32_t ox = style == 1 ? 815 : 750, oy = style == 1 ? 740 : 700;
    EXPECT_EQ(f->OriginX, ox);
    EXPECT_EQ(f->OriginY, oy);
    EXPECT_EQ(f->Colour, style == 1 ? 3 : 5);
    int32_t lit = 0;
    for (const auto& row : f->DotRows)
      for (uint8_t d : row) lit += d;
    ASSERT_GT(lit, 0);
    ASSERT_EQ(static_cast<int32_t>(f->Sparks.size()), lit);
    for (const auto& s : f->Sparks) {
      EXPECT_EQ(f->DotRows[s->Row][s->Column], 1);
      EXPECT_EQ(s->TargetX, ox + 5 * s->Column);
      EXPECT_EQ(s->TargetY, oy + 5 * s->Row);
      EXPECT_EQ(s->X, ox + (style == 1 ? 170 : 210));
      EXPECT_EQ(s->Y, oy - 20);
      EXPECT_EQ(s->Speed, style == 1 ? 120 : 250);
      EXPECT_EQ(s->Visible, 1);
      EXPECT_EQ(s->ColourRow, s->Variant == 1 || s->Variant == 3 ? f->Colour : 6 + f->Colour);
    }
    EXPECT_EQ(f->LaunchOrder.size(), f->Sparks.size());
    EXPECT_EQ(std::set<int32_t>(f->RemovalOrder.begin(), f->RemovalOrder.end()).size(), f->Sparks.size());
  }
}

// A one-line style-1 text: nothing for 2 s, the sparks fly in, the line is
// shown 10 times (one switch every 1.2 s, the first showing line 1), then
// 30 sparks go every 61 ms or more, and the slot is freed.
TEST_F(TextFireworkTest, AOneLineTextShowsTenTimesThenItsSparksGoAndItsSlotFrees) {
  TMir_LetCharFire* f = Start(1, "\xD6\xD0\xCE\xC4\xD6\xD0\xCE\xC4");
  ASSERT_NE(f, nullptr);
  ASSERT_EQ(f->LineCount, 1);
  const uint32_t start = FrameNow;
  const size_t sparks = f->Sparks.size();
  ASSERT_GT(sparks, 30u);
  std::vector<uint32_t> switches;
  uint32_t removalStart = 0;
  int32_t lastSwitches = 0;
  int32_t frames = 0;
  while (TextFireworkTable.Firework[1] && frames < 5000) {
    FrameNow += 20;
    ++frames;
    const bool before2s = FrameNow - start < 2000;
    system.Draw(0, 0);
    if (!TextFireworkTable.Firework[1]) break;
    if (before2s) { ASSERT_EQ(f->Sparks[0]->State, 1) << "nothing moves in the first 2 s"; }
    if (f->SwitchCount != lastSwitches) {
      ASSERT_EQ(f->SwitchCount, lastSwitches + 1);
      lastSwitches = f->SwitchCount;
      switches.push_back(FrameNow);
      EXPECT_EQ(f->ShownLine, 0);
    }
    size_t left = 0;
    for (const auto& s : f->Sparks) left += s ? 1 : 0;
    if (left < sparks && removalStart == 0) {
      removalStart = FrameNow;
      EXPECT_EQ(f->SwitchCount, 10) << "removal waits for the tenth switch";
      EXPECT_EQ(left, sparks - 30);
      for (const auto& s : f->Sparks)
        if (s) {
          EXPECT_EQ(s->X, s->TargetX);
          EXPECT_EQ(s->Y, s->TargetY);
        }
    }
  }
  EXPECT_EQ(TextFireworkTable.Firework[1], nullptr);
  EXPECT_EQ(TextFireworkTable.Active, 0) << "cleared with the last slot";
  ASSERT_GE(switches.size(), 10u);
  for (size_t i = 1; i < 10; ++i) EXPECT_EQ(switches[i] - switches[i - 1], 1280u) << i;  // 4 frames of 320 ms
  // Removal: ceil(sparks / 30) steps of 80 ms (61 ms and more at 20 ms frames).
  EXPECT_GT(removalStart, 0u);
}

TEST_F(TextFireworkTest, ALongTextIsCutToTwelveLinesAndAnUnlitFirstLineEndsAtOnce) {
  TMir_LetCharFire* f = Start(2, std::string(300, 'x') + "\xD6\xD0");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->Text.size(), TMir_LetCharFire::MaxTextBytes);
  EXPECT_EQ(f->LineCount, 12);
  EXPECT_EQ(f->LineWidths.size(), 12u);
  EXPECT_EQ(f->SwitchesBeforeRemoval(), 48);
  Empty();
  // Without the font's glyphs no dot is lit: the firework does not hold its
  // slot for ever.
  FreeGameFont();
  f = Start(1, "abc");
  ASSERT_NE(f, nullptr);
  EXPECT_TRUE(f->Sparks.empty());
  EXPECT_EQ(f->Finished, 1);
  system.Draw(0, 0);
  EXPECT_EQ(TextFireworkTable.Firework[1], nullptr);
  EXPECT_EQ(TextFireworkTable.FirstFree(), 1);
  CreateGameFont(2);
}

// A spark's flight: at speed 120 it covers 60 pixels a second, lands
// exactly on its target and rests.
TEST_F(TextFireworkTest, ASparkFliesAtHalfItsSpeedInPixelsASecondAndRestsOnItsTarget) {
  TMir_CharFire s(2, 3);
  EXPECT_EQ(s.ColourRow, 2);
  EXPECT_EQ(TMir_CharFire(2, 4).ColourRow, 8);
  s.StartX = s.X = 0;
  s.StartY = s.Y = 0;
  s.TargetX = 120;
  s.TargetY = 0;
  s.State = 2;
  s.LaunchMark = FrameNow;
  FrameNow += 1000;
  s.Move();
  EXPECT_EQ(s.X, 60);
  EXPECT_EQ(s.Y, 0);
  EXPECT_EQ(s.State, 2);
  FrameNow += 1500;
  s.Move();
  EXPECT_EQ(s.X, 120);
  EXPECT_EQ(s.State, 1);
  // A spark already on its target rests at once.
  TMir_CharFire t(1, 1);
  t.State = 2;
  t.Move();
  EXPECT_EQ(t.State, 1);
}

// ---- the cash-gift shower --------------------------------------------------------

class CashGiftTest : public GiftShowerWorld<FireworkClockTest> {
 protected:
  // Frames of 20 ms until the shower has finished.
  int32_t RunToEnd(TMir_LetCashGift& shower, int32_t limit = 3000) {
    int32_t frames = 0;
    while (!shower.Finished && frames < limit) {
      FrameNow += 20;
      shower.Tick();
      ++frames;
    }
    return frames;
  }
  std::vector<const Tgk_GroundItem*> Lying() const {
    std::vector<const Tgk_GroundItem*> out;
    for (int32_t i = 0; i < items.HighWater; ++i)
      if (const Tgk_GroundItem* g = items.GetByIndex(i)) out.push_back(g);
    return out;
  }
};

TEST_F(CashGiftTest, ModesGiveTheirKindsAndEveryRecordAGift) {
  const std::string five = Records({{1, 10, 700}, {2, 20, 700}, {3, 30, 700}, {4, 40, 700}, {5, 50, 700}});
  const struct {
    uint8_t mode;
    std::vector<int> kinds;
  } cases[] = {{1, {1, 2, 3, 1, 2}}, {2, {4, 5, 6, 4, 5}}, {3, {7, 7, 7, 7, 7}}, {0, {1, 2, 3, 1, 2}}, {9, {1, 2, 3, 1, 2}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.mode));
    TMir_LetCashGift shower;
    shower.Start(c.mode, five);
    ASSERT_EQ(shower.Count, 5);
    ASSERT_EQ(shower.Gifts.size(), 5u);
    std::set<int32_t> from;
    for (size_t i = 0; i < 5; ++i) {
      const TMir_CashGift& g = *shower.Gifts[i];
      EXPECT_EQ(g.Kind, c.kinds[i]);
      EXPECT_EQ(g.Index, static_cast<int32_t>(i));
      EXPECT_EQ(g.ItemId, i + 1);
      EXPECT_EQ(g.Y, 100) << "600 above a record's point";
      from.insert(g.X);
      EXPECT_EQ(g.FinalX, static_cast<int32_t>(10 * (i + 1)));
      const int32_t speed = g.DropSpeed;
      EXPECT_GE(speed, c.mode == 2 ? 300 : c.mode == 3 ? 150 : 70);
      EXPECT_LT(speed, (c.mode == 2 ? 300 : c.mode == 3 ? 150 : 70) + 50);
    }
    EXPECT_EQ(from, (std::set<int32_t>{10, 20, 30, 40, 50})) << "each gift falls from another record's point";
  }
}

TEST_F(CashGiftTest, RecordsAreSixBytesAndAHighPointStartsAtTheTop) {
  TMir_LetCashGift shower;
  shower.Start(1, Records({{7, 100, 300}, {8, 100, 300}}) + std::string("\x01\x02\x03\x04\x05", 5));
  ASSERT_EQ(shower.Count, 2);
  EXPECT_EQ(shower.Gifts[0]->Y, 0);
  TMir_LetCashGift none;
  none.Start(1, std::string("\x01\x02\x03", 3));
  EXPECT_EQ(none.Count, 0);
  none.Tick();
  EXPECT_EQ(none.Finished, 1);
  EXPECT_TRUE(Lying().empty());
}

// Money falls, turns into the small purse for its last 100 pixels and lies
// where its record says, as a ground item of kind 200.
TEST_F(CashGiftTest, FallingMoneyTurnsSmallNearTheGroundAndLiesOnItsPoint) {
  TMir_LetCashGift shower;
  shower.Start(1, Records({{40304, 300, 900}, {28063, 305, 900}}));
  TMir_CashGift& big = *shower.Gifts[1];
  ASSERT_EQ(big.Kind, 2);
  bool turned = false;
  while (shower.Gifts[1]) {
    FrameNow += 20;
    const int32_t above = big.DropY - big.Y;
    shower.Tick();
    if (!shower.Gifts[1]) break;
    if (big.DropY - big.Y >= 100) { ASSERT_EQ(big.Kind, 2) << above; }
    if (big.Kind == 1) turned = true;
    ASSERT_EQ(big.SourceCell.Width(), big.Kind == 1 ? 35 : 75);
  }
  EXPECT_TRUE(turned);
  RunToEnd(shower);
  EXPECT_EQ(shower.Finished, 1);
  const auto lying = Lying();
  ASSERT_EQ(lying.size(), 2u);
  std::set<std::pair<int, int>> points;
  for (const Tgk_GroundItem* g : lying) {
    points.insert({g->ItemId, g->X});
    EXPECT_EQ(g->Y, 900);
    EXPECT_EQ(g->Key2, 0);
    EXPECT_EQ(g->Extra, TMir_LetCashGift::GroundKind);
    EXPECT_EQ(g->State, Tgk_GroundItem::Lying);
  }
  EXPECT_EQ(points, (std::set<std::pair<int, int>>{{40304, 300}, {28063, 305}}));
}

TEST_F(CashGiftTest, ABouncingGiftEndsExactlyOnItsRecordsPoint) {
  TMir_LetCashGift shower;
  shower.Start(2, Records({{11, 400, 800}, {12, 520, 760}, {13, 640, 820}}));
  for (const auto& g : shower.Gifts) {
    int32_t dx = 0, dy = 0;
    TMir_CashGift::BounceShift(g->VX, g->VY, dx, dy);
    EXPECT_EQ(g->DropX + dx, g->FinalX);
    EXPECT_EQ(g->DropY + dy, g->FinalY);
  }
  bool bounced = false;
  int32_t frames = 0;
  while (!shower.Finished && frames < 3000) {
    FrameNow += 20;
    shower.Tick();
    for (const auto& g : shower.Gifts) bounced = bounced || (g && g->State == TMir_CashGift::Bouncing);
    ++frames;
  }
  EXPECT_TRUE(bounced);
  ASSERT_EQ(shower.Finished, 1);
  std::set<std::array<int, 3>> lying;
  for (const Tgk_GroundItem* g : Lying()) lying.insert({g->ItemId, g->X, g->Y});
  EXPECT_EQ(lying, (std::set<std::array<int, 3>>{{11, 400, 800}, {12, 520, 760}, {13, 640, 820}}));
}

TEST_F(CashGiftTest, ClearedDuringTheFallItFinishesWithNothingOnTheGround) {
  TMir_LetCashGift shower;
  shower.Start(3, Records({{1, 100, 900}, {2, 200, 900}}));
  for (int i = 0; i < 20; ++i) {
    FrameNow += 20;
    shower.Tick();
  }
  EXPECT_EQ(shower.Finished, 0);
  shower.ClearAll();
  FrameNow += 20;
  shower.Tick();
  EXPECT_EQ(shower.Finished, 1);
  EXPECT_TRUE(Lying().empty());
}

// The demo's shower: six gifts around the start, kinds 1, 2, 3 twice.
TEST_F(CashGiftTest, TheDemoShowerLandsSixGiftsAroundTheStart) {
  const std::string m = testserver::DemoGiftShowerMessage();
  TMir_LetCashGift shower;
  shower.Start(static_cast<uint8_t>(m[0]), std::string_view(m).substr(1));
  ASSERT_EQ(shower.Count, 6);
  RunToEnd(shower);
  ASSERT_EQ(shower.Finished, 1);
  std::set<std::array<int, 3>> lying, expected;
  for (const Tgk_GroundItem* g : Lying()) lying.insert({g->ItemId, g->X, g->Y});
  for (const auto& g : testserver::DemoGifts()) expected.insert({g.id, g.x, g.y});
  EXPECT_EQ(lying, expected);
}

}  // namespace
