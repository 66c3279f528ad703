// How the own character moves over the walk grid: whether it can reach
// another character (two floods meeting in a window around the pair), and
// the walk to a clicked or server-given point, planned on a window of the
// grid and walked leg by leg. The server sees each leg's request only.
#include <algorithm>
#include <array>
#include <cstdlib>
#include <utility>
#include <vector>

#include "chars/gk_manmanager.h"
#include "features/housing/mir_itemnpcmanager.h"
#include "chars/gk_role.h"
#include "features/dov_kdraw.h"
#include "features/housing/tev_kdraw.h"
#include "features/orgs/gk_group.h"
#include "features/ships/mir_boatmanager.h"
#include "stage/gk_stagectrl.h"
#include "res/text_helpers.h"
#include "world/ground/gk_finddiamondpath.h"
#include "world/ground/gk_findpath.h"
#include "world/ground/tev_draw.h"
#include "world/gk_scenectrl.h"
#include "world/map/gk_mapctrl.h"
#include "world/map/vrn_scenehandle.h"

namespace {

// Tests reach and plans walks on a window cut from the map's walk grid, where a missing scene
// counts as kind 0. Reach fills its own small window and floods it from both ends. The walk
// planners fill a shared path finder, send the first leg and leave PathState above zero when more
// legs follow; ContinuePath then sends the next leg each time it finds the character idle. The
// finder's nodes and turn points, or LayoutWaypoints on headquarters and home maps, must therefore
// stay unchanged until the walk ends.
int32_t PathSceneKind() { return GameScene != nullptr ? GameScene->SceneKind : 0; }

// The walk test of a map cell on a ground (0) or scene (1) map; cells of a
// missing map are blocked.
bool CellBlocked(int32_t kind, int32_t column, int32_t row) {
  if (kind == 0) return GroundMap == nullptr || GroundMap->IsBlocked(column, row);
  // SceneMap takes the row first, GroundMap the column first.
  return SceneMap == nullptr || SceneMap->IsBlocked(row, column);
}

// The window is 43 by 32 cells, the largest distance Reach accepts, plus a border cell on each
// side.
constexpr int32_t kReachColumns = 45, kReachRows = 34, kFrontierLimit = 256;
constexpr uint8_t kReachBlocked = 255;

// Holds the newest ring of cells as column and row pairs; both fit in a byte because the window is
// 45 by 34. Only the first Count entries are valid.
struct Flood {
  std::array<std::array<uint8_t, 2>, kFrontierLimit> Cells{};
  int32_t Count = 0;
};

// One expansion of a flood with the mark; 1 reachable, -1 not reachable
// (dry, or a frontier past the limit), 0 undecided.
int ExpandFlood(std::array<uint8_t, kReachColumns * kReachRows>& window, Flood& flood, uint8_t mark) {
  static constexpr int8_t kSteps[8][2] = {{0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}};
  const uint8_t other = mark == 1 ? 2 : 1;
  Flood next;
  for (int32_t i = 0; i < flood.Count; ++i) {
    for (const auto& step : kSteps) {
      const int32_t c = flood.Cells[static_cast<size_t>(i)][0] + step[0];
      const int32_t r = flood.Cells[static_cast<size_t>(i)][1] + step[1];
      // Cells outside the window count as blocked.
      if (c < 0 || r < 0 || c >= kReachColumns || r >= kReachRows) continue;
      uint8_t& v = window[static_cast<size_t>(c * kReachRows + r)];
      // Has to come before the test for nonzero, which would skip the other flood's cells and miss
      // the meeting. Cells are stored column by column: column 2, row 5 is index 2 * 34 + 5 = 73.
      if (v == other) return 1;
      if (v != 0) continue;
      if (next.Count == kFrontierLimit) return -1;
      v = mark;
      next.Cells[static_cast<size_t>(next.Count++)] = {static_cast<uint8_t>(c), static_cast<uint8_t>(r)};
    }
  }
  if (next.Count == 0) return -1;
  // Only the new cells go on to the next round; older ones have no unmarked neighbours left.
  flood = next;
  return 0;
}

Tgk_FindPath* RectFinder(bool ground) {
  return static_cast<Tgk_FindPath*>(PathFinders[ground ? 0 : 2]);
}

bool InWord(int32_t v) { return v >= 0 && v <= 65535; }

// The layout of a headquarters (6) or home (8) map; none on other kinds.
const LayoutGrid* PathLayout(int32_t kind) {
  if (kind == 8) return HomeLayout;
  if (kind == 6) return HqLayout;
  return nullptr;
}

}  // namespace

