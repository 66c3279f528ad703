#include "ui/b_animation.h"

#include <cmath>

#include "res/frame_now.h"
#include "ui/gk_menuhandler.h"
#include "ui/widget_pics.h"

TB_Animation::TB_Animation(Tgk_GrBasic* parent) : Tgk_GrBasic(parent) {
  Visible = 1;
  Enabled = 1;
}

void TB_Animation::SetFrames(uint8_t mode, uint16_t frameCount, int32_t interval,
                             const std::vector<int32_t>& pictures) {
  Mode = mode;
  FrameCount = frameCount;
  Frames.resize(frameCount);
  for (uint16_t i = 0; i < frameCount; ++i) Frames[i] = i;
  FramePos = 0;
  FrameStart = FrameNow;
  Pictures = pictures;
  FrameInterval = interval;
}

void TB_Animation::SetFrameSequence(const std::vector<uint16_t>& frames) {
  // The position is a byte: longer sequences keep their first 256 frames.
  Frames.assign(frames.begin(), frames.begin() + static_cast<std::ptrdiff_t>(std::min<size_t>(frames.size(), 256)));
  FrameCount = static_cast<uint16_t>(Frames.size());
}

void TB_Animation::Play() {
  Playing = 1;
  FrameStart = FrameNow;
}

void TB_Animation::Rewind() {
  FramePos = Backward && !Frames.empty() ? static_cast<uint8_t>(Frames.size() - 1) : 0;
  Play();
}

void TB_Animation::SetPath(const std::vector<WidgetPoint>& points) {
  // The index is 16 bits wide: a longer path keeps its first 65,535 points.
  Path.assign(points.begin(), points.begin() + static_cast<std::ptrdiff_t>(std::min<size_t>(points.size(), 65535)));
  PathIndex = 0;
  StartSegment();
}

void TB_Animation::StartMoving() {
  Moving = 1;
  StartSegment();
}

void TB_Animation::SetSpeed(uint8_t pixelsPerSecond) {
  Speed = pixelsPerSecond;
  if (Moving) StartSegment();
}

void TB_Animation::StartSegment() {
  if (PathIndex >= Path.size()) {
    Moving = 0;
    return;
  }
  SegmentStart = FrameNow;
  SegmentFrom = WidgetPoint{X, Y};
  double dx = 0;
  double dy = 0;
  for (;;) {
    const WidgetPoint t = Path[PathIndex];
    dx = static_cast<double>(t.x) - X;
    dy = static_cast<double>(t.y) - Y;
    SegmentLength = static_cast<int32_t>(std::nearbyint(std::sqrt(dx * dx + dy * dy)));
    if (SegmentLength != 0) break;
    // A point at the current position is passed over without a waypoint.
    ++PathIndex;
    if (PathIndex >= Path.size()) {
      Moving = 0;
      return;
    }
  }
  DirY = dy / SegmentLength;
  DirX = dx / SegmentLength;
  const WidgetPoint s = SegmentFrom;
  const WidgetPoint t = Path[PathIndex];
  if (s == t) Quadrant = 0;
  else if (t.x >= s.x && t.y <= s.y) Quadrant = 1;
  else if (t.x >= s.x) Quadrant = 2;
  else if (t.y >= s.y) Quadrant = 3;
  else Quadrant = 4;
}

void TB_Animation::StepFrames() {
  if (!Playing || static_cast<int32_t>(FrameNow - FrameStart) <= 0 || FrameCount == 0 || Pictures.empty() ||
      Frames.empty())
    return;
  if (static_cast<int64_t>(FrameNow - FrameStart) <= FrameInterval) return;
  FrameStart = FrameNow;
  const auto last = static_cast<uint8_t>(Frames.size() - 1);
  if (!Backward) {
    if (FramePos < last) {
      ++FramePos;
    } else if (Loop) {
      if (OnLoop) OnLoop(Tag);
      FramePos = 0;
    } else {
      Stop();
      if (OnFramesEnd) OnFramesEnd(Tag);
    }
  } else {
    if (FramePos > 0) {
      --FramePos;
    } else if (Loop) {
      if (OnLoop) OnLoop(Tag);
      FramePos = last;
    } else {
      Stop();
      if (OnFramesEnd) OnFramesEnd(Tag);
    }
  }
}

void TB_Animation::StepPath() {
  if (!Moving || static_cast<int32_t>(FrameNow - SegmentStart) <= 0 || PathIndex >= Path.size()) return;
  const double d = std::nearbyint(static_cast<double>(FrameNow - SegmentStart) / 1000.0 * Speed);
  const auto cx = static_cast<int32_t>(SegmentFrom.x + std::nearbyint(d * DirX));
  const auto cy = static_cast<int32_t>(SegmentFrom.y + std::nearbyint(d * DirY));
  const WidgetPoint t = Path[PathIndex];
  bool reached = false;
  switch (Quadrant) {
    case 0: reached = true; break;
    case 1: reached = cx >= t.x && cy <= t.y; break;
    case 2: reached = cx >= t.x && cy >= t.y; break;
    case 3: reached = cx <= t.x && cy >= t.y; break;
    default: reached = cx <= t.x && cy <= t.y; break;
  }
  if (!reached) {
    X = cx;
    Y = cy;
    return;
  }
  X = t.x;
  Y = t.y;
  const uint16_t index = PathIndex;
  if (OnWaypoint) OnWaypoint(Tag, index);
  if (index + 1u == Path.size() && OnPathEnd) OnPathEnd(Tag);
  PathIndex = static_cast<uint16_t>(index + 1);
  StartSegment();
}

void TB_Animation::Update() {
  if (!Enabled) return;
  StepFrames();
  StepPath();
}

void TB_Animation::Paint(Surface& target) {
  if (FramePos >= Frames.size() || Mode != 1 || Pictures.empty() || Pictures[0] < 0 || WidgetPics == nullptr)
    return;
  const int32_t f = Frames[FramePos];
  const WidgetPoint o = ParentOrigin();
  WidgetPics->DrawPicRect(Pictures[0], target, o.x + X, o.y + Y, Rect{Width * f, 0, Width * (f + 1), Height}, true);
}

void TB_Animation::Render(Tgk_MenuHandler& h) {
  if (!Visible) return;
  Update();
  if (h.Target != nullptr) Paint(*h.Target);
}
