// Cases for the firework bursts, the map firework sparks, the text
// fireworks, the quiz window, the lantern riddles and the gift shower:
// the paths the other tests leave open, their limits and their refusals.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <set>

#include "features/events/mir_guesslighthandler.h"
#include "features/events/mir_letcashgift.h"
#include "features/events/mir_stitchqa.h"
#include "features/fireworks/mir_fire.h"
#include "features/fireworks/mir_letcharfire.h"
#include "features/fireworks/particlesystem.h"
#include "firework_fixture.h"
#include "chars/gk_man.h"
#include "mrg_writer.h"
#include "pictures.h"
#include "res/gk_cachepicdb.h"
#include "res/gk_memsur.h"
#include "support/temp_dir.h"
#include "widget_pictures.h"
#include "platform/random.h"
#include "quiz_files.h"
#include "res/frame_now.h"
#include "res/item_table.h"
#include "support/glyph_fixture.h"
#include "text/gk_tpu_chin.h"
#include "windows/chat_fixture.h"
#include "world/map/gk_gditemmanager.h"
#include "world/gk_scenectrl.h"
#include "world/map/gk_mapctrl.h"

namespace {

// Every time in these tests counts from 2,000,000 ms and every random draw from seed 777, so a run
// repeats exactly.
class FwClock : public FireworkClock {
 protected:
  FwClock() : FireworkClock(2000000, 777) {}
  // The clock moves before the update, so after n frames FrameNow is n * 10 ms further on. One
  // frame is one unit of TParticleSystem::Now(): two steps take a spark from 190 to 192 units in
  // the fade height test.
  void Step(TParticleSystem& s, int frames) {
    for (int i = 0; i < frames; ++i) {
      FrameNow += 10;
      s.Update();
    }
  }
};

// Follows Next from Head, so the order of the result is the order of the list. The pointers are
// borrowed and hold only as long as the system keeps those records.
std::vector<const FireParticle*> List(const TParticleSystem& s) {
  std::vector<const FireParticle*> out;
  for (const FireParticle* p = s.Head; p != nullptr; p = p->Next) out.push_back(p);
  return out;
}

// ---- bursts ---------------------------------------------------------------------

using BurstCases = FwClock;

// The area comes from the ground point: x 1000 - 400 = 600 and y 2 * 500 - 200 = 800. Adding the
// size and the jitter gives the open ends 600 + 800 + 10 = 1410 and 800 + 400 + 10 = 1210.
TEST_F(BurstCases, TheWideKindSpreadsShellsOverEightHundredByFourHundredUnits) {
  TParticleSystem s;
  s.LaunchBursts(1000, 500, 1, 18);
  const auto all = List(s);
  ASSERT_EQ(all.size(), 18u);
  // The narrow kind's area, x 800 to 1210 and y 925 to 1085, lies wholly inside the wide one, so
  // the range checks alone would pass for the wrong kind too. One shell outside the narrow area
  // tells them apart.
  bool outsideNarrow = false;
  for (const FireParticle* p : all) {
    // Ground point (1000, 1000): left 600, top 800, up to 10 units of jitter.
    EXPECT_GE(p->StartX, 600.0f);
    EXPECT_LT(p->StartX, 1410.0f);
    EXPECT_GE(p->StartY, 800.0f);
    EXPECT_LT(p->StartY, 1210.0f);
    outsideNarrow = outsideNarrow || p->StartX < 800.0f || p->StartX >= 1210.0f || p->StartY < 925.0f ||
                    p->StartY >= 1085.0f;
  }
  EXPECT_TRUE(outsideNarrow) << "18 shells all inside the narrow kind's area";
}

// A row is indexed by the angle in degrees and holds the cosine first, then the sine; 60 gives
// (0.5, 0.866).
TEST_F(BurstCases, TheDirectionTableHoldsWholeDegrees) {
  TParticleSystem s;
  const struct {
    int deg;
    float c, sn;
  } rows[] = {{0, 1, 0}, {60, 0.5f, 0.8660254f}, {90, 0, 1}, {180, -1, 0}, {270, 0, -1}, {359, 0.9998477f, -0.0174524f}};
  for (const auto& r : rows) {
    EXPECT_NEAR(s.Directions[static_cast<size_t>(r.deg)][0], r.c, 1e-5) << r.deg;
    EXPECT_NEAR(s.Directions[static_cast<size_t>(r.deg)][1], r.sn, 1e-5) << r.deg;
  }
}

// The volley goes between its shell and the next shell; its rows are k div 4
// and its sparks fly at the class's speed, as much upwards as outwards.
TEST_F(BurstCases, AVolleyIsInsertedRightAfterItsShellWithRowsAndSpeedOfItsClass) {
  TParticleSystem s;
  const double t0 = TParticleSystem::Now();
  s.AddShell(3, 3, 40, 80, 0, t0, TParticleSystem::ShellTop);
  // Timed 100,000 units ahead, this shell is still waiting after 27 steps. It stays the tail and
  // marks where the volley has to end.
  s.AddShell(2, 1, 90, 80, 0, t0 + 100000, TParticleSystem::ShellTop);
  const FireParticle* first = s.Head;
  const FireParticle* second = s.Tail;
  // At 10 units of height a step, a shell needs 25 steps from 0 to its top at -250. 27 steps
  // therefore bring it past its explosion, which State 6 shows.
  Step(s, 27);
  ASSERT_EQ(first->State, 6);
  const auto all = List(s);
  // Two shells and the 50 sparks of one volley.
  ASSERT_EQ(all.size(), 52u);
  EXPECT_EQ(all.front(), first);
  EXPECT_EQ(all.back(), second);
  EXPECT_EQ(s.Tail, second);
  for (size_t k = 1; k <= 50; ++k) {
    const FireParticle* p = all[k];
    SCOPED_TRACE(k);
    EXPECT_EQ(p->State, 3);
    EXPECT_EQ(p->Colour, 3);
    // k counts from 1, so row 0 gets three sparks (k 1 to 3), the later rows four each, and the
    // last row, 12, again three (k 48 to 50). That makes 13 rows, as many as a spark sheet has.
    EXPECT_EQ(p->Variant, k / 4);
    EXPECT_EQ(p->StartX, 40.0f);
    EXPECT_EQ(p->StartY, 80.0f);
    EXPECT_EQ(p->StartZ, TParticleSystem::ShellTop);
    // The sideways speed is the length of (VX, VY), whatever the direction. It equals the upward
    // speed of 0.7, and up is negative z.
    EXPECT_NEAR(std::hypot(p->VX, p->VY), 0.7, 1e-4);
    EXPECT_NEAR(p->VZ, -0.7, 1e-6);
  }
}

// A spark moves along its velocity and falls with 0.008 units per unit
// squared: after 100 units a class-1 spark is 50 up and 40 down again.
TEST_F(BurstCases, ASparkFlightFollowsItsVelocityAndGravity) {
  TParticleSystem s;
  s.AddShell(1, 1, 500, 500, 0, TParticleSystem::Now(), TParticleSystem::ShellTop);
  Step(s, 27);
  ASSERT_EQ(s.Head->State, 6);
  const FireParticle* spark = s.Head->Next;
  ASSERT_NE(spark, nullptr);
  // Mark is the moment the spark was thrown, so the flight time is counted from it and not from
  // the start of the test.
  const double born = spark->Mark;
  // The test does not fix the sideways direction, so it is read from the spark; only the upward
  // speed of 0.5 is known beforehand.
  const float vx = spark->VX, vy = spark->VY;
  while (TParticleSystem::Now() - born < 100) Step(s, 1);
  EXPECT_NEAR(spark->X, 500 + vx * 100, 1e-2);
  EXPECT_NEAR(spark->Y, 500 + vy * 100, 1e-2);
  // Start -250, then 0.5 * 100 = 50 up (minus) and 0.008 / 2 * 100 * 100 = 40 down (plus), which
  // makes -260.
  EXPECT_NEAR(spark->Z, -250 - 50 + 40, 1e-2);
  // Age runs at a tenth of the units, so 100 units are age 10. The sheet column of a spark is
  // taken from this value.
  EXPECT_NEAR(spark->Age, 10.0, 1e-9);
}

// A volley thrown lower than usual falls below the fade height before its
// 2,000 ms are up: from -150 a class-1 spark passes -100 after about 191
// units.
TEST_F(BurstCases, ASparkBelowTheFadeHeightGoesBeforeItsAgeEnds) {
  TParticleSystem s;
  s.AddShell(1, 1, 500, 500, 0, TParticleSystem::Now(), -150.0f);
  // Rises 15 units, explodes at the 16th.
  double born = -1;
  // The limit of 40 steps ends the loop if nothing explodes; born then stays -1 and the assert
  // below stops the test.
  for (int i = 0; i < 40 && born < 0; ++i) {
    Step(s, 1);
    // Once the shell is in State 6 its Age holds the time of the explosion, the same value its
    // first sparks carry in Mark.
    if (s.Head != nullptr && s.Head->State == 6) born = s.Head->Age;
  }
  ASSERT_GE(born, 0);
  auto ofFirstVolley = [&] {
    int n = 0;
    // State up to 4 leaves out the shell, which is in State 6. The exact compare of Mark leaves
    // out sparks thrown at another moment, so a later volley cannot hide that the first one has
    // gone.
    for (const FireParticle* p : List(s)) n += (p->State <= 4 && p->Mark == born) ? 1 : 0;
    return n;
  };
  EXPECT_EQ(ofFirstVolley(), 50);
  while (TParticleSystem::Now() - born < 190) Step(s, 1);
  EXPECT_EQ(ofFirstVolley(), 50) << "z -100.6 at 190 units is still above the fade height";
  Step(s, 2);
  EXPECT_EQ(ofFirstVolley(), 0) << "z -98.5 at 192 units is below it";
}

// A volley stops as soon as the list is full after a spark is added, so a
// volley adds at least one spark.
TEST_F(BurstCases, AVolleyIntoANearlyFullOrFullListAddsUntilFullButAtLeastOne) {
  const struct {
    uint32_t before;
    uint32_t after;
  } cases[] = {{4990, 5000}, {4999, 5000}, {5000, 5001}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.before);
    TParticleSystem s;
    s.AddShell(1, 2, 0, 0, 0, TParticleSystem::Now(), TParticleSystem::ShellTop);
    // The fillers are timed at 1e12, far beyond the test's clock, so they only take up room and do
    // not explode. The count starts at 1 because the shell that explodes is already in the list.
    for (uint32_t i = 1; i < c.before; ++i) s.AddShell(1, 1, 0, 0, 0, 1e12, TParticleSystem::ShellTop);
    ASSERT_EQ(s.Count, c.before);
    Step(s, 27);
    ASSERT_EQ(s.Head->State, 6);
    EXPECT_EQ(s.Count, c.after);
    // Walking the list checks that the links agree with the Count field, which is kept separately.
    EXPECT_EQ(List(s).size(), c.after);
  }
}

