// The ground map's answers to the rest of the client: walk cells, battle
// backgrounds, arrival points, and the work kinds, crop pictures and
// animation of its placed objects.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "chars/gk_role.h"
#include "ground_map.h"
#include "scene_fixture.h"
#include "world/effectmanager.h"
#include "world/map/gk_mapctrl.h"
#include "world/overlays/qel_wishlight.h"
#include "world/overlays/wyl_mapform.h"
#include "world/overlays/wyl_gushitemmrg.h"
#include "world/overlays/b_jpganim.h"
#include "world/overlays/qel_importantmes.h"
#include "windows/gk_noteform2.h"
#include <deque>
#include "ui/game_tick.h"
#include <cmath>
#include "world/gk_scenectrl.h"
#include "res/const_texts.h"
#include "support/ground_fixture.h"
#include "support/temp_dir.h"
#include "world/ground/tev_draw.h"

namespace {

using databuilder::GroundMapSpec;

// Checks the ground map's answers and then those of item effects, wishing lights, the region map,
// bursting items, the notice ticker and cut-scene delays, mostly by running tables of inputs and
// expected results through one call. Cases on this fixture write a GroundMapSpec, pass it through
// With into the shared GroundMap and query the reference they get back. The later fixtures put
// their own objects behind global pointers and undo that in their destructors. Many tables pair
// the last accepted value with the first refused one, so a changed limit shows up as a single
// failing row.
class GroundAnswersCase : public ::testing::Test {
 protected:
  GroundAnswersCase() : data(dir.path()) { ScopedDataDir::RemakeGroundMap(); }
  // The body runs before the members are destroyed, so the map goes while the data directory still
  // stands. The pointer is cleared because the next test's constructor makes the map anew.
  ~GroundAnswersCase() override {
    delete GroundMap;
    GroundMap = nullptr;
  }
  // Turns the spec into map bytes and reads them into the shared map, so a second call replaces
  // what an earlier reference shows. A failed read is recorded by EXPECT_TRUE but does not stop
  // the test, which then goes on with whatever the map holds.
  TTev_Draw& With(const GroundMapSpec& m) {
    const std::vector<uint8_t> b = databuilder::GroundMapBytes(m);
    EXPECT_TRUE(GroundMap->ReadMapBytes(b.data(), b.size()));
    return *GroundMap;
  }
  // Gives the first code in the terrain table that belongs to class k, or -1 when there is none.
  // Codes 80 and 90 are passed over; 90 is the code the water cases write, and water would change
  // the background number by itself.
  static int32_t CodeOfClass(int32_t k) {
    for (const auto& t : TTev_Draw::TerrainTable) {
      if (t.Class == k && t.Code != 80 && t.Code != 90) {
        return t.Code;
      }
    }
    return -1;
  }
  // Gives all cells the same terrain code in byte 0 and clears byte 3, the byte the relief cases
  // set to 3. A test then changes single cells and knows that nothing else on the map adds water
  // or relief.
  static GroundMapSpec Plain(uint16_t w, uint16_t h, uint8_t code) {
    GroundMapSpec m(w, h);
    for (auto& c : m.Cells) {
      c[0] = code;
      c[3] = 0;
    }
    return m;
  }
  // Must stay declared before data: members are built in declaration order and data's initialiser
  // needs this path. Destruction runs the other way round, so the directory outlives its user.
  TempDir dir;
  ScopedDataDir data;
};

TEST_F(GroundAnswersCase, WalkCellBitsAreReadByColumnGroupAndRow) {
  GroundMapSpec m(4, 3);
  std::fill(m.WalkMask.begin(), m.WalkMask.end(), 0);
  // Cell (9, 5): byte 1*1441 + 5, bit 0x80 >> 1.
  m.WalkMask[1441 + 5] = 0x40;
  TTev_Draw& g = With(m);
  EXPECT_TRUE(g.IsBlocked(9, 5));
  // The neighbours catch a mixed-up index. Cells 8 and 10 share byte 1446 with cell 9 but use bits
  // 0x80 and 0x20, rows 4 and 6 are bytes 1445 and 1447, and (1, 5) is the same bit one column
  // group earlier, in byte 5.
  const std::pair<int32_t, int32_t> free[] = {{8, 5}, {10, 5}, {9, 4}, {9, 6}, {1, 5}};
  for (const auto& [x, y] : free) {
    EXPECT_FALSE(g.IsBlocked(x, y)) << x << "," << y;
  }
}

// Pixel (500, 500) is tile (11, 11) after rounding up.
TEST_F(GroundAnswersCase, SpecialObjectKeyRangesAndOrder) {
  const uint8_t grass = 44;
  // The object at (12, 10) is one column and one row away from tile (11, 11), so it counts. The
  // rows stand on both sides of each key range's edge, and 11002 is what plain grass gives without
  // a special object. In the last two rows the first key inside a range decides: 3250 wins over
  // 3310, while 3100 is in no range and the search goes on to 3310.
  const struct {
    std::vector<uint32_t> keys;  // placed at (12, 10) in list order
    int32_t number;
  } cases[] = {
      {{3249}, 11002}, {{3250}, 11311}, {{3269}, 11311}, {{3270}, 11310}, {{3285}, 11310},
      {{3286}, 11314}, {{3301}, 11314}, {{3302}, 11313}, {{3309}, 11313}, {{3310}, 11312},
      {{3333}, 11312}, {{3334}, 11002}, {{3250, 3310}, 11311}, {{3100, 3310}, 11312},
  };
  for (const auto& c : cases) {
    GroundMapSpec m = Plain(30, 30, grass);
    for (uint32_t k : c.keys) {
      m.Lists[0].push_back({k, 12, 10});
    }
    TTev_Draw& g = With(m);
    g.ChooseBattleBackground(500, 500, 0);
    EXPECT_EQ(g.BattleBackground, c.number) << c.keys.front();
  }
}

TEST_F(GroundAnswersCase, SpecialObjectsOnlyCountInTheGroundListAndNextTile) {
  // The tile is the pixel divided by 48 and rounded up, and an object counts when it is at most
  // one column and one row from it. For (9, 9), pixel 480 gives tile 10, one away; pixel 481 gives
  // tile 11, two away, and the grass number returns.
  const struct {
    int list;
    int32_t column, row;
    int32_t px, py;
    int32_t number;
  } cases[] = {
      {0, 9, 9, 480, 480, 11311},   // exact division: tile (10, 10)
      {0, 9, 9, 481, 481, 11002},   // a remainder rounds up to (11, 11)
      {0, 10, 12, 500, 500, 11311},
      {0, 13, 11, 500, 500, 11002},  // two columns away
      {0, 11, 9, 500, 500, 11002},   // two rows away
      {1, 11, 11, 500, 500, 11002},  // a standing object is no special object
  };
  for (const auto& c : cases) {
    GroundMapSpec m = Plain(30, 30, 44);
    m.Lists[static_cast<size_t>(c.list)].push_back({3250, c.column, c.row});
    TTev_Draw& g = With(m);
    g.ChooseBattleBackground(c.px, c.py, 0);
    EXPECT_EQ(g.BattleBackground, c.number) << c.list << " " << c.column << "," << c.row << " at " << c.px;
  }
}

TEST_F(GroundAnswersCase, WaterAndReliefWindowsAndTheirWeights) {
  struct Mark {
    int32_t x, y;
    bool water;  // else relief
  };
  // The centre is tile (11, 11). Water is looked for from 3 before to 2 after it in both
  // directions, relief within 4 columns and 6 rows. One marked cell is enough: water adds 200 and
  // relief 100 to the grass number 11002. When both are present the larger count wins, and a tie
  // goes to water.
  const struct {
    std::vector<Mark> marks;
    int32_t number;
  } cases[] = {
      {{{8, 8, true}}, 11202},     // cx-3, cy-3
      {{{13, 13, true}}, 11202},   // cx+2, cy+2
      {{{14, 11, true}}, 11002},   // cx+3: outside the water window
      {{{11, 14, true}}, 11002},   // cy+3
      {{{7, 5, false}}, 11102},    // cx-4, cy-6
      {{{15, 17, false}}, 11102},  // cx+4, cy+6
      {{{16, 11, false}}, 11002},  // cx+5
      {{{11, 18, false}}, 11002},  // cy+7
      {{{10, 10, true}, {12, 12, false}}, 11202},                    // equal counts: water
      {{{10, 10, true}, {12, 12, false}, {13, 12, false}}, 11102},  // more relief
  };
  for (const auto& c : cases) {
    GroundMapSpec m = Plain(30, 30, 44);
    for (const auto& k : c.marks) {
      if (k.water) {
        m.Cell(k.x, k.y)[0] = 90;
      } else {
        // Relief is marked in byte 3, so the cell keeps its grass code and still counts towards
        // the terrain class; a water mark replaces the code in byte 0.
        m.Cell(k.x, k.y)[3] = 3;
      }
    }
    TTev_Draw& g = With(m);
    g.ChooseBattleBackground(500, 500, 0);
    EXPECT_EQ(g.BattleBackground, c.number) << c.marks.front().x << "," << c.marks.front().y;
  }
}

TEST_F(GroundAnswersCase, TerrainClassNeedsMoreThanSixtyPercentOf121Tiles) {
  const uint8_t road = 20;  // no class
  // The tiles counted are the 11 by 11 square around (11, 11), columns and rows 6 to 16. Of 121
  // tiles, 73 are 60.3 percent and 74 are 61.2, so in whole percents only 74 is above 60. Below
  // that the number ends in 1, the same ending as for class 1.
  for (const auto& [count, number] : std::vector<std::pair<int, int32_t>>{{73, 11001}, {74, 11002}, {121, 11002}}) {
    GroundMapSpec m = Plain(30, 30, road);
    int placed = 0;
    for (int x = 6; x <= 16 && placed < count; ++x) {
      for (int y = 6; y <= 16 && placed < count; ++y, ++placed) {
        m.Cell(x, y)[0] = 44;
      }
    }
    TTev_Draw& g = With(m);
    g.ChooseBattleBackground(500, 500, 0);
    EXPECT_EQ(g.BattleBackground, number) << count;
  }
  // Tiles outside the map still count in the 121: an 8 x 8 map of grass
  // holds 64 of them.
  TTev_Draw& g = With(Plain(8, 8, 44));
  // Pixel 200 is tile 5, so the square covers 0 to 10 and takes in the whole 8 by 8 map. 64 of 121
  // is 52.9 percent, too few for the grass class; dividing by the 64 existing tiles would give 100
  // percent and 10002.
  g.ChooseBattleBackground(200, 200, 1);
  EXPECT_EQ(g.BattleBackground, 10001);
}

TEST_F(GroundAnswersCase, EachTerrainClassAddsItsNumber) {
  for (int32_t k = 0; k <= 4; ++k) {
    const int32_t code = CodeOfClass(k);
    // Has to stop the test here: a missing class gives -1, which the cast to uint8_t below would
    // turn into code 255.
    ASSERT_GE(code, 0) << k;
    TTev_Draw& g = With(Plain(30, 30, static_cast<uint8_t>(code)));
    g.ChooseBattleBackground(500, 500, 4);
    EXPECT_EQ(g.BattleBackground, 10000 + k) << "class " << k << " code " << code;
  }
}

TEST_F(GroundAnswersCase, FacingAndSixteenBitPixels) {
  TTev_Draw& g = With(Plain(30, 30, 44));
  // Facings 1 and 4 give numbers from 10000, while 0, 5 and 7 give numbers from 11000. The pixel
  // position is cut to its low 16 bits, so 65536 + 500 lands on the same tile as 500.
  const struct {
    int32_t x, y, d, number;
  } cases[] = {
      {500, 500, 1, 10002}, {500, 500, 4, 10002}, {500, 500, 5, 11002}, {500, 500, 7, 11002},
      {65536 + 500, 500, 0, 11002},  // taken as 16 bits: pixel 500
      {500, 65536 + 500, 0, 11002},
  };
  for (const auto& c : cases) {
    g.ChooseBattleBackground(c.x, c.y, c.d);
    EXPECT_EQ(g.BattleBackground, c.number) << c.x << "," << c.y << " facing " << c.d;
  }
}

TEST_F(GroundAnswersCase, ArrivalPointsOfEveryWorldMap) {
  TTev_Draw& g = *GroundMap;
  // Builds a point 10 pixels inside a region of 2112 by 1920 pixels, which is 44 by 40 tiles of
  // 48. Column 1, row 1 becomes (2122, 1930).
  const auto at = [](int col, int row) { return std::pair<int32_t, int32_t>{col * 2112 + 10, row * 1920 + 10}; };
  const struct {
    int32_t map;
    int col, row;
    int32_t tx, ty;
  } cases[] = {
      {1000, 1, 1, 73, 57},   {1000, 5, 4, 230, 178}, {2000, 3, 2, 145, 97},  {2000, 0, 3, 4, 145},
      {3000, 3, 3, 91, 140},  {3000, 4, 4, 194, 193}, {4000, 5, 4, 235, 183}, {4000, 1, 1, 61, 76},
      {5000, 0, 0, 28, 18},   {5000, 4, 3, 190, 144}, {6000, 4, 3, 185, 144}, {6000, 3, 1, 157, 58},
      {6000, 4, 2, 200, 99},  {5000, 4, 2, 200, 105},
  };
  // The map number and the region together choose the arrival tile, and the answer is that tile
  // times 48. Region (4, 2) goes to row 105 on map 5000 but to row 99 on map 6000, so the tables
  // of two maps can't be shared.
  for (const auto& c : cases) {
    auto [x, y] = at(c.col, c.row);
    g.SnapToArrivalPoint(c.map, x, y);
    EXPECT_EQ(x, c.tx * 48) << c.map << " col " << c.col << " row " << c.row;
    EXPECT_EQ(y, c.ty * 48) << c.map << " col " << c.col << " row " << c.row;
  }
}

TEST_F(GroundAnswersCase, ArrivalRegionEdges) {
  TTev_Draw& g = *GroundMap;
  // Both coordinates are passed by reference and stay as they were when no region applies, so a
  // caller sees an unchanged point and no error. Five rows of 1920 end at 9600, and 9599 is
  // already refused. On the right, 12814 is 142 pixels into column 6 and still has an arrival
  // point.
  const struct {
    int32_t x, y, outX, outY;
  } cases[] = {
      {2112, 1920, 73 * 48, 57 * 48},  // the left and top edges belong to the region
      {2112, 0, 55 * 48, 15 * 48},
      {100, 9599, 100, 9599},          // the last pixel row: no region
      {100, 9600, 100, 9600},
      {-1, 100, -1, 100},
      {100, -1, 100, -1},
      {12814, 100, 235 * 48, 22 * 48},
  };
  for (const auto& c : cases) {
    int32_t x = c.x, y = c.y;
    g.SnapToArrivalPoint(1000, x, y);
    EXPECT_EQ(x, c.outX) << c.x << "," << c.y;
    EXPECT_EQ(y, c.outY) << c.x << "," << c.y;
  }
}

// ---- placed objects ---------------------------------------------------------

TEST(GroundObjectKinds, WorkKindOfEveryKeyRange) {
  // The kinds are not in key order: 3544 alone is 4, 3545 to 3549 are 1, 3555 to 3557 are 3 and
  // 3558 to 3571 are 2. -1 stands for no kind, also in the gap from 3550 to 3554 and for the keys
  // 0 and -1.
  const struct {
    int32_t key, kind;
  } cases[] = {
      {3543, -1}, {3544, 4}, {3545, 1}, {3549, 1}, {3550, -1}, {3554, -1}, {3555, 3},
      {3557, 3},  {3558, 2}, {3571, 2}, {3572, -1}, {0, -1},   {-1, -1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TTev_Draw::WorkKindOfKey(c.key), c.kind) << c.key;
  }
}

TEST(GroundObjectKinds, CropPictureOfEverySeedRange) {
  // 0 means no crop picture. Some ranges share one picture and others count up with the key: 55028
  // gives 25 and 55048 gives 45, which is the key less 55003. The series from 44218 and from 44222
  // both begin at 18, and 44228 and 44229 both end at 24, so one subtraction can't cover that
  // whole block.
  const struct {
    int32_t key, picture;
  } cases[] = {
      {16120, 0}, {16121, 9}, {16125, 9}, {16126, 0}, {44200, 0}, {44201, 9}, {44231, 9}, {44230, 0},
      {59600, 0}, {59601, 9}, {59630, 9}, {59631, 0}, {59633, 0}, {59634, 9}, {59663, 9}, {59664, 0},
      {59666, 0}, {59667, 9}, {59696, 9}, {59697, 0}, {44202, 8}, {44203, 6}, {44204, 11}, {44205, 7},
      {44206, 0}, {44210, 0}, {44211, 10}, {44212, 0}, {44217, 0}, {44218, 18}, {44221, 21}, {44222, 18},
      {44225, 21}, {44226, 22}, {44228, 24}, {44229, 24}, {55000, 0}, {55001, 22}, {55003, 24}, {55004, 0},
      {55027, 0}, {55028, 25}, {55048, 45}, {55049, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TTev_Draw::CropPictureOfSeed(c.key), c.picture) << c.key;
  }
}

// A step is due when the counter plus 1 is a multiple of speed plus delay, with 2 taken when that
// sum is 0. The phase then goes up by one and wraps at the frame count, and the source top is the
// phase modulo the frame count times the height. In the first row phase 2 becomes 3, and 3 * 5 =
// 15.
TEST_F(GroundAnswersCase, AnimationBySlotRandomnessAndFrameCounter) {
  TTev_Draw& g = *GroundMap;
  const struct {
    int32_t slot;
    uint8_t speed;
    int8_t delay;
    int32_t counter;
    uint8_t phase;
    int8_t frames;
    int32_t top;  // frame height 5
    uint8_t phaseAfter;
  } cases[] = {
      {1, 1, 0, 0, 2, 4, 15, 3},      // speed 1: every frame
      {1025, 1, 0, 0, 2, 4, 15, 3},   // slots past 1023 wrap
      {1, 5, 0, 4, 3, 4, 0, 0},       // (4 + 1) mod 5 = 0: step, wraps to 0
      {1, 3, 0, 4, 1, 4, 5, 1},       // (4 + 1) mod 3 != 0: stays
      {1, 3, 2, 4, 1, 4, 10, 2},      // delay adds: speed 5
      {1, 3, -3, 3, 1, 4, 10, 2},     // 0: speed 2, (3 + 1) mod 2 = 0
      {1, 0, 0, 0, 6, 4, 10, 6},      // speed 0 becomes 2, 1 mod 2 != 0: 6 mod 4 = 2
  };
  for (const auto& c : cases) {
    TTev_Com com;
    com.Width = 10;
    com.Height = 5;
    com.FrameCount = c.frames;
    com.FrameDelay = c.delay;
    const size_t p = static_cast<size_t>(c.slot % 1024);
    // The other slots get a different speed and phase from the one under test, so reading or
    // stepping a wrong slot changes the result.
    g.AnimSpeed.fill(7);
    g.AnimPhase.fill(0);
    g.AnimSpeed[p] = c.speed;
    g.AnimPhase[p] = c.phase;
    g.FrameCounter = c.counter;
    com.Animate(g, c.slot);
    EXPECT_EQ(com.Source.top, c.top) << "slot " << c.slot << " speed " << int(c.speed);
    EXPECT_EQ(com.Source.bottom, c.top + 5) << "slot " << c.slot;
    EXPECT_EQ(com.Source.left, 0);
    EXPECT_EQ(com.Source.right, 10);
    EXPECT_EQ(g.AnimPhase[p], c.phaseAfter) << "slot " << c.slot;
  }
  // No frames: the rectangle stays.
  TTev_Com still;
  still.Width = 10;
  still.Height = 5;
  still.FrameCount = 0;
  still.Source = Rect{1, 2, 3, 4};
  // Speed 1 makes a step due at any counter, so the zero frame count must be what keeps the
  // rectangle. It also can't be used as a divisor for the phase.
  g.AnimSpeed.fill(1);
  still.Animate(g, 0);
  EXPECT_EQ(still.Source.left, 1);
  EXPECT_EQ(still.Source.top, 2);
  EXPECT_EQ(still.Source.bottom, 4);
}

// ---- timed item effects -------------------------------------------------------

class TimedEffectsCase : public SceneTest {
 protected:
  // Keeps the manager that was current before and puts the local one in its place for the test.
  // The destructor puts it back before effects is destroyed, so the global does not point at a
  // dead object.
  TimedEffectsCase() {
    saved = ItemEffects;
    ItemEffects = &effects;
  }
  ~TimedEffectsCase() override { ItemEffects = saved; }
  // An empty string stands for no notice at all, so rows that expect silence can compare with ""
  // in the same way as rows that expect a text.
  std::string LastNotice() const { return log.Notices.empty() ? std::string() : log.Notices.back().Text; }
  TEffectManager* saved = nullptr;
  TEffectManager effects;
};

TEST_F(TimedEffectsCase, ConditionsJudgeTheKindsLowByte) {
  // Only the low byte of the kind chooses the rule: 27 + 256 is still 27, and 256 alone is 0,
  // which is refused without a notice. Kind 27 wants at least value hours and 28 at most that
  // many, at 48 units of OnlineTime an hour. So 10 hours need 480 units and 479 fail, while 241 is
  // one over the 240 of 5 hours.
  const struct {
    int32_t kind, value, units;
    bool passes;
    const char* notice;
  } cases[] = {
      {27 + 256, 10, 479, false, "上线时间不足，需要10小时"},
      {27 + 256, 10, 480, true, ""},
      {28 + 512, 5, 241, false, "上线时间高于5小时,不可使用"},
      {256, 0, 100000, false, ""},  // low byte 0: never usable
      {0, 5, 100000, false, ""},
      {28, 0, 100000, true, ""},    // no limit given
      {28, -3, 100000, true, ""},
      {27, -1, 0, true, ""},
      {5, 99, 0, true, ""},         // what the effect does: the server's
      {29, 1, 0, true, ""},
  };
  for (const auto& c : cases) {
    // Without this a passing row would still find the notice of an earlier refused row.
    log.Notices.clear();
    stage.OnlineTime = c.units;
    EXPECT_EQ(effects.CheckCondition(c.kind, c.value), c.passes) << c.kind << " " << c.value << " " << c.units;
    EXPECT_EQ(LastNotice(), std::string(c.notice)) << c.kind << " " << c.value;
  }
}

TEST_F(TimedEffectsCase, RefusalTextsOfBothLimits) {
  // These texts depend on the kind and the value alone, not on the time online. A value of 0 or
  // less drops the hours and gives the short text. Kinds other than 27 and 28 have no text, and
  // ShowRefusal then queues no notice.
  const struct {
    int32_t kind, value;
    const char* text;
  } cases[] = {
      {27, 0, "上线时间不足"},           {27, -5, "上线时间不足"},
      {28, 0, "上线时间过高"},           {28, 7, "上线时间高于7小时,不可使用"},
      {27, 120, "上线时间不足，需要120小时"}, {0, 3, ""}, {26, 3, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TEffectManager::OnlineTimeRefusal(c.kind, c.value), std::string(c.text)) << c.kind << " " << c.value;
    log.Notices.clear();
    TEffectManager::ShowRefusal(c.kind, c.value);
    EXPECT_EQ(LastNotice(), std::string(c.text)) << c.kind << " " << c.value;
  }
}

TEST_F(TimedEffectsCase, RestartAndRemovalKeepSlotsAndStarterValues) {
  EffectStarterValues a;
  a.Byte = 3;
  a.Values = {1, 2, 3, 4};
  EffectStarterValues b;
  b.Byte = 9;
  b.Values = {5, 6, 7, 8};
  EXPECT_EQ(effects.Start(11, 3, 5000, a), 1);
  EXPECT_EQ(effects.Start(12, 0, 5000), 2);
  // Starting an effect that already runs keeps its slot 1 instead of taking a third. The new time
  // and starter values replace the old ones even though 700 is shorter than 5000, so times are
  // neither added nor compared.
  EXPECT_EQ(effects.Start(11, 9, 700, b), 1);
  EffectState st;
  effects.SlotAt(1)->GetState(st);
  EXPECT_EQ(st.RemainingMs, 700);
  EXPECT_EQ(st.EffectId, 11);
  EXPECT_EQ(st.Starter.Byte, 9);
  EXPECT_EQ(st.Starter.Values, b.Values);
  EXPECT_TRUE(effects.SlotAt(1)->Active());
  EXPECT_EQ(effects.Count(), 2);

  EXPECT_TRUE(effects.Remove(11));
  EXPECT_FALSE(effects.SlotAt(1)->Active());
  EXPECT_EQ(effects.SlotAt(1)->EffectId(), 0);
  EXPECT_EQ(effects.SlotAt(1)->RemainingMs(), 0);
  EXPECT_EQ(effects.SlotAt(1)->GetEffectRecord(), nullptr);
  EXPECT_EQ(effects.FindById(0), nullptr);  // a free slot is no effect
  // Removal empties the slot but leaves it in the list, so the count is of slots and not of
  // running effects. Effect 12 therefore keeps slot 2. Only Clear drops the slots, after which
  // numbering begins at 1 again.
  EXPECT_EQ(effects.Count(), 2);

  effects.Clear();
  EXPECT_EQ(effects.Count(), 0);
  EXPECT_EQ(effects.FindById(12), nullptr);
  EXPECT_EQ(effects.Start(13, 0, 10), 1);
}

TEST_F(TimedEffectsCase, CountDownBelowZeroFreesTheSlot) {
  effects.Start(21, 0, 1500);
  effects.Start(22, 0, -20);
  effects.SlotAt(1)->CountDown(1499);
  EXPECT_EQ(effects.SlotAt(1)->RemainingMs(), 1);
  // 1500 less 1499 leaves 1, and one more makes exactly 0. Reaching zero is already enough to free
  // the slot; the time need not go below it.
  effects.SlotAt(1)->CountDown(1);
  EXPECT_EQ(effects.FindById(21), nullptr);
  // A long time in 64 bits.
  EXPECT_EQ(effects.Start(23, 0, int64_t{5000000000}), 1);
  // Effect 23 has taken the slot that 21 gave up. Its time is more than 32 bits hold and would be
  // cut there to 705032704.
  effects.SlotAt(1)->CountDown(1000);
  EXPECT_EQ(effects.SlotAt(1)->RemainingMs(), int64_t{4999999000});
  // The free operator counts nothing.
  TEffectOperator spare(0);
  // Running slots are numbered from 1, and this operator is built with 0. Its time stays at 0
  // instead of falling to -1000.
  spare.CountDown(1000);
  EXPECT_EQ(spare.RemainingMs(), 0);
  EXPECT_EQ(spare.SlotId(), 0);
}

TEST_F(TimedEffectsCase, AnEmptyTickKeepsTheLastCountedSecond) {
  effects.Start(1, 0, 10000);
  effects.Tick();
  EXPECT_EQ(effects.SlotAt(1)->RemainingMs(), 9000);
  effects.Clear();
  clock.Advance(500);
  effects.Tick();  // nothing runs: the second is not taken
  effects.Start(2, 0, 10000);
  clock.Advance(600);
  // The last counted second is still that of the first tick, 500 + 600 = 1100 ms ago, so one
  // second is due and 10000 becomes 9000. Had the empty tick moved it, only 600 ms would have
  // passed and nothing would be taken off.
  effects.Tick();
  EXPECT_EQ(effects.SlotAt(1)->RemainingMs(), 9000);
}

TEST_F(TimedEffectsCase, FlagWordOfOddGroups) {
  // Groups 1 and 3 read the same word of the own role: bits 31 and 0 are set through group 3, and
  // bit 0 is then seen through group 1. Group 0 has no word, so testing it is false and writing it
  // changes nothing.
  effects.SetFlagWord(3, 0x80000001u);
  EXPECT_EQ(OwnRole->EffectFlags, 0x80000001u);
  EXPECT_TRUE(effects.TestFlag(3, 31));
  EXPECT_TRUE(effects.TestFlag(1, 0));
  EXPECT_FALSE(effects.TestFlag(1, 1));
  EXPECT_FALSE(effects.TestFlag(0, 0));
  effects.SetFlagWord(0, 0);
  EXPECT_EQ(OwnRole->EffectFlags, 0x80000001u);
}

// ---- wishing lights -----------------------------------------------------------

class WishLightsCase : public SceneTest {
 protected:
  WishLightsCase() {
    GameScene->MapNumber = kWishLightMap;
    HandleWishLightMessage(77, std::string(1, 1));
  }
  // The lights are held by a global, so they are freed here, before the base fixture takes its
  // scene down.
  ~WishLightsCase() override { FreeWishLights(); }
};

TEST_F(WishLightsCase, PlacesAndPicturesOfTheLights) {
  ASSERT_NE(WishLights, nullptr);
  // Lights from 21 on repeat the places of those 20 numbers lower, 180 pixels further down: light
  // 1 is at (103, 720) and light 21 at (103, 900). The picture changes between 11 and 12 and again
  // between 31 and 32.
  const struct {
    int32_t number, x, y;
    const char* picture;
  } cases[] = {
      {1, 103, 720, "glt002"},   {11, 1114, 378, "glt002"}, {12, 1256, 365, "glt001"}, {17, 1902, 636, "glt001"},
      {20, 2799, 945, "glt001"}, {21, 103, 900, "glt002"},  {31, 1114, 558, "glt002"}, {32, 1256, 545, "glt001"},
      {36, 1582, 656, "glt001"}, {19, 2701, 913, "glt001"}, {25, 551, 737, "glt002"},
  };
  for (const auto& c : cases) {
    const Tqel_WishLight* l = WishLights->Light(c.number);
    ASSERT_NE(l, nullptr) << c.number;
    EXPECT_EQ(l->X, c.x) << c.number;
    EXPECT_EQ(l->Y, c.y) << c.number;
    EXPECT_EQ(l->Number, c.number);
    EXPECT_EQ(l->HasWish, 0) << c.number;
    EXPECT_EQ(std::string(Tqel_WhishLightHandler::PictureName(c.number)), c.picture) << c.number;
  }
  // Valid numbers are 1 to 36. Outside that range Light gives null and SetWish returns false, so
  // callers have to check before they use the result.
  EXPECT_EQ(WishLights->Light(37), nullptr);
  EXPECT_FALSE(WishLights->SetWish(9, 0, "a"));
  EXPECT_FALSE(WishLights->SetWish(9, 37, "a"));
  EXPECT_TRUE(WishLights->SetWish(9, 36, "a"));
  EXPECT_EQ(WishLights->Light(36)->HasWish, 1);
}

TEST_F(WishLightsCase, DrawListTakesTheLightsByTheViewsTopAndBottom) {
  auto listed = [](int32_t number) {
    for (int32_t i = 0; i < MapView->DrawCount; ++i) {
      if (MapView->DrawList[static_cast<size_t>(i)].Object == WishLights->Light(number)) {
        return true;
      }
    }
    return false;
  };
  // Light 20 stands at (2799, 945).
  const struct {
    int32_t top;
    bool listed;
  } cases[] = {{201, true}, {200, false}, {1149, true}, {1150, false}};
  for (const auto& c : cases) {
    // An entry left from an earlier row would make the light look listed in a row where it was not
    // added.
    MapView->ClearDrawList();
    WishLights->AddToDrawList(2000, c.top);
    EXPECT_EQ(listed(20), c.listed) << c.top;
  }
}

TEST_F(WishLightsCase, ALightStepsItsFrameAfterAQuarterSecondOnItsMapOnly) {
  Tqel_WishLight* l = WishLights->Light(1);
  ASSERT_NE(l, nullptr);
  l->LastStep = FrameNow;
  FrameNow += 250;
  l->DrawOnMap(0, 400);
  EXPECT_EQ(l->Frame, 0);
  EXPECT_EQ(l->Toggle, 0);
  // A wait of exactly 250 ms does not step; it must be longer. A step also moves LastStep to now,
  // so the next wait is counted from the frame that was drawn.
  FrameNow += 1;
  l->DrawOnMap(0, 400);
  EXPECT_EQ(l->Frame, 1);
  EXPECT_EQ(l->Toggle, 1);
  EXPECT_EQ(l->LastStep, FrameNow);
  // Four more steps take the frame from 1 through 4 and back to 0. The toggle flips each time, an
  // even number of flips, and so ends at 1 as before.
  for (int i = 0; i < 4; ++i) {
    FrameNow += 251;
    l->DrawOnMap(0, 400);
  }
  EXPECT_EQ(l->Frame, 0);  // five frames, then round again
  EXPECT_EQ(l->Toggle, 1);
  // Away from the wish light map the frame stays, although 1000 ms is well past the wait.
  GameScene->MapNumber = 2807;
  FrameNow += 1000;
  l->DrawOnMap(0, 400);
  EXPECT_EQ(l->Frame, 0);
}

// ---- region map and map names -------------------------------------------------

class RegionMapCase : public SceneTest {};

TEST_F(RegionMapCase, RegionAnchorsOfEveryRegion) {
  TWyl_MapForm form;
  // Where the position counts, 160 map pixels make 17 on the picture, added to the map's own
  // anchor, and halves round to even. On 1302 the anchor is (311, 183): x 400 gives 42.5, taken as
  // 42, so 353; y 240 gives 25.5, taken as 26, so 209. Map 3300 ignores the position: (5000, 5000)
  // gives the same point as (0, 0) in the view test below. Region 0 with (0, 0) means the map has
  // no place.
  const struct {
    int32_t map, x, y;
    uint8_t region;
    int32_t px, py;
  } cases[] = {
      {1300, 1000, 1000, 1, 40, 355},  {1367, 0, 0, 1, 40, 355},     {1368, 0, 0, 1, 450, 210},
      {1369, 0, 0, 0, 0, 0},           {1333, 0, 0, 1, 260, 255},    {1363, 0, 0, 1, 760, 375},
      {1364, 0, 0, 1, 1102, 218},      {1352, 0, 0, 1, 28, 259},     {1302, 40, 120, 1, 315, 196},
      {1302, 400, 240, 1, 353, 209},   // 42.5 and 25.5 go to the even neighbour
      {1305, 0, -1, 1, 56, 83 + 6963},  // y taken as 65535
      {1356, 0, 0, 1, 1322, 258},      {1344, 0, 0, 1, 1322, 258},   {1337, 0, 0, 1, 1230, 230},
      {2890, 0, 0, 2, 24, 402},        {2891, 0, 0, 2, 415, 365},    {2892, 0, 0, 2, 777, 260},
      {2893, 0, 0, 2, 239, 250},       {2894, 0, 0, 0, 0, 0},        {2811, 0, 0, 2, 470, 50},
      {2870, 0, 0, 2, 470, 50},        {2812, 0, 0, 2, 13, 267},     {2821, 0, 0, 0, 0, 0},
      {2803, 160, 0, 2, 609, 205},     {2886, 0, 0, 2, 133, 224},
      {3323, 0, 0, 3, 283, 577},       {3336, 0, 0, 3, 368, 580},    {3367, 0, 0, 3, 762, 419},
      {3368, 0, 0, 0, 0, 0},           {3308, 160, 0, 3, 888, 133},  {3300, 5000, 5000, 3, 787, 483},
      {3363, 0, 0, 3, 1000, 176},      {3352, 0, 0, 3, 214, 22},
      {8198, 0, 0, 4, 1267, 132},      {8196, 0, 0, 4, 665, 308},    {8197, 0, 0, 0, 0, 0},
      {8204, 0, 0, 4, 1239, 206},      {8206, 0, 0, 0, 0, 0},        {8138, 0, 0, 4, 535, 500},
      {8131, 0, 0, 4, 92, 206},        {8119, 0, 0, 4, 1157, 153},   {8135, 0, 0, 4, 51, 109},
      {8157, 160, 160, 4, 1089, 121},  {8100, 9000, 9000, 4, 900, 440},
      {1200, 0, 0, 0, 0, 0},           {9, 0, 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    const auto at = form.LocateOnMap(2, c.map, c.x, c.y);
    EXPECT_EQ(at.Region, c.region) << c.map;
    EXPECT_EQ(at.At, (TWyl_MapForm::Point{c.px, c.py})) << c.map << " at " << c.x << "," << c.y;
  }
}

TEST_F(RegionMapCase, RegionPicturesAndTheCentredView) {
  const struct {
    uint8_t region;
    int32_t w, h;
  } sizes[] = {{0, 0, 0}, {1, 1374, 600}, {2, 820, 600}, {3, 1100, 650}, {4, 1374, 600}};
  for (const auto& c : sizes) {
    EXPECT_EQ(TWyl_MapForm::RegionSize(c.region), (TWyl_MapForm::Point{c.w, c.h})) << int(c.region);
  }
  // The view is 800 by 600 and its scroll is the point less (400, 300), so (446, 418) gives (46,
  // 118). LocateOnMap stores it unclamped, even negative. Scroll(0) then limits it to 0 up to the
  // picture size less the view: 1374 - 800 = 574 across, and 600 - 600 = 0 down.
  const struct {
    int32_t map;
    int32_t width, height, scrollX, scrollY, clampedX, clampedY;
  } cases[] = {
      {8122, 1374, 600, 46, 118, 46, 0},     // (446, 418)
      {3300, 1100, 650, 387, 183, 300, 50},  // (787, 483)
      {2800, 820, 600, -376, 102, 0, 0},     // (24, 402)
      {8121, 1374, 600, 867, -168, 574, 0},  // (1267, 132)
  };
  for (const auto& c : cases) {
    TWyl_MapForm form;
    form.LocateOnMap(1, c.map, 0, 0);
    EXPECT_EQ(form.PictureWidth, c.width) << c.map;
    EXPECT_EQ(form.PictureHeight, c.height) << c.map;
    EXPECT_EQ(form.ScrollX, c.scrollX) << c.map;
    EXPECT_EQ(form.ScrollY, c.scrollY) << c.map;
    form.Scroll(0);
    EXPECT_EQ(form.ScrollX, c.clampedX) << c.map;
    EXPECT_EQ(form.ScrollY, c.clampedY) << c.map;
  }
  // Mode 2 leaves the window's picture and view alone.
  TWyl_MapForm form;
  form.LocateOnMap(1, 8122, 0, 0);
  // Mode 2 only returns the place, which makes it usable for other questions while the window is
  // open. Mode 1 also switches the picture and centres the view.
  form.LocateOnMap(2, 3300, 0, 0);
  EXPECT_EQ(form.PictureWidth, 1374);
  EXPECT_EQ(form.ScrollX, 46);
  // Steps of 80 and 60 on a 1374 x 600 picture.
  form.Scroll(2);
  EXPECT_EQ(form.ScrollX, 126);
  // 126 goes to 46 and then to -34, which is held at 0.
  form.Scroll(1);
  form.Scroll(1);
  EXPECT_EQ(form.ScrollX, 0);
  // The picture is as high as the view, so there is no room for a vertical step.
  form.Scroll(4);
  EXPECT_EQ(form.ScrollY, 0);
}

TEST_F(RegionMapCase, MapsWithoutMarkers) {
  // Having a place on a region picture does not mean having a marker: 2812 has an anchor in region
  // 2 in the test above, yet its marker answer is false. Change the two lists separately.
  const struct {
    int32_t map;
    bool marker;
  } cases[] = {
      {0, false},    {9, false},    {1332, false}, {1339, false}, {1343, false}, {1357, false}, {1369, false},
      {1399, false}, {1400, true},  {2812, false}, {2821, false}, {2885, false}, {2894, false}, {2899, false},
      {2900, true},  {3339, false}, {3347, true},  {3368, false}, {3399, false}, {8173, false}, {8176, false},
      {8179, false}, {8180, true},  {8191, false}, {8192, false}, {8193, true},  {8195, false}, {8197, false},
      {8198, true},  {8199, false}, {8203, false}, {8205, true},  {1338, true},  {2884, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TWyl_MapForm::MapHasMarker(c.map), c.marker) << c.map;
  }
}

TEST_F(RegionMapCase, ComposedMapNames) {
  // MapNames is shared by the whole program, so the four entries are kept here and put back at the
  // end.
  const std::string saved247 = MapNames[247], saved248 = MapNames[248], saved91 = MapNames[91],
                    saved92 = MapNames[92];
  MapNames[247] = "甲宅";
  MapNames[248] = "乙宅";
  MapNames[91] = "东";
  MapNames[92] = "门";
  // Maze floors count from 1 in two runs: 15920 less 15903 is floor 17, and 15935 less 15934
  // begins at 1 again. Maps 23001 to 23846 use name 247 and 24001 to 24344 use name 248, with 1
  // for an odd and 2 for an even number. 4396 joins names 91 and 92. A number just outside a range
  // gives an empty name.
  const struct {
    int32_t map;
    const char* name;
  } cases[] = {
      {15920, "迷宫17层"}, {15904, "迷宫1层"},  {15933, "迷宫30层"}, {15935, "迷宫1层"}, {15949, "迷宫15层"},
      {23001, "甲宅1加"},  {23002, "甲宅2加"},  {23846, "甲宅2加"},  {24001, "乙宅1加"}, {24344, "乙宅2加"},
      {23847, ""},         {24345, ""},         {23000, ""},         {4396, "东门"},      {7, ""},
      {0, ""},             {13, ""},            {61, ""},            {87, ""},            {24000, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Tgk_SceneCtrl::MapName(c.map), std::string(c.name)) << c.map;
  }
  // The checks above are EXPECT and not ASSERT, so a mismatch does not leave the test before this
  // restore.
  MapNames[247] = saved247;
  MapNames[248] = saved248;
  MapNames[91] = saved91;
  MapNames[92] = saved92;
}

// ---- items bursting onto the map ----------------------------------------------

class BurstItemCase : public SceneTest {
 protected:
  // Runs after every test of this fixture, including those that never set GushItems, so
  // FreeCurrent has to cope with having no manager.
  ~BurstItemCase() override { TWyl_GushItemMrg::FreeCurrent(); }
  // Start and target must be in place before Launch, which derives the distance, angles and arc
  // from them and keeps X and Y as the start point.
  static TWyl_GushItem Flight(int32_t sx, int32_t sy, int32_t tx, int32_t ty) {
    TWyl_GushItem item;
    item.X = sx;
    item.Y = sy;
    item.TargetX = tx;
    item.TargetY = ty;
    item.Launch();
    return item;
  }
  // Low byte first, as the payload wants it: 1000 is 0x03E8 and becomes the bytes E8 03.
  static std::string Word(uint16_t v) { return std::string{static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)}; }
};

TEST_F(BurstItemCase, LaunchSetsDistanceHalfArcAndDirections) {
  const double pi = std::acos(-1.0);
  // Distance drops the fraction, so 424.26 is 424. XAngle is 0 or pi for right or left; YAngle is
  // pi / 2 for up or level and 3 pi / 2 for down. Slope divides the rise by the absolute run, but
  // FlightAngle keeps the sign of the run: from (400, 200) to (100, 500) both are -300, so Slope
  // is -1 while the angle is that of +1. A run of 0 gives Slope 0 and angle pi / 2 instead of a
  // division by zero.
  const struct {
    int32_t sx, sy, tx, ty;
    int32_t distance, half;
    double xAngle, yAngle, slope, flight;
  } cases[] = {
      {100, 500, 400, 500, 300, 150, 0, pi / 2, 0, 0},                    // level, right
      {400, 500, 100, 500, 300, 150, pi, pi / 2, 0, 0},                   // level, left
      {100, 500, 100, 200, 300, 150, 0, pi / 2, 0, pi / 2},               // straight up
      {100, 200, 100, 500, 300, 150, 0, 3 * pi / 2, 0, pi / 2},           // straight down
      {100, 500, 400, 200, 424, 212, 0, pi / 2, 1, pi / 4},               // up and right
      {400, 200, 100, 500, 424, 212, pi, 3 * pi / 2, -1, pi / 4},         // down and left
      {0, 0, 3, 4, 5, 2, 0, 3 * pi / 2, -4.0 / 3.0, std::atan(-4.0 / 3.0)},  // 2.5 to the even 2
      {0, 0, 7, 0, 7, 4, 0, pi / 2, 0, 0},                                // 3.5 to the even 4
  };
  for (const auto& c : cases) {
    const TWyl_GushItem it = Flight(c.sx, c.sy, c.tx, c.ty);
    const std::string at = std::to_string(c.sx) + "," + std::to_string(c.sy) + " to " + std::to_string(c.tx) + "," +
                           std::to_string(c.ty);
    EXPECT_EQ(it.Distance, c.distance) << at;
    EXPECT_EQ(it.Half, c.half) << at;
    EXPECT_GE(it.Arc, -149) << at;
    EXPECT_LE(it.Arc, -50) << at;
    // Arc and Speed vary from launch to launch, so they are checked by range. The divisor fits the
    // parabola to them: (s - Half)^2 / ArcDivisor + Arc is 0 at the start and equals Arc at the
    // halfway point.
    EXPECT_NEAR(it.ArcDivisor, double(c.half) * c.half / -it.Arc, 1e-9) << at;
    EXPECT_GE(it.Speed, 50) << at;
    EXPECT_LT(it.Speed, 50 + c.distance) << at;
    EXPECT_NEAR(it.XAngle, c.xAngle, 1e-9) << at;
    EXPECT_NEAR(it.YAngle, c.yAngle, 1e-9) << at;
    EXPECT_NEAR(it.Slope, c.slope, 1e-9) << at;
    EXPECT_NEAR(it.FlightAngle, c.flight, 1e-9) << at;
    EXPECT_EQ(it.StartX, c.sx) << at;
    EXPECT_EQ(it.StartY, c.sy) << at;
    EXPECT_EQ(it.Lift, 0) << at;
    EXPECT_EQ(it.StartTick, FrameNow) << at;
  }
  // Under 5 pixels (3, 3 is 4.24): no flight at all.
  const TWyl_GushItem near = Flight(10, 10, 13, 13);
  EXPECT_EQ(near.Distance, 4);
  EXPECT_EQ(near.Speed, 50);
}

TEST_F(BurstItemCase, StepsFollowTheArcAlongEachDirection) {
  const struct {
    int32_t sx, sy, tx, ty;
    int32_t x, y, lift;  // after one second at 100 pixels a second, arc -100
  } cases[] = {
      {100, 500, 400, 500, 200, 500, -88},  // (100 - 150)^2 / 225 - 100 = -88.9
      {400, 500, 100, 500, 300, 500, -88},
      {100, 500, 100, 200, 100, 400, -88},
      {100, 200, 100, 500, 100, 300, -88},
      {100, 500, 400, 200, 171, 431, -72},  // 71 along, 69 up; half 212: 112^2 / 449.44 - 100
  };
  for (const auto& c : cases) {
    TWyl_GushItem it = Flight(c.sx, c.sy, c.tx, c.ty);
    it.Speed = 100;
    it.Arc = -100;
    // Must be worked out again after Arc is replaced, or the arc would no longer begin at 0. With
    // Half 150 it is 225. The lift then loses its fraction towards zero, so -88.9 becomes -88.
    it.ArcDivisor = double(it.Half) * it.Half / 100.0;
    const uint32_t start = FrameNow;
    FrameNow = start + 49;
    it.Step();
    EXPECT_EQ(it.X, c.sx) << "too early " << c.tx;
    EXPECT_EQ(it.Y, c.sy) << "too early " << c.tx;
    FrameNow = start + 1000;
    it.Step();
    EXPECT_EQ(it.X, c.x) << c.sx << "," << c.sy << " to " << c.tx << "," << c.ty;
    EXPECT_EQ(it.Y, c.y) << c.sx << "," << c.sy << " to " << c.tx << "," << c.ty;
    EXPECT_EQ(it.Lift, c.lift) << c.sx << "," << c.sy << " to " << c.tx << "," << c.ty;
    EXPECT_EQ(it.PrevX, c.sx);
    EXPECT_EQ(it.PrevY, c.sy);
    EXPECT_EQ(it.Landed, 0);
    // Past the target: it lands there.
    FrameNow = start + 5000;
    // 5 seconds at 100 pixels each are 500, more than the longest distance of 424. The item is set
    // exactly on its target and its lift is cleared, so no rounding from the way remains.
    it.Step();
    EXPECT_EQ(it.Landed, 1) << c.tx << "," << c.ty;
    EXPECT_EQ(it.X, c.tx);
    EXPECT_EQ(it.Y, c.ty);
    EXPECT_EQ(it.Lift, 0);
    // The next row launches from the same tick, since Launch takes its start time from FrameNow.
    FrameNow = start;
  }
}

TEST_F(BurstItemCase, DrawListMarginsBySceneKind) {
  const std::string payload = std::string(1, 0) + Word(1000) + Word(1000) + Word(9) + Word(0) + std::string(1, 0) +
                              Word(3000) + Word(3000);
  GushItems = new TWyl_GushItemMrg();
  GushItems->Start(payload);
  ASSERT_EQ(GushItems->FlyingCount(), 1);
  const TWyl_GushItem* item = GushItems->Slots[0].get();
  // The item starts at (1000, 1000), and only the view moves from row to row. In kind 0 an offset
  // of -13 or 813 across is still listed, -15 or 815 is not. Other kinds reach further: -15 passes
  // in kind 1 and 815 in kind 6, but -19 and 819 fail. Kinds 2 and 3 list nothing, even with the
  // item well inside the view.
  const struct {
    int32_t kind, left, top;
    bool listed;
  } cases[] = {
      {0, 1013, 900, true},  {0, 1015, 900, false}, {1, 1015, 900, true},  {1, 1019, 900, false},
      {0, 187, 900, true},   {0, 185, 900, false},  {6, 185, 900, true},   {8, 181, 900, false},
      {0, 900, 447, true},   {0, 900, 445, false},  {8, 900, 445, true},   {1, 900, 441, false},
      {0, 900, 1013, true},  {0, 900, 1015, false}, {2, 900, 900, false},  {3, 900, 900, false},
  };
  for (const auto& c : cases) {
    GameScene->SceneKind = c.kind;
    MapView->ClearDrawList();
    GushItems->CollectForDrawing(c.left, c.top);
    bool found = false;
    for (int32_t i = 0; i < MapView->DrawCount; ++i) {
      if (MapView->DrawList[static_cast<size_t>(i)].Object == static_cast<const void*>(item)) {
        found = true;
      }
    }
    EXPECT_EQ(found, c.listed) << "kind " << c.kind << " view " << c.left << "," << c.top;
    // Also catches an item listed twice or an entry for something else, which the search above
    // would not notice.
    EXPECT_EQ(MapView->DrawCount, c.listed ? 1 : 0) << "kind " << c.kind << " view " << c.left << "," << c.top;
  }
}

// ---- notice ticker and cut-scene timing --------------------------------------

class TickerLineCase : public SceneTest {
 protected:
  // With DrawTrace set, Paint leaves the pieces it draws in drawn, so the test can compare text,
  // position and colour without reading pixels.
  TickerLineCase() : screen(800, 600) {
    ticker.DrawTrace = &drawn;
    ImportantNotice = &ticker;
    ControlBar->NoteCycle = 1;
  }
  ~TickerLineCase() override { ImportantNotice = nullptr; }
  Surface screen;
  Tqel_ImportantMes ticker;
  std::deque<Tqel_ImportantMes::DrawnPiece> drawn;
};

TEST_F(TickerLineCase, FollowingMessagesShareTheLineUntilItIsFull) {
  ticker.Add("ABCDEFGHIJ", 0);
  ticker.Add("0123456789abcdefghijklmnopqrst", 0);
  ticker.Add("Q", 0);
  ASSERT_EQ(ticker.Queue.size(), 3u);
  EXPECT_EQ(ticker.Queue[1].Gap(), 6);
  EXPECT_EQ(ticker.Queue[2].Gap(), 6);
  ticker.ScrollPos = 33;  // four bytes of the head's text are out on the left
  // Keeps Paint from scrolling on before it lays out the line, so position 33 is the one drawn.
  ticker.LastStep = FrameNow;
  ticker.Paint(screen);
  ASSERT_EQ(drawn.size(), 2u) << "the third message finds no room";
  EXPECT_EQ(drawn[0].X, ticker.Left + 10);
  EXPECT_EQ(drawn[0].Text, "EFGHIJ");
  // A byte is 8 pixels wide. The six bytes left of the head take 48 and the gap of six takes
  // another 48, which makes 96.
  EXPECT_EQ(drawn[1].X, ticker.Left + 10 + 96);
  EXPECT_EQ(drawn[1].Text, "0123456789abcdefg");  // room 23 less its gap of 6
  EXPECT_EQ(drawn[0].Colour, 0xFFFF);
}

TEST(TickerColours, ColourOfEveryIndex) {
  // The first three indexes have a value of their own; 3 and 4 both give 0.
  const uint16_t colours[] = {0xFFFF, 0xFFE0, 0x0841, 0, 0};
  for (uint8_t i = 0; i < 5; ++i) {
    EXPECT_EQ(Tqel_ImportantMes::ColourOf(i), colours[i]) << int(i);
  }
}

TEST(CutSceneTiming, DelaysOfBothSequences) {
  EXPECT_EQ(TB_JPGAnim::FirstDelay(0), 130);
  EXPECT_EQ(TB_JPGAnim::FirstDelay(1), 115);
  // Each pair is an index and the delay in milliseconds that goes with it, and the comparison
  // depends on their order. Sequence 0 returns to its first delay of 130 at index 133, sequence 1
  // to its 115 at 203 and again at 235, so a changed first delay has to be changed here too.
  const struct {
    uint8_t sequence;
    std::vector<std::pair<int32_t, int32_t>> changes;
  } cases[] = {
      {0, {{128, 60}, {133, 130}, {156, 1000}}},
      {1, {{171, 60}, {203, 115}, {234, 1500}, {235, 115}, {238, 1000}}},
  };
  for (const auto& c : cases) {
    std::vector<std::pair<int32_t, int32_t>> got;
    for (const auto& d : TB_JPGAnim::DelayChanges(c.sequence)) {
      got.emplace_back(d.Index, d.DelayMs);
    }
    EXPECT_EQ(got, c.changes) << int(c.sequence);
  }
}

}  // namespace
