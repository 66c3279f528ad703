// The scene's side of a battle start: the fight record gets the started
// battle's values, and the battle scene ends with the battle screen.
#include <string>

#include "battle/bx.h"
#include "battle/bx_fight.h"
#include "world/gk_scenectrl.h"

namespace {

void FillFight(uint8_t kind, int32_t number, int32_t seed, bool thinker, uint8_t byteA, uint8_t byteB,
               uint8_t fightMode) {
  TBX_Fight* f = CurrentFight;
  if (f == nullptr) return;
  f->BattleKind = kind;
  f->BattleNumber = number;
  f->FightSeed = static_cast<uint32_t>(seed);
  f->ThinkerFlag = thinker ? 1 : 0;
  f->FieldSide = byteA;
  f->ObjectMode = byteB;
  f->ViewMode = fightMode;
  // A scripted fight reads its end rules from its battle set.
  if (kind == 3 && BattleScreen != nullptr) {
    BattleScreen->LoadBattleEndRules("rol\\" + std::to_string(number) + ".xxx");
    f->EndRuleByte = f->LoseRules.EndRuleByte();
  }
}

}  // namespace

void Tgk_SceneCtrl::SetupBattle(int32_t opponentValue, bool thinker, uint16_t opponentNpcId, int32_t seed,
                                int32_t number, uint8_t fightMode, uint8_t, uint8_t kind, uint8_t byteB,
                                uint8_t byteA) {
  BattleOpponentValue = opponentValue;
  BattleOpponentNpcId = opponentNpcId;
  BattleEventNumber = 0;
  BattleFightMode = fightMode;
  FillFight(kind, number, seed, thinker, byteA, byteB, fightMode);
  BattleMode = true;
}

void Tgk_SceneCtrl::SetupEventBattle(int32_t opponentValue, uint8_t, uint8_t byteB, uint8_t fightMode, uint8_t,
                                     uint8_t kind, int32_t number, uint8_t thinkerByte, uint8_t byteA, int32_t seed,
                                     uint16_t eventNumber) {
  BattleOpponentValue = opponentValue;
  BattleOpponentNpcId = 0;
  BattleEventNumber = eventNumber;
  BattleFightMode = fightMode;
  // Event battles make this client the thinker only for the value 1.
  FillFight(kind, number, seed, thinkerByte == 1, byteA, byteB, fightMode);
  BattleMode = true;
}
