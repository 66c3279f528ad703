/*
 * Moves an 800 by 600 window over the current map and finds free places for points on it. CenterOn
 * turns the map size into limits and a first origin, and Follow then shifts that origin within
 * those limits, so CenterOn has to run after a change of map size. The cell searches share one
 * occupancy grid that a build method fills and ReserveFreeCell marks, while MoveToFreeCell works
 * from its own bit set. The tile methods flood small windows of a home or headquarters layout and
 * keep nothing between calls.
 */
#include "world/map/gk_mapctrl.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "chars/gk_man.h"
#include "features/dov_kdraw.h"
#include "features/housing/tev_kdraw.h"
#include "stage/gk_gameset.h"
#include "ui/gk_menuhandler.h"
#include "world/gk_scenectrl.h"
#include "world/ground/tev_draw.h"
#include "world/map/vrn_scenehandle.h"

Tgk_MapCtrl* MapView = nullptr;

namespace {

// One axis of CenterOn: the limits and the origin.
void CenterAxis(int32_t p, int32_t mapSize, int32_t screen, int32_t& minV, int32_t& maxV, int32_t& origin) {
  // A map at least as large as the screen gets the limits 0 and mapSize - screen. With a map of
  // 2000, a screen of 800 and p at 1900, the origin starts at 1500, the view would end past the
  // map, and so it becomes 1200.
  if (mapSize >= screen) {
    minV = 0;
    maxV = mapSize - screen;
    origin = p - screen / 2;
    if (origin < 0)
      origin = 0;
    else if (p + screen / 2 > mapSize)
      origin = mapSize - screen;
    return;
  }
  // A smaller map gets one value for both limits and the origin, which leaves no room to scroll:
  // 600 on a screen of 800 gives -100, so 100 pixels stay free on each side.
  minV = maxV = origin = -((screen - mapSize) / 2);
}

bool In(int32_t dir, std::initializer_list<int32_t> set) { return std::find(set.begin(), set.end(), dir) != set.end(); }

// The eight neighbour steps of the tile floods, as (da, db).
constexpr int32_t kFloodSteps[8][2] = {{0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}};
// The most tiles one flood front of the reach test holds.
constexpr size_t kFrontCapacity = 201;

}  // namespace

// Reads MapWidth and MapHeight, so SetMapSize comes first. Follow skips an axis on which the map
// does not exceed the screen, which leaves the origin chosen here in force.
void Tgk_MapCtrl::CenterOn(int32_t x, int32_t y) {
  CenterAxis(x, MapWidth, ScreenWidth, MinLeft, MaxLeft, OriginX);
  CenterAxis(y, MapHeight, ScreenHeight, MinTop, MaxTop, OriginY);
}