// Spark sheets whose every pixel names its own place (1 + x + 256 y), so the
// pixels drawn tell the source cell a spark was cut from.
class SheetCases : public FireworkPictureWorld<FwClock> {
 protected:
  SheetCases() : FireworkPictureWorld(Sheets) {}
  // The added 1 keeps every pixel different from 0, so a 0 on the back surface means nothing was
  // drawn there. The largest value, 1 + 239 + 256 * 181 = 46,576, still fits 16 bits.
  static void Sheets(databuilder::MrgWriter& mrg) {
    // The sheets stand in the order of colours 1 to 5, found by c - 1. The number 002 is left out
    // because that picture is the flash strip added below.
    const char* sparks[] = {"cfb001", "cfb003", "cfb004", "cfb005", "cfb006"};
    for (int c = 1; c <= 5; ++c) {
      // A sheet is 20 columns of 12 pixels by 13 rows. Colours 3 and 5 have cells 14 high (13 * 14
      // = 182), the others 12 high (13 * 12 = 156).
      const int32_t h = (c == 3 || c == 5) ? 182 : 156;
      std::vector<uint16_t> px(static_cast<size_t>(240 * h));
      for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < 240; ++x) px[static_cast<size_t>(y * 240 + x)] = static_cast<uint16_t>(1 + x + 256 * y);
      mrg.Add(sparks[c - 1], databuilder::MenuPicEntry(240, h, px));
    }
    // Eight frames of 36 x 36 side by side.
    std::vector<uint16_t> flash(288 * 36);
    for (int32_t y = 0; y < 36; ++y)
      for (int32_t x = 0; x < 288; ++x) flash[static_cast<size_t>(y * 288 + x)] = static_cast<uint16_t>(1 + x + 256 * y);
    mrg.Add("cfb002", databuilder::MenuPicEntry(288, 36, flash));
  }
};

// The column is the whole part of the age, at most 19, times 12, and the top is the row times the
// cell height. Age 5.5 gives 5 * 12 = 60, and row 12 of colour 3 gives 12 * 14 = 168.
TEST_F(SheetCases, ASparkIsCutByItsAgeColumnAndItsRowOfTheColoursSheet) {
  const struct {
    uint16_t colour, row;
    double age;
    int32_t left, top, h;
  } cases[] = {
      {3, 12, 5.5, 60, 168, 14},   // rows 168..181
      {5, 12, 0.2, 0, 168, 14},
      {1, 0, 19.7, 228, 0, 12},    // columns 228..239
      {2, 7, 3.0, 36, 84, 12},
      {4, 12, 25.0, 228, 144, 12},  // the column stops at 19
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.colour << " row " << c.row << " age " << c.age);
    TParticleSystem s;
    s.AddShell(1, 1, 0, 0, 0, TParticleSystem::Now(), TParticleSystem::ShellTop);
    Step(s, 27);
    ASSERT_NE(s.Head, nullptr);
    ASSERT_EQ(s.Head->State, 6);
    // One spark placed at (300, 600, 0), drawn centred on the screen point
    // (300, 300); every other record far off the screen.
    for (FireParticle* p = s.Head; p != nullptr; p = p->Next) {
      // This moves the exploded shell away as well, whose flash would otherwise cover pixels that
      // are checked.
      p->X = -5000;
      p->Y = -5000;
      p->Z = 0;
    }
    FireParticle* spark = s.Head->Next;
    ASSERT_NE(spark, nullptr);
    // Colour, row and age are written straight into a real spark, and no update follows before the
    // drawing, so exactly these values choose the cell.
    spark->Colour = c.colour;
    spark->Variant = c.row;
    spark->Age = c.age;
    spark->X = 300;
    // The ground y counts half on the screen, so 600 at height 0 is screen row 300.
    spark->Y = 600;
    spark->Z = 0;
    back.Fill(0);
    s.Draw(0, 0);
    // The corner lies 6 pixels left of and above the screen point, for cells 12 high and 14 high
    // alike.
    EXPECT_EQ(back.Pixel(294, 294), 1 + c.left + 256 * c.top);
    // The cell's last pixel, 11 columns and h - 1 rows from the corner. Together with the first
    // pixel it fixes both the place and the size of the cell.
    EXPECT_EQ(back.Pixel(305, 294 + c.h - 1), 1 + c.left + 11 + 256 * (c.top + c.h - 1));
    // One pixel beyond the right, the lower and the left edge must be untouched, so no
    // neighbouring cell has been drawn along.
    EXPECT_EQ(back.Pixel(306, 294), 0);
    EXPECT_EQ(back.Pixel(294, 294 + c.h), 0);
    EXPECT_EQ(back.Pixel(293, 294), 0);
  }
}

