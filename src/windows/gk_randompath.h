// The wandering figure of the attribute windows: a small figure walking at a
// constant speed over a fixed graph of 16 points, picking a new neighbour at
// random on each arrival (never turning back unless at a dead end), with a
// two-frame step animation. It draws nothing itself: the owning window reads
// the position and StepFrame when it paints.
#pragma once

#include <array>
#include <cstdint>

struct PathPoint {
  int32_t NeighbourCount = 0;
  int32_t X = 0;
  int32_t Y = 0;
  std::array<int32_t, 4> Neighbours{};
};

class Tgk_RandomPath {
 public:
  // Builds the graph; everything else 0.
  Tgk_RandomPath();

  int32_t PointCount = 16;
  std::array<PathPoint, 16> Points{};
  int32_t FromPoint = 0;
  int32_t ToPoint = 0;
  int32_t PosX = 0;
  int32_t PosY = 0;
  float Speed = 0;  // pixels per millisecond
  uint32_t SegmentStart = 0;
  uint32_t LastStepFlip = 0;
  int32_t StepFrame = 0;  // 0 left half of the figure picture, 1 right half

  // A random point, heading for a random neighbour of it, from now.
  void Start(uint32_t now);
  // Moves the figure to where the time since the segment's start puts it
  // (arriving at most at the segment's end) and flips the step frame when
  // more than 250 ms passed since the last flip.
  void Update(uint32_t now);
  void GetPos(int32_t& x, int32_t& y) const {
    x = PosX;
    y = PosY;
  }
  // On arrival: the next segment, from now.
  void PickNextTarget(uint32_t now);
  // The same with the frame tick.
  void Start();
  void Update();
};
