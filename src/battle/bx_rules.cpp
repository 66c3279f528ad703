#include "battle/bx_rules.h"

#include <cmath>
#include <string>

#include "battle/battle_fields.h"
#include "battle/bx_fight.h"
#include "battle/bx_occupancy.h"
#include "battle/bx_sender.h"
#include "chars/gk_manmanager.h"
#include "chars/gk_role.h"
#include "platform/random.h"
#include "world/gk_scenectrl.h"

bool SectSkillEnabled() { return false; }

bool IsNeighbourOfOwnCell(const TBX_Fight& f, int32_t row, int32_t column) {
  const Human& own = f.People[0];
  return std::abs(row - own.Row) <= 1 && std::abs(column - own.Column) <= 1;
}

bool AimAtObjectCell(TBX_Fight& f, int32_t row, int32_t column) {
  for (int32_t i = 0; i < f.ObjectCount && i < TBX_Fight::ObjectSlots; ++i) {
    const BattleObject& o = f.Objects[i];
    if (o.Template == 0) continue;
    if (row < o.Row - o.Depth + 1 || row > o.Row || column < o.Column - o.Width + 1 || column > o.Column) continue;
    f.Own().AimRow = static_cast<uint8_t>(o.Row);
    f.Own().AimColumn = static_cast<uint8_t>(o.Column);
    return true;
  }
  return false;
}

bool OwnHasArtGroup5500(const TBX_Fight& f) {
  if (f.People[0].SiegeRole == 1 || f.People[0].SiegeRole == 2 || OwnRole == nullptr) return false;
  for (const MartialArtSlot& s : OwnRole->MartialArts)
    if (s.ArtId >= 5500 && s.ArtId <= 5529) return true;
  return false;
}

bool OnMap1750Or1751() {
  return GameScene != nullptr && (GameScene->MapNumber == 1750 || GameScene->MapNumber == 1751);
}

int32_t ItemEffectClass(uint16_t itemId) { return WeaponClassOf(itemId); }

void SetModeButtonCaption(TBX_Fight& f, int32_t mode) {
  static const char* const kCaptions[3] = {"和平(L)", "服务(L)", "全体(L)"};
  if (mode < 0 || mode > 2) return;
  f.Tables[TBX_Fight::ButtonCount - 1].Caption.Set(kCaptions[mode]);
}

int32_t FindPeopleSlotById(const TBX_Fight& f, int32_t charId) {
  for (int32_t i = 0; i < f.PeopleHighWater && i < TBX_Fight::SlotCount; ++i)
    if (f.People[i].InUse != 0 && f.People[i].CharId == charId) return i;
  return -1;
}

bool UsesRosterLook(const TBX_Fight&, const Human& h) {
  if (h.Down == 1) return false;
  if (MapCharacters != nullptr && h.Number == MapCharacters->OwnId()) return true;
  return h.NotDrawn != 0 || h.Hidden != 1;
}

bool IsHeadquartersFight(const TBX_Fight& f) { return IsSiegeTypeFight(f); }

uint8_t NpcReportVerifyByte(double mix, uint32_t sum) {
  const auto key = static_cast<uint32_t>(std::fmod(std::fabs(mix), 65536.0));
  return static_cast<uint8_t>(0x80 | ((key * 31u + sum) % 128u));
}

void SendNpcTableReport(TBX_Fight& f, uint8_t type, uint8_t, int32_t) {
  std::vector<int32_t> slots;
  for (int32_t i = 0; i < f.NpcHighWater && i < TBX_Fight::SlotCount; ++i)
    if (f.Npcs[i].InUse != 0) slots.push_back(i);
  const bool watched = f.ViewMode == 5 || f.ViewMode == 6 || f.ViewMode == 8;
  const size_t chosen =
      slots.empty() || f.BattleKind == 9 || watched
          ? slots.size()
          : static_cast<size_t>(static_cast<uint64_t>(std::fabs(f.PlacementMix)) % slots.size());
  std::string records;
  uint32_t running = 0;
  for (size_t k = 0; k < slots.size(); ++k) {
    const Human& h = f.Npcs[slots[k]];
    std::string r = WriteBattleInt32(h.CharId);
    r += static_cast<char>(h.Camp);
    r += static_cast<char>(h.AiStep);
    r += static_cast<char>(h.Placed);
    for (char ch : r) running += static_cast<uint8_t>(ch);
    const bool keyed = k == 0 || k == chosen;
    r += static_cast<char>(keyed ? NpcReportVerifyByte(f.PlacementMix, running) : RandomBelow(128));
    r += WriteBattleWord(h.NpcLevel);
    records += r;
  }
  const uint8_t count = static_cast<uint8_t>(slots.size());
  std::string tail;
  tail += static_cast<char>(count);
  tail += static_cast<char>(CheckByteForVariant(count % 12 + 1));
  tail += records;
  uint32_t sum = 0;
  for (char ch : tail) sum += static_cast<uint8_t>(ch);
  SendTyped(type, WriteBattleInt32(static_cast<int32_t>(sum)) + tail);
}
