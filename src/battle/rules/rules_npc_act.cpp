// The action an NPC takes on its chosen target: the forced targets of some
// battles and kinds, act or approach, the martial art or plain attack, the
// action's range and cells, and the act command (215).
//
// Under the rules' names: ActionInProgress is ActionCode, ArtMoveId MoveId,
// ArtLevel MoveLevel, ActionFrame AnimCounter, ActionFresh an ActionStage of
// 1 (started), AreaShape MoveStyle, ActionRange StyleBase, AreaSize
// StyleBase2, OwnArts the battle table's martial-art page (Tables[3],
// entries 1..count), BasicAttackMove WeaponMoveId, SelfMadeArtTrait the art
// manager's GetSelfMadeCategory. The three cells are those the act command
// (215) carries in this order: OriginRow/Column is AimRow/Column (the cell
// the action starts from: the own cell of a martial art), TargetRow/Column
// SecondRow/Column, and the rules' second copy of the target (their
// AimRow/Column) the area centre AreaRow/Column.
#include <algorithm>

#include "battle/bx_commands.h"
#include "battle/bx_sender.h"
#include "battle/bx_setup.h"
#include "battle/rules/rules_behaviour.h"
#include "battle/rules/rules_common.h"
#include "battle/rules/rules_npc.h"
#include "battle/rules/rules_ranges.h"
#include "battle/rules/rules_zones.h"
#include "chars/gk_role.h"
#include "res/npc_table.h"
#include "windows/vrn_kfmanager.h"
#include "world/gk_scenectrl.h"

