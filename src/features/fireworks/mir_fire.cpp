#include "features/fireworks/mir_fire.h"

#include "platform/random.h"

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

}  // namespace

TMir_Fire::TMir_Fire(int32_t kind, int32_t variant, int32_t x, int32_t y) {
  const int32_t v = variant >= 1 && variant <= 5 ? variant : 1;
  const FireVariantRow& row = kFireVariants[v - 1];
  Kind = static_cast<uint8_t>(kind >= 1 && kind <= 5 ? kind : 1);
  Variant = static_cast<uint8_t>(v);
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
  Speed = static_cast<int32_t>(RandomBelow(Spread));
}

void TMir_Fire::Tick(int32_t age) { LastAge = age; }

void TMir_Fire::Draw(int32_t originX, int32_t originY) {
  (void)originX;
  (void)originY;
  ++Draws;
}
