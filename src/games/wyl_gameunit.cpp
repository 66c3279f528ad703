/*
 * Moves and draws one picture whose behaviour is picked by its mode. A game places the unit, then
 * calls Step once a frame, which advances the animation and hands over to the routine of that
 * mode, and Render, which draws what the step left behind. The movement routines keep a logical
 * position and a target, and derive from them the screen corner and the part of the picture to
 * show. Some modes move only when the owner's kind matches, and without an owner the play area is
 * empty.
 */
#include "games/wyl_gameunit.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "res/frame_now.h"
#include "res/gk_memsur.h"

namespace {

bool UnitAreaHolds(const Rect& a, int32_t x, int32_t y) {
  return x >= a.left && x < a.right && y >= a.top && y < a.bottom;
}

Rect Moved(const Rect& r, int32_t dx) { return Rect{r.left + dx, r.top, r.right + dx, r.bottom}; }

}  // namespace

// The owner is kept as a bare pointer, so it must outlive the unit. A frame count of 0 becomes 1
// because Step takes the frame modulo the count.
TWyl_GameUnit::TWyl_GameUnit(std::string_view picture, const GameUnitOwner* owner, uint8_t frameCount)
    : Owner(owner), FrameCount(frameCount == 0 ? 1 : frameCount), LastFrameTick(FrameNow) {
  if (!picture.empty()) Picture.reset(LoadGamePicture(kSharkGameArchive, picture));
}

TWyl_GameUnit::~TWyl_GameUnit() = default;

Rect TWyl_GameUnit::Area() const { return Owner != nullptr ? Owner->PlayArea : Rect{}; }

// PosX and PosY become the centre and the target is the same point, so a steering or swimming unit
// stands still until its target is moved.
void TWyl_GameUnit::Place(int32_t x, int32_t y, int32_t width, int32_t height, int32_t speed, uint8_t mode) {
  X = x;
  Y = y;
  Width = width;
  Height = height;
  SrcRect = Rect{0, 0, width, height};
  PosX = x + width / 2;
  PosY = y + height / 2;
  TargetX = PosX;
  TargetY = PosY;
  Speed = speed;
  Mode = mode;
  HasPicture2 = mode == UnitScroll;
  Visible = 1;
}

// Restarts a unit with the size and picture it already has. In training TargetX begins one width
// before the right edge, which times the wrap in Drift; in a race PosX is the centre and TargetY
// equals PosY, so the swim starts level.
void TWyl_GameUnit::Launch(int32_t x, int32_t y, int32_t speed) {
  X = PosX = x;
  Y = PosY = y;
  const uint8_t kind = Owner != nullptr ? Owner->Kind : static_cast<uint8_t>(GameUnitOwner::None);
  if (kind == GameUnitOwner::Training) TargetX = Area().right - Width;
  if (kind == GameUnitOwner::Race) {
    PosX = x + Width / 2;
    TargetY = PosY;
  }
  Speed = speed;
  Visible = 1;
  Halted = 0;
}

// Mode, Frame and HasPicture2 stay as they were; a unit that is to move in another way needs them
// set separately.
void TWyl_GameUnit::Setup(int32_t x, int32_t y, int32_t width, int32_t height, int32_t speed,
                          std::string_view picture) {
  X = PosX = x;
  Y = PosY = y;
  Width = width;
  Height = height;
  const uint8_t kind = Owner != nullptr ? Owner->Kind : static_cast<uint8_t>(GameUnitOwner::None);
  if (kind == GameUnitOwner::Training || kind == GameUnitOwner::Race) TargetX = Area().right - width;
  if (kind == GameUnitOwner::Catching) TargetY = Area().bottom - height;
  Picture.reset(picture.empty() ? nullptr : LoadGamePicture(kSharkGameArchive, picture));
  Speed = speed;
  Visible = 1;
  SrcRect = Rect{0, 0, width, height};
  Halted = 0;
}