// The flash of an exploded shell: frame nearest(age / 15) mod 8 of the
// 36 x 36 strip, centred on the projected top.
TEST_F(SheetCases, AnExplodedShellShowsItsFlashFrameByItsAge) {
  TParticleSystem s;
  // Top (300, 1101, -250): screen (300, 334), the cell's corner (282, 316).
  s.AddShell(2, 1, 300, 1101, 0, TParticleSystem::Now(), TParticleSystem::ShellTop);
  Step(s, 27);
  FireParticle* shell = s.Head;
  ASSERT_EQ(shell->State, 6);
  // The exploded shell's Age is the moment of the explosion and not a duration, so the time since
  // then is Now() less this value.
  const double exploded = shell->Age;
  // The times must rise, because the clock only runs forward from case to case. 22 / 15 = 1.47
  // gives frame 1, 97 / 15 = 6.47 gives 6, 113 / 15 = 7.53 is rounded to 8 and wraps to 0, and 300
  // / 15 = 20 leaves 4.
  const struct {
    int dt, frame;
  } cases[] = {{0, 0}, {22, 1}, {97, 6}, {113, 0}, {300, 4}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dt);
    while (TParticleSystem::Now() - exploded < c.dt) Step(s, 1);
    ASSERT_EQ(s.Head, shell);
    // Sparks start at the shell's top and would be drawn over the flash. They are moved in each
    // case after its steps, so that no update comes between this and the drawing.
    for (FireParticle* p = shell->Next; p != nullptr; p = p->Next) p->X = -5000;
    back.Fill(0);
    s.Draw(0, 0);
    // The frame's left edge is column 36 * frame, so frame 6 begins with value 217. The frames
    // tested end at column 251 at most, which keeps the column part of the value below 256.
    EXPECT_EQ(back.Pixel(282, 316), 1 + 36 * c.frame);
    EXPECT_EQ(back.Pixel(317, 351), 1 + 36 * c.frame + 35 + 256 * 35);
    EXPECT_EQ(back.Pixel(281, 316), 0);
    EXPECT_EQ(back.Pixel(318, 351), 0);
  }
}

// ---- map firework sparks ---------------------------------------------------------

using MapSparkCases = FwClock;

// The expected cell is built from the spark's own Frame, so this fixes the cell size of each kind
// and that the cell follows the frame, not how fast the frames change.
TEST_F(MapSparkCases, EachKindCutsItsFrameFromItsOwnStrip) {
  const struct {
    int32_t kind, w, h;
  } kinds[] = {{1, 36, 35}, {2, 20, 22}, {3, 20, 20}, {4, 20, 30}, {5, 42, 41}};
  for (const auto& k : kinds) {
    SCOPED_TRACE(k.kind);
    TMir_Fire f(k.kind, 3, 100, 100);
    for (int i = 0; i < 6; ++i) {
      FrameNow += 31;
      f.Tick(i + 1);
      EXPECT_EQ(f.SourceCell, (Rect{f.Frame * k.w, 0, (f.Frame + 1) * k.w, k.h}));
    }
  }
}

// Variants 1 and 5 have no gravity: they keep rising along their line and
// never land, so their speed never halves.
TEST_F(MapSparkCases, SparksWithoutGravityNeverLand) {
  for (int32_t variant : {1, 5}) {
    SCOPED_TRACE(variant);
    TMir_Fire f(1, variant, 300, 500);
    f.Speed = 4;
    f.Lift = 2;
    const int32_t ly = f.LaunchY;
    for (int i = 0; i < 300; ++i) f.Move();
    EXPECT_EQ(f.Speed, 4);
    EXPECT_EQ(f.Lift, 2);
    EXPECT_EQ(f.Travel, 1200);
    EXPECT_EQ(f.LaunchY, ly);
    EXPECT_LT(f.Y, ly - 1000);
  }
}

// A mode-0 spark with gravity lands at its launch height plus A and bounces
// from there with half its speed and lift.
TEST_F(MapSparkCases, AModeZeroSparkWithGravityBouncesWithHalfSpeedAndLift) {
  TMir_Fire f(4, 4, 200, 200);
  f.Speed = 15;
  f.Lift = 3;
  int steps = 0;
  // The change of speed is the sign of the landing. The limit of 1,000 moves ends the loop for a
  // spark that does not come down.
  while (f.Speed == 15 && steps < 1000) {
    f.Move();
    ++steps;
  }
  ASSERT_LT(steps, 1000);
  // The halves are whole numbers rounded down: 15 becomes 7 and 3 becomes 1.
  EXPECT_EQ(f.Speed, 7);
  EXPECT_EQ(f.Lift, 1);
  EXPECT_EQ(f.Travel, 0);
  // The landing point becomes the new launch point and Travel starts again at 0, so the next arc
  // is worked out from there.
  EXPECT_EQ(f.LaunchY, f.Y);
  EXPECT_EQ(f.LaunchX, f.X);
  EXPECT_LT(f.Angle, 360);
}

// The map view's set-up of every particle of a started firework: speed plus
// the variant's bonus, lift a random part of its range plus the base (ten
// less in mode 1); launched from the view point plus the view origin.
TEST_F(MapSparkCases, TheMapViewSetsSpeedAndLiftFromTheVariant) {
  const struct {
    int32_t variant, spread, bonus, liftBase, liftRange, mode;
  } rows[] = {{1, 5, 1, 1, 10, 0}, {2, 20, 1, 1, 20, 1}, {3, 20, 1, 1, 5, 0}, {4, 1, 15, 1, 1, 0}, {5, 1, 5, 5, 1, 0}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.variant);
    // A new view for each row has all its slots free, so the one slot with a Kind other than 0 is
    // the firework just started.
    Tgk_MapCtrl view;
    view.OriginX = 1000;
    view.OriginY = 2000;
    view.StartFirework(300, 200, 2, r.variant);
    const Tgk_MapCtrl::FireSlot* slot = nullptr;
    for (const auto& sl : view.FireSlots)
      if (sl.Kind != 0) slot = &sl;
    ASSERT_NE(slot, nullptr);
    ASSERT_TRUE(slot->Particles.size() == 30 || slot->Particles.size() == 40) << slot->Particles.size();
    for (const auto& p : slot->Particles) {
      ASSERT_NE(p, nullptr);
      EXPECT_GE(p->Speed, r.bonus);
      EXPECT_LE(p->Speed, r.bonus + r.spread - 1);
      EXPECT_GE(p->Lift, r.liftBase - (r.mode == 1 ? 10 : 0));
      EXPECT_LE(p->Lift, r.liftBase + r.liftRange - 1 - (r.mode == 1 ? 10 : 0));
      // 1000 + 300 = 1300, with up to 1 pixel of spread sideways and, in the checks of LaunchY, up
      // to 9 downwards from 2000 + 200.
      EXPECT_GE(p->LaunchX, 1300);
      EXPECT_LE(p->LaunchX, 1301);
      EXPECT_GE(p->LaunchY, 2200);
      EXPECT_LE(p->LaunchY, 2209);
    }
  }
}

// ---- text fireworks -------------------------------------------------------------