// ---- reach tests -------------------------------------------------------------------------------

bool Tgk_ManManager::CanReachMan(int32_t id) {
  const Tgk_Man* m = GetById(id);
  return m != nullptr && Reach(*m, 0);
}

// An inset of 1 moves the window one cell up and left compared with CanReachMan.
bool Tgk_ManManager::CanReachManObject(const Tgk_Man& man) { return Reach(man, 1); }

// Cuts a window around both characters and grows a flood from each until they meet or one can go
// no further. A route that leaves the window is not found, even if the map has one.
bool Tgk_ManManager::Reach(const Tgk_Man& other, int32_t inset) {
  if (OwnMan == nullptr || other.MapNumber != OwnMan->MapNumber) return false;
  const int32_t kind = PathSceneKind();
  // Headquarters and home maps test on their layout's diamond cells; other
  // kinds have no cells: not reachable.
  if (kind == 6 || kind == 8) {
    const LayoutGrid* grid = PathLayout(kind);
    if (grid == nullptr || MapView == nullptr) return false;
    int32_t a1 = 0, b1 = 0, a2 = 0, b2 = 0;
    grid->PixelToCell(OwnMan->X, OwnMan->Y, a1, b1);
    grid->PixelToCell(other.X, other.Y, a2, b2);
    return MapView->CanReachOnTiles(a1, b1, a2, b2);
  }
  if (kind != 0 && kind != 1) return false;
  const int32_t s = kind == 0 ? 16 : 20;
  const int32_t oc = OwnMan->X / s, orow = OwnMan->Y / s, tc = other.X / s, tr = other.Y / s;
  if (oc == tc && orow == tr) return true;
  const int32_t dc = std::abs(oc - tc), dr = std::abs(orow - tr);
  if (dc > 43 || dr > 32) return false;
  // Splits the spare columns between both sides. Columns 100 and 110 leave 33 spare, so the origin
  // is 100 - 16 = 84 and the two stand in columns 16 and 26; an inset of 1 makes that 17 and 27.
  const int32_t originC = std::min(oc, tc) - (43 - dc) / 2 - inset;
  const int32_t originR = std::min(orow, tr) - (32 - dr) / 2 - inset;
  std::array<uint8_t, kReachColumns * kReachRows> window{};
  for (int32_t c = 0; c < kReachColumns; ++c) {
    for (int32_t r = 0; r < kReachRows; ++r) {
      const bool frame = c == 0 || r == 0 || c == kReachColumns - 1 || r == kReachRows - 1;
      window[static_cast<size_t>(c * kReachRows + r)] =
          frame || CellBlocked(kind, originC + c, originR + r) ? kReachBlocked : 0;
    }
  }
  const int32_t ownC = oc - originC, ownR = orow - originR, otherC = tc - originC, otherR = tr - originR;
  const auto inside = [](int32_t c, int32_t r) { return c >= 0 && r >= 0 && c < kReachColumns && r < kReachRows; };
  if (!inside(ownC, ownR) || !inside(otherC, otherR)) return false;
  // Marked after the fill, so a start on a blocked or border cell still floods outwards. At the
  // largest distance one character does stand on the border.
  window[static_cast<size_t>(ownC * kReachRows + ownR)] = 1;
  window[static_cast<size_t>(otherC * kReachRows + otherR)] = 2;
  Flood own, far;
  own.Cells[0] = {static_cast<uint8_t>(ownC), static_cast<uint8_t>(ownR)};
  own.Count = 1;
  far.Cells[0] = {static_cast<uint8_t>(otherC), static_cast<uint8_t>(otherR)};
  far.Count = 1;
  // Ends in all cases, because each undecided expansion marks at least one free cell and the
  // window is finite.
  for (;;) {
    int result = ExpandFlood(window, own, 1);
    if (result == 0) result = ExpandFlood(window, far, 2);
    if (result != 0) return result > 0;
  }
}

