// Cases for the map view's depth list: its order by foot point over many
// insertions and the places of equal keys.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <random>
#include <vector>

#include "features/fireworks/mir_letcharfire.h"
#include "features/fireworks/particlesystem.h"
#include "platform/clock.h"
#include "platform/random.h"
#include "platform/surface.h"
#include "res/frame_now.h"
#include "world/map/gk_mapctrl.h"
#include "world/map/vrn_scenehandle.h"

namespace {

using Kind = Tgk_MapCtrl::DrawKind;

// Names the entries by their index in tags, through pointer subtraction. That is defined only if
// the Object of each listed entry points into this one array, so a null or foreign object must not
// be in the list.
std::vector<int> Order(const Tgk_MapCtrl& view, const int* tags) {
  std::vector<int> order;
  for (int32_t i = 0; i < view.DrawCount; ++i)
    order.push_back(static_cast<int>(static_cast<const int*>(view.DrawList[static_cast<size_t>(i)].Object) - tags));
  return order;
}

// Y is compared first, then X. Equal keys do not keep a fixed order: a new entry goes behind an
// equal one that is alone, but in front of an equal last one in a longer list, as {0, 2, 1} shows.
TEST(DrawListCases, PlacesOfNewEntries) {
  int tags[8] = {};
  const struct {
    const char* what;
    std::vector<std::array<int32_t, 2>> adds;  // (x, y) of tags 0, 1, ...
    std::vector<int> order;
  } cases[] = {
      {"strictly before the first", {{5, 5}, {4, 5}}, {1, 0}},
      {"equal to the only entry", {{5, 5}, {5, 5}}, {0, 1}},
      {"strictly after the last", {{5, 5}, {6, 5}}, {0, 1}},
      {"equal to the last goes before it", {{0, 0}, {5, 5}, {5, 5}}, {0, 2, 1}},
      {"x orders within a row", {{1, 10}, {9, 10}, {5, 10}, {7, 10}, {3, 10}}, {0, 4, 2, 3, 1}},
      {"y before x", {{100, 1}, {0, 2}, {50, 1}}, {2, 0, 1}},
      {"a greater x on a smaller y", {{0, 9}, {999, 8}}, {1, 0}},
  };
  for (const auto& c : cases) {
    Tgk_MapCtrl view;
    for (size_t i = 0; i < c.adds.size(); ++i)
      view.AddToDrawList(&tags[i], Kind::DrawCharacter, 0, c.adds[i][0], c.adds[i][1]);
    EXPECT_EQ(Order(view, tags), c.order) << c.what;
  }
}

// Object is null here, and the insertion number in Element identifies the entries. The seed is
// fixed, yet the two rng() calls may be evaluated in either order, so the checks rest on the sort
// order and not on particular places.
TEST(DrawListCases, StaysSortedOverManyInsertions) {
  Tgk_MapCtrl view;
  std::mt19937 rng(7);
  for (int i = 0; i < 1500; ++i)
    view.AddToDrawList(nullptr, Kind::DrawElement, i, static_cast<int32_t>(rng() % 40), static_cast<int32_t>(rng() % 60));
  ASSERT_EQ(view.DrawCount, 1500);
  // 1500 entries, numbers from 0 to 1499 and none twice: together this proves that no insertion
  // overwrote or lost another.
  std::vector<bool> seen(1500, false);
  for (int32_t i = 0; i < view.DrawCount; ++i) {
    const auto& e = view.DrawList[static_cast<size_t>(i)];
    ASSERT_GE(e.Element, 0);
    ASSERT_LT(e.Element, 1500);
    EXPECT_FALSE(seen[static_cast<size_t>(e.Element)]) << "entry " << e.Element << " twice";
    seen[static_cast<size_t>(e.Element)] = true;
    if (i > 0) {
      const auto& p = view.DrawList[static_cast<size_t>(i - 1)];
      EXPECT_TRUE(p.Y < e.Y || (p.Y == e.Y && p.X <= e.X)) << "at " << i;
    }
  }
  // Negative keys (points left of or above the map) sort as numbers.
  Tgk_MapCtrl small;
  int tags[3] = {};
  small.AddToDrawList(&tags[0], Kind::DrawCharacter, 0, 0, 0);
  small.AddToDrawList(&tags[1], Kind::DrawCharacter, 0, 0, -5);
  small.AddToDrawList(&tags[2], Kind::DrawCharacter, 0, -1, 0);
  EXPECT_EQ(Order(small, tags), (std::vector<int>{1, 2, 0}));
  // The element and kind travel with the entry.
  EXPECT_EQ(small.DrawList[0].Kind, Kind::DrawCharacter);
  small.ClearDrawList();
  EXPECT_EQ(small.DrawCount, 0);
}

// ---- the wedding flight ----

class FlightCases : public ::testing::Test {
 protected:
  // clock is declared before scoped, which takes it, and members are built in the order of
  // declaration. The view comes last, once the clock, FrameNow and Fireworks are in place.
  FlightCases() : clock(50000), scoped(clock), back(800, 600) {
    savedNow = FrameNow;
    FrameNow = 50000;
    savedFireworks = Fireworks;
    Fireworks = &bursts;
    ClearTexts();
    view = std::make_unique<Tgk_MapCtrl>();
  }
  // Runs before the members go, so Fireworks no longer points at bursts when bursts is destroyed.
  ~FlightCases() override {
    ClearTexts();
    Fireworks = savedFireworks;
    FrameNow = savedNow;
  }
  static void ClearTexts() {
    for (auto& f : TextFireworkTable.Firework) f.reset();
    TextFireworkTable.TextLength.fill(0);
    TextFireworkTable.Active = 0;
  }
  // FrameNow and the clock move by the same 20, so that code reading either sees one time. The
  // pairs move inside the draw call; there is no separate update step.
  void Frame() {
    FrameNow += 20;
    clock.Advance(20);
    view->DrawFlightOverlay(back);
  }
  FakeClock clock;
  ScopedClock scoped;
  Surface back;
  uint32_t savedNow = 0;
  TParticleSystem* savedFireworks = nullptr;
  TParticleSystem bursts;
  std::unique_ptr<Tgk_MapCtrl> view;
};

TEST_F(FlightCases, StartPositionsAndTheFirstPhasesMoves) {
  const auto& pairs = view->FlightPairs;
  EXPECT_EQ(pairs[0].AX, 750);
  EXPECT_EQ(pairs[0].AY, 100);
  EXPECT_EQ(pairs[0].BX, 0);
  EXPECT_EQ(pairs[0].BY, 100);
  for (size_t k = 1; k <= 5; ++k) {
    EXPECT_EQ(pairs[k].AX, 750) << k;
    EXPECT_EQ(pairs[k].AY, 600) << k;
    EXPECT_EQ(pairs[k].BX, 0) << k;
    EXPECT_EQ(pairs[k].BY, 600) << k;
  }
  for (size_t k = 6; k <= 8; ++k) {
    EXPECT_EQ(pairs[k].AX, 382) << k;
    EXPECT_EQ(pairs[k].AY, 500) << k;
    EXPECT_EQ(pairs[k].BX, 382) << k;
    EXPECT_EQ(pairs[k].BY, 500) << k;
  }
  view->FlightOn = 1;
  Frame();
  // Index 0 is a filler so that k fits. A and B of a pair mirror each other: B adds the x step, A
  // subtracts it, and both rise. Pair 1 ends this frame with B at (2, 590) and A at (748, 590).
  const int32_t steps[6][2] = {{0, 0}, {2, 10}, {4, 8}, {6, 6}, {8, 4}, {10, 2}};
  for (size_t k = 1; k <= 5; ++k) {
    EXPECT_EQ(pairs[k].BX, steps[k][0]) << k;
    EXPECT_EQ(pairs[k].BY, 600 - steps[k][1]) << k;
    EXPECT_EQ(pairs[k].AX, 750 - steps[k][0]) << k;
    EXPECT_EQ(pairs[k].AY, 600 - steps[k][1]) << k;
  }
  EXPECT_EQ(pairs[0].BX, 0) << "the leader waits for the second phase";
  // Pair 5's B passes the right edge (x > 800) in its 81st frame.
  for (int i = 1; i < 80; ++i) Frame();
  // 80 frames of 10 pixels give 800, which is not yet past the edge. The next one gives 810, and
  // in that same frame the second phase starts and the leader makes its first step of 7.
  EXPECT_EQ(pairs[5].BX, 800);
  EXPECT_EQ(view->FlightPhase2, 0);
  Frame();
  EXPECT_EQ(view->FlightPhase2, 1);
  EXPECT_EQ(pairs[0].BX, 7);
  EXPECT_EQ(pairs[0].AX, 743);
  EXPECT_EQ(pairs[0].BY, 100);
  EXPECT_EQ(view->FlightPhase3, 0);
}

// The leader's B goes 7 pixels a frame from 0, passes 595 and reaches 602, the first value over
// 600. With 80 frames before its first step that takes 166 frames; the limit of 1000 ends the loop
// if the phase never starts.
TEST_F(FlightCases, TheThirdPhaseStartsPastSixHundredAndMovesItsPairs) {
  const auto& pairs = view->FlightPairs;
  view->FlightOn = 1;
  int frames = 0;
  while (view->FlightPhase3 == 0 && frames < 1000) {
    Frame();
    ++frames;
  }
  ASSERT_EQ(view->FlightPhase3, 1);
  EXPECT_GT(pairs[0].BX, 600);
  EXPECT_LE(pairs[0].BX, 607);
  const auto before = pairs;
  Frame();
  const int32_t steps[3][2] = {{7, 11}, {4, 9}, {1, 7}};
  for (size_t k = 6; k <= 8; ++k) {
    const int32_t* d = steps[k - 6];
    EXPECT_EQ(pairs[k].BX - before[k].BX, d[0]) << k;
    EXPECT_EQ(pairs[k].BY - before[k].BY, -d[1]) << k;
    EXPECT_EQ(pairs[k].AX - before[k].AX, -d[0]) << k;
    EXPECT_EQ(pairs[k].AY - before[k].AY, -d[1]) << k;
  }
  EXPECT_EQ(pairs[0].BX - before[0].BX, 7);
}

// ---- the scene-map engine ----

TEST(SceneMapCases, FreeCellProbesInTheirOrder) {
  // 1000 pixels over 50 cells make 20 a cell, so (210, 210) lies in row 10, column 10. The probe
  // (x+40, y-20) is (250, 190), that is row 9, column 12. The offset inside the cell is kept.
  VRN_SceneHandle scene;
  scene.Loaded = 1;
  scene.PixelWidth = 1000;
  scene.PixelHeight = 1000;
  scene.SetWalkGrid(50, 50);
  const struct {
    std::vector<std::pair<int32_t, int32_t>> free;  // (row, column)
    int32_t x, y, wantX, wantY;
  } cases[] = {
      {{{9, 12}}, 210, 210, 250, 190},             // ring 0, (x+40, y-20)
      {{{12, 12}}, 210, 210, 250, 250},            // (x+40, y+40)
      {{{12, 8}}, 210, 210, 170, 250},             // (x-40, y+40)
      {{{12, 12}, {9, 12}}, 210, 210, 250, 190},   // the earlier probe wins
      {{{7, 9}}, 210, 210, 190, 150},              // ring 1, (x-20, y-60)
      {{{7, 13}}, 210, 210, 270, 150},             // (x+60, y-60)
      {{{13, 14}, {7, 14}}, 210, 210, 290, 150},   // (x+80, y-60) before (x+80, y+60)
      {{{13, 14}}, 210, 210, 290, 270},
      {{{10, 10}}, 999, 207, 200, 207},            // x at the last pixel: 200 first
      {{{10, 49}}, 998, 207, 998, 207},            // one pixel inside stays
  };
  for (const auto& c : cases) {
    for (int32_t r = 0; r < 50; ++r)
      for (int32_t col = 0; col < 50; ++col) scene.SetBlocked(r, col, true);
    for (const auto& [r, col] : c.free) scene.SetBlocked(r, col, false);
    int32_t x = c.x, y = c.y;
    scene.FindFreeCell(x, y);
    EXPECT_EQ(x, c.wantX) << c.x << "," << c.y << " free " << c.free.front().first << "," << c.free.front().second;
    EXPECT_EQ(y, c.wantY) << c.x << "," << c.y << " free " << c.free.front().first << "," << c.free.front().second;
  }
  // Cells outside the grid count as blocked, here one column to the left, one to the right and one
  // row below.
  EXPECT_TRUE(scene.IsBlocked(0, -1));
  EXPECT_TRUE(scene.IsBlocked(0, 50));
  EXPECT_TRUE(scene.IsBlocked(50, 0));
}

TEST(SceneMapCases, MoreRowsOfTheSharedSceneMaps) {
  const std::pair<int32_t, int32_t> cases[] = {
      {15354, 10209}, {11314, 1807},  {13076, 4703},  {16003, 4703},  {17362, 15810}, {17393, 17122},
      {17195, 17152}, {17196, 17153}, {21001, 21000}, {22001, 22000}, {21000, 21000}, {22000, 22000},
      {68, 15},       {15028, 15028}, {7, 7},         {-3, -3},
  };
  for (auto [n0, want] : cases) {
    // RemapSceneNumber writes to its argument, so n0 keeps the input for the message. Some
    // numbers, such as 7 and -3, stay as they are.
    int32_t n = n0;
    VRN_SceneHandle::RemapSceneNumber(n);
    EXPECT_EQ(n, want) << n0;
  }
}

}  // namespace