class TextFireCases : public FwClock {
 protected:
  // The table is a global that outlives the fixture, so it is emptied here and again in the
  // destructor; otherwise a text left by one test would take a slot in the next.
  TextFireCases() {
    GlyphChineseType = 0;
    LoadGlyphFiles();
    CreateGameFont(2);
    TextFireworkTable.Clear();
  }
  ~TextFireCases() override {
    TextFireworkTable.Clear();
    FreeGameFont();
  }
  // Puts a text into the table without a scene and so without any shells. The table owns the
  // firework; the pointer returned is borrowed and ends when the slot is reset or the table is
  // cleared. Null means no slot was free.
  static TMir_LetCharFire* Start(int32_t style, const std::string& text, int32_t x = 1000, int32_t y = 1000) {
    // Slots count from 1, which leaves 0 free to mean that the table is full.
    const int32_t slot = TextFireworkTable.FirstFree();
    if (slot == 0) return nullptr;
    // The length is in bytes, so a double-byte character counts as two.
    TextFireworkTable.TextLength[static_cast<size_t>(slot)] = static_cast<int32_t>(text.size());
    auto f = std::make_unique<TMir_LetCharFire>();
    f->Slot = static_cast<uint8_t>(slot);
    f->Prepare(style, x, y);
    f->SetText(2, style, text);
    // Taken before the move below, which leaves f empty.
    TMir_LetCharFire* raw = f.get();
    TextFireworkTable.Firework[static_cast<size_t>(slot)] = std::move(f);
    TextFireworkTable.Active = 1;
    return raw;
  }
  // A LaunchMark other than 0 means the spark has taken off. The null test skips sparks that have
  // already been removed.
  static int Launched(const TMir_LetCharFire& f) {
    int n = 0;
    for (const auto& s : f.Sparks) n += (s && s->LaunchMark != 0) ? 1 : 0;
    return n;
  }
  // Members are built before the constructor's body runs, so the folders are in place when
  // LoadGlyphFiles is called.
  GlyphFolders folders;
  // Used only to tick the text table; it is separate from the scene's Fireworks.
  TParticleSystem system;
};

// Style 1 takes off 185 and 260 whatever comes out, so 100 becomes -85. Style 2 takes off 250 and
// 300, but leaves a coordinate as it is where the result would be negative. This is decided for x
// and y separately: (240, 400) keeps 240 and becomes 100 down.
TEST_F(TextFireCases, TheOriginByStyleAndOnlyTheLargeStyleKeepsSmallValues) {
  const struct {
    int32_t style, x, y, ox, oy;
  } cases[] = {
      {1, 1000, 1000, 815, 740}, {1, 100, 200, -85, -60},  {2, 1000, 1000, 750, 700},
      {2, 100, 200, 100, 200},   {2, 240, 400, 240, 100}, {2, 251, 301, 1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.style << " " << c.x << "," << c.y);
    TextFireworkTable.Clear();
    TMir_LetCharFire* f = Start(c.style, "ab", c.x, c.y);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->OriginX, c.ox);
    EXPECT_EQ(f->OriginY, c.oy);
  }
}

// Sparks of the later lines wait on their dots, hidden; every line stands at
// the same origin; only the first line's sparks are in the launch order.
TEST_F(TextFireCases, LaterLinesRestHiddenOnTheSameOriginAndOnlyLineOneLaunches) {
  TMir_LetCharFire* f = Start(1, "aaaaaaaaa");
  ASSERT_NE(f, nullptr);
  ASSERT_EQ(f->LineCount, 2);
  ASSERT_EQ(f->LineEnds.size(), 2u);
  const int32_t end1 = f->LineEnds[0];
  ASSERT_GE(end1, 0);
  ASSERT_GT(static_cast<int32_t>(f->Sparks.size()), end1 + 1);
  std::set<std::pair<int, int>> firstA, line2;
  for (int32_t i = 0; i <= end1; ++i) {
    const auto& s = f->Sparks[static_cast<size_t>(i)];
    // A half-width letter is 10 dots wide and the dots are 5 pixels apart, so the first letter's
    // dots lie within 50 pixels of the origin.
    if (s->TargetX < f->OriginX + 5 * 10) firstA.insert({s->TargetX, s->TargetY});
  }
  for (size_t i = static_cast<size_t>(end1) + 1; i < f->Sparks.size(); ++i) {
    const auto& s = f->Sparks[i];
    EXPECT_EQ(s->State, 1);
    EXPECT_EQ(s->Visible, 0);
    EXPECT_EQ(s->X, s->TargetX);
    EXPECT_EQ(s->Y, s->TargetY);
    line2.insert({s->TargetX, s->TargetY});
  }
  EXPECT_EQ(line2, firstA) << "the 'a' of line 2 stands where the first 'a' of line 1 does";
  // Sorting a copy drops the order, which is not what is tested. The result must be 0 to end1, so
  // no first-line spark is missing or doubled and no later one is in it.
  std::vector<int32_t> order = f->LaunchOrder;
  std::sort(order.begin(), order.end());
  std::vector<int32_t> expected(static_cast<size_t>(end1) + 1);
  for (size_t i = 0; i < expected.size(); ++i) expected[i] = static_cast<int32_t>(i);
  EXPECT_EQ(order, expected);
}

// A last byte alone and a lead byte whose trail is outside the double-byte
// ranges are half-width characters of one byte each.
TEST_F(TextFireCases, ALoneLeadByteIsAHalfWidthCharacter) {
  const struct {
    // The literals are split because a hex escape takes in every hex digit that follows: written
    // together, "\xD6" and "0" would be one escape.
    std::string text;
    // A half-width character is 10 dots wide and a double-byte one 18. Three single bytes make 30,
    // a lone lead byte and '0' make 20, and a double-byte character with 'b' makes 18 + 10 = 28.
    std::vector<int16_t> widths;
  } cases[] = {
      {"ab\xD6", {30}},
      {"\xD6" "0", {20}},
      {"\xD6\xD0" "b", {28}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    TextFireworkTable.Clear();
    TMir_LetCharFire* f = Start(1, c.text);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->LineWidths, c.widths);
  }
}

// After the 2 s wait up to 30 first-line sparks take off per step of more
// than 60 ms.
TEST_F(TextFireCases, TheFirstLineTakesOffThirtySparksAStep) {
  // Eight bytes are four double-byte characters, which fit one line, so all the sparks belong to
  // the first line and total is the number that can take off.
  TMir_LetCharFire* f = Start(1, "\xD6\xD0\xCE\xC4\xD6\xD0\xCE\xC4");
  ASSERT_NE(f, nullptr);
  const int total = static_cast<int>(f->Sparks.size());
  ASSERT_GT(total, 30);
  const uint32_t start = FrameNow;
  FrameNow = start + 1990;
  f->Tick(0, 0);
  EXPECT_EQ(Launched(*f), 0);
  FrameNow = start + 2010;
  f->Tick(0, 0);
  EXPECT_EQ(Launched(*f), 30);
  FrameNow += 40;
  f->Tick(0, 0);
  EXPECT_EQ(Launched(*f), 30) << "within 60 ms of the last step";
  FrameNow += 30;
  f->Tick(0, 0);
  // 40 + 30 = 70 ms have passed since the last step, which is more than 60, so the next 30 go, or
  // as many as are left.
  EXPECT_EQ(Launched(*f), std::min(60, total));
}

