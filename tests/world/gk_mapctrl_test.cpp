// The map view: camera limits, follow margins, edge scrolling, the free-cell
// searches and the tile reach test.
#include <gtest/gtest.h>

#include "chars/gk_manmanager.h"
#include "stage/gk_gameset.h"
#include "features/housing/tev_kdraw.h"
#include "support/ground_fixture.h"
#include "support/temp_dir.h"
#include "ui/gk_menuhandler.h"
#include "world/gk_scenectrl.h"
#include "world/ground/tev_draw.h"
#include "world/map/gk_mapctrl.h"
#include "world/map/vrn_scenehandle.h"

namespace {

Tgk_MapCtrl View(int32_t w, int32_t h) {
  Tgk_MapCtrl v;
  v.SetMapSize(w, h);
  return v;
}

TEST(MapViewCamera, CenterOnKeepsTheViewOnTheMap) {
  const struct {
    int32_t w, h, x, y;
    int32_t left, top, minLeft, maxLeft;
  } cases[] = {
      {640, 2000, 300, 1000, -80, 700, -80, -80},  // narrow: centred
      {800, 800, 400, 400, 0, 100, 0, 0},
      {2000, 2000, 100, 100, 0, 0, 0, 1200},
      {2000, 2000, 1950, 1950, 1200, 1400, 0, 1200},
  };
  for (const auto& c : cases) {
    Tgk_MapCtrl v = View(c.w, c.h);
    v.CenterOn(c.x, c.y);
    EXPECT_EQ(v.OriginX, c.left) << c.w;
    EXPECT_EQ(v.OriginY, c.top) << c.w;
    EXPECT_EQ(v.MinLeft, c.minLeft);
    EXPECT_EQ(v.MaxLeft, c.maxLeft);
  }
  // A narrow map's origin never moves, an 800-wide one keeps CenterOn's.
  for (const int32_t w : {640, 800}) {
    Tgk_MapCtrl v = View(w, 2000);
    v.CenterOn(300, 1000);
    const int32_t left = v.OriginX;
    v.ArrowScroll = 4;
    for (int i = 0; i < 5; ++i) v.Follow(10 + i * 100, 1000, 2);
    EXPECT_EQ(v.OriginX, left) << w;
  }
}

class MapViewFollow : public ::testing::Test {
 protected:
  MapViewFollow() {
    GameMenuHandler = &menu;
    GameSettings = &settings;
    menu.MouseX = 400;
    menu.MouseY = 300;
  }
  ~MapViewFollow() override {
    GameMenuHandler = nullptr;
    GameSettings = nullptr;
  }
  // The scroll view is the character settings' 人物置中 switch turned off.
  void ScrollView(bool on) { settings.SpecialOptions[Tgk_GameSet::CentredViewOption] = on ? 0 : 1; }
  Tgk_MenuHandler menu;
  Tgk_GameSet settings;
};

TEST_F(MapViewFollow, MarginsAheadOfTheWalkingDirection) {
  const struct {
    uint8_t scrollView;
    int32_t screenX, screenY, dir;
    int32_t endX, endY;  // screen position of the point after Follow
  } cases[] = {
      {0, 30, 300, 2, 400, 300},   // off: centred whatever the direction
      {1, 30, 300, 2, 100, 300},   // walking left: 100 free on the left
      {1, 30, 300, 6, 40, 300},    // walking right
      {1, 30, 300, -1, 40, 300},   // standing
      {1, 770, 300, 6, 700, 300},  // walking right at the right edge
      {1, 770, 300, 2, 760, 300},
      {1, 400, 90, 0, 400, 160},   // walking up at the top
      {1, 400, 90, 4, 400, 100},
      {1, 400, 450, 4, 400, 380},  // walking down at the bottom
      {1, 400, 450, -1, 400, 440},
      {1, 300, 200, 3, 300, 200},  // inside the band: no move
  };
  for (const auto& c : cases) {
    Tgk_MapCtrl v = View(4000, 4000);
    v.CenterOn(2000, 2000);
    ScrollView(c.scrollView != 0);
    const int32_t x = v.OriginX + c.screenX;
    const int32_t y = v.OriginY + c.screenY;
    v.Follow(x, y, c.dir);
    EXPECT_EQ(x - v.OriginX, c.endX) << c.screenX << "," << c.screenY << " dir " << c.dir;
    EXPECT_EQ(y - v.OriginY, c.endY) << c.screenX << "," << c.screenY << " dir " << c.dir;
  }
  Tgk_MapCtrl v = View(4000, 4000);
  v.CenterOn(0, 0);
  ScrollView(false);
  v.Follow(1000, 1000, 3);
  EXPECT_EQ(v.OriginX, 600);
  EXPECT_EQ(v.OriginY, 700);
}

TEST_F(MapViewFollow, EdgeScrollingMovesThirtyTwoPixelsAFrameWithScrollViewOn) {
  Tgk_MapCtrl v = View(4000, 4000);
  v.CenterOn(500, 2000);  // origin x 100
  menu.MouseX = 0;
  std::vector<int32_t> columns;
  for (int i = 0; i < 12; ++i) {
    v.Follow(500, 2000, -1);
    columns.push_back(500 - v.OriginX);
  }
  // 32 a frame until the point stands at column 720 or more, never past 0.
  EXPECT_EQ(columns[0], 432);
  EXPECT_EQ(columns[1], 464);
  EXPECT_EQ(v.OriginX, 0);  // clamped by MinLeft
  v.CenterOn(2000, 2000);
  for (int i = 0; i < 20; ++i) v.Follow(2000, 2000, -1);
  EXPECT_EQ(2000 - v.OriginX, 720);  // stops at 720
  // Off: neither the mouse nor an arrow key scrolls.
  ScrollView(false);
  v.ArrowScroll = 4;
  v.Follow(2000, 2000, -1);
  EXPECT_EQ(v.OriginX, 1600);
  // An arrow key scrolls like the mouse.
  menu.MouseX = 400;
  ScrollView(true);
  v.ArrowScroll = 1;
  v.CenterOn(2000, 2000);
  v.Follow(2000, 2000, -1);
  EXPECT_EQ(v.OriginY, 1700 + 32);
}

// Searches on a ground map of open walk cells.
class MapViewCells : public ::testing::Test {
 protected:
  MapViewCells() : data(dir.path()) {
    ScopedDataDir::RemakeGroundMap();
    GroundMap->Width = 100;
    GroundMap->Height = 100;
  }
  ~MapViewCells() override {
    delete GroundMap;
    GroundMap = nullptr;
  }
  TempDir dir;
  ScopedDataDir data;
  Tgk_MapCtrl v;
};

TEST_F(MapViewCells, MoveToFreeCellTakesTheFirstRingCandidateKeepingTheOffset) {
  int32_t x = 50 * 16 + 5;
  int32_t y = 60 * 16 + 9;
  EXPECT_TRUE(v.MoveToFreeCell(x, y, 50));
  EXPECT_EQ(x, 49 * 16 + 5);
  EXPECT_EQ(y, 59 * 16 + 9);
  // With the top edge blocked, the left edge's first free cell.
  for (int32_t cx = 40; cx < 60; ++cx) GroundMap->SetWalkBit(cx * 16, 59 * 16, true);
  GroundMap->SetWalkBit(49 * 16, 60 * 16, true);
  x = 50 * 16 + 5;
  y = 60 * 16 + 9;
  EXPECT_TRUE(v.MoveToFreeCell(x, y, 50));
  EXPECT_EQ(x, 49 * 16 + 5);
  EXPECT_EQ(y, 61 * 16 + 9);
  // Everything blocked: false, point unchanged.
  for (int32_t cx = 0; cx < 300; ++cx)
    for (int32_t cy = 0; cy < 300; ++cy) GroundMap->SetWalkBit(cx * 16, cy * 16, true);
  x = 800;
  y = 800;
  EXPECT_FALSE(v.MoveToFreeCell(x, y, 3));
  EXPECT_EQ(x, 800);
}

// The search asks for the cells along its rings instead of building the
// occupancy grid first: the same cell as the grid's search for points near
// walls, among characters (own map or another), at the map's corner
// (negative cells) and with rings beyond the grid.
TEST_F(MapViewCells, MoveToFreeCellFindsWhatTheGridSearchFinds) {
  for (int32_t cx = 0; cx < 100; ++cx)
    for (int32_t cy = 0; cy < 100; ++cy)
      if ((cx * 7 + cy * 3) % 5 == 0 || (cx > 20 && cx < 40 && cy > 20 && cy < 40)) GroundMap->SetWalkBit(cx * 16, cy * 16, true);
  Tgk_ManManager roster;
  MapCharacters = &roster;
  for (int32_t i = 0; i < 40; ++i) {
    Tgk_Man& m = *roster.GetByIndex(roster.AddMan(i + 1));
    if (i == 0) roster.OwnMan = &m;
    m.MapNumber = i % 7 == 3 ? 2 : 1;
    m.SetPosition(41 * 16 + (i % 6) * 16 + 3, 40 * 16 + (i / 6) * 16 + 5);
  }
  const struct {
    int32_t x, y, radius;
  } points[] = {{41 * 16 + 40, 41 * 16 + 40, 50}, {30 * 16 + 2, 30 * 16 + 9, 50}, {5, 7, 50},
                {44 * 16, 43 * 16, 1},            {30 * 16, 30 * 16, 60},         {-20, -35, 50},
                {98 * 16 + 15, 3 * 16, 50},       {30 * 16, 30 * 16, 5}};
  for (const auto& p : points) {
    const int32_t s = Tgk_MapCtrl::CellSize();
    Tgk_MapCtrl grid;
    grid.BuildGridAt(p.x / s - 50, p.y / s - 50);
    int32_t wantX = p.x, wantY = p.y;
    bool want = false;
    for (int32_t r = 1; r <= p.radius && !want; ++r) {
      grid.FindFreeOnRing(p.x / s, p.y / s, r);
      if (grid.FoundCount == 0) continue;
      wantX = p.x % s + s * (grid.GridOriginX + grid.FoundList[0].X);
      wantY = p.y % s + s * (grid.GridOriginY + grid.FoundList[0].Y);
      want = true;
    }
    int32_t x = p.x, y = p.y;
    EXPECT_EQ(v.MoveToFreeCell(x, y, p.radius), want) << p.x << "," << p.y;
    EXPECT_EQ(x, wantX) << p.x << "," << p.y;
    EXPECT_EQ(y, wantY) << p.x << "," << p.y;
  }
  MapCharacters = nullptr;
}

TEST_F(MapViewCells, ReserveKeepsAFreeCellOnceThenMovesToTheRing) {
  v.BuildGridAt(0, 0);
  int32_t x = 10 * 16 + 3, y = 10 * 16 + 3;
  EXPECT_TRUE(v.ReserveFreeCell(x, y, 50));
  EXPECT_EQ(x, 10 * 16 + 3);
  EXPECT_EQ(v.GridAt(10, 10), Tgk_MapCtrl::CellReserved);
  EXPECT_TRUE(v.ReserveFreeCell(x, y, 50));
  EXPECT_EQ(x, 9 * 16 + 3);
  EXPECT_EQ(y, 9 * 16 + 3);
  EXPECT_EQ(v.GridAt(9, 9), Tgk_MapCtrl::CellReserved);
}

TEST_F(MapViewCells, SnapToWalkableCellTriesTheOffsetsInOrder) {
  int32_t x = 100, y = 100;
  v.SnapToWalkableCell(x, y);
  EXPECT_EQ(x, 100);  // walkable: unchanged
  GroundMap->SetWalkBit(100, 100, true);
  v.SnapToWalkableCell(x, y);
  EXPECT_EQ(x, 7 * 16 + 8);  // the right neighbour's centre
  EXPECT_EQ(y, 6 * 16 + 8);
}

TEST(MapViewTiles, ReachOnTilesFloodsFromBothEnds) {
  HqLayout = new TTev_KDraw();
  HqLayout->BlockMap.fill(0);
  Tgk_MapCtrl v;
  EXPECT_TRUE(v.CanReachOnTiles(5, 5, 5, 5));
  EXPECT_FALSE(v.CanReachOnTiles(0, 0, 28, 0));  // too far apart
  EXPECT_TRUE(v.CanReachOnTiles(0, 0, 27, 3));
  // A wall across the whole window cuts the two apart.
  for (int32_t b = 0; b < 40; ++b) HqLayout->SetCellBlocked(10, b, 1);
  EXPECT_FALSE(v.CanReachOnTiles(5, 0, 15, 0));
  HqLayout->SetCellBlocked(10, 3, 0);
  EXPECT_TRUE(v.CanReachOnTiles(5, 0, 15, 0));
  HqLayout->SetCellBlocked(15, 0, 1);  // a blocked target
  EXPECT_FALSE(v.CanReachOnTiles(5, 0, 15, 0));
  delete HqLayout;
  HqLayout = nullptr;
}

// The layout tiles: a 960 x 640 extent puts cell (A, B)'s centre at
// (432 + 48 (B - A), 16 (A + B) - 304).
class MapViewLayoutTiles : public ::testing::Test {
 protected:
  MapViewLayoutTiles() {
    HqLayout = new TTev_KDraw();
    HqLayout->GridWidth = 960;
    HqLayout->GridHeight = 640;
    HqLayout->BlockMap.fill(0);
  }
  ~MapViewLayoutTiles() override {
    delete HqLayout;
    HqLayout = nullptr;
  }
  static void Centre(int32_t a, int32_t b, int32_t& x, int32_t& y) { HqLayout->CellToPixel(a, b, x, y); }
};

TEST_F(MapViewLayoutTiles, CellsAndPixelsConvertBothWays) {
  int32_t x = 0, y = 0;
  Centre(10, 12, x, y);
  EXPECT_EQ(x, 528);
  EXPECT_EQ(y, 48);
  const struct {
    int32_t dx, dy, a, b;
  } cases[] = {{0, 0, 10, 12},   {40, 0, 10, 12},  {-40, 0, 10, 12}, {0, 14, 10, 12}, {0, 18, 11, 13},
               {0, -18, 9, 11},  {44, 14, 10, 13}, {44, -14, 9, 12}, {-44, 14, 11, 12}, {-44, -14, 10, 11}};
  for (const auto& c : cases) {
    int32_t a = -1, b = -1;
    HqLayout->PixelToCell(x + c.dx, y + c.dy, a, b);
    EXPECT_EQ(a, c.a) << c.dx << "," << c.dy;
    EXPECT_EQ(b, c.b) << c.dx << "," << c.dy;
  }
  int32_t a = -1, b = -1;
  HqLayout->PixelToCell(-500, -500, a, b);  // beyond the grid: never negative
  EXPECT_GE(a, 0);
  EXPECT_EQ(b, 0);
}

TEST_F(MapViewLayoutTiles, SnapToFreeTileTakesTheNearestFreeNeighbour) {
  int32_t cx = 0, cy = 0;
  Centre(10, 12, cx, cy);
  int32_t x = cx + 5, y = cy;
  Tgk_MapCtrl::SnapToFreeTile(x, y);  // a free tile: unchanged
  EXPECT_EQ(x, cx + 5);
  HqLayout->SetCellBlocked(10, 12, 1);
  const struct {
    std::pair<int32_t, int32_t> alsoBlocked;  // (B, A)
    int32_t a, b;                              // the tile moved to; -1 none
  } cases[] = {{{0, 0}, 11, 13},  // straight below; ties with (9, 11) above: the first in order
               {{13, 11}, 9, 11}};
  for (const auto& c : cases) {
    HqLayout->SetCellBlocked(c.alsoBlocked.second, c.alsoBlocked.first, 1);
    x = cx + 5;
    y = cy;
    Tgk_MapCtrl::SnapToFreeTile(x, y);
    int32_t wx = 0, wy = 0;
    Centre(c.a, c.b, wx, wy);
    EXPECT_EQ(x, wx) << c.a << "," << c.b;
    EXPECT_EQ(y, wy) << c.a << "," << c.b;
  }
  for (int32_t db = -1; db <= 1; ++db)
    for (int32_t da = -1; da <= 1; ++da) HqLayout->SetCellBlocked(10 + da, 12 + db, 1);
  x = cx + 5;
  y = cy;
  Tgk_MapCtrl::SnapToFreeTile(x, y);
  EXPECT_EQ(x, cx + 5);
  EXPECT_EQ(y, cy);
}

TEST_F(MapViewLayoutTiles, FollowersStayNearOrStepOntoTheReachableSide) {
  int32_t tx = 0, ty = 0;
  Centre(10, 13, tx, ty);
  const struct {
    int32_t a, b;  // the follower's tile
    bool wall;     // column B = 11 blocked across the window
    int32_t result, dx, dy;
  } cases[] = {
      {10, 13, false, 1, 0, 0},   // the same tile
      {10, 7, false, 0, 0, 0},    // six tiles apart
      {16, 13, false, 0, 0, 0},
      {10, 12, false, 1, 0, 0},   // next to the target
      {10, 10, false, 1, 0, 0},   // reached within the flood
      {10, 10, true, 1, 32, 32},  // cut off: to the nearest flooded tile (B + 2)
  };
  for (const auto& c : cases) {
    HqLayout->BlockMap.fill(0);
    if (c.wall)
      for (int32_t a = 0; a < 30; ++a) HqLayout->SetCellBlocked(a, 11, 1);
    int32_t x = 0, y = 0;
    Centre(c.a, c.b, x, y);
    const int32_t x0 = x, y0 = y;
    EXPECT_EQ(Tgk_MapCtrl::FollowStepOnTiles(x, y, tx, ty), c.result) << c.a << "," << c.b;
    EXPECT_EQ(x - x0, c.dx) << c.a << "," << c.b;
    EXPECT_EQ(y - y0, c.dy) << c.a << "," << c.b;
  }
}

}  // namespace