void TWyl_GameUnit::Step(int32_t pointerX, int32_t pointerY) {
  if (Mode == UnitPlayOnce && Frame + 1 >= FrameCount) return;
  const uint32_t now = FrameNow;
  // The unsigned difference stays right when the tick counter wraps.
  if (now - LastFrameTick > FrameInterval) {
    Frame = static_cast<uint8_t>((Frame + 1) % FrameCount);
    LastFrameTick = now;
  }
  if ((Mode == UnitSwim || Mode == UnitJump) && now - LastMoveTick < 30) return;
  // Halted stops only the movement; the animation above has already advanced.
  if (Halted == 1) return;
  switch (Mode) {
    case UnitScroll: Scroll(); break;
    case UnitDriftRight: Drift(); break;
    case UnitFall: Fall(); break;
    case UnitSteer:
      if (Owner != nullptr && Owner->Kind == GameUnitOwner::Training) Steer(pointerX, pointerY, false);
      break;
    case UnitSteerX:
      if (Owner != nullptr && Owner->Kind == GameUnitOwner::Catching) Steer(pointerX, pointerY, true);
      break;
    case UnitSwim:
      if (Owner != nullptr && Owner->Kind == GameUnitOwner::Race) Swim();
      break;
    case UnitJump:
      if (Owner != nullptr && Owner->Kind == GameUnitOwner::Race) JumpToTarget();
      break;
    default: break;
  }
}

// The picture is as wide as the scene; TargetX marks the seam of the two
// pieces.
void TWyl_GameUnit::Scroll() {
  const Rect a = Area();
  const int32_t w = Width, h = Height;
  PosX += Speed;
  TargetX += Speed;
  if (TargetX > a.right + 12) TargetX = a.left - 12;
  // With an area from 0 to 800, a width of 800 and TargetX wrapped to 300, the first piece puts
  // columns 0 to 500 at 300 and the second puts columns 500 to 800 at 0.
  if (TargetX < PosX) {
    X = TargetX;
    SrcRect = PosX > a.right + 12 ? Rect{0, 0, a.right - TargetX, h} : Rect{0, 0, w, h};
  } else {
    X = a.left - 12;
    SrcRect = Rect{w - (PosX - (a.left - 12)), 0, w, h};
  }
  if (X > a.left - 12) {
    X2 = a.left;
    SrcRect2 = Rect{w - (X - a.left), 0, w, h};
  } else if (X == a.left - 12) {
    X2 = TargetX;
    SrcRect2 = Rect{0, 0, a.right - TargetX, h};
  }
}

// PosX is the leading right edge; TargetX the left edge once it wrapped to
// the area's left.
void TWyl_GameUnit::Drift() {
  const Rect a = Area();
  const int32_t w = Width, h = Height;
  PosX += Speed;
  TargetX += Speed;
  if (PosX > a.right + w) Visible = 0;
  if (TargetX > a.right) TargetX = a.left;
  // After a training launch at 0 with an area from 0 to 800 and a width of 100, TargetX starts at
  // 700. While PosX runs to 100 the right part grows at the left edge: at 30, columns 70 to 100
  // show. Once TargetX passes 800 it wraps to 0 and the whole picture travels on, cut at the right
  // edge when PosX passes 800.
  if (TargetX < PosX) {
    X = TargetX;
    SrcRect = PosX > a.right ? Rect{0, 0, a.right - TargetX, h} : Rect{0, 0, w, h};
  } else {
    X = a.left;
    SrcRect = Rect{w - (PosX - a.left), 0, w, h};
  }
}

// Drift turned downwards: PosY is the leading bottom edge, TargetY the top edge after the wrap.
// Setup in the catching game starts TargetY one height above the bottom, so a unit set up at the
// area's top wraps when it has fully entered.
void TWyl_GameUnit::Fall() {
  if (Speed == 0) return;
  const Rect a = Area();
  const int32_t w = Width, h = Height;
  PosY += Speed;
  TargetY += Speed;
  if (PosY > a.bottom + h) Visible = 0;
  if (TargetY > a.bottom) TargetY = a.top;
  if (TargetY < PosY) {
    Y = TargetY;
    SrcRect = PosY > a.bottom ? Rect{0, 0, w, a.bottom - TargetY} : Rect{0, 0, w, h};
  } else {
    Y = a.top;
    SrcRect = Rect{0, h - (PosY - a.top), w, h};
  }
}