// The lines of a two-line text are shown in turn, starting again with line 1;
// exactly the shown line's sparks are visible; removal starts after the
// style's number of switches and takes its count per step of 61 ms or more.
TEST_F(TextFireCases, TwoLinesAlternateThenTheSparksGoByTheStylesCount) {
  const struct {
    int32_t style;
    int32_t switches;
    size_t perStep;
  } cases[] = {{1, 10, 30}, {2, 8, 50}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.style);
    TextFireworkTable.Clear();
    // Ten bytes, five double-byte characters, are too wide for one line and give two.
    TMir_LetCharFire* f = Start(c.style, "\xD6\xD0\xCE\xC4\xD6\xD0\xCE\xC4\xD6\xD0");
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->LineCount, 2);
    const size_t total = f->Sparks.size();
    ASSERT_GT(total, c.perStep);
    std::vector<int32_t> shown;
    int32_t lastSwitch = 0;
    uint32_t lastRemoval = 0;
    size_t left = total;
    bool firstRemoval = true;
    // Slot 1 is the first free one after Clear, so the text is there. The loop ends when the slot
    // is emptied; 20,000 frames of 20 ms, 400 s, are the limit.
    for (int frame = 0; frame < 20000 && TextFireworkTable.Firework[1]; ++frame) {
      FrameNow += 20;
      system.TickTextFireworks(0, 0);
      // The tick may have freed the firework, so the slot has to be tested before f is used again.
      if (!TextFireworkTable.Firework[1]) break;
      if (f->SwitchCount != lastSwitch) {
        lastSwitch = f->SwitchCount;
        shown.push_back(f->ShownLine);
        for (size_t i = 0; i < total; ++i) {
          if (!f->Sparks[i]) continue;
          const int32_t line = static_cast<int32_t>(i) <= f->LineEnds[0] ? 0 : 1;
          ASSERT_EQ(f->Sparks[i]->Visible, line == f->ShownLine ? 1 : 0) << i;
        }
      }
      size_t now = 0;
      // A removed spark leaves a null pointer in its place, so the indexes of the others stay
      // valid and the ones left must be counted.
      for (const auto& s : f->Sparks) now += s ? 1 : 0;
      if (now < left) {
        if (firstRemoval) {
          // Not one spark may go before the style's full number of switches.
          EXPECT_EQ(f->SwitchCount, c.switches);
          firstRemoval = false;
        } else {
          // With frames of 20 ms, the first one more than 60 ms after a step comes at 80 ms.
          EXPECT_GE(FrameNow - lastRemoval, 61u);
        }
        EXPECT_EQ(left - now, std::min(c.perStep, left));
        lastRemoval = FrameNow;
        left = now;
      }
    }
    // The message reads f only when the check fails, and then the slot still holds the firework.
    EXPECT_EQ(TextFireworkTable.Firework[1], nullptr)
        << "switches " << f->SwitchCount << " shown " << f->ShownLine << " arrived " << int(f->AllArrived)
        << " launched " << int(f->Launched) << " left " << left << " of " << total;
    ASSERT_GE(shown.size(), static_cast<size_t>(c.switches));
    for (size_t i = 0; i < static_cast<size_t>(c.switches); ++i) EXPECT_EQ(shown[i], static_cast<int32_t>(i % 2)) << i;
  }
}

// A starter takes the first free slot and launches its shells with it; with
// all ten slots taken neither the text nor its shells start.
TEST_F(TextFireCases, WithTenTextsLiveAWishStartsNeitherTextNorShells) {
  Tgk_SceneCtrl scene;
  ASSERT_NE(Fireworks, nullptr);
  for (int i = 1; i <= 10; ++i) {
    const uint32_t before = Fireworks->Count;
    scene.LaunchLetterFirework(500, 500, "abc");
    ASSERT_NE(TextFireworkTable.Firework[static_cast<size_t>(i)], nullptr) << i;
    EXPECT_EQ(TextFireworkTable.TextLength[static_cast<size_t>(i)], 3) << i;
    EXPECT_EQ(TextFireworkTable.Firework[static_cast<size_t>(i)]->Slot, i);
    // One wish adds eight shells to the system.
    EXPECT_EQ(Fireworks->Count, before + 8) << i;
  }
  EXPECT_EQ(TextFireworkTable.Active, 1);
  const uint32_t full = Fireworks->Count;
  scene.LaunchLetterFirework(500, 500, "abc");
  EXPECT_EQ(Fireworks->Count, full);
  EXPECT_EQ(TextFireworkTable.FirstFree(), 0);
  // A slot freed in the middle is taken first.
  TextFireworkTable.Firework[4].reset();
  scene.LaunchLetterFirework(500, 500, "abcdefghij");
  ASSERT_NE(TextFireworkTable.Firework[4], nullptr);
  EXPECT_EQ(TextFireworkTable.TextLength[4], 10);
  EXPECT_EQ(TextFireworkTable.Firework[4]->LineCount, 2);
  // The scene is local and ends before the fixture's destructor runs, so the texts are cleared
  // here while it still exists.
  TextFireworkTable.Clear();
}

// There are four frames, and Draw returns true on the step that wraps from frame 3 to 0, the 4th
// and 8th here. Frame and cell are worked out even without a surface to draw on.
TEST_F(TextFireCases, ASparkStepsItsFrameEveryThreeHundredMsAndCutsItsColourRow) {
  TMir_CharFire s(2, 3);
  s.FrameMark = FrameNow;
  std::vector<bool> wraps;
  for (int i = 1; i <= 8; ++i) {
    FrameNow += 301;
    wraps.push_back(s.Draw(nullptr, 0, 0, -1, -1));
    EXPECT_EQ(s.Frame, i % 4);
  }
  EXPECT_EQ(wraps, (std::vector<bool>{false, false, false, true, false, false, false, true}));
  FrameNow += 300;
  s.Draw(nullptr, 0, 0, -1, -1);
  EXPECT_EQ(s.Frame, 0) << "300 ms is not more than 300";
  // Cells of this size are 9 x 9: frame 0 starts at x 0, and y 9 is the second row.
  EXPECT_EQ(s.SourceCell, (Rect{0, 9, 9, 18}));
  TMir_CharFire small(3, 2);
  EXPECT_EQ(small.ColourRow, 9);
  small.FrameMark = FrameNow;
  FrameNow += 301;
  small.Draw(nullptr, 0, 0, -1, -1);
  ASSERT_EQ(small.Frame, 1);
  // 1 ms steps no frame, so this second draw cuts its cell with Frame already at 1.
  FrameNow += 1;
  small.Draw(nullptr, 0, 0, -1, -1);
  // Cells of this size are 7 x 7: x 7 is frame 1, and y (9 - 1) * 7 = 56 is row 9 counted from 1.
  EXPECT_EQ(small.SourceCell, (Rect{7, 56, 14, 63})) << "the cell drawn is frame 1 of row 9";
}

// A spark covers 60 pixels a second on the straight line. The way to (30, 40) is 50 long: 500 ms
// make 30 of it, so (18, 24), and 250 ms make 15, so (9, 12). Leftwards (-9, -12) is odd too, and
// adding one to x gives -8. After 2,000 ms the way is used up, and the spark stands exactly on its
// target in state 1.
TEST_F(TextFireCases, AFlightRoundsOddSumsAndStopsAtTheTargetInEitherDirection) {
  const struct {
    int32_t tx, ty;
    uint32_t ms;
    int32_t x, y;
    uint8_t state;
  } cases[] = {
      {30, 40, 500, 18, 24, 2},     // even sum stays
      {30, 40, 250, 10, 12, 2},     // 9 + 12 odd: x grows by one
      {-30, -40, 250, -8, -12, 2},  // the same leftwards and up
      {-30, -40, 2000, -30, -40, 1},
      {30, 0, 2000, 30, 0, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.tx << "," << c.ty << " " << c.ms);
    TMir_CharFire s(1, 1);
    s.X = s.Y = s.StartX = s.StartY = 0;
    s.TargetX = c.tx;
    s.TargetY = c.ty;
    s.State = 2;
    s.LaunchMark = FrameNow;
    FrameNow += c.ms;
    s.Move();
    EXPECT_EQ(s.X, c.x);
    EXPECT_EQ(s.Y, c.y);
    EXPECT_EQ(s.State, c.state);
  }
}

// ---- the quiz window ------------------------------------------------------------

std::string B(std::initializer_list<int> v) {
  std::string s;
  for (int b : v) s.push_back(static_cast<char>(b));
  return s;
}
// Low byte first, as the message fields are read.
std::string Le16(uint16_t v) { return B({v & 0xFF, v >> 8}); }
std::string Le32(uint32_t v) { return Le16(static_cast<uint16_t>(v & 0xFFFF)) + Le16(static_cast<uint16_t>(v >> 16)); }