void Tgk_MapCtrl::Follow(int32_t x, int32_t y, int32_t dir) {
  const int32_t mouseX = GameMenuHandler ? GameMenuHandler->MouseX : 400;
  const int32_t mouseY = GameMenuHandler ? GameMenuHandler->MouseY : 300;
  // The per-character scroll view: on, the camera keeps margins and edge
  // scrolling works; off, it stays centred.
  const bool scrollView = GameSettings == nullptr || GameSettings->ScrollView();
  if (MapWidth > ScreenWidth) {
    // d is where the point stands on the screen now. From 40 to 760 it is kept and the origin
    // holds still; past a margin it snaps to an offset that depends on the direction. With x at
    // 1000 and the origin at 970, d is 30; direction 2 makes it 100 and the origin 900.
    int32_t d = x - OriginX;
    if (d < 40)
      d = In(dir, {5, 6, 7, -1}) ? 40 : 100;
    else if (d > 760)
      d = In(dir, {0, 4, 5, 6, 7}) ? 700 : 760;
    OriginX = scrollView ? x - d : x - 400;
    if (scrollView) {
      // d is still the offset before this scroll step, and its limits leave room for the 32
      // pixels: 719 becomes 751, inside 760, and 81 becomes 49, above 40, so a point standing
      // still is not snapped back on the next call. The vertical limits work alike: 399 becomes
      // 431 and 141 becomes 109.
      if ((mouseX <= 5 || ArrowScroll == 4) && d < 720)
        OriginX -= 32;
      else if ((mouseX >= 795 || ArrowScroll == 2) && d > 80)
        OriginX += 32;
    }
    // std::clamp needs a lower bound no greater than the upper one, which the inner max ensures.
    OriginX = std::clamp(OriginX, MinLeft, std::max(MinLeft, MaxLeft));
  }
  if (MapHeight > ScreenHeight) {
    int32_t d = y - OriginY;
    if (d < 100)
      d = In(dir, {0, 1, 2, 6, 7}) ? 160 : 100;
    else if (d > 440)
      d = In(dir, {2, 3, 4, 5, 6}) ? 380 : 440;
    OriginY = scrollView ? y - d : y - 300;
    if (scrollView) {
      if ((mouseY <= 5 || ArrowScroll == 3) && d < 400)
        OriginY -= 32;
      else if ((mouseY >= 595 || ArrowScroll == 1) && d > 140)
        OriginY += 32;
    }
    OriginY = std::clamp(OriginY, MinTop, std::max(MinTop, MaxTop));
  }
  UpdateFireworks();
}

// ---- free-cell searches -----------------------------------------------------

int32_t Tgk_MapCtrl::CellSize() {
  // Without a scene the kind counts as 0, giving 16. Callers test for a result of 0 before they
  // divide by it.
  const int32_t kind = GameScene ? GameScene->SceneKind : 0;
  if (kind == 0) return 16;
  if (kind == 1) return 20;
  return 0;
}

int16_t Tgk_MapCtrl::GridAt(int32_t cx, int32_t cy) const {
  const int32_t rx = cx - GridOriginX;
  const int32_t ry = cy - GridOriginY;
  if (rx < 0 || ry < 0 || rx >= GridSize || ry >= GridSize) return CellBlocked;
  return Grid[static_cast<size_t>(rx)][static_cast<size_t>(ry)];
}

// A rebuild first sets every cell to free, so earlier reservations are lost. Walk blocks are
// written after the characters and replace their marks.
void Tgk_MapCtrl::BuildGrid(int32_t cx, int32_t cy, bool withOwn) {
  for (auto& column : Grid) column.fill(CellFree);
  GridOriginX = cx;
  GridOriginY = cy;
  const int32_t s = CellSize();
  if (s == 0) return;
  if (MapCharacters != nullptr) {
    const Tgk_Man& own = MapCharacters->OwnCharacter();
    for (int i = 0; i < MapCharacters->Count(); ++i) {
      const Tgk_Man* man = MapCharacters->GetByIndex(i);
      if (man == nullptr || man->MapNumber != own.MapNumber) continue;
      if (!withOwn && man == &own) continue;
      if (man->X < cx * s || man->X >= (cx + GridSize) * s || man->Y < cy * s || man->Y >= (cy + GridSize) * s)
        continue;
      GridRef(man->X / s - cx, man->Y / s - cy) = CellCharacter;
    }
  }
  const int32_t kind = GameScene ? GameScene->SceneKind : 0;
  for (int32_t i = 0; i < GridSize; ++i) {
    for (int32_t j = 0; j < GridSize; ++j) {
      bool blocked = false;
      // Without a ground map every cell counts as blocked; without a scene map none does. The
      // scene map takes the y cell first, the ground map the x cell.
      if (kind == 0)
        blocked = GroundMap == nullptr || GroundMap->IsBlocked(cx + i, cy + j);
      else
        blocked = SceneMap != nullptr && SceneMap->IsBlocked(cy + j, cx + i);
      if (blocked) GridRef(i, j) = CellBlocked;
    }
  }
}

