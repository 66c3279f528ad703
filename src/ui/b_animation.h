// A picture-strip animation of the TB_ widget set that can also walk its
// position along a path of points at a set speed. The frame machine and the
// path machine run independently, both on the frame tick.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "ui/gk_grbasic.h"

class TB_Animation : public Tgk_GrBasic {
 public:
  explicit TB_Animation(Tgk_GrBasic* parent = nullptr);

  std::vector<int32_t> Pictures;  // only the first is drawn
  std::vector<uint16_t> Frames;
  uint16_t FrameCount = 0;
  uint8_t FramePos = 0;
  int32_t FrameInterval = 150;
  uint32_t FrameStart = 0;
  uint8_t Playing = 0;
  uint8_t Backward = 0;
  uint8_t Loop = 0;
  uint8_t Mode = 1;
  std::vector<WidgetPoint> Path;
  uint16_t PathIndex = 0;
  uint8_t Moving = 0;
  uint8_t Speed = 10;  // pixels per second
  int32_t X = 0;
  int32_t Y = 0;
  uint32_t SegmentStart = 0;
  WidgetPoint SegmentFrom;
  double DirX = 0;
  double DirY = 0;
  int32_t SegmentLength = 0;
  uint8_t Quadrant = 0;
  TagEvent OnLoop;
  TagEvent OnFramesEnd;
  std::function<void(int32_t tag, int32_t index)> OnWaypoint;
  TagEvent OnPathEnd;

  void SetFrames(uint8_t mode, uint16_t frameCount, int32_t interval, const std::vector<int32_t>& pictures);
  void SetFrameSequence(const std::vector<uint16_t>& frames);
  void Play();
  void Stop() { Playing = 0; }
  void Rewind();
  void SetPath(const std::vector<WidgetPoint>& points);
  void StartMoving();
  void StopMoving() { Moving = 0; }
  void SetSpeed(uint8_t pixelsPerSecond);
  void SetX(int32_t x) { X = x; }
  void SetY(int32_t y) { Y = y; }
  // One step of both machines at the frame tick.
  void Update();

  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& h) override;

 private:
  void StartSegment();
  void StepFrames();
  void StepPath();
};