class QuizCases : public ChatWorld {
 protected:
  // The right positions of the ten-question quiz depend on the sum of these four values, here 95 +
  // 210 + 33 + 1234 = 1572, so they are fixed before any message comes in.
  QuizCases() {
    role.EssenceMax = 95;
    role.QiMax = 210;
    role.SpiritMax = 33;
    role.Money = 1234;
    databuilder::WriteQuizFiles(dir.path());
  }
  ~QuizCases() override {
    // An open window is closed first, then the work the handler has put off is run, and only then
    // are the lanterns cleared. Window and lanterns are globals and would otherwise reach into the
    // next test.
    if (StitchQuizWindow != nullptr) StitchQuizWindow->CloseQuiz();
    handler.ApplyDeferred();
    if (LanternRiddles != nullptr) LanternRiddles->ClearLights();
  }
  // Must add up the same values as the window does, since QuizRightPosition is asked with this sum
  // for the expected answers.
  int64_t QuizSum() const { return role.EssenceMax + role.QiMax + role.SpiritMax + int64_t{role.Money}; }
  // Rows count from 1 and are 35 pixels apart: row 1 is pressed at 160 below the window's top, row
  // 4 at 265. The position is a screen position, so the window's corner is added.
  static void Press(TMir_StitchQA& w, int row) { w.MouseDown(0, w.Left + 60, w.Top + 160 + 35 * (row - 1)); }
  static void Answer(TMir_StitchQA& w, int row) {
    Press(w, row);
    w.Confirm();
  }
  std::vector<std::string> Rows() const {
    std::vector<std::string> rows;
    // Text 0 of a record is the question and 1 to 4 are the answers, in the order in which the
    // window shows them.
    for (size_t i = 1; i <= 4; ++i) rows.push_back(QuizText(StitchQuizWindow->Questions[0], i));
    return rows;
  }
  void Msg181(const std::string& p) { stage->DispatchMessage(181, p); }
  void Msg184(const std::string& p) { stage->DispatchMessage(184, p); }
  // The lantern event with every lantern holding riddle i, lantern 3
  // clicked and its riddle open.
  void OpenRiddle() {
    // The event is started only if it is not running, so the helper can be called again within one
    // test.
    if (LanternRiddles == nullptr) Msg181(B({17}));
    std::string numbers;
    for (int i = 1; i <= 20; ++i) numbers += Le16(static_cast<uint16_t>(i));
    Msg181(B({19}) + numbers);
    LanternRiddles->Lantern(3).Click();
    // The click only asks for the riddle; the window opens with the server's answer, message 22. A
    // failed assert leaves only this helper, so callers test the window again.
    ASSERT_EQ(Sent(), std::vector<std::string>{B({148, 15, 3})});
    Msg181(B({22, 3, 1}));
    ASSERT_NE(StitchQuizWindow, nullptr);
  }
};

TEST_F(QuizCases, TheWindowStandsWhereItShouldWithItsTwoButtonsAndTheFocus) {
  Msg184(B({96}) + Le16(1) + B({1}));
  TMir_StitchQA* w = StitchQuizWindow;
  ASSERT_NE(w, nullptr);
  // The window is 500 x 400 on the screen. The buttons' bounds are counted from the window's own
  // corner.
  EXPECT_EQ(w->GetBoundsRect(), (Rect{180, 60, 680, 460}));
  EXPECT_EQ(w->BorderWidth, 8);
  ASSERT_NE(w->ConfirmButton, nullptr);
  ASSERT_NE(w->GiveUpButton, nullptr);
  EXPECT_EQ(w->ConfirmButton->GetBoundsRect(), (Rect{110, 315, 166, 345}));
  EXPECT_EQ(w->GiveUpButton->GetBoundsRect(), (Rect{300, 315, 356, 345}));
  EXPECT_EQ(handler.Focus, w->ConfirmButton);
  EXPECT_EQ(handler.ModalForm, w);
  EXPECT_EQ(w->Selection, TMir_StitchQA::NoSelection);
}

// The number sent is the row pressed, counted from 1, right or not: for kind 174 the right
// position is 1, and row 3 still sends 3. The reply has a code of its own for each kind, such as
// 93 for 96.
TEST_F(QuizCases, SingleQuestionKindsSendTheChosenPosition) {
  const struct {
    int sub;
    int row;
    std::string sent;
  } cases[] = {
      {96, 1, B({152, 93, 1})},
      {182, 2, B({152, 178, 2})},
      {184, 4, B({152, 180, 4})},
      {174, 3, B({152, 172, 3})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sub);
    Msg184(B({c.sub}) + Le16(2) + B({c.sub == 174 ? 1 : 4}));
    ASSERT_NE(StitchQuizWindow, nullptr);
    Answer(*StitchQuizWindow, c.row);
    EXPECT_EQ(Sent(), std::vector<std::string>{c.sent});
    EXPECT_EQ(StitchQuizWindow, nullptr);
    EXPECT_EQ(handler.ModalForm, nullptr);
    // Runs what closing the window has put off before the next message opens another one.
    handler.ApplyDeferred();
  }
}

// The last byte is the result: 0 for giving up and for running out of time, 11 for confirming
// without a selection, otherwise the row. The byte before it is the lantern.
TEST_F(QuizCases, ARiddleEndsWithThePositionZeroOrElevenWithTheLanternIndex) {
  const struct {
    const char* how;
    std::string sent;
  } cases[] = {
      {"give up", B({148, 16, 3, 0})},
      {"no selection", B({148, 16, 3, 11})},
      {"row 2", B({148, 16, 3, 2})},
      {"time out", B({148, 16, 3, 0})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    OpenRiddle();
    TMir_StitchQA* w = StitchQuizWindow;
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->SecondsLeft, 10);
    // Empties the list of notices, so that the check after the time-out sees only the one it
    // causes.
    Notices();
    const std::string how = c.how;
    if (how == "give up") {
      w->GiveUp();
    } else if (how == "no selection") {
      w->Confirm();
    } else if (how == "row 2") {
      Answer(*w, 2);
    } else {
      // Time is counted in Render, once for more than 1,000 ms. 13 renders are more than the 10
      // seconds need.
      for (int s = 0; s <= 12; ++s) {
        FrameNow += 1001;
        w->Render(handler);
      }
      EXPECT_EQ(Notices(), std::vector<std::string>{"时间到！请多加练习..."});
    }
    EXPECT_EQ(Sent(), std::vector<std::string>{c.sent});
    EXPECT_EQ(StitchQuizWindow, nullptr);
    // The flag must be cleared with the window, or the next case could not open its riddle.
    EXPECT_EQ(LanternRiddles->RiddleOpen, 0);
    handler.ApplyDeferred();
  }
}

