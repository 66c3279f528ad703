/*
 * Decides what the own fighter may aim at or use in battle, and builds the messages for the NPC
 * table and for clicks on the small map of battle kind 19. The own fighter is read from People[0],
 * while role, stage, panel and link come from shared pointers that may be null and are tested
 * before use. The checks answer with a plain yes or no, a few of them with a notice to the player,
 * and leave sending to their caller.
 */
#include "battle/bx_rules.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "battle/battle_fields.h"
#include "battle/bx_fight.h"
#include "battle/bx_occupancy.h"
#include "battle/bx_sender.h"
#include "chars/gk_manmanager.h"
#include "chars/gk_role.h"
#include "features/events/dov_warkind19form.h"
#include "net/gk_commute.h"
#include "platform/clock.h"
#include "platform/random.h"
#include "stage/gk_stagectrl.h"
#include "windows/gk_noteform.h"
#include "world/gk_scenectrl.h"

bool SectSkillEnabled() { return false; }

// The own cell itself counts as a neighbour.
bool IsNeighbourOfOwnCell(const TBX_Fight& f, int32_t row, int32_t column) {
  const Human& own = f.People[0];
  return std::abs(row - own.Row) <= 1 && std::abs(column - own.Column) <= 1;
}

// An object's Row and Column name its highest cell, and it reaches back from there: Row 10 with
// Depth 3 covers rows 8 to 10. The aim goes to that anchor cell, not to the cell passed in. The
// first object in slot order wins; without a hit the aim stays as it was.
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

// The caption belongs to the last button; a mode outside 0..2 leaves it unchanged.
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

// The order matters: Down overrules even the own character, and NotDrawn overrules Hidden.
bool UsesRosterLook(const TBX_Fight&, const Human& h) {
  if (h.Down == 1) return false;
  if (MapCharacters != nullptr && h.Number == MapCharacters->OwnId()) return true;
  return h.NotDrawn != 0 || h.Hidden != 1;
}

bool IsHeadquartersFight(const TBX_Fight& f) { return IsSiegeTypeFight(f); }

// The top bit is always set and the lower seven hold the check. A mix of 100 and a sum of 10 give
// 3110 % 128 = 38, so the byte is 166.
uint8_t NpcReportVerifyByte(double mix, uint32_t sum) {
  const auto key = static_cast<uint32_t>(std::fmod(std::fabs(mix), 65536.0));
  return static_cast<uint8_t>(0x80 | ((key * 31u + sum) % 128u));
}

void SendNpcTableReport(TBX_Fight& f, uint8_t type, uint8_t, int32_t) {
  std::vector<int32_t> slots;
  for (int32_t i = 0; i < f.NpcHighWater && i < TBX_Fight::SlotCount; ++i)
    if (f.Npcs[i].InUse != 0) slots.push_back(i);
  const bool watched = f.ViewMode == 5 || f.ViewMode == 6 || f.ViewMode == 8;
  // A value of slots.size() means that no record besides the first is chosen. Otherwise a mix of
  // 107 with 5 records picks index 2. Testing for an empty list first also avoids a remainder by
  // zero.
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
    // The sum runs on across records but leaves out check bytes and levels, so a keyed byte also
    // covers the records before it. The field order here is part of the format.
    for (char ch : r) running += static_cast<uint8_t>(ch);
    const bool keyed = k == 0 || k == chosen;
    r += static_cast<char>(keyed ? NpcReportVerifyByte(f.PlacementMix, running) : RandomBelow(128));
    r += WriteBattleWord(h.NpcLevel);
    records += r;
  }
  // The count is cut to a byte and also selects the check variant 1..12: 14 records use variant 3.
  const uint8_t count = static_cast<uint8_t>(slots.size());
  std::string tail;
  tail += static_cast<char>(count);
  tail += static_cast<char>(CheckByteForVariant(count % 12 + 1));
  tail += records;
  // Covers the count, the variant byte and all records, and is sent ahead of them.
  uint32_t sum = 0;
  for (char ch : tail) sum += static_cast<uint8_t>(ch);
  SendTyped(type, WriteBattleInt32(static_cast<int32_t>(sum)) + tail);
}

namespace {

bool SeatKindIn(int32_t k, std::initializer_list<std::pair<int32_t, int32_t>> ranges) {
  for (const auto& [lo, hi] : ranges)
    if (k >= lo && k <= hi) return true;
  return false;
}

template <size_t N>
bool SeatGranted(const std::array<Tgk_StageCtrl::SeatRecord, N>& table, int32_t number, int32_t slot) {
  for (const Tgk_StageCtrl::SeatRecord& r : table)
    if (r.Number == number && (r.Slots[0] == slot || r.Slots[1] == slot)) return true;
  return false;
}

void RuleNotice(const std::string& text) {
  if (MessageLog != nullptr) MessageLog->ShowNotice(text, 0);
}

void QueueRuleMessage(const std::string& m) {
  if (GameLink != nullptr) GameLink->QueueMessage(m);
}

}  // namespace