// ---- walking the planned legs -------------------------------------------------------------------

bool Tgk_ManManager::IsObjectBlocked(int32_t column, int32_t row) {
  // Only while the world objects block: one of their three modes on.
  return WorldObjectList != nullptr && WorldObjectList->BlockingOn() && WorldObjectList->IsBlockedAt(column, row);
}

// Moves the character, or its whole formation, and then asks the stage to report the same point. A
// point outside 0 to 65535 is dropped with neither walk nor request.
void Tgk_ManManager::WalkLeg(int32_t x, int32_t y, bool formation, bool layout) {
  // A group leader's formation walks with it; everyone else walks alone.
  if (OwnMan == nullptr || !InWord(x) || !InWord(y)) return;
  Tgk_Group* group = OwnMan->Group;
  if (formation && group != nullptr && OwnMan->GroupLeader != 0 && group->LeaderId == OwnMan->Id) {
    if (layout)
      group->WalkFormationOnTiles(x, y);
    else
      group->WalkFormation(x, y);
  } else {
    OwnMan->WalkTo(x, y);
  }
  if (GameStage != nullptr) GameStage->RequestWalk(x, y);
}

// Gives the planners one way to send a leg. On deck the formation flag has no effect.
void Tgk_ManManager::DeckOrMapLeg(int32_t x, int32_t y, bool deck, bool formation) {
  if (!deck) {
    WalkLeg(x, y, formation, false);
    return;
  }
  // On deck the ship reports the walk instead of the walk request.
  if (OwnMan == nullptr || !InWord(x) || !InWord(y)) return;
  OwnMan->WalkToOnDeck(x, y);
  if (SeaShips != nullptr) SeaShips->SendWalkTarget(x, y);
}

void Tgk_ManManager::ClickWalkGroundMap(int32_t x, int32_t y) {
  // On this one map a click walks only while ContestWalking is set. Walks through WalkToGroundMap
  // do not pass this test.
  if (OwnMan != nullptr && OwnMan->MapNumber == 6457 && (OwnRole == nullptr || OwnRole->ContestWalking == 0)) return;
  PlanRectangular(PlanKind::ClickGround, x, y);
}

void Tgk_ManManager::ClickWalkSceneMap(int32_t x, int32_t y) { PlanRectangular(PlanKind::ClickScene, x, y); }
void Tgk_ManManager::ClickWalkOnDeck(int32_t x, int32_t y) { PlanRectangular(PlanKind::ClickDeck, x, y); }
void Tgk_ManManager::WalkToGroundMap(int32_t x, int32_t y) { PlanRectangular(PlanKind::ServerGround, x, y); }
void Tgk_ManManager::WalkToSceneMap(int32_t x, int32_t y) { PlanRectangular(PlanKind::ServerScene, x, y); }