void Tgk_MapCtrl::BuildGridAt(int32_t cx, int32_t cy) { BuildGrid(cx, cy, true); }

void Tgk_MapCtrl::BuildGridAroundOwn() {
  const int32_t s = CellSize();
  if (s == 0 || MapCharacters == nullptr) {
    BuildGrid(0, 0, false);
    return;
  }
  const Tgk_Man& own = MapCharacters->OwnCharacter();
  // Fifty cells back puts the own cell at index 50, the middle of the 101.
  BuildGrid(own.X / s - 50, own.Y / s - 50, false);
}

namespace {

// The first cell on the ring of radius r around (cx, cy) that free(x, y)
// takes, in the search's order: the top edge left to right, the left edge
// downward, the bottom edge right to left, the right edge upward.
template <class Free>
bool FirstOnRing(int32_t cx, int32_t cy, int32_t r, Free free) {
  if (r < 1) return false;
  // Each edge takes 2r cells and leaves one corner to another edge, so no cell is tested twice:
  // radius 1 gives 8 cells.
  for (int32_t x = cx - r; x <= cx + r - 1; ++x)
    if (free(x, cy - r)) return true;
  for (int32_t y = cy - r + 1; y <= cy + r; ++y)
    if (free(cx - r, y)) return true;
  for (int32_t x = cx + r; x >= cx - r + 1; --x)
    if (free(x, cy + r)) return true;
  for (int32_t y = cy + r - 1; y >= cy - r; --y)
    if (free(cx + r, y)) return true;
  return false;
}

}  // namespace

void Tgk_MapCtrl::FindFreeOnRing(int32_t cx, int32_t cy, int32_t r) {
  FoundCount = 0;
  FirstOnRing(cx, cy, r, [&](int32_t x, int32_t y) {
    const int32_t rx = x - GridOriginX;
    const int32_t ry = y - GridOriginY;
    if (rx < 0 || ry < 0 || rx >= GridSize || ry >= GridSize) return false;
    if (Grid[static_cast<size_t>(rx)][static_cast<size_t>(ry)] != CellFree) return false;
    FoundList[0] = CellPoint{rx, ry};
    FoundCount = 1;
    return true;
  });
}

bool Tgk_MapCtrl::MoveToFreeCell(int32_t& x, int32_t& y, int32_t maxRadius) {
  const int32_t s = CellSize();
  if (s == 0) return true;
  // The cells the occupancy grid around the point would hold free, asked
  // for only along the rings searched: the grid (10,201 walk tests) was
  // built anew for every wandering creature's pick. The characters' cells
  // are marked first, by the grid's own rules; the reservation grid is left
  // as it is.
  const int32_t gx = x / s - 50, gy = y / s - 50;
  // One bit per cell, at rx * 101 + ry: cell (2, 5) is bit 207, which is bit 15 of word 3.
  std::array<uint64_t, (GridSize * GridSize + 63) / 64> taken{};
  if (MapCharacters != nullptr) {
    const Tgk_Man& own = MapCharacters->OwnCharacter();
    for (int i = 0; i < MapCharacters->Count(); ++i) {
      const Tgk_Man* man = MapCharacters->GetByIndex(i);
      if (man == nullptr || man->MapNumber != own.MapNumber) continue;
      if (man->X < gx * s || man->X >= (gx + GridSize) * s || man->Y < gy * s || man->Y >= (gy + GridSize) * s)
        continue;
      const size_t bit = static_cast<size_t>((man->X / s - gx) * GridSize + (man->Y / s - gy));
      taken[bit / 64] |= uint64_t{1} << (bit % 64);
    }
  }
  const int32_t kind = GameScene ? GameScene->SceneKind : 0;
  CellPoint found;
  const auto free = [&](int32_t cx, int32_t cy) {
    const int32_t rx = cx - gx, ry = cy - gy;
    if (rx < 0 || ry < 0 || rx >= GridSize || ry >= GridSize) return false;
    const size_t bit = static_cast<size_t>(rx * GridSize + ry);
    if ((taken[bit / 64] >> (bit % 64)) & 1) return false;
    const bool blocked = kind == 0 ? GroundMap == nullptr || GroundMap->IsBlocked(cx, cy)
                                   : SceneMap != nullptr && SceneMap->IsBlocked(cy, cx);
    if (blocked) return false;
    found = CellPoint{rx, ry};
    return true;
  };
  FoundCount = 0;
  // The start cell itself is not tested, and rings past 50 lie wholly outside the square.
  for (int32_t r = 1; r <= maxRadius; ++r) {
    if (!FirstOnRing(x / s, y / s, r, free)) continue;
    // Relative to gx and gy here, not to GridOriginX and GridOriginY.
    FoundList[0] = found;
    FoundCount = 1;
    // Keeps the offset within the cell: x 1003 at size 16 is cell 62 with offset 11, and gx is 12;
    // a found X of 51 gives 63 * 16 + 11 = 1019.
    x = x % s + s * (gx + found.X);
    y = y % s + s * (gy + found.Y);
    return true;
  }
  return false;
}

