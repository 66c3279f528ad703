/*
 * Prepares the fighters of a battle and keeps the tables around them in order while it runs. The
 * own fighter is filled from the map character and role, then adjusted by battle kind; NPC slots
 * are filled from grid cells or presets, then completed from the NPC records. All of it works on
 * the shared TBX_Fight, where BattleKind decides most branches. The helpers further down search
 * the draw table, recount camps and slots, record trails, turn fighters and steer captured horses.
 * The control bar text is a global that is saved in the fight and later put back.
 */
#include "battle/bx_setup.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "battle/battle_fields.h"
#include "battle/bx.h"
#include "battle/bx_fight.h"
#include "battle/bx_role_tables.h"
#include "battle/bx_sender.h"
#include "battle/bx_steps.h"
#include "battle/rules/rules_behaviour.h"
#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "chars/gk_role.h"
#include "net/gk_commute.h"
#include "res/npc_table.h"
#include "stage/gk_stagectrl.h"
#include "windows/gk_noteform.h"
#include "world/map/tev_objarray.h"

// Pairs an owner with a life value for NPC numbers 60236 and 60237; an OwnerId of 0 marks an entry
// to skip. SetUpNpcSlots reads it after the NPC record has given MaxLife.
SummonLife SummonLifeTable[10];

// The slot is part of the id, so NPCs of one kind stay distinct: kind 40116 in slot 3 gives
// 100340116. This holds while kind stays below 100000; a larger one would run into the next slot's
// range.
int32_t NpcFighterId(int32_t slot, int32_t kind) { return 100000000 + 100000 * slot + kind; }

namespace {

// An index outside the table yields record 0, so a failed lookup still gives callers a valid
// reference.
const NpcRecord& NpcRecordAt(int32_t index) {
  if (index < 0 || index >= static_cast<int32_t>(kNpcTableSize)) return NpcTable[0];
  return NpcTable[static_cast<size_t>(index)];
}

int32_t NpcMaxLife(const NpcRecord& r) { return r.I32(37); }
uint8_t NpcShapeByte(const NpcRecord& r) { return r.U8(54); }

bool SetUpKind(int32_t k) {
  return k == 1 || (k >= 4 && k <= 15) || (k >= 17 && k <= 27) || k == 29 || k == 31 || k == 32;
}

bool CampTwoKind(int32_t k) {
  return k == 1 || k == 4 || k == 8 || k == 9 || k == 10 || k == 12 || k == 17 || (k >= 19 && k <= 27) || k == 29 ||
         k == 31;
}

bool WatchOnly(const TBX_Fight& f) { return f.ViewMode == 5 || f.ViewMode == 6 || f.ViewMode == 8; }

// NPC slots the field has room for: kinds 4, 8, 9 count the cells of the
// second camp's area; the small-field kinds the first such cell and its
// walkable neighbours.
int32_t NpcCapacity(TBX_Fight& f) {
  // An ObjectMode other than 0 or 2 leaves no room, which brings NpcCount down to 0 for the kinds
  // that use presets.
  if (f.ObjectMode != 0 && f.ObjectMode != 2) return 0;
  const int32_t k = f.BattleKind;
  int32_t n = 0;
  if (k == 4 || k == 8 || k == 9) {
    for (int32_t r = 1; r <= 149; ++r)
      for (int32_t c = 1; c <= 149; ++c)
        if (f.Walk(r, c).Walkable != 0 && f.Walk(r, c).AreaCamp == 2) ++n;
    return n;
  }
  if (k == 1 || k == 7 || k == 10 || k == 12 || k == 14 || k == 17 || k == 19 || k == 20 || k == 21 || k == 22 ||
      k == 27 || k == 29) {
    for (int32_t r = 1; r <= 149; ++r)
      for (int32_t c = 1; c <= 149; ++c) {
        if (f.Walk(r, c).Walkable == 0 || r >= f.GridExtent || c >= f.GridExtent || f.Walk(r, c).AreaCamp != 2)
          continue;
        // Starts at 1 for the cell itself and adds its walkable neighbours, whatever their
        // AreaCamp, so the result is 1 to 9. Only the first matching cell in row order counts:
        // with three walkable neighbours there is room for 4. Scanning from 1 keeps r - 1 and c -
        // 1 from going negative.
        n = 1;
        for (int32_t dr = -1; dr <= 1; ++dr)
          for (int32_t dc = -1; dc <= 1; ++dc)
            if ((dr != 0 || dc != 0) && f.Walk(r + dr, c + dc).Walkable != 0) ++n;
        return n;
      }
    return 0;
  }
  // NpcCount is stored in a byte, so 255 sets no limit for the other kinds.
  return 255;
}

}  // namespace

