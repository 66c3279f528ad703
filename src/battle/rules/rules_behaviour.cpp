/*
 * Builds the behaviour record that steers an NPC in battle, as layers written over one another.
 * InitFighterAI starts from the defaults, sets the reach from the NPC table, then applies the
 * battle's presets, the row for the NPC's kind and its tactic; a later layer wins wherever both
 * write the same byte. InitAndCopyFighterAI is the entry for a joining NPC: it runs these layers,
 * copies the result into the fighter and then sets up its escape.
 */
#include "battle/rules/rules_behaviour.h"
#include "battle/rules/rules_npc.h"

#include <cstring>

#include "battle/rules/rules_common.h"
#include "chars/gk_role.h"
#include "res/npc_table.h"

namespace battle_rules {

namespace {

// One setting of a behaviour byte.
struct BehaviourSet {
  int Byte;
  uint8_t Value;
};

// Bytes not named in the list keep what earlier layers wrote, so a row states only its
// differences.
void Apply(uint8_t* rec, std::initializer_list<BehaviourSet> sets) {
  for (const BehaviourSet& s : sets) rec[s.Byte] = s.Value;
}

constexpr uint8_t kDefaults[13] = {20, 1, 2, 0, 0, 0, 0, 0, 1, 0, 20, 0, 100};

bool KindIn(int32_t k, int32_t lo, int32_t hi) { return k >= lo && k <= hi; }

// 44008 is left out because it has its own row further down in ApplyKindRow, which this earlier
// test would otherwise hide.
bool IsCoreBuildingKind(int32_t k) { return (KindIn(k, 44003, 44999) && k != 44008) || KindIn(k, 41391, 41399); }

// Step 5: the first row whose kind matches; false when none matched.
bool ApplyKindRow(TBX_Fight& f, Human& n, uint8_t* rec) {
  // The order of the rows matters, as only the first match applies. A row may match and still
  // change nothing, such as 40117 to 40122 without an owner.
  const int32_t k = n.Number;
  if (KindIn(k, 39035, 39037)) {
    Apply(rec, {{kPicksTargets, 0}, {kWaitsForHit, 1}});
    // Written to the fighter itself, not to the behaviour record.
    n.Range = 2;
  } else if (k == 42102 || k == 60882) {
    Apply(rec, {{kRooted, 1}, {kPassive, 1}});
  } else if (IsCoreBuildingKind(k)) {
    Apply(rec, {{kRooted, 1}, {kReach, 17}});
  } else if (k == 60272 || k == 60318 || k == 60319 || k == 60324 || k == 60325 || k == 60326) {
    Apply(rec, {{kRoams, 1}, {kSight, 60}, {kReach, 5}, {kChaseLimit, 30}, {kReserved12, 100}});
  } else if (KindIn(k, 60450, 60455)) {
    Apply(rec, {{kReach, 5}});
  } else if (KindIn(k, 60328, 60332) || k == 60445 || KindIn(k, 60677, 60680)) {
    Apply(rec, {{kSight, 1}, {kRoams, 0}, {kReach, 0}, {kPassive, 1}, {kPicksTargets, 0}, {kRooted, 1},
                {kChaseLimit, 1}});
  } else if (KindIn(k, 40117, 40122)) {
    if (n.OwnerId != 0) Apply(rec, {{kRooted, 1}, {kReach, 2}, {kWaitsForHit, 1}});
  } else if (k == 38520) {
    const TableStructure& arts = f.Tables[3];
    // Picks the entry at the table's count, at most 16. The own role's level in that art sets the
    // reach; without a role or a valid art the level is 0, which gives class 1.
    const int32_t count = arts.EntryCount > 16 ? 16 : arts.EntryCount;
    const int32_t art = arts.Entries[count].ArtId;
    const int32_t level =
        OwnRole != nullptr && art > 0 && art <= 0xFFFF ? OwnRole->GetMartialArtLevel(static_cast<uint16_t>(art)) : 0;
    rec[kReach] = static_cast<uint8_t>(ReachClass(level, 0));
  } else if (k == 38179) {
    Apply(rec, {{kReach, 1}, {kSight, 30}});
  } else if (k == 38286) {
    Apply(rec, {{kReach, 2}, {kSight, 30}});
  } else if (k == 39783) {
    Apply(rec, {{kReach, 6}, {kSight, 30}, {kRooted, 1}});
  } else if ((k == 60236 || k == 60237) && n.FacesOwner == 0) {
    Apply(rec, {{kReach, 1}, {kSight, 30}, {kPassive, 1}});
  } else if (k == 60444) {
    Apply(rec, {{kReach, 1}, {kSight, 30}, {kPassive, 1}});
  } else if (k == 60442 || k == 60443) {
    Apply(rec, {{kReach, 8}, {kSight, 10}});
  } else if (k == 44001 || k == 44002) {
    Apply(rec, {{kReach, 3}, {kSight, 60}, {kChaseLimit, 10}});
  } else if (k == 44008) {
    Apply(rec, {{kReach, 6}, {kSight, 60}, {kChaseLimit, 10}});
  } else if (KindIn(k, 47001, 49999)) {
    Apply(rec, {{kReach, 1}, {kSight, 40}, {kChaseLimit, 10}});
  } else if (k == 50001 || k == 50003) {
    // In other battles the kind still matches, but the record stays as it was.
    if (f.BattleNumber == 990200) Apply(rec, {{kReach, 25}, {kSight, 25}, {kRoams, 1}, {kChaseLimit, 25}});
    else if (f.BattleNumber == 990300) Apply(rec, {{kReach, 20}, {kSight, 22}, {kRoams, 1}, {kChaseLimit, 22}});
  } else if (k == 50002) {
    if (f.BattleNumber == 990200) Apply(rec, {{kReach, 23}, {kSight, 23}, {kRoams, 1}, {kChaseLimit, 23}});
    else if (f.BattleNumber == 990300) Apply(rec, {{kReach, 20}, {kSight, 20}, {kRoams, 1}, {kChaseLimit, 20}});
  } else if (KindIn(k, 50004, 50999)) {
    // Matched; nothing changes.
  } else if (k == 22074) {
    Apply(rec, {{kReach, 12}, {kSight, 13}, {kRoams, 0}, {kChaseLimit, 30}});
  } else if (k == 22075 || k == 22076) {
    Apply(rec, {{kReach, 12}, {kSight, 15}, {kRoams, 0}, {kChaseLimit, 30}});
  } else if (KindIn(k, 22082, 22085)) {
    Apply(rec, {{kReach, 12}, {kSight, 14}, {kRoams, 0}, {kChaseLimit, 30}});
  } else if (KindIn(k, 22077, 22081) || KindIn(k, 22086, 22090)) {
    Apply(rec, {{kReach, 10}, {kSight, 15}, {kRoams, 0}, {kChaseLimit, 30}});
  } else if (KindIn(k, 22091, 22108)) {
    Apply(rec, {{kSight, 40}, {kChaseLimit, 20}});
  } else {
    return false;
  }
  return true;
}

// Runs before the kind row and the tactic, so both can still override it. The NpcBehaviour values
// set here choose what ApplyTactic does later: 8 selects a tactic, while 0 and 1 select none and
// leave the record alone.
void ApplyBattlePresets(TBX_Fight& f, Human& n, uint8_t* rec) {
  const int32_t k = n.Number;
  const uint8_t kind = f.BattleKind;
  if (kind == 14 && k == 58120) n.NpcBehaviour = 8;
  if (kind == 13 && (KindIn(k, 58058, 58059) || KindIn(k, 58066, 58072) || KindIn(k, 58088, 58097))) {
    const uint8_t preset[13] = {35, 1, 5, 0, 0, 0, 0, 0, 1, 0, 30, 0, 100};
    // Replaces the whole record, including the reach just taken from the NPC table.
    std::memcpy(rec, preset, sizeof preset);
    n.NpcBehaviour = 1;
  }
  if (kind == 13 && (k == 57015 || k == 57017 || k == 57020)) {
    const uint8_t preset[13] = {1, 0, 1, 0, 1, 1, 0, 0, 1, 0, 1, 0, 100};
    std::memcpy(rec, preset, sizeof preset);
  }
  if (kind == 14) {
    if (k == 60701 && f.BattleNumber == 211600) Apply(rec, {{kRooted, 1}, {kPassive, 1}});
    if (KindIn(k, 60725, 60734) && f.BattleNumber == 1713400) Apply(rec, {{kPassive, 1}});
    if (KindIn(k, 60735, 60738) && f.BattleNumber == 1713400)
      Apply(rec, {{kReach, 5}, {kSight, 40}, {kChaseLimit, 30}});
    if (KindIn(k, 58136, 58143)) {
      n.NpcBehaviour = 0;
      Apply(rec, {{kRooted, 1}, {kSight, 20}, {kReach, 8}});
    }
  }
  if (kind == 19) {
    if (KindIn(k, 60852, 60853)) Apply(rec, {{kRooted, 1}, {kPassive, 1}});
    if (KindIn(k, 60880, 60881))
      Apply(rec, {{kSight, 1}, {kRoams, 0}, {kReach, 0}, {kPassive, 1}, {kPicksTargets, 0}, {kRooted, 1},
                  {kChaseLimit, 1}});
  }
}

// Values outside 2 to 8 change nothing. Because it follows the kind row, a kind 44100 with tactic
// 5 has its reach of 17 cut to 1 but stays rooted.
void ApplyTactic(uint8_t tactic, uint8_t* rec) {
  switch (tactic) {
    case 2: Apply(rec, {{kSight, 30}, {kRoams, 1}, {kReach, 2}, {kPicksTargets, 1}, {kChaseLimit, 30}}); break;
    case 3: Apply(rec, {{kSight, 5}, {kRoams, 1}, {kReach, 1}, {kPicksTargets, 1}, {kChaseLimit, 8}}); break;
    case 4: Apply(rec, {{kReach, 0}, {kPassive, 1}}); break;
    case 5: Apply(rec, {{kSight, 4}, {kReach, 1}, {kChaseLimit, 4}}); break;
    case 6:
      // The only tactic that clears kRooted, so it also frees an NPC rooted by its kind.
      Apply(rec, {{kSight, 2}, {kRoams, 1}, {kReach, 1}, {kRooted, 0}, {kWaitsForHit, 1}, {kChaseLimit, 2}});
      break;
    case 7:
      Apply(rec, {{kSight, 20}, {kRoams, 1}, {kReach, 0}, {kPassive, 1}, {kPicksTargets, 0}, {kChaseLimit, 20}});
      break;
    case 8:
      Apply(rec, {{kSight, 20}, {kRoams, 0}, {kReach, 0}, {kPassive, 1}, {kPicksTargets, 0}, {kChaseLimit, 1}});
      break;
    default:
      break;
  }
}

}  // namespace

// Gives a class from 1 to 8, the position of the first top that is not below the value. Scale 0
// uses the level tops, where 5 falls under 8 and gives 3; other scales use the skill tops, where
// 130 falls under 159 and gives 5. Negative values and those above the last top give 8.
int32_t ReachClass(int32_t value, int32_t scale) {
  if (value < 0) return 8;
  if (scale == 0) {
    static constexpr int32_t kLevelTops[] = {2, 4, 8, 16, 32, 64, 128};
    for (int32_t i = 0; i < 7; ++i)
      if (value <= kLevelTops[i]) return i + 1;
    return 8;
  }
  static constexpr int32_t kSkillTops[] = {0, 69, 99, 129, 159, 169, 179};
  for (int32_t i = 0; i < 7; ++i)
    if (value <= kSkillTops[i]) return i + 1;
  return 8;
}

void InitFighterAI(TBX_Fight& f, int32_t slot) {
  if (slot < 0 || slot >= TBX_Fight::SlotCount) return;
  Human& n = f.Npcs[slot];
  uint8_t* rec = f.Behaviour[slot].Bytes;
  std::memcpy(rec, kDefaults, sizeof kDefaults);
  // An index outside the table reads the leading (empty) record.
  const size_t index = n.RosterIndex >= 0 && static_cast<size_t>(n.RosterIndex) < kNpcTableSize
                           ? static_cast<size_t>(n.RosterIndex)
                           : 0;
  const NpcRecord& r = NpcTable[index];
  rec[kReach] = r.I32(73) >= 10000 ? 2 : 1;
  int32_t skills = 0;
  for (int32_t i = 0; i < 15; ++i) skills += r.U16(93 + 2 * static_cast<size_t>(i));
  // Both averages are cut to whole numbers, so a skill sum of 449 gives 29 and misses the bar that
  // 450 meets. As b is at least 130 when the class is used, the reach set here is 5 to 8.
  const int32_t a = skills / 15;
  const int32_t b = (r.U16(125) + r.U16(129) + r.U16(133)) / 3;
  if (a >= 30 && b >= 130) rec[kReach] = static_cast<uint8_t>(ReachClass(b, 1));
  ApplyBattlePresets(f, n, rec);
  ApplyKindRow(f, n, rec);
  ApplyTactic(n.NpcBehaviour, rec);
  // Comes last so that this battle kind fixes sight and chase limit whatever the kind row or
  // tactic chose.
  if (f.BattleKind == 29) Apply(rec, {{kSight, 40}, {kChaseLimit, 40}});
}

void InitAndCopyFighterAI(TBX_Fight& f, int32_t slot) {
  if (slot < 0 || slot >= TBX_Fight::SlotCount) return;
  InitFighterAI(f, slot);
  // The copy is a snapshot and must follow InitFighterAI; later changes to f.Behaviour do not
  // reach it.
  std::memcpy(f.Npcs[slot].BehaviourCopy, f.Behaviour[slot].Bytes, sizeof f.Npcs[slot].BehaviourCopy);
  // Every join of an NPC passes here: the escapers learn their cell.
  SetUpNpcEscape(f, slot);
}

}  // namespace battle_rules