bool Tgk_MapCtrl::MoveToFreeCellNear(int32_t& x, int32_t& y, int32_t maxRadius) {
  const int32_t oldX = x;
  const int32_t oldY = y;
  const bool moved = MoveToFreeCell(x, y, maxRadius);
  if (std::abs(x - oldX) > 1000 && std::abs(y - oldY) > 1000) {
    x = oldX;
    y = oldY;
  }
  return moved;
}

bool Tgk_MapCtrl::ReserveFreeCell(int32_t& x, int32_t& y, int32_t maxRadius) {
  const int32_t s = CellSize();
  if (s == 0) return true;
  const int32_t cx = x / s;
  const int32_t cy = y / s;
  const int32_t rx = cx - GridOriginX;
  const int32_t ry = cy - GridOriginY;
  // Works on the grid as last built, so a build comes before a run of reservations. Each success
  // marks its cell, which sends a second point from the same cell out to the rings.
  if (rx >= 0 && ry >= 0 && rx < GridSize && ry < GridSize && GridRef(rx, ry) == CellFree) {
    GridRef(rx, ry) = CellReserved;
    return true;
  }
  for (int32_t r = 1; r <= maxRadius; ++r) {
    FindFreeOnRing(cx, cy, r);
    if (FoundCount == 0) continue;
    x = x % s + s * (GridOriginX + FoundList[0].X);
    y = y % s + s * (GridOriginY + FoundList[0].Y);
    GridRef(FoundList[0].X, FoundList[0].Y) = CellReserved;
    return true;
  }
  // With no free cell on the rings the point stays where it is and nothing is reserved; the result
  // is true here too.
  return true;
}

void Tgk_MapCtrl::SnapToWalkableCell(int32_t& x, int32_t& y) const {
  // Sorted by distance from the blocked cell, so the first walkable hit is one of the nearest
  // cells.
  static constexpr int32_t kOffsets[28][2] = {
      {1, 0},  {0, -1}, {-1, 0}, {0, 1},   {1, 1},   {1, -1},  {-1, 1}, {-1, -1}, {2, 0},  {0, -2},
      {-2, 0}, {0, 2},  {2, 1},  {2, -1},  {1, -2},  {-1, -2}, {-2, -1}, {-2, 1}, {-1, 2}, {1, 2},
      {2, 2},  {2, -2}, {-2, 2}, {-2, -2}, {3, 0},   {0, -3},  {-3, 0}, {0, 3}};
  if (GroundMap == nullptr) return;
  const int32_t cx = x / 16;
  const int32_t cy = y / 16;
  if (!GroundMap->IsBlocked(cx, cy)) return;
  for (const auto& o : kOffsets) {
    if (GroundMap->IsBlocked(cx + o[0], cy + o[1])) continue;
    x = (cx + o[0]) * 16 + 8;
    y = (cy + o[1]) * 16 + 8;
    return;
  }
}