// Needs Number and FootprintSize already set. Numbers 50001 to 50005 get fixed values whatever
// their size says; otherwise the size picks the spans, and a size not listed is reset to 0 along
// with them.
void InitFighterStance(TBX_Fight& fight, int32_t slot) {
  if (slot < 0 || slot >= TBX_Fight::SlotCount) return;
  Human& h = fight.Npcs[slot];
  if (h.Number >= 50001 && h.Number <= 50005) {
    h.SpanColumns = 21;
    h.SpanRows = 21;
    h.FootprintSize = 4;
    h.NpcShapeUnit = 2;
    return;
  }
  switch (h.FootprintSize) {
    case 3: h.SpanColumns = 2; h.SpanRows = 2; break;
    case 4: h.SpanColumns = 1; h.SpanRows = 1; break;
    case 5: h.SpanColumns = 1; h.SpanRows = 2; break;
    case 8: h.SpanColumns = 7; h.SpanRows = 0; break;
    case 9: h.SpanColumns = 2; h.SpanRows = 0; break;
    default:
      h.SpanColumns = 0;
      h.SpanRows = 0;
      h.FootprintSize = 0;
      break;
  }
}

// Order matters: the role's values come first, then battle kinds 15, 13 and 11 overwrite life and
// inner force. Moving the role block down would undo those overrides.
void SetUpOwnFighter(TBX_Fight& f) {
  Human& own = f.Own();
  own.InUse = 1;
  own.ListKind = 1;
  f.WatchOf(own).Restart();
  // This kind leaves early, so name, life and figure are not taken from the map character or role
  // here. Statuses 1 to 27 are cleared instead of copied, and entry 0 is left alone.
  if (f.BattleKind == 19) {
    std::fill(own.StatusValues + 1, own.StatusValues + 28, int16_t{0});
    own.Number = own.CharId;
    RefreshBattleEquipEffects(f);
    return;
  }
  if (MapCharacters != nullptr) {
    own.Number = own.CharId = MapCharacters->OwnId();
    if (MapCharacters->OwnMan != nullptr) {
      const Tgk_Man& man = MapCharacters->OwnCharacter();
      std::string name = man.GetName();
      // On the second server the name carries the short form of the home
      // server's name, as the other persons' names do.
      if (GameLink != nullptr && GameLink->OnSecondServer)
        name = Tgk_StageCtrl::ShortenName(man.GetSecondName(), false) + " " + name;
      // The limit of 20 bytes applies after the server prefix is added, so a long prefix leaves
      // less of the person's own name.
      own.ShortName.Set(name.substr(0, std::min<size_t>(name.size(), 20)));
    }
  }
  if (OwnRole != nullptr) {
    own.OrganisationId = static_cast<uint16_t>(OwnRole->GetOrganisationId());
    own.Life = OwnRole->Qi;
    own.MaxLife = OwnRole->QiMax;
    own.InnerForce = OwnRole->InnerForce;
    own.MoneyShown = static_cast<int32_t>(OwnRole->Money);
    own.Figure = OwnRole->Figure;
    own.Profession = OwnRole->Profession;
  }
  own.NpcShape = 0;
  if (f.BattleKind == 15) own.InnerForce = own.Life = own.MaxLife = 1000;
  // A role of the role battle brings its own life and inner force; a role
  // index outside the table keeps the role's.
  if (f.BattleKind == 13 && own.RoleIndex >= 1 && own.RoleIndex <= 23 &&
      static_cast<size_t>(own.RoleIndex) <= RoleBattleTable.size()) {
    own.InnerForce = RoleBattleMaxLife(own.RoleIndex);
    own.Life = own.MaxLife = RoleBattleLife(own.RoleIndex);
  }
  // Life depends on the role index: 5 gives 40000, 31 gives 18000. An index outside 1 to 36 leaves
  // life at 0 here, and the role's own life stays, though inner force is still 1000.
  if (f.BattleKind == 11) {
    own.InnerForce = 1000;
    const int32_t r = own.RoleIndex;
    int32_t life = 0;
    if (r >= 1 && r <= 12) life = 40000;
    else if (r >= 13 && r <= 24) life = 30000;
    else if (r == 25 || r == 26 || r == 27 || r == 30 || r == 33) life = 20000;
    else if (r == 28) life = 12000;
    else if (r == 29) life = 15000;
    else if (r == 31) life = 18000;
    else if (r == 32) life = 21000;
    else if (r >= 34 && r <= 36) life = 50000;
    if (life != 0) own.Life = own.MaxLife = life;
  }
  if (f.ViewMode == 6) own.NotDrawn = 1;
  if (OwnRole != nullptr)
    for (int i = 1; i <= 27; ++i) own.StatusValues[i] = OwnRole->StatusCounters[i];
  RefreshBattleEquipEffects(f);
}