namespace battle_rules {

namespace {

constexpr int32_t kOwnArtsTable = 3;
constexpr int kConfusionCounter = 10, kInternalInjuryCounter = 2;

bool ActKindIn(int32_t v, int32_t lo, int32_t hi) { return v >= lo && v <= hi; }

int32_t FighterListCount(const TBX_Fight& f) {
  return std::min(f.PeopleHighWater + f.NpcHighWater, 2 * TBX_Fight::SlotCount);
}

bool LiveEntry(const Human& e) { return e.InUse != 0 && e.Down == 0 && e.Hidden == 0; }

// An own proxy: kind 38179 or 38520 bound to the own fighter.
bool IsOwnProxy(const TBX_Fight& f, const Human& n) {
  return (n.Number == 38179 || n.Number == 38520) && n.OwnerId == f.People[0].CharId;
}

const NpcRecord* RecordOf(const Human& n) {
  if (n.RosterIndex < 0 || n.RosterIndex >= static_cast<int32_t>(kNpcTableSize)) return nullptr;
  return &NpcTable[static_cast<size_t>(n.RosterIndex)];
}
uint16_t RecordArt(const NpcRecord* r, int32_t slot) { return r == nullptr ? 0 : r->U16(123 + 4 * slot); }
uint16_t RecordArtLevel(const NpcRecord* r, int32_t slot) { return r == nullptr ? 0 : r->U16(125 + 4 * slot); }
// Art slots 0..2 counted up to the first empty one.
int32_t RecordArtCount(const NpcRecord* r) {
  int32_t n = 0;
  while (n < 3 && RecordArt(r, n) != 0) ++n;
  return n;
}

int32_t OwnArtCount(const TBX_Fight& f) {
  const uint8_t c = f.Tables[kOwnArtsTable].EntryCount;
  return c > 16 ? 16 : c;
}

// The cell of a target of kind k (1, 2 list entry; 3 siege object; 4
// structure); false for another kind or an index outside its table.
bool TargetCell(const TBX_Fight& f, int32_t k, int32_t i, int32_t& row, int32_t& column) {
  if (i < 0) return false;
  if (k == 1 || k == 2) {
    if (i >= FighterListCount(f)) return false;
    row = f.DrawTable[i].Row;
    column = f.DrawTable[i].Column;
    return true;
  }
  if (k == 3 && i < TBX_Fight::ObjectSlots) {
    row = f.Objects[i].Row;
    column = f.Objects[i].Column;
    return true;
  }
  if (k == 4 && i < TBX_Fight::LargeNpcSlots) {
    row = f.LargeNpcs[i].Row;
    column = f.LargeNpcs[i].Column;
    return true;
  }
  return false;
}

struct PartnerRule {
  int32_t battle, from, to, partner;
};
constexpr PartnerRule kActPartners[] = {
    {127501, 58189, 58189, 58191}, {127501, 58191, 58191, 58192}, {127501, 58192, 58192, 58190},
    {127502, 58189, 58189, 58197}, {127502, 58204, 58204, 58197}, {127502, 58203, 58203, 58198},
    {127505, 58189, 58189, 58198}, {211600, 60703, 60703, 60696}, {211600, 60704, 60706, 60698},
    {211600, 60712, 60716, 60701},
};

// The forced targets of special battles and kinds, written into the stored
// target (TargetTable k, TargetSlot i).
void ApplyForcedTargets(TBX_Fight& f, Human& n) {
  const int32_t count = FighterListCount(f);
  const int32_t kind = n.Number;
  const uint8_t bk = f.BattleKind;
  const int32_t bn = f.BattleNumber;
  auto set = [&](int32_t k, int32_t i) {
    n.TargetTable = static_cast<uint8_t>(k);
    n.TargetSlot = i;
  };
  auto first = [&](auto pred) {
    for (int32_t j = 0; j < count; ++j)
      if (pred(f.DrawTable[j])) return j;
    return -1;
  };
  int32_t j = -1;
  if (bk == 13 && bn == 136 && n.Camp != 1 && kind != 58130) set(1, 0);
  if ((kind == 60236 || kind == 60237) && n.FacesOwner == 0 &&
      (j = first([&](const Human& e) { return e.Down == 0 && e.CharId == n.OwnerId; })) >= 0)
    set(1, j);
  if ((kind == 60442 || kind == 60443) && n.TargetSlot >= 0 && n.TargetSlot < count &&
      f.DrawTable[n.TargetSlot].Number == 60445)
    n.TargetSlot = -1;
  if ((bk == 23 || bk == 31) && (j = first([&](const Human& e) {
                                  return LiveEntry(e) && e.Camp != n.Camp && e.CharId < 100000000;
                                })) >= 0)
    set(1, j);
  if (bk == 14 && n.Camp != 1) {
    if (bn == 380200 || bn == 380300 || bn == 380900) {
      int32_t top = 0;
      for (int32_t e = 0; e < count; ++e) {
        const Human& h = f.DrawTable[e];
        if (!LiveEntry(h) || h.Camp != 1) continue;
        if (top == 0 && ActKindIn(h.Number, 56963, 56968)) {
          set(2, e);
        } else if (h.EventCount > top) {
          set(1, e);
          top = h.EventCount;
        }
      }
    } else if (bn == 1713400) {
      // With no such NPC alive the stored target stays as it was (the text
      // would point one past the list).
      if ((j = first([](const Human& e) { return LiveEntry(e) && e.Camp == 1 && ActKindIn(e.Number, 60725, 60734); })) >= 0)
        set(2, j);
    }
  }
  if (bk == 3 && (bn == 19002 || bn == 19003) && n.Camp != 1 &&
      (j = first([](const Human& e) { return e.InUse != 0 && e.Down == 0 && e.ObjectiveMark != 0; })) >= 0)
    set(1, j);
  if (bk == 14) {
    for (const PartnerRule& p : kActPartners)
      if (p.battle == bn && ActKindIn(kind, p.from, p.to) && (j = FindLiveFighterOfKind(f, p.partner)) >= 0) set(2, j);
    if (bn == 1713200 && ActKindIn(kind, 60720, 60723)) {
      // A boss goes for the one who dealt it the most damage (the leader
      // of its damage table); a person's Number is its character id.
      const int32_t wanted = f.BossDamage[static_cast<size_t>(kind - TBX_Fight::FirstStagedBoss)].LeaderId;
      if (wanted != 0 && (j = first([&](const Human& e) {
                            return e.InUse != 0 && e.Down == 0 && e.Number == wanted;
                          })) >= 0)
        set(1, j);
    }
  }
}

// Act step 2: the action kind before the art choice.
int32_t ChooseActionKind(TBX_Fight& f, int32_t slot, Human& n, int32_t d, int32_t k) {
  const int32_t kind = n.Number;
  const bool proxy = IsOwnProxy(f, n);
  const NpcRecord* rec = RecordOf(n);
  int32_t a = n.BehaviourCopy[kFixedAction];
  if (a == 0) a = 2 + ThinkerDraw(2);
  if (f.Behaviour[slot].Bytes[kReach] > 2 && d > 2 && k != 3) a = 3;
  if (kind == 44001 || kind == 44002) a = 2;
  if (proxy && kind == 38179) {
    const int32_t owner = n.MasterSlot;
    const bool ownerSpent = owner < 0 || owner >= TBX_Fight::SlotCount || f.People[owner].InnerForce <= 0;
    if (OwnArtCount(f) == 0 || ownerSpent) a = 2;
    if (f.People[0].StatusValues[kConfusionCounter] != 0 && ThinkerDraw(4) < 3) a = 2;
  }
  if (ActKindIn(kind, 44003, 44999) || ActKindIn(kind, 41391, 41399)) a = 3;
  if (n.StatusValues[kInternalInjuryCounter] != 0) a = 2;
  if (proxy && kind == 38179 && OwnArtCount(f) == 0) a = 2;
  if (RecordArtCount(rec) == 0) a = 2;
  return a;
}

// Act step 3: the martial art; true when a slot stopped the search.
bool ChooseArt(TBX_Fight& f, int32_t slot, Human& n) {
  const int32_t kind = n.Number;
  const bool proxy = IsOwnProxy(f, n);
  const NpcRecord* rec = RecordOf(n);
  for (int32_t t = 0; t < 3; ++t) {
    n.ArtSlot = static_cast<uint8_t>(t);
    if (proxy) {
      const int32_t count = OwnArtCount(f);
      const int32_t art = count > 0 ? f.Tables[kOwnArtsTable].Entries[1 + ThinkerDraw(count)].ArtId : 0;
      n.MoveId = art * 100 + VRN_KFManager::GetOwnMoveGrade(art);
      n.MoveLevel = OwnRole != nullptr && art > 0 && art <= 0xFFFF
                        ? static_cast<uint16_t>(OwnRole->GetMartialArtLevel(static_cast<uint16_t>(art)))
                        : 0;
    } else if ((ActKindIn(kind, 44003, 44999) && kind != 44008) || ActKindIn(kind, 41391, 41399)) {
      const int32_t art = RecordArt(rec, 0);
      int32_t level = RecordArtLevel(rec, 0);
      n.MoveId = art * 100 + VRN_KFManager::GetMoveGrade(art, level);
      n.MoveLevel = static_cast<uint16_t>(level);
    } else {
      if (RecordArt(rec, n.ArtSlot) == 0) n.ArtSlot = 0;
      const int32_t art = RecordArt(rec, n.ArtSlot);
      int32_t level = RecordArtLevel(rec, n.ArtSlot);
      int32_t grade = VRN_KFManager::GetMoveGrade(art, level);
      if (IsSpecialArtMap()) grade = 1;
      n.MoveId = art * 100 + grade;
      n.MoveLevel = static_cast<uint16_t>(level);
    }
    if (n.MoveId == 301001) return true;
    if (KFData != nullptr) {
      int32_t attackKind = 0;
      KFData->LoadMoveAnim(n.MoveId, attackKind, 0, slot + 1000);
    }
    if (n.MoveId > 999999) {
      n.ArtCategory = 1;
      n.ArtTrait = KFData != nullptr ? static_cast<uint8_t>(KFData->GetSelfMadeCategory(n.MoveId)) : 0;
    } else {
      // An art without an attribute record has neither category nor trait.
      n.ArtCategory = n.ArtTrait = 0;
      const int i = KFData != nullptr ? KFData->FindKFAtr(n.MoveId) : -1;
      if (i >= 0 && static_cast<size_t>(i) < KFData->Records.size()) {
        n.ArtCategory = KFData->Records[static_cast<size_t>(i)].Kind;
        n.ArtTrait = KFData->Records[static_cast<size_t>(i)].Category1;
      }
    }
    if (n.ArtCategory == 1) return true;
  }
  return false;
}

// Act step 4: the plain attacks by the record's three values.
int32_t PlainAttack(Human& n, int32_t a, bool proxy) {
  const NpcRecord* rec = RecordOf(n);
  const int32_t p = rec == nullptr ? 0 : rec->U16(109);
  const int32_t q = rec == nullptr ? 0 : rec->U16(119);
  const int32_t w = rec == nullptr ? 0 : rec->U16(121);
  if (p >= q && p >= w) a = 5;
  if (w >= q && w >= p) a = 4;
  if (n.Number <= 56000 && q >= p && q >= w) a = 2;
  switch (a) {
    case 2:
      n.MoveId = proxy ? WeaponMoveId(false, OwnRole != nullptr ? OwnRole->WornSlots[5].ItemId : 0)
                       : WeaponMoveId(true, rec == nullptr ? 0 : rec->WeaponClass());
      break;
    case 4: n.MoveId = 801401; break;
    case 5: n.MoveId = 800901; break;
    case 6: n.MoveId = 801001; break;
    default: break;
  }
  return a;
}

}  // namespace

bool IsSpecialArtMap() { return GameScene != nullptr && (GameScene->MapNumber == 1750 || GameScene->MapNumber == 1751); }

void SetActionRange(TBX_Fight& f, int32_t table, int32_t slot) {
  if (table != 1 || slot < 0 || slot >= TBX_Fight::SlotCount) return;
  Human& n = f.Npcs[slot];
  const int32_t kind = n.Number;
  if (kind == 44008) {
    n.MoveId = 380601;
    n.MoveLevel = 1;
  }
  if (KFData != nullptr) {
    int32_t attackKind = n.MoveStyle;
    KFData->LoadMoveAnim(n.MoveId, attackKind, 0, slot + 1000);
    n.MoveStyle = attackKind;
  }
  int32_t range = ReachClass(n.MoveLevel, 1);
  if ((ActKindIn(kind, 44003, 44999) && kind != 44008) || ActKindIn(kind, 41391, 41399)) range = 17;
  if (kind == 38520) {
    range = ReachClass(n.MoveLevel, 0);
    f.Behaviour[slot].Bytes[kReach] = static_cast<uint8_t>(range);
  }
  n.StyleBase = static_cast<uint8_t>(range);
  const int32_t shape = n.MoveStyle;
  uint8_t area = 0;
  if (n.ActionCode == 4) area = 1;
  else if (n.ActionCode == 3 && (ActKindIn(shape, 0, 3) || shape == 6 || shape == 7)) area = static_cast<uint8_t>(range);
  else if (n.MoveLevel >= 60 || (kind == 38179 && n.MasterSlot != -1)) area = 1;
  n.StyleBase2 = area;
}

void RunNpcAction(TBX_Fight& f, int32_t slot, int32_t e, int32_t d) {
  if (slot < 0 || slot >= TBX_Fight::SlotCount) return;
  Human& n = f.Npcs[slot];
  const int32_t count = FighterListCount(f);
  ApplyForcedTargets(f, n);
  const int32_t k = n.TargetTable;
  const int32_t i = n.TargetSlot;
  int32_t row = 0, column = 0;
  if (i != -1 && TargetCell(f, k, i, row, column)) d = CellDistance(n.Row, n.Column, row, column);

  const int32_t reach = n.BehaviourCopy[kReach];
  const int32_t shape = n.MoveStyle;
  const bool pointShape = shape == 0 || shape == 5;
  bool act = false;
  bool lineTest = true;
  if (d > 0 && d <= reach) {
    const uint8_t bk = f.BattleKind;
    const bool zoneKind = bk == 5 || bk == 11 || bk == 13 || bk == 15 || bk == 19 || (bk >= 22 && bk <= 26) || bk == 31;
    const bool targetZoned = e >= 0 && e < count && (k == 1 || k == 2) && IsInSafeZone(f, f.DrawTable[e].Row);
    if (n.EscapeCapable != 0) {
    } else if (zoneKind && (IsInSafeZone(f, n.Row) || targetZoned)) {
    } else if (pointShape) {
      act = true;
      lineTest = false;
    }
  }
  // The line attacks: only a fighter of the combined list is on a line (a
  // stored siege index may exceed the list).
  if (lineTest && d <= reach && !pointShape && i != -1 && (k == 1 || k == 2) && i < count &&
      (f.DrawTable[i].Column == n.Column || f.DrawTable[i].Row == n.Row))
    act = true;

  int32_t targetRow = 0, targetColumn = 0;
  const bool targetKnown = TargetCell(f, k, e, targetRow, targetColumn);
  if (!act) {
    if (n.BehaviourCopy[kRooted] != 0 || n.BehaviourCopy[kStays] != 0 || !targetKnown) return;
    const int32_t c = ThinkerDraw(3);
    const int32_t r = ThinkerDraw(3);
    NpcMoveStep(f, slot, (targetRow + r - 1) & 0xFF, (targetColumn + c - 1) & 0xFF);
    return;
  }

  const int32_t waits = n.BehaviourCopy[kWaitsForHit];
  const bool onlyTurn = n.BehaviourCopy[kPassive] != 0 || (waits == 1 && n.Provoked == 0) || waits > 1 || n.ActionCode != 0;
  if (!onlyTurn) {
    n.AnimCounter = 0;
    int32_t a = ChooseActionKind(f, slot, n, d, k);
    bool stopped = false;
    if (a == 3) stopped = ChooseArt(f, slot, n);
    if (a != 3 || !stopped) a = PlainAttack(n, a, IsOwnProxy(f, n));
    n.ActionCode = static_cast<uint8_t>(a);
    SetActionRange(f, 1, slot);
    n.Gauge = 0;
    n.ActionStage = 1;
    if (targetKnown) {
      n.SecondRow = n.AreaRow = static_cast<uint8_t>(targetRow);
      n.SecondColumn = n.AreaColumn = static_cast<uint8_t>(targetColumn);
    }
    n.AimRow = a == 3 ? n.Row : n.SecondRow;
    n.AimColumn = a == 3 ? n.Column : n.SecondColumn;
  }
  if (targetKnown && (k == 3 || k == 4)) {
    if (InGrid(f, targetRow, targetColumn)) {
      const FieldGridCell& cell = f.Cell(targetRow, targetColumn);
      n.Direction = ::DirectionBetweenCells(cell.FieldX, cell.FieldY, n.PosX + 81, n.PosY + 91, n.Direction);
    }
  } else if (targetKnown) {
    const Human& t = f.DrawTable[e];
    n.Direction = ::DirectionBetweenCells(t.PosX, t.PosY, n.PosX, n.PosY, n.Direction);
  }
  if (n.ActionCode >= 2 && n.ActionCode <= 6) SendBattleCommand(215, 1, slot);
}

}  // namespace battle_rules
