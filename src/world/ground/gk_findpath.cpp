/*
 * Finds walking paths on a rectangular grid by flooding outwards from the goal, then stepping from
 * the start down through the level numbers. The grid holds both the blocked cells and these
 * levels, and they stay after a search, so the caller must write the cells anew before the next
 * one. FindPath and StraightLine both fill Nodes, which MakeTurnPoints then reduces to the starts
 * of straight runs.
 */
#include "world/ground/gk_findpath.h"

#include <algorithm>
#include <cstdlib>

std::array<Tgk_PathFinder*, 8> PathFinders{};

namespace {

// The neighbour order of the flood and of the walk back: up, left, down,
// right, then the diagonals.
constexpr int32_t kDx[8] = {0, -1, 0, 1, -1, -1, 1, 1};
// The straight neighbours come first, so the walk back prefers them to a diagonal of the same
// level.
constexpr int32_t kDy[8] = {-1, 0, 1, 0, -1, 1, 1, -1};

}  // namespace

int32_t StepDirection(int32_t dx, int32_t dy) {
  static constexpr int32_t kCodes[3][3] = {{1, 2, 3}, {0, -1, 4}, {7, 6, 5}};  // [dx+1][dy+1]
  // Must come before the lookup, which has room for -1 to 1 only. The table's centre gives -1 for
  // a step that does not move.
  if (dx < -1 || dx > 1 || dy < -1 || dy > 1) return -1;
  return kCodes[dx + 1][dy + 1];
}

void Tgk_FindPath::SetSize(int32_t columns, int32_t rows) {
  Columns = std::max(0, columns);
  Rows = std::max(0, rows);
  grid_.assign(static_cast<size_t>(Columns) * static_cast<size_t>(Rows), 0);
  for (auto& f : frontier_) f.assign(static_cast<size_t>(Columns + Rows) * 4, Point{});
  frontierCount_[0] = frontierCount_[1] = 0;
}

void Tgk_FindPath::SetNodePool(int32_t nodes) {
  NodePool = std::max(0, nodes);
  Nodes.assign(static_cast<size_t>(NodePool), Point{});
  TurnPoints.assign(static_cast<size_t>(NodePool), 0);
  NodeCount = TurnPointCount = 0;
}

void Tgk_FindPath::SetCell(int32_t x, int32_t y, int16_t value) {
  if (Inside(x, y)) At(x, y) = value;
}

int16_t Tgk_FindPath::GetCell(int32_t x, int32_t y) const {
  return Inside(x, y) ? grid_[static_cast<size_t>(y) * static_cast<size_t>(Columns) + x] : int16_t{-1};
}

bool Tgk_FindPath::FindPath(int32_t sx, int32_t sy, int32_t gx, int32_t gy) {
  NodeCount = 0;
  if (!Inside(sx, sy) || !Inside(gx, gy) || NodePool < 1 || At(gx, gy) == -1) return false;
  int cur = 0;
  frontier_[0][0] = {gx, gy};
  frontierCount_[0] = 1;
  At(gx, gy) = 1;
  int32_t length = 0;
  if (sx == gx && sy == gy) length = 1;
  const int32_t capacity = static_cast<int32_t>(frontier_[0].size());
  // The goal is level 1, so a start three steps away gets level 4 and the path has 4 nodes.
  // Stopping at NodePool keeps the path within Nodes.
  for (int32_t step = 2; length == 0 && step <= NodePool; ++step) {
    const int other = 1 - cur;
    frontierCount_[other] = 0;
    for (int32_t i = frontierCount_[cur] - 1; i >= 0; --i) {
      const Point p = frontier_[cur][static_cast<size_t>(i)];
      for (int k = 0; k < 8; ++k) {
        const int32_t nx = p.X + kDx[k], ny = p.Y + kDy[k];
        if (!Inside(nx, ny)) continue;
        // The start is accepted whatever its cell holds, so a walker on a blocked cell still gets
        // a path; a blocked goal fails at once.
        const bool start = nx == sx && ny == sy;
        if (At(nx, ny) != 0 && !start) continue;
        // A full frontier takes no more cells; they stay free for later levels.
        if (frontierCount_[other] >= capacity) continue;
        // Marking a cell as it is queued keeps later neighbours from queueing it again.
        At(nx, ny) = static_cast<int16_t>(step);
        frontier_[other][static_cast<size_t>(frontierCount_[other]++)] = {nx, ny};
        if (start) length = step;
      }
    }
    if (frontierCount_[other] == 0 && length == 0) return false;
    cur = other;
  }
  if (length == 0) return false;
  Point at{sx, sy};
  Nodes[0] = at;
  for (int32_t k = length - 1; k >= 1; --k) {
    bool found = false;
    for (int d = 0; d < 8 && !found; ++d) {
      const int32_t nx = at.X + kDx[d], ny = at.Y + kDy[d];
      if (Inside(nx, ny) && At(nx, ny) == k) {
        at = {nx, ny};
        found = true;
      }
    }
    if (!found) return false;
    Nodes[static_cast<size_t>(length - k)] = at;
  }
  // Set only when the walk is complete, so a failure leaves the count at 0.
  NodeCount = length;
  return true;
}

void Tgk_FindPath::StraightLine(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
  NodeCount = 0;
  const int32_t dx = x1 - x0, dy = y1 - y0;
  const bool xMajor = std::abs(dx) >= std::abs(dy);
  const int32_t major = xMajor ? std::abs(dx) : std::abs(dy);
  const int32_t minor = xMajor ? std::abs(dy) : std::abs(dx);
  const int32_t majorSign = (xMajor ? dx : dy) < 0 ? -1 : 1;
  const int32_t minorSign = (xMajor ? dy : dx) < 0 ? -1 : 1;
  for (int32_t k = 0; k <= major && NodeCount < NodePool; ++k) {
    const int32_t a = k * majorSign;
    // The minor offset is rounded down: from (0,0) to (5,2) it runs 0, 0, 0, 1, 1, 2. A line of
    // one cell has major 0 and must skip the division.
    const int32_t b = (major == 0 ? 0 : k * minor / major) * minorSign;
    const int32_t x = xMajor ? x0 + a : x0 + b;
    const int32_t y = xMajor ? y0 + b : y0 + a;
    if (GetCell(x, y) == -1) return;
    Nodes[static_cast<size_t>(NodeCount++)] = {x, y};
  }
}

void Tgk_FindPath::MakeTurnPoints() {
  TurnPointCount = 0;
  int32_t previous = -2;
  for (int32_t i = 1; i < NodeCount; ++i) {
    const Point& a = Nodes[static_cast<size_t>(i - 1)];
    const Point& b = Nodes[static_cast<size_t>(i)];
    const int32_t d = StepDirection(b.X - a.X, b.Y - a.Y);
    // The first run begins at node 0, since no code equals -2. For the line (0,0), (1,0), (2,0),
    // (3,1), (4,1), (5,2) the indices are 0, 2, 3, 4; the last node is not listed.
    if (d < 0 || d == previous) continue;
    previous = d;
    if (TurnPointCount < NodePool) TurnPoints[static_cast<size_t>(TurnPointCount++)] = static_cast<uint16_t>(i - 1);
  }
}