// Works in two passes. The first gives slots their identity, from grid cells in kind 3 and from
// presets in the SetUpKind kinds; the second completes the first NpcCount slots with life, shape,
// camp and stance.
void SetUpNpcSlots(TBX_Fight& f) {
  const int32_t k = f.BattleKind;
  int32_t j = 0;
  if (k == 3) {
    // The scan includes GridExtent itself. Cells are taken in row order, and once all slots are
    // full the remaining presets in the grid are ignored.
    for (int32_t r = 0; r <= f.GridExtent; ++r)
      for (int32_t c = 0; c <= f.GridExtent; ++c) {
        const FieldGridCell& cell = f.Cell(r, c);
        if (cell.PresetId == 0 || j >= TBX_Fight::SlotCount) continue;
        Human& h = f.Npcs[j];
        h.Number = cell.PresetId;
        h.CharId = NpcFighterId(j, cell.PresetId);
        h.RosterIndex = FindNpcIndex(cell.PresetId);
        h.Camp = cell.PresetValue;
        f.NoteCamp(h.Camp);
        ++j;
      }
    f.NpcCount = static_cast<uint8_t>(j);
  }
  // Must come before the NpcCapacity call: kind 8 counts cells whose AreaCamp is 2, so this cell
  // is kept out of the count.
  if (k == 8 && f.BattleNumber == 990300) f.Walk(27, 34).AreaCamp = 0;
  if (SetUpKind(k)) {
    // The capacity can only lower NpcCount: 10 announced NPCs with room for 4 become 4. The
    // presets may still name more slots, but the second pass stops at NpcCount. The minimum is
    // taken before the cast, so a large cell count cannot wrap.
    f.NpcCount = static_cast<uint8_t>(std::min<int32_t>(f.NpcCount, NpcCapacity(f)));
    for (int32_t p = 0; p < f.NpcPresetCount && p < TBX_Fight::SlotCount; ++p) {
      const NpcPreset& preset = f.NpcPresets[p];
      if (preset.Kind == 0) continue;
      // j runs on across presets, so presets of 3 and 2 members fill slots 0 to 2 and 3 to 4.
      for (int32_t m = 0; m < preset.MemberCount && j < TBX_Fight::SlotCount; ++m, ++j) {
        Human& h = f.Npcs[j];
        h.CharId = NpcFighterId(j, preset.Kind);
        h.Number = preset.Kind;
        h.LookIndex = preset.LookIndex;
        h.RosterIndex = FindNpcIndex(preset.Kind);
        // A look index names the map object the NPC is called after; the
        // kind's name stands for it without one (or without a map object).
        const TTev_Object* object =
            preset.LookIndex != 0 && MapObjects != nullptr ? MapObjects->Slot(preset.LookIndex) : nullptr;
        h.ShortName.Set(object != nullptr ? object->Name : NpcRecordAt(h.RosterIndex).Name());
        // Comes last so that a name given in the preset wins over both the map object's and the
        // kind's name.
        if (!preset.NpcNames.Empty()) h.ShortName.Set(preset.NpcNames.Str());
      }
    }
  }
  for (int32_t s = 0; s < f.NpcCount && s < TBX_Fight::SlotCount; ++s) {
    Human& h = f.Npcs[s];
    if (k == 3) {
      h.RosterIndex = FindNpcIndex(static_cast<uint16_t>(h.Number));
      h.ShortName.Set(NpcRecordAt(h.RosterIndex).Name());
    }
    // In kind 9 and the watching view modes, InUse, life and shape are left as they are, so such a
    // slot gets a stance below only if it was already in use.
    if (k != 9 && !WatchOnly(f)) {
      const NpcRecord& rec = NpcRecordAt(h.RosterIndex);
      h.InUse = 1;
      h.ListKind = 2;
      h.Life = rec.Life();
      h.MaxLife = NpcMaxLife(rec);
      h.NpcShape = NpcShapeByte(rec);
      // The shape byte holds two decimal parts: 42 gives unit 2 and footprint size 4, which
      // InitFighterStance then turns into spans of 1 and 1.
      h.NpcShapeUnit = static_cast<uint8_t>(h.NpcShape % 10);
      h.FootprintSize = static_cast<uint8_t>(h.NpcShape / 10);
      f.WatchOf(h).Restart();
    }
    // Runs after the record's values are in place, or the record would overwrite it. Only MaxLife
    // changes; Life keeps the record's value.
    if (h.Number == 60236 || h.Number == 60237)
      for (const SummonLife& pair : SummonLifeTable)
        if (pair.OwnerId != 0 && pair.OwnerId == h.OwnerId) h.MaxLife = pair.Life;
    if (CampTwoKind(k)) {
      h.Camp = 2;
      f.NoteCamp(2);
      battle_rules::InitFighterAI(f, s);
    }
    // Copied after InitFighterAI, so whatever that call leaves in Behaviour is what the fighter
    // receives.
    std::copy(std::begin(f.Behaviour[s].Bytes), std::end(f.Behaviour[s].Bytes), std::begin(h.BehaviourCopy));
    if (h.InUse != 0 && h.Down == 0) InitFighterStance(f, s);
  }
}

