/*
 * Looks up how far a sprite has to be moved when it is drawn, by draw table, id, direction and
 * action. The constructor fills one list of rows for all tables, and Shift walks it to the first
 * row that fits. Directions and actions are bit masks, so one row can serve several of them.
 */
#include "chars/sprite_placement.h"


namespace {
constexpr uint8_t kAll = 0xFF;
constexpr uint8_t kWalkAndAttack = (1u << 2) | (1u << 3);  // actions 2 and 3
}  // namespace

SpritePlacement::SpritePlacement() {
  using P = SpritePlacement;
  // Offsets are narrowed to 16 bits, so new rows must stay within that range. A row without masks
  // fits each valid direction and each action.
  auto row = [](int32_t id, P::Table t, int dx, int dy, uint8_t dirs = kAll, uint8_t acts = kAll) {
    return P::Row{id, t, dirs, acts, static_cast<int16_t>(dx), static_cast<int16_t>(dy)};
  };
  // Where an id has two rows in one table, their action masks are complements, so exactly one
  // fits. For 41056, action 2 gives 6, -34 and action 0 gives -44, -95.
  rows_ = {
      // The complete draw at full size.
      row(10052, P::kFullSize, 0, -10), row(10524, P::kFullSize, 0, -20), row(10525, P::kFullSize, 0, -20),
      row(10540, P::kFullSize, 0, 30), row(10594, P::kFullSize, 0, 40), row(10595, P::kFullSize, 0, 40),
      row(10683, P::kFullSize, 0, -80), row(10685, P::kFullSize, 0, -80), row(10698, P::kFullSize, 25, -33),
      row(10716, P::kFullSize, -47, -115), row(10778, P::kFullSize, 10, 0, 0x1F),  // not facing 5..7
      row(20609, P::kFullSize, 0, 70), row(41114, P::kFullSize, 0, -80), row(41116, P::kFullSize, 0, -160),
      row(44092, P::kFullSize, 0, -30), row(44095, P::kFullSize, 0, -30), row(44096, P::kFullSize, 0, -60),
      // The complete draw at 3/4 size.
      row(10052, P::kSmallSize, 0, -10), row(10524, P::kSmallSize, 0, -20), row(10525, P::kSmallSize, 0, -20),
      row(10775, P::kSmallSize, 0, -10), row(10777, P::kSmallSize, 0, -10),
      // Static objects.
      row(41025, P::kStaticObjects, 40, 0), row(41026, P::kStaticObjects, 67, 5),
      row(41040, P::kStaticObjects, 15, -38), row(41093, P::kStaticObjects, 18, 20),
      row(41180, P::kStaticObjects, -18, -26), row(41181, P::kStaticObjects, -18, -26),
      row(41200, P::kStaticObjects, 0, -40),
      // Placed scenery, by action.
      row(41056, P::kPlacedScenery, 6, -34, kAll, kWalkAndAttack),
      row(41056, P::kPlacedScenery, -44, -95, kAll, static_cast<uint8_t>(~kWalkAndAttack)),
      row(41051, P::kPlacedScenery, 2, -10, kAll, kWalkAndAttack),
      row(41051, P::kPlacedScenery, -45, -13, kAll, static_cast<uint8_t>(~kWalkAndAttack)),
      row(41391, P::kPlacedScenery, -165, -240, kAll, 1u << 1),
      row(41391, P::kPlacedScenery, -105, -220, kAll, static_cast<uint8_t>(~(1u << 1))),
      row(44031, P::kPlacedScenery, -30, -80), row(44036, P::kPlacedScenery, -30, -80),
      row(44041, P::kPlacedScenery, -30, -80),
      // Sprites with shadow frames of their own.
      row(20500, P::kShadowFrames, 0, 33), row(20501, P::kShadowFrames, 0, 56), row(20502, P::kShadowFrames, 0, 25),
  };
}

bool SpritePlacement::Shift(Table table, int32_t id, int32_t direction, int32_t action, int32_t& dx,
                            int32_t& dy) const {
  // Both outputs are zeroed first, so a caller may add them even when the result is false.
  dx = dy = 0;
  const int32_t dirBit = direction >= 0 && direction <= 7 ? direction : -1;
  // An action outside 0 to 6 uses bit 7, which the full and the inverted masks contain. Action 9
  // for 41056 therefore gives -44, -95.
  const int32_t actBit = action >= 0 && action <= 6 ? action : 7;
  for (const Row& r : rows_) {
    if (r.Id != id || r.TableNo != table) continue;
    // An invalid direction fits no row, not even one with the full mask. Testing it first also
    // avoids a shift by -1, which is undefined.
    if (dirBit < 0 || !(r.Directions & (1u << dirBit))) continue;
    if (!(r.Actions & (1u << actBit))) continue;
    dx = r.Dx;
    dy = r.Dy;
    return true;
  }
  return false;
}
