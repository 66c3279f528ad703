/*
 * Moves a follower toward a target by elapsed time and works out where that target lies behind its
 * owner. LineOffset gives the place in the line and ReachableTarget shifts a point to one that can
 * be walked to; StartWalk then records start, target and tick, and WalkFrame derives the position
 * from those on later frames. Because the position is computed from the start point and not added
 * up step by step, start and tick must be reset together. The animation clock and the light stamp
 * are independent of the walk.
 */
#include "chars/map_follower.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "chars/gk_man.h"
#include "chars/man_utils.h"
#include "features/dov_kdraw.h"
#include "features/housing/tev_kdraw.h"
#include "res/frame_now.h"
#include "res/gk_cachepicdb.h"
#include "res/gk_memsur.h"
#include "res/light_mask.h"
#include "world/gk_scenectrl.h"
#include "world/map/gk_mapctrl.h"

namespace {

// An offset in pixels from the owner. Eight bits are enough for the tables below, whose largest
// step is 46; a step beyond 127 would need a wider type.
struct LineStep {
  int8_t X, Y;
};
// Rows by direction: one follower, a pair (places 0, 1), a triple (0..2).
constexpr LineStep kSceneOne[8] = {{0, 46}, {34, 34}, {46, 0}, {34, -34}, {0, -46}, {-34, -34}, {-46, 0}, {-34, 34}};
// The offsets point away from the walking direction: direction 0 is up, so both places have y =
// 38, below the owner, 20 pixels to either side.
constexpr LineStep kScenePair[8][2] = {{{-20, 38}, {20, 38}},   {{16, 34}, {42, 16}},   {{38, 20}, {30, -18}},
                                       {{42, -16}, {16, -34}},  {{22, -38}, {-22, -38}}, {{-16, -34}, {-42, -16}},
                                       {{-30, -16}, {-38, 22}}, {{-42, 16}, {-16, 34}}};
constexpr LineStep kSceneTriple[8][3] = {
    {{-38, 38}, {0, 38}, {38, 38}},     {{8, 46}, {30, 30}, {46, 8}},       {{41, 25}, {38, -4}, {33, -21}},
    {{46, -8}, {30, -30}, {8, -46}},    {{38, -38}, {0, -38}, {-38, -38}},  {{-8, -46}, {-30, -30}, {-46, -8}},
    {{-33, -21}, {-38, -4}, {-41, 25}}, {{-46, 8}, {-30, 30}, {-8, 46}}};
// The ground maps use shorter steps: a single follower walks 34 pixels behind instead of 46.
constexpr LineStep kGroundOne[8] = {{0, 34}, {25, 25}, {34, 0}, {25, -25}, {0, -34}, {-25, -25}, {-34, 0}, {-25, 25}};
constexpr LineStep kGroundPair[8][2] = {{{-17, 27}, {17, 27}},   {{11, 27}, {31, 11}},   {{27, 17}, {22, -14}},
                                        {{31, -11}, {11, -17}},  {{17, -27}, {-17, -27}}, {{-11, -27}, {-31, -11}},
                                        {{-22, -14}, {-27, 15}}, {{-31, 11}, {-11, 27}}};
constexpr LineStep kGroundTriple[8][3] = {
    {{-28, 28}, {0, 28}, {28, 28}},     {{6, 34}, {22, 22}, {34, 6}},       {{32, 18}, {28, -2}, {24, -14}},
    {{34, -6}, {22, -22}, {6, -34}},    {{28, -28}, {0, -28}, {-28, -28}},  {{-6, -34}, {-22, -22}, {-34, -6}},
    {{-24, -14}, {-28, -2}, {-28, 18}}, {{-34, 6}, {-22, 22}, {-6, 34}}};

int32_t FollowerTrunc(double v) {
  // A NaN becomes 0 and values beyond int32_t stick at its limits, since casting either directly
  // would be undefined.
  if (!(v == v)) return 0;
  if (v >= static_cast<double>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
  if (v <= static_cast<double>(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(std::trunc(v));
}

}  // namespace

MapFollower::MapFollower(Tgk_Man* owner) : Owner(owner) {}

void MapFollower::PlaceAt(int32_t x, int32_t y) {
  // With start, target and position equal, the next WalkFrame finds no distance and stops. State,
  // Direction and the tick keep their values.
  X = TargetX = StartX = x;
  Y = TargetY = StartY = y;
}

void MapFollower::StopFollow() {
  StartX = TargetX = X;
  StartY = TargetY = Y;
  MoveStartTick = FrameNow;
  State = 0;
}

int32_t MapFollower::SceneKindNow() { return GameScene != nullptr ? GameScene->SceneKind : -1; }

void MapFollower::LineOffset(int32_t sceneKind, int32_t direction, int32_t count, int32_t place, int32_t& dx,
                             int32_t& dy) {
  dx = dy = 0;
  const bool ground = sceneKind == 0;
  if (!ground && sceneKind != 1 && sceneKind != 6 && sceneKind != 8) return;
  // Input out of range leaves (0, 0), the owner's own place.
  if (direction < 0 || direction > 7 || count < 1) return;
  const size_t d = static_cast<size_t>(direction);
  LineStep s{0, 0};
  if (count == 1) {
    s = ground ? kGroundOne[d] : kSceneOne[d];
  } else if (count == 2) {
    const size_t p = static_cast<size_t>(std::clamp(place, 0, 1));
    s = ground ? kGroundPair[d][p] : kScenePair[d][p];
  } else {
    // Four or five: the triple row's last place rather than past its end.
    const size_t p = count == 3 ? static_cast<size_t>(std::clamp(place, 0, 2)) : 2;
    s = ground ? kGroundTriple[d][p] : kSceneTriple[d][p];
  }
  dx = s.X;
  dy = s.Y;
}

void MapFollower::ReachableTarget(int32_t& x, int32_t& y, bool near) {
  const int32_t kind = SceneKindNow();
  if (kind == 0 || kind == 1) {
    if (MapView == nullptr) return;
    if (near)
      MapView->MoveToFreeCellNear(x, y, 50);
    else
      MapView->MoveToFreeCell(x, y, 50);
    return;
  }
  if (kind != 6 && kind != 8) return;
  // These layouts follow the own character whoever the owner is.
  const Tgk_Man* own = MapCharacters != nullptr ? MapCharacters->OwnMan : nullptr;
  if (own == nullptr) return;
  // A nonzero answer ends here with x and y as FollowStepOnTiles left them.
  if (Tgk_MapCtrl::FollowStepOnTiles(x, y, own->X, own->Y) != 0) return;
  const LayoutGrid* grid = kind == 6 ? static_cast<const LayoutGrid*>(HqLayout) : HomeLayout;
  if (grid == nullptr) return;
  int32_t a = 0, b = 0;
  grid->PixelToCell(own->X, own->Y, a, b);
  // Going to the cell and back yields the cell's pixel, not the character's exact position.
  grid->CellToPixel(a, b, x, y);
}

void MapFollower::StartWalk(int32_t x, int32_t y) {
  TargetX = x;
  TargetY = y;
  // A new target in mid-walk must restart from the current position and tick, or the time already
  // spent would count toward the new stretch and the figure would leap.
  StartX = X;
  StartY = Y;
  MoveStartTick = FrameNow;
  Direction = Direction8Of(X, Y, x, y);
  State = 1;
}

MapFollower::WalkStep MapFollower::WalkFrame(int32_t s, bool jumpTest) {
  const int64_t dx = static_cast<int64_t>(TargetX) - StartX;
  const int64_t dy = static_cast<int64_t>(TargetY) - StartY;
  // Besides ending the walk, this keeps the distance below from being zero as a divisor.
  if (dx == 0 && dy == 0) {
    State = 0;
    return WalkStep::Stopped;
  }
  // The whole stretch from start to target is tested, not what remains of it. The box is half
  // open: -3000 is still walked, 3000 jumps.
  if (jumpTest && (dx < -3000 || dx >= 3000 || dy < -3000 || dy >= 3000)) {
    X = TargetX;
    Y = TargetY;
    State = 0;
    return WalkStep::Jumped;
  }
  // The unsigned difference stays right when the tick counter wraps round.
  const uint32_t elapsed = FrameNow - MoveStartTick;
  const auto dist = static_cast<float>(std::sqrt(static_cast<double>(dx * dx + dy * dy)));
  // Speed s covers s / 2000 pixels per tick. For a stretch of (300, 400), s = 200 and 1000 ticks,
  // the distance is 500, the scale 1000000 and the advance (60, 80), which is 100 pixels.
  const double scale = static_cast<double>(dist) * 2000.0;
  const auto fx = static_cast<float>(static_cast<double>(dx * s * static_cast<int64_t>(elapsed)) / scale + StartX);
  const auto fy = static_cast<float>(static_cast<double>(dy * s * static_cast<int64_t>(elapsed)) / scale + StartY);
  int64_t nx = FollowerTrunc(fx), ny = FollowerTrunc(fy);
  // Keeps the sum of the coordinates even. It comes before the clamping so that the added pixel
  // cannot carry x past the target, as it would on a straight vertical walk.
  if (((nx + ny) & 1) != 0) ++nx;
  // Not past the target, seen from the start point.
  if (TargetX >= StartX ? nx > TargetX : nx < TargetX) nx = TargetX;
  if (TargetY >= StartY ? ny > TargetY : ny < TargetY) ny = TargetY;
  // A coordinate that would go back re-bases the walk instead and stays.
  const auto take = [this](int32_t& pos, int64_t n, int32_t target) {
    const bool back = target < pos ? n >= pos : n < pos;
    if (back) {
      // Both start coordinates and the tick are reset together, because the next frame measures
      // both axes from them.
      StartX = X;
      StartY = Y;
      MoveStartTick = FrameNow;
      return;
    }
    pos = static_cast<int32_t>(n);
  };
  take(X, nx, TargetX);
  take(Y, ny, TargetY);
  // The frame of arrival still answers Moved; the caller learns of the arrival from State.
  if (X == TargetX && Y == TargetY) State = 0;
  return WalkStep::Moved;
}

void MapFollower::StepFrame(uint32_t duration) {
  if (FrameNow - FrameTick <= duration) return;
  // The clock restarts from now, so a long pause advances one picture and not several.
  FrameTick = FrameNow;
  if (++Frame >= FrameCount) Frame = 0;
}

void MapFollower::StampLightSpot(int32_t kind, int32_t frame, int32_t cx, int32_t cy, bool doubled) {
  if (kind < 1 || kind > 4) return;
  const Tgk_PlainPic* spot = LightMaskPics[kind - 1][frame & 1];
  if (spot == nullptr || spot->Pixels == nullptr || FramePic2 == nullptr || FramePic2->Pixels == nullptr) return;
  // The screen size is an upper limit; a smaller frame picture narrows the area further.
  const int64_t width = std::min(FramePic2->Width, 800), height = std::min(FramePic2->Height, 600);
  int64_t x = static_cast<int64_t>(cx) - spot->Width / 2;
  int64_t y = static_cast<int64_t>(cy) - spot->Height / 2;
  if (x >= width || y >= height || x + spot->Width <= 0 || y + spot->Height <= 0) return;
  Rect r{0, 0, spot->Width, spot->Height};
  // A spot at x = -10 starts at its own column 10 and is drawn at 0.
  if (x < 0) r.left = static_cast<int>(-x), x = 0;
  if (y < 0) r.top = static_cast<int>(-y), y = 0;
  // Cuts the far side after the near one, since it depends on the new left and x. A spot 64 wide
  // at x = 780 on 800 pixels keeps columns 0 to 19.
  r.right = static_cast<int>(std::min<int64_t>(r.right, r.left + (width - x)));
  r.bottom = static_cast<int>(std::min<int64_t>(r.bottom, r.top + (height - y)));
  if (r.Empty()) return;
  MergeIntoLightMask(*spot, r, static_cast<int>(x), static_cast<int>(y),
                     doubled ? LightMerge::Doubled : LightMerge::Max);
}
