/*
 * Moves and draws a single bouncing spark. The constructor copies the variant's constants and
 * draws the random start, angle and speed. Tick, held back by FrameNow, picks a frame, calls Move
 * and then sets the source cell, which Draw merely copies to the overlay. Nothing is drawn until a
 * first Tick has set that cell.
 */
#include "features/fireworks/mir_fire.h"

#include <cmath>

#include "chars/gk_man.h"
#include "platform/random.h"
#include "res/frame_now.h"
#include "res/gk_cachepicdb.h"

namespace {

// The motion constants of a variant.
struct FireVariantRow {
  uint8_t spread, mode, gravity;
  int32_t fallMargin;
  uint8_t divisor;
  int16_t speedBonus, liftBase;
};
constexpr FireVariantRow kFireVariants[5] = {
    {5, 0, 0, 400, 2, 1, 1}, {20, 1, 1, 300, 2, 1, 1}, {20, 0, 1, 200, 2, 1, 1},
    {1, 0, 1, 200, 2, 15, 1}, {1, 0, 0, 400, 2, 5, 5},
};

struct FireKindRow {
  const char* picture;
  int32_t width, height;
};
constexpr FireKindRow kFireKinds[5] = {
    {"fre012", 36, 35}, {"fre013", 20, 22}, {"fre015", 20, 20}, {"fre014", 20, 30}, {"fre011", 42, 41},
};

const FireKindRow& FireKindOf(int32_t kind) { return kFireKinds[kind >= 1 && kind <= 5 ? kind - 1 : 0]; }

}  // namespace

int32_t TMir_Fire::FrameWidth(int32_t kind) { return FireKindOf(kind).width; }
int32_t TMir_Fire::FrameHeight(int32_t kind) { return FireKindOf(kind).height; }

TMir_Fire::TMir_Fire(int32_t kind, int32_t variant, int32_t x, int32_t y) {
  const int32_t v = variant >= 1 && variant <= 5 ? variant : 1;
  const FireVariantRow& row = kFireVariants[v - 1];
  Kind = static_cast<uint8_t>(kind >= 1 && kind <= 5 ? kind : 1);
  Variant = static_cast<uint8_t>(v);
  if (MenuPicCache != nullptr) PictureId = MenuPicCache->IndexOfPic(FireKindOf(Kind).picture);
  LaunchX = x + static_cast<int32_t>(RandomBelow(2));
  LaunchY = y + static_cast<int32_t>(RandomBelow(10));
  X = LaunchX;
  Y = LaunchY;
  Angle = static_cast<uint16_t>(RandomBelow(360));
  Spread = row.spread;
  Mode = row.mode;
  Gravity = row.gravity;
  FallMargin = row.fallMargin;
  Divisor = row.divisor;
  SpeedBonus = row.speedBonus;
  Lift = row.liftBase;
  // Gives 0 to Spread - 1. A spark that gets 0 never moves and only flickers in place.
  Speed = static_cast<int32_t>(RandomBelow(Spread));
}

void TMir_Fire::Tick(int32_t age) {
  if (FrameNow - StepMark <= 30) return;
  Frame = static_cast<uint8_t>(RandomBelow(15));
  // The burnt-out frame becomes gradually likelier: never up to age 74, since 74 + 16 is 90,
  // sometimes from 75, and always from 91.
  if (age + static_cast<int32_t>(RandomBelow(17)) > 90) Frame = 15;
  Move();
  const FireKindRow& k = FireKindOf(Kind);
  SourceCell = Rect{Frame * k.width, 0, (Frame + 1) * k.width, k.height};
  StepMark = FrameNow;
}

void TMir_Fire::Move() {
  // Also guards the divisions by Speed below.
  if (Speed == 0) return;
  Travel += Speed;
  const double angle = static_cast<double>(Angle);
  X = LaunchX + static_cast<int32_t>(std::trunc(std::cos(angle) * Travel));
  const auto s = static_cast<int32_t>(std::trunc(std::sin(angle) * Travel));
  const double a = static_cast<double>(s) / (Divisor != 0 ? Divisor : 1);
  const int64_t travel2 = int64_t{Travel} * Travel * Gravity;
  const int64_t speed2 = 2 * int64_t{Speed} * Speed;
  // Mode 0 keeps the fraction, the other mode divides whole numbers. With Gravity 1, Speed 10 and
  // Travel 30 that is 900 / 200, so 4.5 against 4.
  const double g = Mode == 0 ? static_cast<double>(travel2) / static_cast<double>(speed2)
                             : static_cast<double>(travel2 / speed2);
  Y = static_cast<int32_t>(
      std::trunc(LaunchY - Travel * (static_cast<double>(Lift) / Speed + 1.0) + g + a));
  if (Mode == 0) Angle = static_cast<uint16_t>(Angle + 5);
  const bool firstFall = Mode == 1 && FirstFlight != 0;
  // The landing height is the launch height plus the angle's share; the first flight in mode 1 may
  // fall FallMargin pixels further.
  const auto limit = static_cast<int32_t>(std::trunc(LaunchY + a + (firstFall ? FallMargin : 0)));
  if (firstFall ? Y >= limit : Y > limit) {
    // The landing point becomes the new launch point, with Travel back at 0 and a fresh angle.
    // Speed 10 goes 5, 2, 1, 0 over four landings, and then the spark rests.
    Y = LaunchY = limit;
    LaunchX = X;
    Travel = 0;
    Angle = static_cast<uint16_t>(RandomBelow(360));
    Speed /= 2;
    Lift = static_cast<int16_t>(Lift / 2);
    if (Mode == 1) FirstFlight = 0;
  }
}

void TMir_Fire::Draw(int32_t originX, int32_t originY) {
  Surface* back = Tgk_Man::OverlaySurface;
  if (back == nullptr || MenuPicCache == nullptr || SourceCell.Empty()) return;
  MenuPicCache->DrawPicRect(PictureId, *back, X - originX, Y - originY, SourceCell, true);
}