// ---- tile reach -------------------------------------------------------------

bool Tgk_MapCtrl::TileBlocked(int32_t b, int32_t a) {
  const int32_t kind = GameScene ? GameScene->SceneKind : 0;
  // A null layout blocks nothing. The parameters arrive as b, a and are passed on as a, b.
  if (kind == 8) return HomeLayout != nullptr && HomeLayout->IsCellBlocked(a, b);
  return HqLayout != nullptr && HqLayout->IsCellBlocked(a, b);
}

const LayoutGrid* Tgk_MapCtrl::TileGrid() {
  const int32_t kind = GameScene ? GameScene->SceneKind : 0;
  if (kind == 8) return HomeLayout;
  return HqLayout;
}

void Tgk_MapCtrl::SnapToFreeTile(int32_t& x, int32_t& y) {
  const LayoutGrid* grid = TileGrid();
  if (grid == nullptr) return;
  int32_t a = 0, b = 0;
  grid->PixelToCell(x, y, a, b);
  if (!TileBlocked(b, a)) return;
  static constexpr int32_t kNeighbours[8][2] = {{1, 0}, {0, -1}, {-1, 0}, {0, 1}, {1, 1}, {1, -1}, {-1, 1}, {-1, -1}};
  int64_t best = 1000;
  int32_t bestX = x, bestY = y;
  for (const auto& n : kNeighbours) {
    const int32_t nb = b + n[0], na = a + n[1];
    if (TileBlocked(nb, na)) continue;
    int32_t px = 0, py = 0;
    grid->CellToPixel(na, nb, px, py);
    const int64_t d = std::abs(int64_t{px} - x) + std::abs(int64_t{py} - y);
    if (d < best) {
      best = d;
      bestX = px;
      bestY = py;
    }
  }
  x = bestX;
  y = bestY;
}

int32_t Tgk_MapCtrl::FollowStepOnTiles(int32_t& x, int32_t& y, int32_t targetX, int32_t targetY) {
  const LayoutGrid* grid = TileGrid();
  if (grid == nullptr) return 0;
  int32_t a1 = 0, b1 = 0, a2 = 0, b2 = 0;
  grid->PixelToCell(x, y, a1, b1);
  grid->PixelToCell(targetX, targetY, a2, b2);
  if (a1 == a2 && b1 == b2) return 1;
  if (std::abs(a1 - a2) > 5 || std::abs(b1 - b2) > 5) return 0;
  constexpr int32_t n = 6;
  const int32_t a0 = std::min(a1, a2), b0 = std::min(b1, b2);
  // The window starts at the smaller coordinates, so a difference of 5 still fits its six places.
  // Values: -2 the follower, 1 the target, -1 blocked, 0 not flooded yet, 2 and up the flood's
  // level. Blocked is written last and replaces the other marks.
  std::array<std::array<int8_t, n>, n> w{};
  w[a1 - a0][b1 - b0] = -2;
  w[a2 - a0][b2 - b0] = 1;
  for (int32_t a = 0; a < n; ++a)
    for (int32_t b = 0; b < n; ++b)
      if (TileBlocked(b0 + b, a0 + a)) w[a][b] = -1;
  std::vector<std::pair<int32_t, int32_t>> front{{a2 - a0, b2 - b0}};
  bool found = false;
  for (int8_t level = 2; level <= 7; ++level) {
    std::vector<std::pair<int32_t, int32_t>> next;
    for (const auto& [a, b] : front)
      for (const auto& step : kFloodSteps) {
        const int32_t na = a + step[0], nb = b + step[1];
        if (na < 0 || nb < 0 || na >= n || nb >= n) continue;
        int8_t& v = w[static_cast<size_t>(na)][static_cast<size_t>(nb)];
        // The follower's tile only sets the flag. It is not flooded and so is no candidate in the
        // nearest-tile search below.
        if (v == -2) found = true;
        if (v != 0) continue;
        v = level;
        next.emplace_back(na, nb);
      }
    if (next.empty()) break;
    // Reached with room to go on: the follower is close enough and stays.
    if (found) return 1;
    front = std::move(next);
  }
  // The flooded tile nearest to the follower.
  const int32_t fa = a1 - a0, fb = b1 - b0;
  int32_t bestA = -1, bestB = -1, best = 0;
  for (int32_t a = 0; a < n; ++a)
    for (int32_t b = 0; b < n; ++b) {
      if (w[static_cast<size_t>(a)][static_cast<size_t>(b)] <= 0) continue;
      const int32_t d = std::abs(a - fa) + std::abs(b - fb);
      if (bestA < 0 || d < best) {
        bestA = a;
        bestB = b;
        best = d;
      }
    }
  if (bestA < 0) return 0;
  const int32_t dA = a0 + bestA - a1, dB = b0 + bestB - b1;
  // One step in a is (48, -48) pixels and one in b is (16, 16): dA 1 and dB 2 move the point by
  // (80, -16), so it keeps its place within the tile.
  x += 48 * dA + 16 * dB;
  y += -48 * dA + 16 * dB;
  return 1;
}