// The result is an index into DrawTable, not a slot in People or Npcs. Id 0 is refused at once, so
// it can never match a fighter whose id is still unset.
int32_t FindFighterIndex(const TBX_Fight& fight, int32_t id) {
  if (id == 0) return -1;
  for (int32_t i = 0; i < fight.FighterLimit && i < 2 * TBX_Fight::SlotCount; ++i)
    if (fight.DrawTable[i].InUse != 0 && fight.DrawTable[i].CharId == id) return i;
  return -1;
}

// Several fighters can share a number; the first one standing and drawn is returned, or -1.
int32_t FindStandingFighterByNumber(const TBX_Fight& fight, int32_t number) {
  for (int32_t i = 0; i < fight.FighterLimit && i < 2 * TBX_Fight::SlotCount; ++i) {
    const Human& h = fight.DrawTable[i];
    if (h.InUse != 0 && h.Down == 0 && h.NotDrawn == 0 && h.Number == number) return i;
  }
  return -1;
}

// ---- counts, directions and small rules ----

uint8_t DirectionBetweenCells(int32_t toX, int32_t toY, int32_t fromX, int32_t fromY, uint8_t fallback) {
  // The differences are widened to 64 bits so that distant int32 coordinates cannot overflow.
  const int64_t dx = int64_t{toX} - fromX, dy = int64_t{toY} - fromY;
  // The 0.001 avoids division by zero when dx is 0. It also tips exact slopes: dx 1, dy 2 gives
  // about 1.998, which still counts as diagonal. From (10,10) to (14,8) the ratio is about 0.5,
  // with dx positive and dy negative, so the result is 7. Equal points reach the fallback.
  const double ratio = std::fabs(static_cast<double>(dy)) / (std::fabs(static_cast<double>(dx)) + 0.001);
  const bool diagonal = ratio > 0.25 && ratio < 2;
  if (dx > 0 && dy < 0 && diagonal) return 7;
  if (dx > 0 && dy > 0 && diagonal) return 5;
  if (dx < 0 && dy < 0 && diagonal) return 1;
  if (dx < 0 && dy > 0 && diagonal) return 3;
  if (dx < 0 && ratio <= 0.25) return 2;
  if (dx > 0 && ratio <= 0.25) return 6;
  if (dy < 0) return 0;
  if (dy > 0) return 4;
  return fallback;
}