// The slot range is tested before EffectRunning is indexed. The kind of the held object then
// decides which seat table must list its number with this slot.
bool CanUseSeatCommand(const TBX_Fight& f, int32_t slot) {
  const uint8_t role = f.People[0].SiegeRole;
  if (f.BattleKind == 5 && (role == 1 || role == 2)) return false;
  if (slot < 1 || slot > 4 || f.EffectRunning[slot - 1] != 0) return false;
  if (OwnRole == nullptr || GameStage == nullptr) return false;
  const int32_t k = OwnRole->HeldObjectKind, n = OwnRole->HeldObjectNumber;
  if (k >= 15901 && k <= 15906) return SeatGranted(GameStage->FirstSeats, n, slot);
  if (SeatKindIn(k, {{11180, 11184}, {12181, 12185}, {13105, 13109}, {14095, 14099}, {15119, 15123}, {18120, 18124}}))
    return SeatGranted(GameStage->SecondSeats, n, slot);
  return false;
}

bool War19TargetAllowed(const TBX_Fight& f, int32_t row, int32_t column) {
  const int32_t m = War19TargetingMode;
  const Tdov_Warkind_19_Form* panel = WarKindWindow;
  if (panel != nullptr && m >= 1 && m <= 5) {
    // The cooldown applies to every target cell, not just the own one. With 8 seconds set and the
    // last use 5000 ms ago, the target is refused. Negative seconds count as 0.
    const auto& cd = panel->Cooldowns[static_cast<size_t>(m)];
    const uint64_t now = CurrentClock().MonotonicMs();
    if (cd.Type == 2 && now - cd.LastUseMs < static_cast<uint64_t>(std::max(cd.Seconds, 0)) * 1000u) return false;
  }
  const Human& own = f.People[0];
  // The refusals below concern only the own cell; any other cell passes once the cooldown allows
  // it.
  if (row != own.Row || column != own.Column) return true;
  const int32_t skill = panel != nullptr ? panel->ChosenSkill : 0;
  const int32_t kind = skill >= 1 && skill <= 14 ? panel->Skills[static_cast<size_t>(skill)].TargetKind : 0;
  const int32_t move = own.MoveId;
  if (kind == 1 && m == 2) {
    RuleNotice("不能对自己施展");
    return false;
  }
  if ((kind == 3 && move == 408901) || (kind == 4 && move == 409101)) {
    RuleNotice("请点选「小地图」");
    return false;
  }
  if ((kind == 13 && (move == 413101 || move == 413301)) || (kind == 14 && (move == 413501 || move == 413601)) ||
      (kind == 15 && move == 413901))
    return false;
  return true;
}

// Twelve bands from top to bottom give the odd numbers 23 down to 1, and the right half adds 1.
// The point (40, 20) falls into the second band: 21 + 1 = 22. A y outside 1..190 leaves 0 on the
// left and 1 on the right.
int32_t War19MinimapZone(int32_t x, int32_t y) {
  static constexpr int32_t kTops[12] = {13, 25, 37, 50, 63, 75, 87, 100, 113, 125, 137, 190};
  int32_t z = 0;
  if (y >= 1)
    for (int32_t i = 0; i < 12; ++i)
      if (y <= kTops[i]) {
        z = 23 - 2 * i;
        break;
      }
  return x > 30 ? z + 1 : z;
}

void War19MinimapClick(const TBX_Fight& f, int32_t x, int32_t y, int32_t art) {
  const int32_t z = War19MinimapZone(x, y);
  if (f.BattleKind != 19) return;
  const Human& own = f.People[0];
  // A pending item goes out before the click's own messages, and its code is then cleared so that
  // the next click does not send it again.
  if (WarKindWindow != nullptr && WarKindWindow->PendingItemCode != 0) {
    Tdov_Warkind_19_Form& panel = *WarKindWindow;
    const uint8_t p = panel.PendingItemCode;
    const int32_t skill = panel.ChosenSkill >= 1 && panel.ChosenSkill <= 14 ? panel.ChosenSkill : 0;
    const uint16_t value = panel.Skills[static_cast<size_t>(skill)].EntryValues[p];
    const int32_t ownId = MapCharacters != nullptr ? MapCharacters->OwnId() : own.CharId;
    QueueRuleMessage(std::string{static_cast<char>(209), 6, static_cast<char>(p)} + WriteBattleWord(value) +
                     WriteBattleInt32(ownId));
    panel.PendingItemCode = 0;
  }
  QueueRuleMessage(std::string{static_cast<char>(209), 7} + WriteBattleInt32(own.CharId) +
                   WriteBattleWord(static_cast<uint16_t>(art)) + WriteBattleWord(own.Row) +
                   WriteBattleWord(own.Column) + WriteBattleWord(own.Row) + WriteBattleWord(own.Column));
  // Each zone owns four byte values, one of which is drawn at random: zone 22 sends 85 to 88.
  QueueRuleMessage(std::string{static_cast<char>(209), 14,
                               static_cast<char>(static_cast<uint8_t>(4 * z - static_cast<int32_t>(RandomBelow(4))))});
}