// Tries the cheapest walk first: one leg within the same cell, then one leg along a clear line,
// then a searched path whose first turn is walked now and the rest by ContinuePath. If the search
// fails, the walk goes as far as the line got.
void Tgk_ManManager::PlanRectangular(PlanKind kind, int32_t x, int32_t y) {
  if (OwnMan == nullptr || !InWord(x) || !InWord(y)) return;
  const bool ground = kind == PlanKind::ClickGround || kind == PlanKind::ServerGround;
  const bool deck = kind == PlanKind::ClickDeck;
  const bool click = kind == PlanKind::ClickGround || kind == PlanKind::ClickScene || deck;
  const int32_t s = ground ? 16 : 20;
  const int32_t cols = ground ? 51 : 41, rows = ground ? 39 : 31;
  const int32_t px = deck ? OwnMan->DeckX : OwnMan->X, py = deck ? OwnMan->DeckY : OwnMan->Y;
  // The click flag doubles as the formation flag, so a server-given point is walked by the own
  // character alone.
  const auto leg = [&](int32_t lx, int32_t ly) { DeckOrMapLeg(lx, ly, deck, click); };
  int32_t originC = 0, originR = 0;
  if (click) {
    // A click's window starts at the view's corner, since the clicked point lies in the view; a
    // server point gets a window centred on both ends instead.
    originC = MapView != nullptr ? MapView->OriginX / s : 0;
    originR = MapView != nullptr ? MapView->OriginY / s : 0;
  } else {
    const int32_t dc = std::abs(px / s - x / s), dr = std::abs(py / s - y / s);
    if (dc > cols - 1 || dr > rows - 1) {
      leg(x, y);
      PathState = -1;
      return;
    }
    // On ground, columns 100 and 120 leave 31 spare, so the origin is 100 - 15 = 85, the character
    // stands in column 15 and the goal in column 35.
    originC = std::min(px / s, x / s) - (cols - dc) / 2;
    originR = std::min(py / s, y / s) - (rows - dr) / 2;
  }
  const int32_t ownC = px / s - originC, ownR = py / s - originR;
  const int32_t goalC = x / s - originC, goalR = y / s - originR;
  if (ownC == goalC && ownR == goalR) {
    leg(x, y);
    PathState = -1;
    return;
  }
  Tgk_FindPath* finder = RectFinder(ground);
  // A finder grid smaller than the window could not hold the cells set below, so no walk is
  // planned.
  if (finder == nullptr || finder->Columns < cols || finder->Rows < rows) return;
  // The deck counts as a scene map here: its cells are 20 pixels and are tested against SceneMap.
  const int32_t sceneKind = ground ? 0 : 1;
  for (int32_t c = 0; c < cols; ++c)
    for (int32_t r = 0; r < rows; ++r) {
      // World objects block only ground clicks; the other kinds of walk plan straight through
      // them.
      const bool blocked = CellBlocked(sceneKind, originC + c, originR + r) ||
                           (kind == PlanKind::ClickGround && IsObjectBlocked(originC + c, originR + r));
      finder->SetCell(c, r, blocked ? -1 : 0);
    }
  finder->StraightLine(ownC, ownR, goalC, goalR);
  const int32_t lineCells = finder->NodeCount;
  // A line that ends on the goal cell met nothing in its way, so one leg to the exact point is
  // enough.
  if (lineCells >= 2 && finder->Nodes[static_cast<size_t>(lineCells - 1)] == Tgk_FindPath::Point{goalC, goalR}) {
    leg(x, y);
    PathState = -1;
    return;
  }
  int32_t fallbackX = 0, fallbackY = 0;
  // Taken before FindPath runs, because the line and the path are both read from Nodes. The point
  // is the cell's centre: window origin 85 and node 10 on ground give 95 * 16 + 8 = 1528.
  if (lineCells > 0) {
    const auto& last = finder->Nodes[static_cast<size_t>(lineCells - 1)];
    fallbackX = (originC + last.X) * s + s / 2;
    fallbackY = (originR + last.Y) * s + s / 2;
  }
  const auto fallback = [&] {
    if (lineCells < 2) return;
    leg(fallbackX, fallbackY);
    PathState = -1;
  };
  // A blocked goal skips the search and goes straight to the fallback.
  if (finder->GetCell(goalC, goalR) == -1 || !finder->FindPath(ownC, ownR, goalC, goalR)) {
    fallback();
    return;
  }
  finder->MakeTurnPoints();
  if (finder->TurnPointCount <= 1) {
    leg(x, y);
    PathState = -1;
    return;
  }
  const auto& node = finder->Nodes[finder->TurnPoints[1]];
  // Nodes are relative to the window, so its origin is kept for the later legs. PathState 1 is the
  // turn point being walked now, and ContinuePath raises it before reading the next.
  PathTargetX = x;
  PathTargetY = y;
  PathOriginColumn = originC;
  PathOriginRow = originR;
  PathState = 1;
  leg((originC + node.X) * s + s / 2, (originR + node.Y) * s + s / 2);
}