void CountCamps(TBX_Fight& f) {
  const int32_t k = f.BattleKind;
  // These kinds leave before the reset, so their camp counts keep the values they had.
  if (k == 5 || k == 11 || k == 13 || k == 15) return;
  f.CampPeople1 = f.CampPeople2 = f.CampPeopleHigh = 0;
  for (int32_t i = 0; i < f.PeopleHighWater && i < TBX_Fight::SlotCount; ++i) {
    const Human& h = f.People[i];
    if (h.InUse == 0) continue;
    if (h.Camp == 1) ++f.CampPeople1;
    else if (h.Camp == 2) ++f.CampPeople2;
    else if (h.Camp > 2) ++f.CampPeopleHigh;
  }
}

// The marks are the last used slot plus one, so gaps below them stay in range. People in slots 0
// and 4 and NPCs in 0 to 2 give marks 5 and 3, and a FighterLimit of 8.
void RecountSlots(TBX_Fight& f) {
  int32_t people = 0, npcs = 0;
  for (int32_t i = 0; i < TBX_Fight::SlotCount; ++i) {
    if (f.People[i].InUse != 0) people = i + 1;
    if (f.Npcs[i].InUse != 0) npcs = i + 1;
  }
  const int32_t k = f.BattleKind;
  const int32_t s = people + npcs;
  if (s > 250) {
    f.FighterLimit = 250;
  } else if (s >= 1) {
    f.FighterLimit = static_cast<uint8_t>(s);
  } else {
    const bool big = k == 5 || k == 11 || k == 13 || k == 15 || k == 28 ||
                     (k == 12 && f.BattleNumber >= 9601 && f.BattleNumber <= 9603);
    f.FighterLimit = big ? 250 : 50;
    // With no fighter at all, both marks are opened to the same default, 50 or 250, so loops
    // bounded by them still cover slots filled later.
    people = npcs = f.FighterLimit;
  }
  f.PeopleHighWater = static_cast<uint8_t>(std::min(people, 250));
  f.NpcHighWater = static_cast<uint8_t>(std::min(npcs, 250));
  if (k == 29 && BattleScreen != nullptr) {
    int32_t alive = 0;
    for (int32_t i = 0; i < TBX_Fight::SlotCount; ++i)
      if (f.Npcs[i].InUse != 0 && f.Npcs[i].Life > 0) ++alive;
    BattleScreen->EventCount = alive;
  }
}