void TWyl_GameUnit::Steer(int32_t pointerX, int32_t pointerY, bool alongX) {
  const Rect a = Area();
  const int32_t hw = Width / 2, hh = Height / 2;
  const bool under = alongX ? std::abs(pointerX - PosX) < 5
                            : UnitAreaHolds(Rect{PosX - 5, Y, PosX + 5, Y + Height}, pointerX, pointerY);
  // Moving the target onto the unit keeps later steps at rest until a new target is set.
  if (under) {
    TargetX = PosX;
    TargetY = PosY;
    return;
  }
  const int32_t dx = TargetX - PosX, dy = TargetY - PosY;
  if (dx == 0 && dy == 0) return;
  // The step is Speed * 15 / 2000 pixels long. At speed 400 that is 3, and a way of 30 by 40 gives
  // 1.8 and 2.4, cut to 1 and 2. Below speed 134 both parts are cut to 0.
  const float k = static_cast<float>(Speed) * 15.0f /
                  (std::sqrt(static_cast<float>(dx) * dx + static_cast<float>(dy) * dy) * 2000.0f);
  PosX += static_cast<int32_t>(std::trunc(static_cast<float>(dx) * k));
  PosY += static_cast<int32_t>(std::trunc(static_cast<float>(dy) * k));
  PosX = std::max(PosX, a.left + hw);
  PosX = std::min(PosX, a.right - hw);
  if (alongX) {
    PosY = std::max(PosY, a.top + hh);
    // A unit whose lower edge is less than 12 pixels above the area's bottom snaps down onto it.
    if (PosY > a.bottom - hh - 12) PosY = a.bottom - hh;
  } else {
    PosY = std::max(PosY, a.top + hh + 45);
    PosY = std::min(PosY, a.bottom - hh - 70);
  }
  X = PosX - hw;
  Y = PosY - hh;
}

void TWyl_GameUnit::Swim() {
  const Rect a = Area();
  const int32_t w = Width, h = Height, hw = Width / 2, hh = Height / 2;
  LastMoveTick = FrameNow;
  const int32_t dx = TargetX - PosX, dy = TargetY - PosY;
  if (dx == 0 && dy == 0) return;
  const float k = static_cast<float>(SpeedScale * SpeedFactor) /
                  (std::sqrt(static_cast<float>(dx) * dx + static_cast<float>(dy) * dy) * 2000.0f);
  // A step longer than the way left (or no number at all, from a speed the
  // server made huge) is the way left.
  const auto step = [k](int32_t d) {
    const float f = static_cast<float>(d) * k;
    return std::fabs(f) <= static_cast<float>(std::abs(d)) ? static_cast<int32_t>(std::trunc(f)) : d;
  };
  int32_t sx = step(dx);
  // From a scale of 10000 up, x gains at least one pixel a move while any way is left, even with a
  // tiny SpeedFactor.
  if (SpeedScale >= 10000 && sx == 0 && dx != 0) sx = dx > 0 ? 1 : -1;
  PosX += sx;
  int32_t sy = step(dy);
  PosY += sy;
  SrcRect = Rect{0, 0, w, h};
  // The picture may reach 11 pixels past the right edge. With a width of 100, an edge at 800 and
  // PosX at 780, the right side would be at 830, so 19 columns are cut and it ends at 811.
  if (PosX >= a.right - hw && PosX < a.right + hw) SrcRect.right = std::min(w, w - (PosX + hw - a.right - 11));
  X = PosX - hw;
  Y = PosY - hh;
  ClipLeftAndShow();
}

void TWyl_GameUnit::JumpToTarget() {
  LastMoveTick = FrameNow;
  PosX = TargetX;
  SrcRect = Rect{0, 0, Width, Height};
  X = PosX - Width / 2;
  ClipLeftAndShow();
}

// A unit entering at the left shows its right part from the area's edge;
// it is seen while its corner lies in the area.
void TWyl_GameUnit::ClipLeftAndShow() {
  const Rect a = Area();
  // With a width of 100 and the edge at 0, PosX 20 shows columns 30 to 100 at 0. This replaces the
  // source rectangle the caller has set.
  if (PosX < a.left + Width / 2) {
    X = a.left;
    SrcRect = Rect{Width / 2 - (PosX - a.left), 0, Width, Height};
  }
  Visible = UnitAreaHolds(a, X, Y) ? 1 : 0;
}

void TWyl_GameUnit::Render(Tgk_PlainPic& target) const {
  if (Visible == 1) Draw(target);
}

void TWyl_GameUnit::Draw(Tgk_PlainPic& target) const {
  if (Owner == nullptr || Picture == nullptr || target.Pixels == nullptr) return;
  // The source rectangles are kept in terms of frame 0. Frames lie side by side, so whole widths
  // lead to the current one.
  const int32_t shift = Frame * Width;
  if (!SrcRect.Empty()) target.DrawRect(X, Y, *Picture, Moved(SrcRect, shift), 1);
  if (HasPicture2 && !SrcRect2.Empty()) target.DrawRect(X2, Y, *Picture, Moved(SrcRect2, shift), 1);
}
