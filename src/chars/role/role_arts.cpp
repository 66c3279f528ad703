// The own role's martial-art slots, the faction rules that decide which
// prepared arts a battle allows, the scaling of all skills when the player
// leaves a faction, and the craft entries.
#include <algorithm>
#include <vector>

#include "battle/bx_fight.h"
#include "chars/gk_role.h"
#include "requests/gk_msgsender.h"
#include "windows/gk_noteform.h"
#include "windows/gk_wugonform.h"

namespace {

// Keeps the known arts packed at the front of a 50-slot table, with MartialArtCount telling how
// many slots are in use. Setting, adding and removing work on that used part, while the tests scan
// the whole table. Taking an art away must also close the gap, lower the count and clear the art
// from PreparedArts. The battle rules read an art's faction as its id divided by 100. ScaleSkills
// lowers the levels and sends arts that do not survive through RemoveMartialArt.
constexpr int kArtSlots = 50;

// Searched linearly, so the order of the ids does not matter.
constexpr uint16_t kFactionBoundArts[] = {
    1050, 1051, 1125, 1127, 1128, 1214, 1215, 1216, 1314, 1315, 1325, 1334, 1335, 1336, 1424, 1425, 1426,
    1503, 1523, 1524, 1525, 1912, 1913, 1915, 2130, 2131, 2132, 2225, 2226, 2227, 2311, 2312, 2313, 2514,
    2515, 2516, 2623, 2624, 2625, 2728, 3207, 3208, 3209, 3311, 3312, 3314, 3613, 3614, 3615, 5529};

// The factions whose arts the strict factions keep apart.
constexpr int32_t kKnownFactions[] = {10, 11, 12, 15, 19, 23, 25, 26, 32, 33, 36};

// Arts every faction of the strict group may learn, but not use in battle.
bool IsOpenArt(uint16_t id) { return id == 3831 || id == 3832 || id == 3833 || id == 3839 || id == 3868; }

bool IsKnownFaction(int32_t f) { return std::find(std::begin(kKnownFactions), std::end(kKnownFactions), f) != std::end(kKnownFactions); }

// These factions may use their own arts and arts of no known faction, but not those of the others
// in kKnownFactions.
bool IsStrictFaction(int32_t f) { return f == 12 || f == 15 || f == 26 || f == 32; }

bool IsInnerArt(uint16_t id) { return id >= 5500 && id <= 5529; }

}  // namespace

bool IsFactionBoundArt(uint16_t artId) {
  return std::find(std::begin(kFactionBoundArts), std::end(kFactionBoundArts), artId) != std::end(kFactionBoundArts);
}

// Level 0 together with value 0 means removal. A known art is updated in every slot that holds it;
// a new one goes behind the used slots and is dropped silently when all 50 are taken.
void Tgk_Role::SetMartialArt(uint16_t artId, uint16_t level, int32_t value) {
  if (level == 0 && value == 0) {
    RemoveMartialArt(artId);
    return;
  }
  // Attribute code 180 can set the count to any byte value, so it is capped before it bounds an
  // index.
  const int used = std::min<int>(MartialArtCount, kArtSlots);
  bool found = false;
  for (int i = 0; i < used; ++i)
    if (MartialArts[i].ArtId == artId) {
      MartialArts[i].Level = level;
      MartialArts[i].Value = value;
      found = true;
    }
  if (found || used >= kArtSlots) return;
  MartialArtSlot& s = MartialArts[used];
  s.ArtId = artId;
  s.Level = level;
  s.Value = value;
  MartialArtCount = static_cast<uint8_t>(used + 1);
}

void Tgk_Role::AddToMartialArt(uint16_t artId, int32_t levelChange, int32_t valueChange) {
  const auto add = [levelChange, valueChange](MartialArtSlot& s) {
    // The sum is made in 64 bits and then clamped, so it cannot wrap: level 10 with a change of
    // -15 gives 0. The art stays in its slot even at level 0.
    s.Level = static_cast<uint16_t>(std::clamp<int64_t>(int64_t{s.Level} + levelChange, 0, 65535));
    s.Value = static_cast<int32_t>(std::clamp<int64_t>(int64_t{s.Value} + valueChange, 0, INT32_MAX));
  };
  const int used = std::min<int>(MartialArtCount, kArtSlots);
  bool found = false;
  for (int i = 0; i < used; ++i)
    if (MartialArts[i].ArtId == artId) {
      add(MartialArts[i]);
      found = true;
    }
  if (found || used >= kArtSlots) return;
  MartialArtSlot& s = MartialArts[used];
  // A new art starts from level and value 0 and keeps the slot's flag byte; the changes are then
  // added as for a known art.
  s = MartialArtSlot{s.Flag, 0, 0, artId};
  add(s);
  MartialArtCount = static_cast<uint8_t>(used + 1);
}