// Table 1 means people and 2 NPCs, unlike TurnTowardFighter, where 0 means people. Only a fighter
// that is down leaves a trail.
void RecordTrail(TBX_Fight& f, int32_t table, int32_t slot) {
  if (slot < 0 || slot >= TBX_Fight::SlotCount || (table != 1 && table != 2)) return;
  const Human& h = table == 1 ? f.People[slot] : f.Npcs[slot];
  if (h.Down == 0) return;
  uint8_t* e = f.Trail[f.TrailIndex % 31];
  e[0] = h.Column;
  e[1] = h.Row;
  e[2] = h.NpcShapeUnit;
  e[3] = static_cast<uint8_t>((h.Column + h.Row + h.Direction) % 256);
  // The trail is a ring of 31 entries: after index 30 the next write goes to 0 and replaces the
  // oldest.
  f.TrailIndex = f.TrailIndex >= 30 ? 0 : static_cast<uint8_t>(f.TrailIndex + 1);
}

// Only code 11 acts. The other fighter's id is read from bytes 5 to 8 of the text, hence the
// minimum of 9 bytes. The facing report follows even when that id is not found, and then carries
// the unchanged direction.
void TurnTowardFighter(TBX_Fight& f, int32_t table, int32_t code, int32_t slot, const std::string& text) {
  if (code != 11 || slot < 0 || slot >= TBX_Fight::SlotCount || text.size() < 9) return;
  const int32_t otherId = ReadBattleInt32(std::string_view(text).substr(5, 4));
  Human* list = table == 0 ? f.People : f.Npcs;
  const int32_t bound = table == 0 ? f.PeopleHighWater : f.NpcHighWater;
  for (int32_t i = 0; i < bound && i < TBX_Fight::SlotCount; ++i) {
    const Human& other = list[i];
    if (other.InUse == 0 || other.CharId != otherId) continue;
    Human& me = list[slot];
    me.Direction = DirectionBetweenCells(other.PosX, other.PosY, me.PosX, me.PosY, me.Direction);
    break;
  }
  // The facing report names the fighter that turned: the own fighter by
  // mode 0, an NPC the thinker turned by mode 1 and its slot.
  if (table == 0 && slot == 0) SendBattleCommand(231, 0, 0);
  else if (table == 1 && f.ThinkerFlag != 0) SendBattleCommand(231, 1, slot);
}

void CaptureHorse(TBX_Fight& f, int32_t code, int32_t slot) {
  if (slot < 0 || slot >= TBX_Fight::SlotCount) return;
  Human& horse = f.Npcs[slot];
  if (horse.Number < 40116 || horse.Number > 40122) return;
  if (code == 14) {
    if (MessageLog != nullptr) MessageLog->ShowNotice("拥有马的数量己达上限,无法再捕捉", 0);
    return;
  }
  if (code != 13) return;
  horse.AiStep = 1;
  horse.AiSubStep = 0;
  // Only points less than 99 steps away, rows plus columns, are considered; if there is none,
  // FleeRow and FleeColumn keep their old values. The strict comparison below means the first of
  // equally near points wins.
  int32_t best = 99;
  for (int32_t r = 0; r <= f.GridExtent; ++r)
    for (int32_t c = 0; c <= f.GridExtent; ++c) {
      const WalkCell& w = f.Walk(r, c);
      if (w.Walkable == 0 || w.FleePoint != 1) continue;
      const int32_t d = std::abs(r - horse.Row) + std::abs(c - horse.Column);
      if (d < best) {
        best = d;
        horse.FleeRow = r;
        horse.FleeColumn = c;
      }
    }
}

std::string BattleControlBarText;

const char* const kSpecialBattleBarText = "专心应战，胜负在此一举";

// Call it once per fight: a second call would save the battle's own line over the text that was
// there before.
void KeepControlBarText(TBX_Fight& f) {
  if (f.BattleKind != 14 || (f.BattleNumber != 645500 && f.BattleNumber != 645600 && f.BattleNumber != 819100))
    return;
  f.SavedBarText = BattleControlBarText;
  BattleControlBarText = kSpecialBattleBarText;
}

void RestoreControlBarText(const TBX_Fight& f) {
  // An empty saved text is restored too while the bar still shows the
  // battle's own line: the line must not outlive the fight.
  if (!f.SavedBarText.empty() || BattleControlBarText == kSpecialBattleBarText) BattleControlBarText = f.SavedBarText;
}
