// The event-fight rows of family 169 while a fight runs: each payload of
// the input (a 16-bit little-endian length and its bytes) picks one of the
// event-fight sub-codes by its first byte and hands it the rest, so blocks,
// life lists, marks, tags, markers, boss tables and the trap grid are
// written with arbitrary cells, slots and counts. The fight lasts from
// input to input unless a payload ended the battle.
#include <iterator>

#include "battle/bx_fight.h"
#include "family_fuzz.h"

namespace {

constexpr uint8_t kEventFightSubs[] = {25,  26,  27,  28,  29,  30,  31,  32,  37,  38,  40,  41,  42,
                                       43,  45,  48,  49,  55,  57,  58,  60,  70,  118, 119, 130, 131,
                                       132, 149, 152, 189, 190, 191, 196, 197, 200, 201, 202, 207, 215};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzharness::UseOwnDataFolder();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static fuzzharness::StageHarness h;
  static TBX_Fight* fight = nullptr;
  if (fight == nullptr) {
    fight = new TBX_Fight();
    fight->PeopleHighWater = 3;
    fight->NpcHighWater = 2;
    for (int i = 0; i < 3; ++i) {
      fight->People[i].InUse = 1;
      fight->People[i].CharId = 1000 + i;
      fight->People[i].Life = fight->People[i].MaxLife = 100;
    }
    fight->Npcs[1].InUse = 1;
    fight->Npcs[1].Number = 58066;
    fight->Npcs[1].CharId = 100000000 + 100000 + 58066;
    fight->Npcs[1].Life = 100;
  }
  // The battle kind and number and the searched slots come from the input
  // too: kinds 13 and 28 and the marker battle open their own rows.
  if (size >= 2) {
    fight->BattleKind = data[0] % 2 == 0 ? 13 : 28;
    fight->BattleNumber = data[0] % 4 < 2 ? 1736603 : 1;
    fight->FighterLimit = data[1];
    data += 2;
    size -= 2;
  }
  CurrentFight = fight;
  h.ResetInGame();
  familyfuzz::ForEachPicked(h, data, size, [&](uint8_t pick, const std::string& rest) {
    const uint8_t sub = kEventFightSubs[pick % std::size(kEventFightSubs)];
    h.Dispatch(169, std::string(1, static_cast<char>(sub)) + rest);
  });
  // A payload that ended the battle freed the fight with it.
  if (CurrentFight != fight) fight = nullptr;
  CurrentFight = nullptr;
  return 0;
}