// The lovers' quiz places the other answers by the right position; a fourth
// answer that is exactly a special text puts the others as 3, 2 first (a
// padded one is no special text).
TEST_F(QuizCases, TheLoversQuizRowsByRightPositionAndTheSpecialFourthAnswer) {
  const struct {
    std::string fourth;
    int p;
    std::vector<std::string> rows;
  } cases[] = {
      {"四", 1, {"对", "二", "三", "四"}},
      {"四", 3, {"三", "四", "对", "二"}},
      {"四", 4, {"二", "三", "四", "对"}},
      {"以上皆非", 2, {"三", "对", "二", "以上皆非"}},
      {"以上皆是", 1, {"对", "三", "二", "以上皆是"}},
      {" 以上皆是", 1, {"对", "二", "三", " 以上皆是"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fourth + " " + std::to_string(c.p));
    // The file is written anew for each case and holds one question, which the message asks for as
    // number 1.
    databuilder::WriteQuizFile(dir.path(), 5, {databuilder::QuizQuestion("问", "对", "二", "三", c.fourth)});
    Msg184(B({174}) + Le16(1) + B({c.p}));
    ASSERT_NE(StitchQuizWindow, nullptr);
    EXPECT_EQ(Rows(), c.rows);
    StitchQuizWindow->GiveUp();
    // Positions are 1 to 4, so 5 stands for giving up in this kind of quiz.
    EXPECT_EQ(Sent(), std::vector<std::string>{B({152, 172, 5})});
    handler.ApplyDeferred();
  }
}

TEST_F(QuizCases, APressOutsideTheAnswerRowsKeepsTheSelection) {
  Msg184(B({174}) + Le16(1) + B({2}));
  TMir_StitchQA* w = StitchQuizWindow;
  ASSERT_NE(w, nullptr);
  Press(*w, 2);
  // Selection counts from 0, so row 2 is 1. The position sent at the end counts from 1.
  EXPECT_EQ(w->Selection, 1);
  // Row 1 is hit at 160 and row 2 at 195, so 184 lies in the gap between them. A miss must neither
  // clear the selection nor change it.
  const struct {
    const char* where;
    int32_t x, y;
  } misses[] = {
      {"between rows 1 and 2", 60, 184},
      {"left of the rows", 30, 200},
      {"above the first row", 60, 140},
      {"below the last row", 60, 300},
  };
  for (const auto& m : misses) {
    w->MouseDown(0, w->Left + m.x, w->Top + m.y);
    EXPECT_EQ(w->Selection, 1) << m.where;
  }
  // The rows reach past the window's right edge.
  w->MouseDown(0, w->Left + 540, w->Top + 270);
  // The window is 500 wide, so x 540 is 40 pixels beyond it and still selects row 4.
  EXPECT_EQ(w->Selection, 3);
  w->Confirm();
  EXPECT_EQ(Sent(), std::vector<std::string>{B({152, 172, 4})});
}

TEST_F(QuizCases, TheTenQuestionQuizRestartsItsClockAndGivesUpWhollyOnTimeOut) {
  std::string expected;
  // For question number n the window and the test work out the right position from n and the same
  // sum, so the test can answer correctly without reading the rows.
  for (int n = 1; n <= 10; ++n) expected.push_back(static_cast<char>(QuizRightPosition(n, QuizSum())));
  Msg181(B({15, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
  TMir_StitchQA* w = StitchQuizWindow;
  ASSERT_NE(w, nullptr);
  for (int s = 0; s < 5; ++s) {
    FrameNow += 1001;
    w->Render(handler);
  }
  // Five seconds of the 15 are gone. The right answer below starts the next question with the full
  // 15 again.
  EXPECT_EQ(w->SecondsLeft, 10);
  Answer(*w, expected[0]);
  EXPECT_EQ(w->QuestionIndex, 1);
  EXPECT_EQ(w->SecondsLeft, 15);
  EXPECT_EQ(w->Selection, TMir_StitchQA::NoSelection);
  Answer(*w, expected[1]);
  // Right answers are kept back; one message goes out when the quiz ends.
  EXPECT_TRUE(Sent().empty());
  Notices();
  for (int s = 0; s <= 17; ++s) {
    FrameNow += 1001;
    w->Render(handler);
  }
  // Ten zeros, although two questions were answered correctly: running out of time gives up the
  // whole quiz.
  EXPECT_EQ(Sent(), std::vector<std::string>{B({148, 14}) + std::string(10, '\0')});
  EXPECT_EQ(Notices(), std::vector<std::string>{"时间到！请多加练习..."});
  EXPECT_EQ(StitchQuizWindow, nullptr);
}

// The ten questions are ten different records among the first 60 of the
// file; records after them are never asked.
TEST_F(QuizCases, TheTenQuestionsAreDifferentRecordsOfTheFirstSixty) {
  std::vector<QuizRecord> records;
  // Records 61 to 70 all have the same text, so a single one of them among the questions asked is
  // noticed.
  for (int i = 1; i <= 70; ++i)
    records.push_back(databuilder::QuizQuestion(i <= 60 ? "问" + std::to_string(i) : "外", "对", "二", "三", "四"));
  databuilder::WriteQuizFile(dir.path(), 1, records);
  std::set<std::string> seen;
  for (int round = 0; round < 12; ++round) {
    SCOPED_TRACE(round);
    Msg181(B({15, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    ASSERT_NE(StitchQuizWindow, nullptr);
    ASSERT_EQ(StitchQuizWindow->Questions.size(), 10u);
    std::set<std::string> asked;
    for (const QuizRecord& q : StitchQuizWindow->Questions) asked.insert(QuizText(q, 0));
    // The set drops repeats, so ten entries mean ten different questions.
    EXPECT_EQ(asked.size(), 10u);
    EXPECT_EQ(asked.count("外"), 0u);
    seen.insert(asked.begin(), asked.end());
    StitchQuizWindow->GiveUp();
    Sent();
    handler.ApplyDeferred();
  }
  // Twelve rounds of ten out of 60 give about 53 different questions on average if the draw is
  // even, so more than 40 leaves room for chance but not for a draw from only part of the range.
  EXPECT_GT(seen.size(), 40u) << "drawn over the whole range";
}

// Number 11 gets right position 0, which no row has. All four rows are tried, and each ends the
// quiz at once with ten zeros.
TEST_F(QuizCases, AQuestionNumberOutsideOneToTenCanNeverBeAnsweredRight) {
  for (int row = 1; row <= 4; ++row) {
    SCOPED_TRACE(row);
    Msg181(B({15, 11, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    ASSERT_NE(StitchQuizWindow, nullptr);
    EXPECT_EQ(StitchQuizWindow->RightPositions.at(0), 0);
    Answer(*StitchQuizWindow, row);
    EXPECT_EQ(Sent(), std::vector<std::string>{B({148, 14}) + std::string(10, '\0')});
    handler.ApplyDeferred();
  }
}

// ---- lantern riddles ----------------------------------------------------------

class LanternCases : public QuizCases {
 protected:
  LanternCases() {
    // The item table is a global, so the record is copied here and written back by the destructor.
    // Id 37001 is made to lead to table row 29991, which gives the prize its name.
    prize = ItemTable[29991];
    ItemTable[29991].SetName("灯笼");
    ItemIdIndex[37001] = 29991;
    AddPlayer(6002, "白露");
  }
  ~LanternCases() override {
    ItemTable[29991] = prize;
    ItemIdIndex[37001] = 0;
  }
  ItemRecord prize;
};

TEST_F(LanternCases, TheTwentyLanternsHangAtTheirPlaces) {
  Msg181(B({17}));
  ASSERT_NE(LanternRiddles, nullptr);
  const int places[20][2] = {{103, 760},  {213, 723},  {323, 677},  {447, 633},  {551, 597},
                             {655, 562},  {751, 528},  {843, 497},  {928, 469},  {1022, 441},
                             {1114, 418}, {1256, 405}, {1326, 435}, {1405, 457}, {1487, 485},
                             {1582, 516}, {1902, 636}, {2326, 785}, {2701, 913}, {2799, 945}};
  // Lanterns count from 1, the array from 0.
  for (int i = 1; i <= 20; ++i) {
    const TMir_GuessLight& l = LanternRiddles->Lantern(i);
    EXPECT_EQ(l.X, places[i - 1][0]) << i;
    EXPECT_EQ(l.Y, places[i - 1][1]) << i;
    EXPECT_EQ(l.Index, i);
    EXPECT_EQ(l.Available, 1) << i;
    EXPECT_EQ(l.Frame, 0);
  }
}

TEST_F(LanternCases, AShortListRearmingAndAnUnknownWinner) {
  Msg181(B({17}));
  TMir_GuessLightHandler& h = *LanternRiddles;
  // Message 20 marks one lantern as taken, here so that the short list below has something to
  // leave alone.
  Msg181(B({20, 5}));
  ASSERT_EQ(h.Lantern(5).Available, 0);
  // Two numbers: lanterns 1 and 2 only; lantern 5 stays taken.
  Msg181(B({19}) + Le16(4) + Le16(0));
  EXPECT_EQ(h.Lantern(1).QuestionNumber, 4);
  EXPECT_EQ(h.Lantern(1).RiddleText, h.RiddleQuestion(4));
  // Question number 0 in the list means already solved: the lantern is taken and shows the fixed
  // text instead of a riddle.
  EXPECT_EQ(h.Lantern(2).Available, 0);
  EXPECT_EQ(h.Lantern(2).RiddleText, "已被答过！");
  EXPECT_EQ(h.Lantern(5).Available, 0);
  EXPECT_EQ(h.Lantern(3).Available, 1);
  // Solved by a known player, then by one the roster does not know: the
  // winner's name stays.
  Msg181(B({23, 1}) + Le32(6002) + Le16(37001));
  // The message holds the lantern, the winner's id in four bytes and the prize's item id in two;
  // the names are looked up from these ids.
  EXPECT_EQ(h.Lantern(1).WinnerName, "白露");
  EXPECT_EQ(h.Lantern(1).PrizeName, "灯笼");
  EXPECT_FALSE(h.Lantern(1).AnswerText.empty());
  Msg181(B({23, 1}) + Le32(9999) + Le16(37001));
  EXPECT_EQ(h.Lantern(1).WinnerName, "白露");
  EXPECT_TRUE(Notices().empty());
  // Rearmed: the label's other lines go.
  Msg181(B({21, 1}) + Le16(6));
  const TMir_GuessLight& l = h.Lantern(1);
  EXPECT_EQ(l.Available, 1);
  EXPECT_EQ(l.QuestionNumber, 6);
  EXPECT_EQ(l.RiddleText, h.RiddleQuestion(6));
  // The answer, the winner and the prize belong to the old riddle and must go, or the label would
  // show them beside the new question.
  EXPECT_TRUE(l.AnswerText.empty());
  EXPECT_TRUE(l.WinnerName.empty());
  EXPECT_TRUE(l.PrizeName.empty());
}

TEST_F(LanternCases, TheEventsEndClosesAnOpenRiddleWithoutSending) {
  OpenRiddle();
  Msg181(B({18}));
  EXPECT_EQ(StitchQuizWindow, nullptr);
  EXPECT_EQ(LanternRiddles, nullptr);
  EXPECT_EQ(handler.ModalForm, nullptr);
  // Giving up would send a result for lantern 3. The end of the event has to close the window
  // another way, since there is nothing left to answer.
  EXPECT_TRUE(Sent().empty());
  handler.ApplyDeferred();
}

TEST_F(LanternCases, MessageOneEightyEightEndsTheEventOnlyWithByteTwo) {
  Msg181(B({17}));
  ASSERT_NE(LanternRiddles, nullptr);
  stage->DispatchMessage(188, B({77, 1}));
  EXPECT_NE(LanternRiddles, nullptr);
  // Both bytes count as the payload: 77 is the same in the two messages, and only the second byte
  // decides.
  stage->DispatchMessage(188, B({77, 2}));
  EXPECT_EQ(LanternRiddles, nullptr);
}

TEST_F(LanternCases, ARiddleForAnotherLanternOrWhileOneIsOpenIsNotAsked) {
  OpenRiddle();
  TMir_StitchQA* w = StitchQuizWindow;
  Msg181(B({22, 3, 2}));
  // Comparing the pointers shows that the first window is kept, not replaced by a new one.
  EXPECT_EQ(StitchQuizWindow, w) << "one quiz window at a time";
  w->GiveUp();
  Sent();
  handler.ApplyDeferred();
  // Without a click no lantern is the current one but lantern 3 still is.
  Msg181(B({22, 4, 1}));
  EXPECT_EQ(StitchQuizWindow, nullptr);
}

// Every step of more than 250 ms the lantern moves to its next frame (0..4)
// and flips its blink.
TEST_F(LanternCases, ALanternStepsItsFiveFramesAndBlinkEveryQuarterSecond) {
  CreateFramePictures();
  Msg181(B({17}));
  TMir_GuessLight& l = LanternRiddles->Lantern(1);
  // Starts the lantern's step time at the present, so each advance of 251 ms makes exactly one
  // step.
  l.StepMark = FrameNow;
  std::vector<int32_t> frames, blinks;
  for (int i = 0; i < 6; ++i) {
    FrameNow += 251;
    l.DrawAndHitTest(0, 300);
    frames.push_back(l.Frame);
    blinks.push_back(l.Blink);
  }
  EXPECT_EQ(frames, (std::vector<int32_t>{1, 2, 3, 4, 0, 1}));
  // The blink flips on every step without regard to the frame. With five frames the two drift
  // apart: frame 1 comes with blink 1 the first time and with 0 the second.
  EXPECT_EQ(blinks, (std::vector<int32_t>{1, 0, 1, 0, 1, 0}));
  FrameNow += 250;
  l.DrawAndHitTest(0, 300);
  EXPECT_EQ(l.Frame, 1) << "250 ms is not more than 250";
  FreeFramePictures();
}

// ---- gift shower ----------------------------------------------------------------

using GiftCases = GiftShowerWorld<FwClock>;

TEST_F(GiftCases, EachKindAnimatesItsFiveCellStripEverySixtyMs) {
  // The cell size depends on the mode and on the gift's kind, the first value of a record. In mode
  // 2 the second and third kind have cells of the same size.
  const struct {
    uint8_t mode;
    std::array<std::array<int32_t, 2>, 3> cells;
  } cases[] = {{1, {{{35, 25}, {75, 30}, {100, 65}}}}, {2, {{{20, 24}, {23, 20}, {23, 20}}}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.mode));
    TMir_LetCashGift shower;
    shower.Start(c.mode, Records({{1, 100, 2000}, {2, 200, 2000}, {3, 300, 2000}}));
    ASSERT_EQ(shower.Count, 3);
    // Seven steps go past the end of the strip: frames 1, 2, 3, 4, then 0, 1, 2.
    for (int step = 1; step <= 7; ++step) {
      FrameNow += 61;
      shower.Tick();
      for (size_t i = 0; i < 3; ++i) {
        const TMir_CashGift& g = *shower.Gifts[i];
        const int32_t w = c.cells[i][0], h = c.cells[i][1];
        EXPECT_EQ(g.Frame, step % 5);
        EXPECT_EQ(g.SourceCell, (Rect{g.Frame * w, 0, (g.Frame + 1) * w, h})) << i;
      }
    }
  }
  // 60 ms is not more than the frame time.
  TMir_LetCashGift shower;
  shower.Start(1, Records({{1, 100, 2000}}));
  FrameNow += 60;
  shower.Tick();
  EXPECT_EQ(shower.Gifts[0]->Frame, 0);
}

// Drop speed d moves a gift d / 2 pixels a second.
TEST_F(GiftCases, AGiftFallsHalfItsDropSpeedInPixelsASecond) {
  for (uint8_t mode : {1, 3}) {
    SCOPED_TRACE(int(mode));
    TMir_LetCashGift shower;
    shower.Start(mode, Records({{9, 400, 1900}}));
    TMir_CashGift& g = *shower.Gifts[0];
    // The gift starts 600 above the y of its record: 1900 - 600 = 1300.
    EXPECT_EQ(g.StartY, 1300);
    // The test does not fix the drop speed, so it is read from the gift and the expected fall is
    // worked out from it.
    const int32_t d = g.DropSpeed;
    FrameNow += 1000;
    shower.Tick();
    // The half is a whole-number division: a drop speed of 301 would make 150 pixels.
    EXPECT_EQ(g.Y, 1300 + d / 2);
    EXPECT_EQ(g.State, TMir_CashGift::Falling);
  }
}

}  // namespace
