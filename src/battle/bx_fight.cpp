#include "battle/bx_fight.h"

#include "chars/gk_role.h"
#include "res/item_table.h"

TBX_Fight* CurrentFight = nullptr;

void CancelBattleSelection() {
  if (OwnRole != nullptr) OwnRole->BattleSelectionPending = 0;
}

int32_t WeaponClassOf(uint16_t itemId) {
  // The plain-attack codes 101..105 name no weapon.
  if (itemId >= 101 && itemId <= 105) itemId = 0;
  const uint16_t index = ItemIndexOfId(itemId);
  if (index == 0) return 0;
  const uint8_t kind = ItemTable[index].Kind();
  return kind >= 1 && kind <= 5 ? 10 + kind : 0;
}

bool TBX_Fight::WeaponFitsSkillItem(uint16_t itemId) const {
  const uint16_t weapon = OwnRole != nullptr ? OwnRole->WornSlots[5].ItemId : 0;
  int32_t weaponClass = 0;
  if (weapon >= 15901 && weapon <= 15906) {
    static constexpr int32_t kSpecialClasses[6] = {0, 11, 14, 12, 15, 13};
    weaponClass = kSpecialClasses[weapon - 15901];
  } else if (weapon != 0) {
    weaponClass = WeaponClassOf(weapon);
  }
  if ((itemId >= 58603 && itemId <= 58611) || (itemId >= 58630 && itemId <= 58632))
    return weaponClass < 11 || weaponClass > 15;
  if (itemId >= 58612 && itemId <= 58620) return weaponClass == 12;
  if (itemId >= 58621 && itemId <= 58623) return weaponClass == 11;
  if (itemId >= 58624 && itemId <= 58629) return weaponClass == 13;
  if (itemId >= 58633 && itemId <= 58635) return weaponClass == 15;
  return false;
}

void RefreshBattleEquipEffects(TBX_Fight& fight) { ++fight.EquipEffectRefreshes; }
