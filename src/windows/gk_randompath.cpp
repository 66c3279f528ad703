/*
 * Moves a point along the edges of a fixed graph. Start chooses an edge, and each Update computes
 * the position afresh from the time spent on that edge, so uneven frame times add up to no drift.
 * On arrival Update hands over to PickNextTarget. FromPoint, ToPoint and SegmentStart describe the
 * current edge together and have to change together. Before Start both ends are point 0 and the
 * figure stays there; Speed is left to the owner, and while it is 0 the figure does not leave its
 * starting point.
 */
#include "windows/gk_randompath.h"

#include <cmath>

#include "platform/random.h"
#include "res/frame_now.h"

namespace {

// Only the first n neighbours count. The rest are filled with 0, which is also a real point, so a
// reader has to stop at n.
struct PathPointRow {
  int32_t x, y, n;
  int32_t nb[4];
};

// Every link is listed from both of its ends; PickNextTarget relies on this to find the point it
// came from. Point 0 is the only dead end.
constexpr PathPointRow kPathGraph[16] = {
    {43, 15, 1, {1, 0, 0, 0}},  {43, 33, 4, {0, 2, 3, 4}},   {23, 39, 2, {1, 6, 0, 0}},
    {49, 41, 4, {1, 4, 5, 7}},  {63, 37, 3, {1, 3, 8, 0}},   {32, 47, 2, {3, 6, 0, 0}},
    {17, 57, 3, {2, 5, 9, 0}},  {44, 58, 3, {3, 9, 10, 0}},  {67, 58, 3, {4, 10, 13, 0}},
    {28, 64, 4, {6, 7, 11, 12}}, {57, 65, 3, {7, 8, 12, 0}}, {16, 73, 2, {9, 14, 0, 0}},
    {44, 70, 2, {9, 10, 0, 0}}, {71, 73, 3, {8, 14, 15, 0}}, {44, 85, 3, {11, 13, 15, 0}},
    {66, 87, 2, {13, 14, 0, 0}},
};

// The neighbour position of a point in p's list; the count when absent.
int32_t NeighbourIndex(const PathPoint& p, int32_t point) {
  for (int32_t i = 0; i < p.NeighbourCount; ++i)
    if (p.Neighbours[static_cast<size_t>(i)] == point) return i;
  return p.NeighbourCount;
}

}  // namespace

Tgk_RandomPath::Tgk_RandomPath() {
  for (size_t i = 0; i < 16; ++i) {
    PathPoint& p = Points[i];
    p.X = kPathGraph[i].x;
    p.Y = kPathGraph[i].y;
    p.NeighbourCount = kPathGraph[i].n;
    for (size_t k = 0; k < 4; ++k) p.Neighbours[k] = kPathGraph[i].nb[k];
  }
}

void Tgk_RandomPath::Start(uint32_t now) {
  FromPoint = static_cast<int32_t>(RandomBelow(16));
  const PathPoint& from = Points[static_cast<size_t>(FromPoint)];
  // Each point has at least one neighbour, so the bound given to RandomBelow is never 0.
  ToPoint = from.Neighbours[RandomBelow(static_cast<uint32_t>(from.NeighbourCount))];
  PosX = from.X;
  PosY = from.Y;
  SegmentStart = now;
  LastStepFlip = now;
}

void Tgk_RandomPath::Update(uint32_t now) {
  const PathPoint& from = Points[static_cast<size_t>(FromPoint)];
  const PathPoint& to = Points[static_cast<size_t>(ToPoint)];
  const float elapsed = static_cast<float>(now - SegmentStart);
  const float dx = static_cast<float>(to.X - from.X);
  const float dy = static_cast<float>(to.Y - from.Y);
  const float length = std::sqrt(dx * dx + dy * dy);
  // Neighbours never share a point, so the length is never 0; a zero
  // length would count as arrived.
  const float stepX = length > 0 ? dx * Speed * elapsed / length : dx;
  const float stepY = length > 0 ? dy * Speed * elapsed / length : dy;
  // An axis without distance never counts as under way, so on a vertical or horizontal edge the
  // other axis alone decides the arrival.
  const auto underWay = [](float delta, float step) {
    if (delta > 0) return step < delta;
    if (delta < 0) return step > delta;
    return false;
  };
  // From point 0 (43, 15) to point 1 (43, 33) at speed 0.0625, 144 ms give a step of 9 and y 24.
  // At 288 ms the step is 18, no longer below the distance, and the figure is set exactly on point
  // 1.
  if (underWay(dx, stepX) || underWay(dy, stepY)) {
    PosX = from.X + static_cast<int32_t>(std::lround(stepX));
    PosY = from.Y + static_cast<int32_t>(std::lround(stepY));
  } else {
    PosX = to.X;
    PosY = to.Y;
    // The new edge starts at now, so time spent beyond the end of the old one is dropped.
    PickNextTarget(now);
  }
  if (now - LastStepFlip > 250) {
    LastStepFlip = now;
    StepFrame = StepFrame == 0 ? 1 : 0;
  }
}

void Tgk_RandomPath::PickNextTarget(uint32_t now) {
  SegmentStart = now;
  const int32_t reached = ToPoint;
  const PathPoint& p = Points[static_cast<size_t>(reached)];
  const int32_t n = p.NeighbourCount;
  if (n <= 1) {
    ToPoint = FromPoint;
    FromPoint = reached;
    return;
  }
  int32_t next = 0;
  if (n == 2) {
    next = p.Neighbours[0] == FromPoint ? p.Neighbours[1] : p.Neighbours[0];
  } else {
    const int32_t i = NeighbourIndex(p, FromPoint);
    const int32_t r = static_cast<int32_t>(RandomBelow(static_cast<uint32_t>(n - 1)));
    // Skipping i + 1 places starts just behind the point come from, and r stops before reaching it
    // again. At point 1 coming from 2, i is 1 and n is 4, so r of 0, 1 or 2 picks point 3, 4 or 0.
    next = p.Neighbours[static_cast<size_t>((r + i + 1) % n)];
  }
  FromPoint = reached;
  ToPoint = next;
}

void Tgk_RandomPath::Start() { Start(FrameNow); }
void Tgk_RandomPath::Update() { Update(FrameNow); }
