/*
 * Sets WallAimed when an attackable object of a camp other than the own fighter's stands on the
 * cell; nothing here clears it.
 */
#include "battle/rules/rules_siege.h"

namespace battle_rules {

void AimWallCell(TBX_Fight& f, int32_t row, int32_t column) {
  const uint8_t camp = f.Own().Camp;
  for (int32_t i = 0; i < f.ObjectCount && i < TBX_Fight::ObjectSlots; ++i) {
    const BattleObject& o = f.Objects[i];
    if (o.InUse != 0 && o.Attackable != 0 && o.Camp != camp && o.Row == row && o.Column == column) {
      f.WallAimed = 1;
      return;
    }
  }
}

}  // namespace battle_rules