namespace {

// Whether a walker gets from one point to the other in 6-pixel steps along
// the longer axis without a step on a blocked cell; the end point itself is
// not tested.
bool IsLayoutLineFree(const LayoutGrid& grid, int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
  if (x0 == x1 && y0 == y1) return true;
  const int32_t dx = x1 - x0, dy = y1 - y0;
  const bool alongX = std::abs(dx) >= std::abs(dy);
  // Moves of under 6 pixels have no steps and count as free. From 0, 0 to 20, 5 there are three
  // steps, at x 6, 12 and 18.
  const int32_t steps = std::max(std::abs(dx), std::abs(dy)) / 6;
  const int32_t sx = alongX ? (dx < 0 ? -6 : 6) : 0, sy = alongX ? 0 : (dy < 0 ? -6 : 6);
  for (int32_t i = 1; i <= steps; ++i) {
    const LinePoint p = StepAlongLine(x0, y0, x1, y1, sx, sy, i);
    if (grid.IsBlockedAt(p.x, p.y)) return false;
  }
  return true;
}

}  // namespace

// Plans over diamond cells and thins the found path to waypoints that see each other in a straight
// line. LayoutWaypoints is rebuilt on each planned click, so an earlier walk's remaining legs are
// lost.
void Tgk_ManManager::ClickWalkLayoutMap(int32_t x, int32_t y) {
  if (OwnMan == nullptr || !InWord(x) || !InWord(y)) return;
  const LayoutGrid* grid = PathLayout(PathSceneKind());
  if (grid == nullptr) return;
  int32_t ownA = 0, ownB = 0, goalA = 0, goalB = 0;
  grid->PixelToCell(OwnMan->X, OwnMan->Y, ownA, ownB);
  grid->PixelToCell(x, y, goalA, goalB);
  if (ownA == goalA && ownB == goalB) {
    WalkLeg(x, y, true, true);
    PathState = -1;
    return;
  }
  LayoutWaypoints.clear();
  // A missing finder or one of another type gives null, and the walk falls back to the straight
  // line below.
  auto* finder = dynamic_cast<Tgk_FindDiamondPath*>(PathFinders[4]);
  bool found = false;
  if (finder != nullptr && MapView != nullptr) {
    // The window starts at the view origin's cell, nine cells further up
    // its second axis.
    int32_t originA = 0, originB = 0;
    grid->TopLeftCell(MapView->OriginX, MapView->OriginY, originA, originB);
    originB -= 9;
    finder->Reset();
    for (int32_t r = 0; r < finder->Rows; ++r)
      for (int32_t c = 0; c < finder->Columns; ++c)
        finder->SetCell(r, c, grid->IsCellBlocked(originA + r, originB + c) ? 1 : 0);
    found = finder->FindPath(ownA - originA, ownB - originB, goalA - originA, goalB - originB);
    if (found) {
      // The path's cells from the goal back to the start, the goal left out.
      std::vector<std::pair<int32_t, int32_t>> cells;
      const auto& goal = finder->GetCell(goalA - originA, goalB - originB);
      // Follows the parent links from the goal and stops at the start cell, which is left out as
      // well, or at a negative parent.
      for (int32_t r = goal.ParentRow, c = goal.ParentColumn;
           r >= 0 && c >= 0 && !(r == ownA - originA && c == ownB - originB);) {
        int32_t px = 0, py = 0;
        grid->CellToPixel(originA + r, originB + c, px, py);
        cells.emplace_back(px, py);
        const auto& cell = finder->GetCell(r, c);
        r = cell.ParentRow;
        c = cell.ParentColumn;
        // More cells than the window holds would mean the links run in a circle, so the walk back
        // stops.
        if (cells.size() > static_cast<size_t>(finder->Rows) * static_cast<size_t>(finder->Columns)) break;
      }
      std::reverse(cells.begin(), cells.end());
      // Waypoints by line of sight: a cell out of sight of the anchor makes
      // the last one in sight a waypoint and the next anchor.
      std::pair<int32_t, int32_t> anchor{OwnMan->X, OwnMan->Y}, visible;
      // Starts as the own position's cell, so there is a waypoint to add even if the first path
      // cell is already out of sight.
      grid->SnapToCell(OwnMan->X, OwnMan->Y, visible.first, visible.second);
      for (const auto& cell : cells) {
        // With cells A, B, C and D, where the start sees A and B but not C, B becomes a waypoint
        // and the new anchor, and D is then tested from B.
        if (!IsLayoutLineFree(*grid, anchor.first, anchor.second, cell.first, cell.second)) {
          LayoutWaypoints.push_back(visible);
          anchor = visible;
        }
        visible = cell;
      }
      // The clicked point itself is not among the cells, so the last stretch gets its own test.
      // The exact point is then added in any case.
      if (!IsLayoutLineFree(*grid, anchor.first, anchor.second, x, y)) LayoutWaypoints.push_back(visible);
      LayoutWaypoints.emplace_back(x, y);
    }
  }
  if (!found) {
    // No path: the furthest point reached in 6-pixel steps before the first
    // blocked step.
    const int32_t x0 = OwnMan->X, y0 = OwnMan->Y, dx = x - x0, dy = y - y0;
    const bool alongX = std::abs(dx) >= std::abs(dy);
    const int32_t steps = std::max(std::abs(dx), std::abs(dy)) / 6;
    const int32_t sx = alongX ? (dx < 0 ? -6 : 6) : 0, sy = alongX ? 0 : (dy < 0 ? -6 : 6);
    bool any = false;
    LinePoint last{};
    for (int32_t i = 1; i <= steps; ++i) {
      const LinePoint p = StepAlongLine(x0, y0, x, y, sx, sy, i);
      // Stops at the first blocked step, so last keeps the step before it. If the very first step
      // is blocked, any stays false and no walk starts.
      if (grid->IsBlockedAt(p.x, p.y)) break;
      last = p;
      any = true;
    }
    if (any) LayoutWaypoints.emplace_back(last.x, last.y);
  }
  if (LayoutWaypoints.empty()) return;
  WalkLeg(LayoutWaypoints[0].first, LayoutWaypoints[0].second, true, true);
  // Here PathState is the index of the next waypoint, since number 0 is already being walked. A
  // single waypoint leaves nothing to continue.
  PathState = LayoutWaypoints.size() >= 2 ? 1 : -1;
}