bool Tgk_MapCtrl::CanReachOnTiles(int32_t a1, int32_t b1, int32_t a2, int32_t b2) const {
  // Comes before the walk test, so even a blocked tile reaches itself.
  if (a1 == a2 && b1 == b2) return true;
  if (TileBlocked(b1, a1) || TileBlocked(b2, a2)) return false;
  const int32_t da = std::abs(a1 - a2);
  const int32_t db = std::abs(b1 - b2);
  if (da > 27 || db > 27) return false;
  constexpr int32_t n = 28;
  // Centres the pair in the window: a1 10 and a2 16 give a margin of 11 and an a0 of -1, so they
  // sit at 11 and 17. A path that leaves the 28 by 28 window is not found.
  const int32_t a0 = std::min(a1, a2) - (n - da) / 2;
  const int32_t b0 = std::min(b1, b2) - (n - db) / 2;
  std::array<std::array<int8_t, n>, n> w{};
  for (int32_t a = 0; a < n; ++a)
    for (int32_t b = 0; b < n; ++b) w[a][b] = TileBlocked(b0 + b, a0 + a) ? -1 : 0;
  w[a1 - a0][b1 - b0] = 1;
  w[a2 - a0][b2 - b0] = 2;
  std::vector<std::pair<int32_t, int32_t>> fronts[2] = {{{a1 - a0, b1 - b0}}, {{a2 - a0, b2 - b0}}};
  // Both ends flood in turn, one level each, and touching the other end's mark joins them. A front
  // with no new tile is walled in within the window, so the two cannot meet.
  for (;;) {
    for (int side = 0; side < 2; ++side) {
      const int8_t mark = static_cast<int8_t>(side + 1);
      const int8_t other = static_cast<int8_t>(2 - side);
      std::vector<std::pair<int32_t, int32_t>> next;
      for (const auto& [a, b] : fronts[side]) {
        for (const auto& step : kFloodSteps) {
          const int32_t na = a + step[0];
          const int32_t nb = b + step[1];
          if (na < 0 || nb < 0 || na >= n || nb >= n) continue;
          int8_t& v = w[static_cast<size_t>(na)][static_cast<size_t>(nb)];
          if (v == other) return true;
          if (v != 0) continue;
          // A front that would pass its capacity ends the search unreached.
          if (next.size() >= kFrontCapacity) return false;
          v = mark;
          next.emplace_back(na, nb);
        }
      }
      if (next.empty()) return false;
      fronts[side] = std::move(next);
    }
  }
}