void Tgk_Role::RemoveMartialArt(uint16_t artId) {
  const int used = std::min<int>(MartialArtCount, kArtSlots);
  for (int i = 0; i < used; ++i) {
    if (MartialArts[i].ArtId != artId) continue;
    // Whole slots move down, the flag byte with them; the former last slot
    // keeps only its flag.
    for (int j = i; j + 1 < used; ++j) MartialArts[j] = MartialArts[j + 1];
    MartialArtSlot& last = MartialArts[used - 1];
    last.ArtId = 0;
    last.Level = 0;
    last.Value = 0;
    MartialArtCount = static_cast<uint8_t>(used - 1);
    break;
  }
  // A prepared place must not go on naming an art that is gone.
  for (uint16_t& p : PreparedArts)
    if (p == artId) p = 0;
  // Worn slots count from 1 to 9 while the array starts at 0. The items are tested after the
  // removal, so that the test sees the role without the art.
  for (int slot = 1; slot <= 9; ++slot) {
    const uint16_t id = WornSlots[slot - 1].ItemId;
    if (id != 0 && !MeetsItemRequirements(id)) Unequip(slot);
  }
}

// Mode 1 asks for an art that is unknown or below the level, mode 2 for at least the level, mode 3
// for at least the level but no more than 200. With level 150 in mode 3, an art at 180 passes and
// one at 210 fails.
bool Tgk_Role::TestMartialArts(uint16_t artId, uint16_t level, uint8_t mode) const {
  for (const MartialArtSlot& s : MartialArts) {
    if (s.ArtId != artId) continue;
    switch (mode) {
      case 1:
        return s.Level < level;
      case 2:
        if (s.Level >= level) return true;
        break;
      case 3:
        if (s.Level >= level && s.Level <= 200) return true;
        break;
      default:
        return false;
    }
  }
  return mode == 1;
}

uint8_t Tgk_Role::CountSelfMadeArts(uint16_t level) const {
  uint8_t n = 0;
  for (const MartialArtSlot& s : MartialArts)
    if (s.ArtId > 9999 && s.Level >= level) ++n;
  return n;
}

bool Tgk_Role::KnowsMartialArt(uint16_t artId) const {
  // Unused slots are searched too, so id 0 is found whenever a slot is empty.
  return std::any_of(std::begin(MartialArts), std::end(MartialArts), [artId](const MartialArtSlot& s) { return s.ArtId == artId; });
}

bool Tgk_Role::KnowsHighIdArt() const {
  return std::any_of(std::begin(MartialArts), std::end(MartialArts), [](const MartialArtSlot& s) { return s.ArtId > 9999; });
}

bool Tgk_Role::CanUseArt(uint16_t artId) const {
  const int32_t f = GetFactionId();
  const int32_t k = CurrentFight != nullptr ? CurrentFight->BattleKind : 0;
  // Art 1215 gives 12, so it counts as an art of faction 12.
  const int32_t own = artId / 100;
  if (k == 10 && (f == 10 || f == 11 || f == 23)) return true;
  if (f == 10 || f == 11 || f == 19) return artId == 0 || own == f;
  if (IsStrictFaction(f)) {
    if (artId == 0 || own == f) return true;
    // Must come before the last test: 38 is no known faction, so these arts would otherwise be
    // allowed. For faction 12, art 1503 is refused as one of faction 15, while 5529 passes.
    if (IsOpenArt(artId)) return false;
    return !IsKnownFaction(own);
  }
  if (f == 23) return artId == 0 || own == 23 || artId == 3800;
  return true;
}

void Tgk_Role::DropForeignPreparedArts() {
  const int32_t f = GetFactionId();
  // Only sends a request to select art 0 for the place; PreparedArts itself is not changed here.
  const auto drop = [](int slot) {
    if (GameSender != nullptr) GameSender->SendSelectMartialArt(static_cast<uint8_t>(slot), 0);
  };
  if (f == 19) {
    for (int i = 0; i < 15; ++i)
      if (PreparedArts[i] != 0 && PreparedArts[i] / 100 != 19) drop(i);
    return;
  }
  if (!IsStrictFaction(f)) return;
  for (int i = 0; i < 15; ++i) {
    const uint16_t a = PreparedArts[i];
    if (a == 0 || a / 100 == f) continue;
    if (IsOpenArt(a)) {
      drop(i);
      return;
    }
    if (IsKnownFaction(a / 100)) drop(i);
  }
}