// Sends at most one leg per call, and only when the character's Action is 0, so a leg is never cut
// short by the next one.
void Tgk_ManManager::ContinuePath() {
  if (OwnMan == nullptr || OwnMan->Action != 0 || PathState < 1) return;
  const int32_t kind = PathSceneKind();
  if (kind == 6 || kind == 8) {
    if (PathState < static_cast<int32_t>(LayoutWaypoints.size())) {
      const auto& w = LayoutWaypoints[static_cast<size_t>(PathState)];
      WalkLeg(w.first, w.second, true, true);
      ++PathState;
    } else {
      PathState = -1;
    }
    return;
  }
  if (kind != 0 && kind != 1) return;
  const bool deck = kind == 0 && SeaShips != nullptr && SeaShips->OnBoardMode != 0;
  const bool ground = kind == 0 && !deck;
  Tgk_FindPath* finder = RectFinder(ground);
  // Must match the cell size PlanRectangular used, or the stored nodes would turn into the wrong
  // pixels.
  const int32_t s = ground ? 16 : 20;
  const auto leg = [&](int32_t lx, int32_t ly) { DeckOrMapLeg(lx, ly, deck, true); };
  // With three turn points the plan walked number 1, this call walks number 2, and the next finds
  // 3 out of range and ends on the exact target.
  ++PathState;
  if (finder != nullptr && PathState < finder->TurnPointCount) {
    const auto& node = finder->Nodes[finder->TurnPoints[static_cast<size_t>(PathState)]];
    leg((PathOriginColumn + node.X) * s + s / 2, (PathOriginRow + node.Y) * s + s / 2);
    return;
  }
  leg(PathTargetX, PathTargetY);
  PathState = -1;
}
