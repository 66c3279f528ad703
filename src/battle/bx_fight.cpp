#include "battle/bx_fight.h"

#include "chars/gk_role.h"

TBX_Fight* CurrentFight = nullptr;

void CancelBattleSelection() {
  if (OwnRole != nullptr) OwnRole->BattleSelectionPending = 0;
}
