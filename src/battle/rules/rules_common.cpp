/*
 * Finds fighters by table and slot, and draws random numbers either repeatably from seed and table
 * or through a replaceable function.
 */
#include "battle/rules/rules_common.h"

#include "platform/random.h"
#include "windows/gk_noteform.h"

namespace battle_rules {

Human* FighterAt(TBX_Fight& f, int32_t table, int32_t slot) {
  if (slot < 0 || slot >= TBX_Fight::SlotCount) return nullptr;
  if (table == 1) return &f.People[slot];
  if (table == 2) return &f.Npcs[slot];
  return nullptr;
}

std::array<uint8_t, 256> SharedRandomTable{};

int32_t RandomFromTable(const TBX_Fight& f, uint8_t index, int32_t range) {
  // Wraps past the end: index 250 with seed 10 reads entry 4.
  const uint32_t i = (index + f.FightSeed) % 256u;
  return SharedRandomTable[i] % (range < 1 ? 1 : range);
}

std::function<int32_t(int32_t)> ThinkerDraw = [](int32_t n) {
  // Clamped before the cast, which would turn a negative n into a huge bound.
  return static_cast<int32_t>(RandomBelow(n < 1 ? 1u : static_cast<uint32_t>(n)));
};

void RulesNotice(const char* text) { LogNotice(text); }

}  // namespace battle_rules