void Tgk_Role::ScaleSkills(uint8_t a, uint8_t b) {
  if (b == 0) return;  // no ratio: the server never sends it
  for (BasicSkillEntry& s : BasicSkills) {
    // Multiplied before dividing, in 32 bits: level 200 with 4 and 5 becomes 160.
    s.Level = static_cast<uint16_t>(uint32_t{s.Level} * a / b);
    s.Exp = 0;
  }
  std::vector<MartialArtSlot> kept;
  int slot = 0;
  // The step counter ends the loop even if a removal leaves the current slot as it was.
  for (int step = 0; step < kArtSlots && slot < kArtSlots; ++step) {
    MartialArtSlot& s = MartialArts[slot];
    const uint16_t level = static_cast<uint16_t>(uint32_t{s.Level} * a / b);
    // Inner arts and faction-bound arts go whatever their level, others when the scaled level
    // falls to 0, as level 1 does with 4 and 5.
    if (s.ArtId != 0 && (IsInnerArt(s.ArtId) || IsFactionBoundArt(s.ArtId) || level == 0)) {
      RemoveMartialArt(s.ArtId);
      continue;  // the same slot now holds the following art
    }
    s.Level = level;
    s.Value = 0;
    if (s.ArtId != 0) kept.push_back(s);
    ++slot;
  }
  // Survivors are written back without gaps; the slots behind them are emptied but keep their flag
  // byte.
  for (int i = 0; i < kArtSlots; ++i) {
    const uint8_t flag = MartialArts[i].Flag;
    MartialArts[i] = i < static_cast<int>(kept.size()) ? kept[static_cast<size_t>(i)] : MartialArtSlot{flag, 0, 0, 0};
  }
  MartialArtCount = static_cast<uint8_t>(kept.size());
  for (int w = 1; w <= 9; ++w) {
    const uint16_t id = WornSlots[w - 1].ItemId;
    if (id != 0 && !MeetsItemRequirements(id)) Unequip(w);
  }
  if (WugonWindow != nullptr) WugonWindow->RebuildLists();
}

uint8_t Tgk_Role::CountCraftSkills() const {
  return static_cast<uint8_t>(std::count_if(std::begin(CraftSkills), std::end(CraftSkills), [](const CraftSkillEntry& c) { return c.Skill != 0; }));
}

void Tgk_Role::DeleteCraftSkill(uint8_t category, uint8_t skill) {
  for (CraftSkillEntry& c : CraftSkills)
    if (c.Category == category && c.Skill == skill) {
      c = CraftSkillEntry{};
      LogNotice("删除成功");
      break;
    }
  // Closes the gap while keeping the order of the remaining entries; the loop below then wipes
  // whatever the empty entries still carry.
  std::stable_partition(std::begin(CraftSkills), std::end(CraftSkills), [](const CraftSkillEntry& c) { return c.Skill != 0; });
  for (CraftSkillEntry& c : CraftSkills)
    if (c.Skill == 0) c = CraftSkillEntry{};
}

// Changes only the first slot with the art and ignores an unknown one. Unlike SetMartialArt, level
// 0 with value 0 does not remove it.
void Tgk_Role::SetMartialArtProgress(uint16_t artId, uint16_t level, int32_t value) {
  for (MartialArtSlot& s : MartialArts)
    if (s.ArtId == artId) {
      s.Level = level;
      s.Value = value;
      return;
    }
}

void Tgk_Role::ForgetMartialArt(uint16_t artId) {
  for (MartialArtSlot& s : MartialArts) {
    // Id 0 would match an empty slot and lower the count for nothing.
    if (s.ArtId != artId || artId == 0) continue;
    s = MartialArtSlot{};
    if (MartialArtCount > 0) --MartialArtCount;
    break;
  }
  CompactMartialArts();
  for (uint16_t& p : PreparedArts)
    if (p == artId) p = 0;
}

void Tgk_Role::CompactMartialArts() {
  int to = 0;
  for (int from = 0; from < kArtSlots; ++from) {
    if (MartialArts[from].ArtId == 0) continue;
    // Without this test an art already in place would be copied onto itself and then cleared.
    // Slots holding A, empty, B end as A, B, empty.
    if (to != from) {
      MartialArts[to] = MartialArts[from];
      MartialArts[from] = MartialArtSlot{};
    }
    ++to;
  }
}
