// Arbitrary payloads of the pet family 183 while a fight runs: the grid
// traps (52..55) then write the fight's cells, its placed-object list and
// its fighters. The fight lasts from input to input unless a payload ended
// the battle (which frees it).
#include "battle/bx_fight.h"
#include "family_fuzz.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzharness::UseOwnDataFolder();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // One fight for the inputs, its placed-object list emptied for each.
  static TBX_Fight* fight = nullptr;
  if (fight == nullptr) {
    fight = new TBX_Fight();
    fight->BattleKind = 1;
    fight->PeopleHighWater = 2;
    for (int i = 0; i < 2; ++i) {
      fight->People[i].InUse = 1;
      fight->People[i].CharId = 1000 + i;
    }
  }
  fight->ContestCells.clear();
  CurrentFight = fight;
  familyfuzz::Run(183, data, size);
  // A payload that ended the battle freed the fight with it.
  if (CurrentFight != fight) fight = nullptr;
  CurrentFight = nullptr;
  return 0;
}
