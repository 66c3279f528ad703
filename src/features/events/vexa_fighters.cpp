/*
 * Applies the server's hero battle messages to CurrentFight, to the participant records in
 * VexaSlots and to the battle windows. HandleVexaFightMessage is the entry: the set-up codes run
 * first and can enter a battle or store hero data without a running fight, while the other fighter
 * codes need CurrentFight and are swallowed without it. Persons live in f.People with the own hero
 * in slot 0, and units live in f.Npcs at the slot written inside their id. Handlers that move or
 * remove a fighter clear its old footprint while Row, Column and Camp still hold the old values.
 * Roster changes end by recounting the slots and raising the redraw flags.
 */
#include "features/events/vexa_fighters.h"

#include <algorithm>
#include <array>
#include <string>

#include "battle/bx.h"
#include "battle/bx_commands.h"
#include "battle/bx_fight.h"
#include "battle/bx_knockout.h"
#include "battle/bx_msg_common.h"
#include "battle/bx_occupancy.h"
#include "battle/bx_setup.h"
#include "battle/bx_steps.h"
#include "battle/rules/rules_behaviour.h"
#include "battle/rules/rules_costs.h"
#include "battle/rules/rules_paths.h"
#include "battle/rules/rules_proxy.h"
#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "chars/gk_npc.h"
#include "chars/gk_npcmanager.h"
#include "chars/gk_player.h"
#include "chars/gk_role.h"
#include "chars/role/role_battle_rules.h"
#include "features/events/dov_warkind19form.h"
#include "features/events/vexa_store.h"
#include "features/events/vexa_war.h"
#include "platform/errors.h"
#include "platform/random.h"
#include "res/frame_now.h"
#include "res/item_table.h"
#include "res/npc_table.h"
#include "res/soundform.h"
#include "stage/message_reader.h"
#include "ui/gk_menuhandler.h"
#include "windows/gk_controlform.h"
#include "windows/gk_noteform.h"
#include "world/gk_scenectrl.h"
#include "world/overlays/b_weathermanager.h"

namespace {

constexpr int32_t kVexaGuardianKind = 38179;
constexpr int32_t kVexaMansionKind = 60328;

// Zero stands for no own character. Message ids can be zero too, so callers that compare with this
// value also test for zero.
int32_t VfOwnId() { return MapCharacters != nullptr && MapCharacters->OwnMan != nullptr ? MapCharacters->OwnCharacter().Id : 0; }
int32_t VfOwnMap() {
  return MapCharacters != nullptr && MapCharacters->OwnMan != nullptr ? MapCharacters->OwnCharacter().MapNumber : 0;
}
bool VfStructureMap(int32_t map) { return map >= 17001 && map <= 17003; }
bool VfRangeMap(int32_t map) { return map >= 17011 && map <= 17090; }

// Gives 0 to 0.0999 in steps of 0.0001, for example 437 becomes 0.0437. Added to a whole number it
// never changes the whole part, but it separates fighters that have the same value.
double VfRandomFraction() { return static_cast<double>(RandomBelow(1000)) / 10000.0; }

void VfNotice(const std::string& text, int kind) {
  if (MessageLog != nullptr) MessageLog->ShowNotice(text, kind);
}

// The unit slot of an NPC id; -1 for a person's id or a slot beyond the
// table (such an id names no unit).
int32_t VfUnitSlot(int32_t id) {
  // A unit id holds its slot above the last five digits and its kind in them: 100500123 is slot 5,
  // kind 123. The remainder drops the hundred millions, so 200500123 names slot 5 as well.
  if (id < 100000000) return -1;
  const int32_t s = (id % 100000000) / 100000;
  return s < TBX_Fight::SlotCount ? s : -1;
}

// Slots are reused and different ids can share one, so the full id has to match as well. Null
// means the unit is not on the field, and callers then skip the record.
Human* VfUnit(TBX_Fight& f, int32_t id) {
  const int32_t s = VfUnitSlot(id);
  if (s < 0) return nullptr;
  Human& h = f.Npcs[s];
  return h.InUse != 0 && h.CharId == id ? &h : nullptr;
}

// Setting the destination equal to the position puts the fighter on its cell at once; VfStartWalk
// changes only the destination and so lets it walk there.
void VfScreenPoint(TBX_Fight& f, Human& h) {
  BattleCellDestination(f, h.Row, h.Column, h.PosX, h.PosY);
  h.DestX = h.PosX;
  h.DestY = h.PosY;
}

// Call this after the last change to InUse or Camp, because the counts are taken from the fighters
// as they are now.
void VfUpdateFight(TBX_Fight& f) {
  RecountSlots(f);
  CountCamps(f);
  f.CampsChanged = 1;
  f.RedrawField = 1;
  f.TablesChanged = 1;
}

// The count and the phase are each written together with their copy so that the pairs agree; the
// phase starts between 1.0 and 1.0999.
void VfTurnReset(Human& h) {
  h.TurnCount = h.TurnCountCopy = 1;
  h.TurnPhase = h.TurnPhaseCopy = 1.0 + VfRandomFraction();
  h.TurnWait = 0;
}

// Guards the later grid lookups, which take the cell as a byte. Without the check 261 would
// silently turn into cell 5.
uint8_t VfCellByte(uint16_t v) {
  if (v > 250) throw RangeError("cell outside the battle grid");
  return static_cast<uint8_t>(v);
}

// ---- placing heroes ----

// Places the hero of the id as a person; false when it is not placed.
bool VfPlaceHero(TBX_Fight& f, int32_t id, bool ownOnly = false) {
  // Only person ids pass; 0 and unit ids are refused without an exception, so a roster record with
  // id 0 is simply skipped.
  if (id <= 0 || id >= 100000000) return false;
  const bool own = id == VfOwnId();
  if (ownOnly && !own) return false;
  // Slot 0 is reserved for the own hero, even when that hero is not there. Others take the first
  // slot from 1 up whose CharId is 0, which is why VfLeaves zeroes that field.
  int32_t p = own ? 0 : -1;
  for (int32_t i = 1; p < 0 && i < TBX_Fight::SlotCount; ++i)
    if (f.People[i].CharId == 0) p = i;
  if (p < 0) return false;
  Human& h = f.People[p];
  // If the lookup finds no participant, the number already stored in the fighter is kept. The
  // range check then protects the index into VexaSlots.
  if (const int32_t k = VexaSlotOf(id); k != 0) h.VexaSlot = static_cast<uint8_t>(k);
  if (h.VexaSlot < 1 || h.VexaSlot > 14) throw RangeError("hero without a participant slot");
  // Camp, cell, life and force come from the participant record and not from the message, so
  // callers must store the received blocks before they place the hero.
  const VexaHeroState& s = VexaSlots[h.VexaSlot];
  const int32_t hero = s.HeroNumber();
  h.CharId = h.Number = id;
  h.RandomByte = static_cast<uint8_t>(RandomBelow(250));
  h.RosterIndex = MapCharacters != nullptr ? MapCharacters->IndexOfId(id) : -1;
  h.Figure = static_cast<uint16_t>(HeroFigure(hero));
  const Tgk_Man* man = MapCharacters != nullptr ? MapCharacters->GetByIndex(h.RosterIndex) : nullptr;
  h.Profession = man != nullptr ? man->GetProfession() : 0;
  h.ShortName.Set(HeroName(hero).substr(0, 20));
  h.InUse = 1;
  h.Camp = s.Camp();
  f.NoteCamp(h.Camp);
  h.Row = VfCellByte(s.Row() & 0xFF);
  h.Column = VfCellByte(s.Column() & 0xFF);
  h.Direction = 0;
  h.Life = s.Life();
  h.MaxLife = s.MaxLife();
  h.InnerForce = s.Force();
  VfScreenPoint(f, h);
  h.Down = 0;
  // Runs after Life and Down are written, the same order as in VfLives, where it follows each
  // change of life.
  KnockOutFighter(f, p, 1);
  // The own hero in slot 0 leaves no footprint here, and neither does a hero without life.
  if (p != 0 && h.Life >= 1) MarkFootprint(f, 1, h.Row, h.Column, h.Camp, 0);
  VfTurnReset(h);
  // Byte 3 of the hero block is the sight radius; VfSightOrTurn keeps the same byte current, so a
  // later placement sees the latest value.
  h.SightRadius = s.Hero[3];
  h.SightPhase = s.Hero[3] + VfRandomFraction();
  if (p == 0) f.FighterWatches[0].Restart();
  return true;
}

// The own slot's screen set-up after heroes were placed.
void VfOwnScreenSetUp(bool battleStart, int32_t recordId) {
  // The set-up has two forms. At a battle start it applies to the own hero whatever records came;
  // otherwise it acts only when the record just placed is the own one, so other heroes joining do
  // not reset the skills or the shop.
  if (WarKindWindow == nullptr) return;
  const int32_t k = VexaSlotOf(VfOwnId());
  if (k == 0 || VfOwnId() == 0) return;
  WarKindWindow->OwnSlot = {static_cast<uint8_t>(k), static_cast<uint8_t>(k)};
  WarKindWindow->LoadSkills();
  const VexaHeroState& s = VexaSlots[static_cast<size_t>(k)];
  if (battleStart) {
    // Bytes 42..45 of the hero block are the levels of skills 1..4. At a battle start only levels
    // from 2 up are applied, and only on maps 17011..17090.
    if (VfRangeMap(VfOwnMap()))
      for (int32_t j = 1; j <= 4; ++j)
        if (s.Hero[41 + j] >= 2) WarKindWindow->SetSkillLevel(j, s.Hero[41 + j]);
    WarKindWindow->ShopState = 0;
    if (BattleScreen != nullptr) BattleScreen->LoadModePictures();
  } else if (recordId == VfOwnId()) {
    WarKindWindow->ShopState = 0;
    // A level byte of 0 is raised to 1, so all four skills have at least level 1 on this path.
    for (int32_t j = 1; j <= 4; ++j) WarKindWindow->SetSkillLevel(j, std::max<int32_t>(1, s.Hero[41 + j]));
  }
}

template <size_t N>
void VfTake(MessageReader& r, std::array<uint8_t, N>& block) {
  // The block's size sets how many bytes are read, so resizing one of these arrays also shifts
  // every field after it in the message.
  const std::string b = r.Bytes(N);
  std::copy(b.begin(), b.end(), block.begin());
}

// Sub-code 4.
void VfBattleBegins(MessageReader& r) {
  LoadVexaData();
  const uint8_t start = r.U8();
  // Zero means that the start byte names no battle; the current one is then kept and the roster
  // below is still read.
  if (const int32_t n = VexaStartBattleNumber(start, VfOwnMap()); n != 0) {
    EnterVexaBattle(n);
    if (start == 1 && OwnRole != nullptr) OwnRole->HeroChosenFlag = 0;
  }
  // Each record has 76 bytes: the id, then blocks of 48, 16 and 8.
  while (!r.AtEnd()) {
    const int32_t id = r.I32();
    std::array<uint8_t, 48> hero{};
    std::array<uint8_t, 16> vitals{};
    std::array<uint8_t, 8> position{};
    VfTake(r, hero);
    VfTake(r, vitals);
    VfTake(r, position);
    // The blocks are stored even when no fight runs, and before the placement, which reads them
    // back through the participant slot.
    if (const int32_t k = id != 0 ? VexaSlotOf(id) : 0; k != 0) {
      VexaSlots[static_cast<size_t>(k)].Hero = hero;
      VexaSlots[static_cast<size_t>(k)].Vitals = vitals;
      VexaSlots[static_cast<size_t>(k)].Position = position;
    }
    if (CurrentFight != nullptr) VfPlaceHero(*CurrentFight, id);
  }
  if (CurrentFight == nullptr) return;
  // The placed heroes are this mode's roster: the next battle frame sets up
  // the field (its walkable cells), as after any other fight's roster.
  if (BattleScreen != nullptr) BattleScreen->FightersArrived = 1;
  VfUpdateFight(*CurrentFight);
  VfOwnScreenSetUp(true, 0);
}

// Sub-codes 36 and 37.
void VfPlaceHeroes(uint8_t sub, MessageReader& r) {
  // These records have 94 bytes, the 76 of a battle start plus 18 for the cells. The fight is
  // refreshed after each record, and only sub-code 36 also sets up the own screen.
  while (!r.AtEnd()) {
    const int32_t id = r.I32();
    std::array<uint8_t, 48> hero{};
    std::array<uint8_t, 16> vitals{};
    std::array<uint8_t, 8> position{};
    std::array<uint8_t, 18> cells{};
    VfTake(r, hero);
    VfTake(r, vitals);
    VfTake(r, position);
    VfTake(r, cells);
    if (const int32_t k = id != 0 ? VexaSlotOf(id) : 0; k != 0) {
      VexaHeroState& s = VexaSlots[static_cast<size_t>(k)];
      s.Hero = hero;
      s.Vitals = vitals;
      s.Position = position;
      s.Cells = cells;
    }
    // Continues instead of returning, so the remaining participants' data is still stored when
    // there is no fight.
    if (CurrentFight == nullptr) continue;
    VfPlaceHero(*CurrentFight, id);
    if (BattleScreen != nullptr) BattleScreen->FightersArrived = 1;
    VfUpdateFight(*CurrentFight);
    if (sub == 36) VfOwnScreenSetUp(false, id);
  }
}

void VfResetNpcTargets(TBX_Fight& f) {
  // NpcCount is capped at the table size before it is used as a loop bound.
  const int32_t n = std::min<int32_t>(f.NpcCount, TBX_Fight::SlotCount);
  for (int32_t s = 0; s < n; ++s) {
    Human& h = f.Npcs[s];
    if (h.InUse == 0) continue;
    // Makes the units drop their target and current action whenever a message sets ThinkerFlag, so
    // nothing chosen earlier is carried on.
    h.TargetSlot = -1;
    h.TargetTable = 0;
    h.ActionStage = 0;
    h.SkillActive = 0;
  }
}

// Sub-code 42.
void VfReEnter(MessageReader& r) {
  const int32_t map = VfOwnMap();
  // The battle is entered before CurrentFight is looked at, so the rest of the function works on
  // the fight that is current afterwards.
  if (const int32_t n = VexaBattleNumberForMap(map); n != 0) EnterVexaBattle(n);
  if (VfStructureMap(map) && BattleScreen != nullptr) BattleScreen->LoadModePictures();
  const int32_t k = VfOwnId() != 0 ? VexaSlotOf(VfOwnId()) : 0;
  if (CurrentFight != nullptr && k != 0) CurrentFight->People[0].VexaSlot = static_cast<uint8_t>(k);
  const uint16_t row = r.U16();
  const uint16_t column = r.U16();
  const uint8_t thinker = r.U8();
  if (k != 0) {
    // Row and column go into the position block with the low byte first, because VfPlaceHero below
    // takes the hero's cell from there.
    auto& p = VexaSlots[static_cast<size_t>(k)].Position;
    p[0] = static_cast<uint8_t>(row);
    p[1] = static_cast<uint8_t>(row >> 8);
    p[2] = static_cast<uint8_t>(column);
    p[3] = static_cast<uint8_t>(column >> 8);
  }
  if (CurrentFight == nullptr) return;
  TBX_Fight& f = *CurrentFight;
  // Every value other than 1 clears the flag.
  f.ThinkerFlag = thinker == 1 ? 1 : 0;
  VfResetNpcTargets(f);
  // The last argument limits the placement to the own hero. With no own character the id is 0 and
  // nothing is placed.
  VfPlaceHero(f, VfOwnId(), true);
  if (BattleScreen != nullptr) BattleScreen->FightersArrived = 1;
  VfUpdateFight(f);
}

// ---- units ----

void VfNoteStructure(int32_t kind, int32_t slot) {
  if (BattleScreen == nullptr) return;
  auto& slots = BattleScreen->StructureSlots;
  // Kinds 60328..60332 use entries 1..5, and 60880 and 60881 use 6 and 7; kind 60330 is entry 3.
  if (kind >= 60328 && kind <= 60332) slots[static_cast<size_t>(kind - 60327)] = slot;
  if (kind == 60880 || kind == 60881) slots[static_cast<size_t>(kind - 60874)] = slot;
  const int32_t map = VfOwnMap();
  // On a map without structures the whole list is emptied, including an entry written just above.
  if (!VfStructureMap(map) && map != 17340) slots.fill(-1);
}

// Sub-code 35.
void VfUnitJoins(MessageReader& r) {
  const int32_t id = r.I32();
  // The slot comes from the id and is written without looking for a match, so ids that name no
  // unit raise instead of being skipped.
  if (id < 100000000) throw RangeError("a unit id below 100,000,000");
  const int32_t s = (id % 100000000) / 100000;
  if (s >= TBX_Fight::SlotCount) throw RangeError("unit slot beyond the table");
  TBX_Fight& f = *CurrentFight;
  Human& h = f.Npcs[s];
  h.InUse = 1;
  h.CharId = id;
  h.Number = id % 100000;
  h.RosterIndex = FindNpcIndex(static_cast<uint16_t>(h.Number));
  // The table record supplies the starting values. A message that carries only the id ends with
  // these, and the unit keeps the camp and cell its slot already had.
  const NpcRecord& rec = BattleNpcRecordOf(h.RosterIndex);
  VfNoteStructure(h.Number, s);
  h.Figure = rec.U16(25);
  h.Profession = rec.U16(23);
  h.ShortName.Set(rec.Name().substr(0, 20));
  h.Life = rec.I32(29);
  h.MaxLife = rec.I32(37);
  h.NpcShape = rec.U8(54);
  // The shape packs two digits: 23 gives shape unit 3 and footprint size 2.
  h.NpcShapeUnit = static_cast<uint8_t>(h.NpcShape % 10);
  h.FootprintSize = static_cast<uint8_t>(h.NpcShape / 10);
  InitFighterStance(f, s);
  h.Down = 0;
  if (r.AtEnd()) return;
  const uint8_t camp = r.U8();
  const uint8_t row = r.U8();
  const uint8_t column = r.U8();
  const uint8_t direction = r.U8();
  r.U8();
  const uint8_t sight = r.U8();
  const int32_t owner = r.I32();
  // All bytes of this group are read and checked before the first of them is stored.
  if (row > 250 || column > 250) throw RangeError("unit cell outside the battle grid");
  h.Camp = camp;
  f.NoteCamp(camp);
  h.Row = row;
  h.Column = column;
  h.Direction = direction;
  std::fill(std::begin(h.StatusValues), std::end(h.StatusValues), int16_t{0});
  VfTurnReset(h);
  h.SightRadius = sight;
  h.SightPhase = sight + VfRandomFraction();
  h.OwnerId = owner;
  h.MasterSlot = -1;
  h.TargetSlot = -1;
  h.TargetTable = 0;
  h.AwaitingRevival = 0;
  // An owner of 0 or from 200,000,000 up is not searched for, and MasterSlot stays -1, as it does
  // when the owner is not among the people.
  if (owner != 0 && owner < 200000000) {
    const int32_t n = std::min<int32_t>(f.PeopleHighWater, TBX_Fight::SlotCount);
    for (int32_t p = 0; p < n; ++p)
      if (f.People[p].CharId == owner) {
        h.MasterSlot = p;
        break;
      }
  }
  // OwnerId and MasterSlot must be set by now, since the binding is made for this slot's fighter.
  battle_rules::BindProxy(f, s);
  if (h.Number == 38520 && h.MasterSlot >= 0) h.Life = h.MaxLife = f.People[h.MasterSlot].MaxLife;
  VfScreenPoint(f, h);
  // Life and maximum from the message replace the values taken from the table; the dword between
  // them and the eight bytes after are read only to pass over them.
  h.Life = r.I32();
  r.I32();
  h.MaxLife = r.I32();
  r.Bytes(8);
  // The view moves only for the own guardian. The test for zero is needed because an empty slot 0
  // also has CharId 0, and the screen point has to be computed first.
  if (h.Number == kVexaGuardianKind && owner == f.People[0].CharId && owner != 0) CenterViewOnOwnFighter(f, h.PosX, h.PosY);
  f.ResetWaitState(camp);
  battle_rules::InitAndCopyFighterAI(f, s);
  RecountSlots(f);
  f.CampsChanged = 1;
  f.RedrawField = 1;
  f.TablesChanged = 1;
}

// Sub-code 30.
void VfLeaves(MessageReader& r) {
  const int32_t id = r.I32();
  TBX_Fight& f = *CurrentFight;
  if (id < 100000000) {
    const int32_t p = BattlePersonSlot(f, id);
    if (p >= 0) {
      Human& h = f.People[p];
      // The trail and the footprint belong to the old cell, so both calls come before Row, Column
      // and Camp are touched or the slot is emptied.
      RecordTrail(f, 1, p);
      h.InUse = 0;
      if (p == 0) f.OwnAbsent = 1;
      UnmarkFootprint(f, 1, h.Row, h.Column, h.Camp, 0);
      if (WarKindWindow != nullptr)
        for (int32_t e = 1; e <= 7; ++e) {
          auto& m = WarKindWindow->MinimapMarks[static_cast<size_t>(e)];
          // Takes the first mark of this hero off the minimap and stops; the entry is blanked
          // before it is placed again.
          if (m.CharacterId != id) continue;
          m = {};
          WarKindWindow->PlaceMinimapMark(e);
          break;
        }
      f.JudgeRequest = 1;
      // Kept because the field is zeroed below, while the last step still asks whether the hero
      // was a participant.
      const uint8_t slot = h.VexaSlot;
      h.PosX = h.PosY = h.DestX = h.DestY = 0;
      h.Row = h.Column = 0;
      // CharId 0 is what marks the slot as free for VfPlaceHero.
      h.Number = h.CharId = h.OwnerId = 0;
      h.MasterSlot = -1;
      h.ShortName.Clear();
      h.Life = h.MaxLife = 0;
      h.Figure = h.Profession = 0;
      h.VexaSlot = 0;
      h.Down = 1;
      h.ActionStage = 0;
      h.Gauge = 0;
      h.GaugePhase = VfRandomFraction();
      h.AimColumn = h.AimRow = 0;
      h.Hurt = h.Healed = h.SkillActive = 0;
      // On the range maps the own hero's status flags and their icons go together, so the icons do
      // not outlast the effects.
      if (VfRangeMap(VfOwnMap()) && id == VfOwnId() && slot != 0) {
        std::fill(std::begin(h.StatusFlags), std::end(h.StatusFlags), uint8_t{0});
        if (WarKindWindow != nullptr) WarKindWindow->StatusIcons.fill(0);
      }
    }
  } else if (Human* u = VfUnit(f, id)) {
    const int32_t s = VfUnitSlot(id);
    RecordTrail(f, 2, s);
    u->InUse = 0;
    UnmarkFootprint(f, 1, u->Row, u->Column, u->Camp, u->FootprintSize);
    // The proxy is released while the unit still has its number, id and owner, all of which are
    // cleared further down.
    if (u->Number == kVexaGuardianKind) battle_rules::ReleaseProxy(f, s);
    const int32_t map = VfOwnMap();
    int32_t structure = 0;
    // The entry has to be worked out before Number is zeroed: kind 60329 on map 17002 gives 2,
    // kind 60881 on map 17340 gives 7.
    if (VfStructureMap(map) && u->Number >= 60328 && u->Number <= 60332) structure = u->Number - 60327;
    if (map == 17340 && (u->Number == 60880 || u->Number == 60881)) structure = u->Number - 60874;
    if (structure != 0) {
      if (BattleScreen != nullptr) BattleScreen->StructureSlots[static_cast<size_t>(structure)] = -1;
      if (WarKindWindow != nullptr) WarKindWindow->ShowStructureState(s, 0, structure);
    }
    u->PosX = u->PosY = u->DestX = u->DestY = 0;
    u->Row = u->Column = 0;
    u->Number = u->CharId = u->OwnerId = 0;
    u->MasterSlot = -1;
    u->ShortName.Clear();
    u->Life = u->MaxLife = 0;
    u->Figure = u->Profession = 0;
    u->Down = 1;
    u->ActionStage = 0;
    u->Gauge = 0;
    u->GaugePhase = VfRandomFraction();
    u->AimColumn = u->AimRow = 0;
    u->Hurt = u->Healed = u->SkillActive = 0;
    std::fill(std::begin(u->StatusFlags), std::end(u->StatusFlags), uint8_t{0});
  }
  VfUpdateFight(f);
}

// Sub-code 48.
void VfOwnHeroFell() {
  TBX_Fight& f = *CurrentFight;
  const int32_t p = BattlePersonSlot(f, VfOwnId());
  if (p < 0 || VfOwnId() == 0) return;
  Human& h = f.People[p];
  RecordTrail(f, 1, p);
  // Unlike VfLeaves, this keeps the hero's slot, id and InUse. AwaitingRevival marks the state
  // until VfPlacedOnCell puts the hero back.
  h.InUse = 1;
  f.OwnAbsent = 0;
  h.AwaitingRevival = 1;
  // The footprint is removed under the old camp and cell; once Camp and the cell are 0 it could no
  // longer be found.
  UnmarkFootprint(f, 1, h.Row, h.Column, h.Camp, 0);
  h.Camp = 0;
  f.OwnState = 6;
  f.PrevResultCode = 0;
  f.WaitClock.Restart();
  h.PosX = h.PosY = h.DestX = h.DestY = 0;
  h.Row = h.Column = 0;
  f.JudgeRequest = 1;
  VfUpdateFight(f);
}

// Sub-code 34.
void VfPlacedOnCell(MessageReader& r) {
  const int32_t id = r.I32();
  // Only the low byte of each word counts, so 0x0105 is cell 5, and 251..255 still raise.
  const uint8_t row = VfCellByte(r.U16() & 0xFF);
  const uint8_t column = VfCellByte(r.U16() & 0xFF);
  TBX_Fight& f = *CurrentFight;
  if (id < 100000000) {
    const int32_t p = BattlePersonSlot(f, id);
    if (p < 0) return;
    Human& h = f.People[p];
    h.AwaitingRevival = 0;
    // The old footprint goes before the new cell is stored and the new one is marked after it; a
    // fighter that is down leaves none.
    UnmarkFootprint(f, 1, h.Row, h.Column, h.Camp, 0);
    h.Row = row;
    h.Column = column;
    VfScreenPoint(f, h);
    if (h.Down == 0) MarkFootprint(f, 1, row, column, h.Camp, 0);
    if (id == VfOwnId()) {
      // GridExtent is used as the last index, so the loops include it, and it is capped one below
      // the grid size.
      const int32_t extent = std::min<int32_t>(f.GridExtent, BattleGrids::Size - 1);
      for (int32_t rr = 0; rr <= extent; ++rr)
        for (int32_t cc = 0; cc <= extent; ++cc) f.Cell(rr, cc).MoveMark = 0;
      CenterViewOnOwnFighter(f, h.PosX, h.PosY);
    }
  } else if (const int32_t s = VfUnitSlot(id); s >= 0) {
    Human& u = f.Npcs[s];
    // VfUnit is not used here because it would refuse a unit with InUse 0, and this message also
    // brings such a unit back.
    if (u.CharId != id) return;
    UnmarkFootprint(f, 1, u.Row, u.Column, u.Camp, u.FootprintSize);
    u.Row = row;
    u.Column = column;
    VfScreenPoint(f, u);
    u.InUse = 1;
    if (u.Down == 0) MarkFootprint(f, 1, row, column, u.Camp, u.FootprintSize);
  }
  f.CampsChanged = 1;
  f.RedrawField = 1;
  f.TablesChanged = 1;
}

// Sub-code 38.
void VfUnitLives(MessageReader& r) {
  TBX_Fight& f = *CurrentFight;
  // Indexed by structure number 1..7, entry 0 being spare; -1 means no living structure was
  // reported.
  std::array<int32_t, 8> alive{-1, -1, -1, -1, -1, -1, -1, -1};
  while (!r.AtEnd()) {
    const int32_t id = r.I32();
    const int32_t life = r.I32();
    r.I32();
    const int32_t maxLife = r.I32();
    r.Bytes(8);
    const int32_t s = VfUnitSlot(id);
    // Ids without a unit slot are skipped after their whole 24-byte record was read, so the next
    // record starts at the right place.
    if (s < 0) continue;
    Human& u = f.Npcs[s];
    u.Life = life;
    u.MaxLife = maxLife;
    int32_t structure = 0;
    if (u.Number >= 60328 && u.Number <= 60332) structure = u.Number - 60327;
    if (u.Number == 60880 || u.Number == 60881) structure = u.Number - 60874;
    if (life >= 1 && structure != 0) alive[static_cast<size_t>(structure)] = s;
  }
  if (WarKindWindow != nullptr) {
    std::vector<int32_t> numbers;
    // Each structure map shows its own numbers, for example 2 and 3 on map 17002.
    switch (VfOwnMap()) {
      case 17001: numbers = {1}; break;
      case 17002: numbers = {2, 3}; break;
      case 17003: numbers = {4, 5}; break;
      case 17340: numbers = {6, 7}; break;
      default: break;
    }
    for (int32_t n : numbers) {
      const int32_t s = alive[static_cast<size_t>(n)];
      if (s >= 0)
        WarKindWindow->ShowStructureState(s, f.Npcs[s].Life, n);
      else
        WarKindWindow->ShowStructureState(0, 0, n);
    }
  }
  if (BattleScreen != nullptr) BattleScreen->ClearAreaEffects();
}

// ---- life, moves, actions ----

void VfMarkChange(Human& h, int32_t life) {
  // Must run before Life is overwritten, since it compares the new value with the old one; an
  // equal value sets neither mark.
  if (life > h.Life) h.Healed = 1;
  if (life < h.Life) h.Hurt = 1;
}

// Sub-code 8.
void VfLives(MessageReader& r) {
  TBX_Fight& f = *CurrentFight;
  const int32_t map = VfOwnMap();
  while (!r.AtEnd()) {
    const int32_t id = r.I32();
    const int32_t life = r.I32();
    if (id >= 100000000) {
      Human* u = VfUnit(f, id);
      // A unit already at 0 is ignored, so a late life record cannot bring it back.
      if (u == nullptr || u->Life < 1) continue;
      const int32_t s = VfUnitSlot(id);
      VfMarkChange(*u, life);
      const int32_t kind = u->Number;
      if (VfStructureMap(map) && kind >= 60328 && kind <= 60332) {
        // The alert is raised at most once in ten seconds: after one at 50000 the next is possible
        // from 60001. The first comparison keeps it working if the clock is behind the stored
        // time.
        if (kind == kVexaMansionKind && life < u->Life && ControlBar != nullptr &&
            (FrameNow < ControlBar->BaseAlertTime || FrameNow - ControlBar->BaseAlertTime > 10000)) {
          ControlBar->BaseAlertTime = FrameNow;
          VfNotice("「总督府」遭受攻击！", 1);
        }
        if (life < 1 && BattleScreen != nullptr) BattleScreen->StructureSlots[static_cast<size_t>(kind - 60327)] = -1;
        if (WarKindWindow != nullptr) WarKindWindow->ShowStructureState(s, life, 0);
      }
      if (map == 17340 && (kind == 60880 || kind == 60881)) {
        if (life < 1 && BattleScreen != nullptr) BattleScreen->StructureSlots[static_cast<size_t>(kind - 60874)] = -1;
        if (WarKindWindow != nullptr) WarKindWindow->ShowStructureState(s, life, kind - 60874);
      }
      // Taken before Life changes and negative for healing: going from 300 to 350 gives -50.
      u->LastDamage = u->Life - life;
      u->Life = life;
      u->LifeChanged = 1;
      KnockOutFighter(f, s, 2);
      // A fallen unit loses its status flags and frees its cells, though its slot stays in use
      // until a leave message arrives.
      if (life < 1) {
        std::fill(std::begin(u->StatusFlags), std::end(u->StatusFlags), uint8_t{0});
        UnmarkFootprint(f, 1, u->Row, u->Column, u->Camp, u->FootprintSize);
      }
      continue;
    }
    const int32_t p = BattlePersonSlot(f, id);
    if (p >= 0 && f.People[p].Life >= 1) {
      Human& h = f.People[p];
      VfMarkChange(h, life);
      h.LastDamage = h.Life - life;
      h.Life = life;
      // The first four vitals bytes mirror the life with the low byte first, so 1000 is stored as
      // E8 03 00 00. Without this a later placement would bring back the old life.
      if (h.VexaSlot >= 1 && h.VexaSlot <= 14)
        for (size_t i = 0; i < 4; ++i) VexaSlots[h.VexaSlot].Vitals[i] = static_cast<uint8_t>(static_cast<uint32_t>(life) >> (8 * i));
      // The maximum follows a life above it, so Life never exceeds MaxLife after this record.
      if (h.MaxLife < life) h.MaxLife = life;
      h.LifeChanged = 1;
      KnockOutFighter(f, p, 1);
    }
    // Set for each person record, even when the person was not found or is already at 0.
    f.RoleChanged = 1;
  }
}

void VfStartWalk(TBX_Fight& f, Human& h, uint8_t fromRow, uint8_t fromColumn, uint8_t toRow, uint8_t toColumn) {
  // The fighter belongs to the new cell at once, while its screen position still has to travel to
  // DestX and DestY. Stage 1 with Arrived 0 starts that walk.
  const FieldGridCell& from = f.Cell(fromRow, fromColumn);
  const FieldGridCell& to = f.Cell(toRow, toColumn);
  h.Direction = DirectionBetweenCells(to.CellX, to.CellY, from.CellX, from.CellY, h.Direction);
  h.Row = toRow;
  h.Column = toColumn;
  BattleCellDestination(f, toRow, toColumn, h.DestX, h.DestY);
  h.ActionStep = 0;
  h.ActionStage = 1;
  h.Arrived = 0;
}

void VfMinimapMove(int32_t id, int32_t row, int32_t column, int32_t map) {
  if (WarKindWindow == nullptr) return;
  auto& marks = WarKindWindow->MinimapMarks;
  int32_t e = 0;
  // A mark that already carries the id is preferred, so one character does not take two entries;
  // after that the first free one is used. With all seven taken the move is not shown.
  for (int32_t i = 1; i <= 7 && e == 0; ++i)
    if (marks[static_cast<size_t>(i)].CharacterId == id) e = i;
  for (int32_t i = 1; i <= 7 && e == 0; ++i)
    if (marks[static_cast<size_t>(i)].CharacterId == 0) e = i;
  if (e == 0) return;
  auto& m = marks[static_cast<size_t>(e)];
  m.CharacterId = id;
  m.Row = row;
  m.Column = column;
  m.Map = map;
  WarKindWindow->PlaceMinimapMark(e);
}

void VfOpenShop(int32_t kind) {
  // Entering the shop state clears the selected target once; walking on inside the shop area does
  // not repeat it.
  if (WarKindWindow != nullptr && WarKindWindow->ShopState != 2) {
    if (CurrentFight != nullptr) SelectBattleTarget(*CurrentFight, 0, 0, 1);
    WarKindWindow->ShopState = 2;
  }
  if (VexaStoreWindow == nullptr) TDov_VexaStore::Create(kind);
  if (VexaStoreWindow != nullptr) VexaStoreWindow->Open();
}

// Sub-code 22.
void VfMoves(MessageReader& r) {
  TBX_Fight& f = *CurrentFight;
  const int32_t map = VfOwnMap();
  while (!r.AtEnd()) {
    const int32_t id = r.I32();
    // These words are not masked, so a cell above 250 raises before this record changes anything.
    const uint8_t fromRow = VfCellByte(r.U16());
    const uint8_t fromColumn = VfCellByte(r.U16());
    const uint8_t toRow = VfCellByte(r.U16());
    const uint8_t toColumn = VfCellByte(r.U16());
    if (id >= 100000000) {
      if (Human* u = VfUnit(f, id)) {
        const int32_t s = VfUnitSlot(id);
        // For units the starting cell is the one stored here and not the one in the message, so
        // the marks that are cleared are the ones this client set. Persons below use the message's
        // cell.
        battle_rules::MarkCellsAround(f, u->Row, u->Column, u->Camp, u->SightRadius, 0);
        UnmarkFootprint(f, 1, u->Row, u->Column, u->Camp, u->FootprintSize);
        // The gauge starts again only for a real change of cell; a move onto the same cell keeps
        // its progress.
        if (u->Row != toRow || u->Column != toColumn) {
          u->Gauge = 0;
          u->GaugePhase = VfRandomFraction();
        }
        battle_rules::MoveFighterTo(f, 0, toRow, toColumn, u->Row, u->Column, 2, s);
        VfStartWalk(f, *u, u->Row, u->Column, toRow, toColumn);
        if (u->Down == 0 && f.Occupancy(toRow, toColumn, u->Camp) <= 60)
          MarkFootprint(f, 1, toRow, toColumn, u->Camp, u->FootprintSize);
        f.NpcMoved = 1;
      }
    } else {
      const int32_t p = BattlePersonSlot(f, id);
      // The own hero in slot 0 is not moved by this message, though the minimap and the shop check
      // below still apply to it.
      if (p >= 1) {
        Human& h = f.People[p];
        battle_rules::MarkCellsAround(f, fromRow, fromColumn, h.Camp, h.SightRadius, 0);
        UnmarkFootprint(f, 1, fromRow, fromColumn, h.Camp, 0);
        if (fromRow != toRow || fromColumn != toColumn) {
          h.Gauge = 0;
          h.GaugePhase = VfRandomFraction();
        }
        battle_rules::MoveFighterTo(f, 0, toRow, toColumn, fromRow, fromColumn, 1, p);
        VfStartWalk(f, h, fromRow, fromColumn, toRow, toColumn);
        battle_rules::MoveProxyToOwner(f, p);
        if (h.Down == 0) MarkFootprint(f, 1, toRow, toColumn, h.Camp, 0);
        f.RedrawField = 1;
      }
      if (!VfRangeMap(map)) VfMinimapMove(id, toRow, toColumn, map);
    }
    // The id test for zero keeps a record with id 0 from opening the shop while there is no own
    // character.
    if (id == VfOwnId() && id != 0)
      if (const int32_t kind = VexaShopCellKind(map, toRow, toColumn); kind >= 0) VfOpenShop(kind);
  }
}

void VfSkillWeather(uint8_t kind, const char* sound) {
  // The manager is created on first use and then kept for later effects.
  if (SeasonWeather == nullptr) SeasonWeather = new TB_WeatherManager();
  if (GameScene != nullptr) GameScene->WeatherShown = 1;
  if (BattleScreen != nullptr) BattleScreen->WeatherTime = FrameNow;
  SeasonWeather->SetWeather(kind, 2);
  PlayEffectSound(sound, true);
}

// Sub-code 24.
void VfSkillUse(MessageReader& r) {
  const int32_t id = r.I32();
  const uint16_t skill = r.U16();
  const uint16_t targetRow = r.U16();
  const uint16_t targetColumn = r.U16();
  const uint16_t areaRow = r.U16();
  const uint16_t areaColumn = r.U16();
  TBX_Fight& f = *CurrentFight;
  Human* h = nullptr;
  if (id >= 100000000) {
    h = VfUnit(f, id);
    if (h == nullptr) return;
    // Stage 3 starts the skill, and the emptied gauge makes the unit build up again; a person's
    // gauge is left alone.
    h->ActionStep = 0;
    h->ActionStage = 3;
    h->Gauge = 0;
    h->GaugePhase = VfRandomFraction();
  } else {
    const int32_t p = BattlePersonSlot(f, id);
    if (p < 0) return;
    h = &f.People[p];
    if (h->ActionWatch != 0) h->ActionSeen = 1;
    // The step of the own hero in slot 0 is kept, and only other persons start theirs from 0.
    if (p != 0) h->ActionStep = 0;
    h->ActionStage = 3;
    const bool own = id == VfOwnId();
    if (own && WarKindWindow != nullptr) WarKindWindow->StartSkillCooldown(skill);
    switch (skill) {
      case 4083:
      case 4100:
      case 4117:
        VfSkillWeather(8, "sound004");
        break;
      case 4093:
      case 4109:
        VfSkillWeather(7, "lighten");
        break;
      case 4118:
        VfSkillWeather(9, "sound002");
        if (GameScene != nullptr) {
          GameScene->EffectMark = 1;
          GameScene->EffectMarkTime = FrameNow;
        }
        break;
      case 4089:
      case 4091:
      case 4157:
      case 4253:
        // For these skills only the caster's own screen changes: the chosen target is dropped and
        // the shop state cleared.
        if (own) {
          SelectBattleTarget(f, 0, 0, 1);
          if (WarKindWindow != nullptr) WarKindWindow->ShopState = 0;
        }
        break;
      case 4090:
        if (BattleScreen != nullptr) ++BattleScreen->AmmoShots;
        PlayEffectSound("Ammu08", true);
        break;
      case 4098:
        if (BattleScreen != nullptr) {
          BattleScreen->BurstState.On = 1;
          BattleScreen->BurstState.Since = FrameNow;
          ++BattleScreen->BurstState.Count;
        }
        break;
      default:
        break;
    }
  }
  h->SkillActive = 1;
  // The animation number is the skill followed by 01: skill 4090 gives 409001.
  h->SkillAnimation = skill * 100 + 1;
  h->ActionKind = 4;
  h->AimColumn = static_cast<uint8_t>(targetColumn);
  h->AimRow = static_cast<uint8_t>(targetRow);
  h->AreaColumn = static_cast<uint8_t>(areaColumn);
  h->AreaRow = static_cast<uint8_t>(areaRow);
}

// Sub-code 33.
void VfSpecialAction(MessageReader& r) {
  // Nine bytes are the id, the two cell words and the direction; a shorter message is ignored here
  // instead of raising.
  if (!r.Has(9)) return;
  const int32_t id = r.I32();
  const uint16_t row = r.U16();
  const uint16_t column = r.U16();
  const uint8_t direction = r.U8();
  TBX_Fight& f = *CurrentFight;
  Human* h = nullptr;
  if (id >= 100000000) {
    h = VfUnit(f, id);
    if (h == nullptr) return;
    // Units take stage 2 with action kind 5, persons stage 3 with kind 8.
    h->ActionStep = 0;
    h->ActionStage = 2;
    h->ActionKind = 5;
    h->Gauge = 0;
    h->GaugePhase = VfRandomFraction();
  } else {
    const int32_t p = BattlePersonSlot(f, id);
    if (p < 0) return;
    h = &f.People[p];
    if (h->ActionWatch != 0) h->ActionSeen = 1;
    if (p != 0) h->ActionStep = 0;
    h->ActionStage = 3;
    h->ActionKind = 8;
  }
  h->SkillActive = 1;
  h->SkillAnimation = 801201;
  // The action has one cell, which serves as both the aim and the area.
  h->AimColumn = h->AreaColumn = static_cast<uint8_t>(column);
  h->AimRow = h->AreaRow = static_cast<uint8_t>(row);
  h->Direction = direction;
}

// Sub-code 43.
void VfUnitStatus(MessageReader& r) {
  TBX_Fight& f = *CurrentFight;
  while (!r.AtEnd()) {
    const int32_t id = r.I32();
    const std::string numbers = r.Bytes(12);
    const int32_t s = VfUnitSlot(id);
    if (s < 0) continue;
    Human& u = f.Npcs[s];
    // The twelve bytes replace the whole set, so effects that are no longer listed end. Zero is
    // padding: 5, 0, 74 and nine more zeros set flags 5 and 74.
    std::fill(std::begin(u.StatusFlags), std::end(u.StatusFlags), uint8_t{0});
    for (char c : numbers) {
      const auto b = static_cast<uint8_t>(c);
      // Keeps the number within the range used as an index into the flags.
      if (b > 74) throw RangeError("status number above 74");
      if (b != 0) u.StatusFlags[b] = 1;
    }
  }
}

// Sub-code 45.
void VfMiss(MessageReader& r) {
  const int32_t id = r.I32();
  TBX_Fight& f = *CurrentFight;
  const auto miss = [](Human& h) {
    h.HitTextOn = 1;
    h.HitText.Set("Miss");
    // Places the text 110 to the right of the fighter's position and 12 above it.
    h.HitTextX = h.PosX + 110;
    h.HitTextY = h.PosY - 12;
  };
  const int32_t n = std::min<int32_t>(f.FighterLimit, TBX_Fight::SlotCount);
  for (int32_t p = 0; p < n; ++p)
    if (f.People[p].InUse != 0 && f.People[p].CharId == id) miss(f.People[p]);
  if (Human* u = VfUnit(f, id)) miss(*u);
}

// Sub-codes 19 and 20.
void VfSightOrTurn(uint8_t sub, MessageReader& r) {
  TBX_Fight& f = *CurrentFight;
  while (!r.AtEnd()) {
    const int32_t id = r.I32();
    // The value is one byte for sight and two for the turn, so the records have 5 or 6 bytes. It
    // is read before the person is looked up, so skipping an unknown one keeps the reader in step.
    const uint16_t v = sub == 19 ? r.U8() : r.U16();
    Human* h = f.FindPerson(id, TBX_Fight::SlotCount);
    if (h == nullptr || id == 0) continue;
    // The value is mirrored into the participant record when the fighter has one, so that a new
    // placement does not fall back to the older number.
    VexaHeroState* s = h->VexaSlot >= 1 && h->VexaSlot <= 14 ? &VexaSlots[h->VexaSlot] : nullptr;
    if (sub == 19) {
      if (s != nullptr) s->Hero[3] = static_cast<uint8_t>(v);
      h->SightRadius = static_cast<uint8_t>(v);
      // A sight of 6 gives a phase between 6.0 and 6.0999.
      h->SightPhase = v + VfRandomFraction();
    } else {
      if (s != nullptr) {
        s->Hero[4] = static_cast<uint8_t>(v);
        s->Hero[5] = static_cast<uint8_t>(v >> 8);
      }
      VfTurnReset(*h);
    }
  }
}

// ---- ground items, area effects, minimap ----

// The area-effect record (1..5) and kind of a skill; 0 for another skill.
int32_t VfAreaRecord(uint16_t skill, int32_t& kind) {
  switch (skill) {
    case 4086: kind = 60267; return 1;
    case 4102: kind = 60269; return 2;
    case 4106: kind = 60270; return 3;
    case 4116: kind = 60271; return 4;
    case 4158:
    // Shares the kind of skill 4102 but has its own record, so both effects can lie on the field
    // together.
    case 4254: kind = 60269; return 5;
    default: kind = 0; return 0;
  }
}

void VfPlaceAreaEffect(MessageReader& r) {
  const uint16_t row = r.U16();
  const uint16_t column = r.U16();
  const uint16_t skill = r.U16();
  const uint8_t value = r.U8();
  int32_t kind = 0;
  const int32_t rec = VfAreaRecord(skill, kind);
  // Comes after all seven bytes are read, because sub-code 39 calls this in a loop and the next
  // record has to start right behind.
  if (rec == 0 || BattleScreen == nullptr) return;
  if (rec == 1) BattleScreen->EffectRandoms[0] = static_cast<int32_t>(RandomBelow(30));
  if (rec == 3) BattleScreen->EffectRandoms[1] = static_cast<int32_t>(RandomBelow(30));
  // One effect per record: using the skill again replaces the earlier one. The column is stored
  // before the row, the reverse of the message.
  BattleScreen->AreaEffects[static_cast<size_t>(rec)] = {kind, column, row, value};
}

void VfGroundItems(MessageReader& r) {
  TBX_Fight& f = *CurrentFight;
  while (!r.AtEnd()) {
    const uint16_t item = r.U16();
    const uint8_t row = VfCellByte(r.U16());
    const uint8_t column = VfCellByte(r.U16());
    const uint8_t count = r.U8();
    FieldGridCell& c = f.Cell(row, column);
    // Overwrites what the cell held; the counts are not added up.
    c.CellItem = item;
    c.CellItemCount = count;
  }
  f.GridItemsShown = 1;
}

void VfPickUp(MessageReader& r) {
  const int32_t id = r.I32();
  const uint16_t item = r.U16();
  const uint8_t row = VfCellByte(r.U16());
  const uint8_t column = VfCellByte(r.U16());
  TBX_Fight& f = *CurrentFight;
  // Only persons pick items up. The cell is left as it is for units and for a person who is not in
  // the fight.
  if (id >= 100000000 || id == 0) return;
  const int32_t n = std::min<int32_t>(f.PeopleHighWater, TBX_Fight::SlotCount);
  int32_t p = -1;
  for (int32_t i = 0; i < n && p < 0; ++i)
    if (f.People[i].InUse != 0 && f.People[i].CharId == id) p = i;
  if (p < 0) return;
  // Only the own hero's find is announced, while the cell is emptied below for everyone's.
  if (id == f.People[0].CharId) {
    const ItemRecord& rec = ItemTable[ItemIdIndex[item]];
    VfNotice(("捡到" + rec.Name()).substr(0, 68), 0);
  }
  FieldGridCell& c = f.Cell(row, column);
  c.CellItem = c.CellItem2 = 0;
  c.CellItemCount = 0;
}

void VfMinimapMarks(MessageReader& r) {
  while (!r.AtEnd()) {
    const int32_t id = r.I32();
    const uint16_t row = r.U16();
    const uint16_t column = r.U16();
    const uint8_t map = r.U8();
    // The map arrives as an offset: 1 means 17001 and 129 means 17129.
    VfMinimapMove(id, row, column, 17000 + map);
  }
}

}  // namespace

int32_t VexaStartBattleNumber(uint8_t startByte, int32_t map) {
  // Start 1 leads to the fixed first battle wherever the hero is. Starts 2..6 depend on the map,
  // so 17002 gives 1700200, and other values give 0 for no battle.
  if (startByte == 1) return 1700100;
  if (startByte >= 2 && startByte <= 6) return map * 100;
  return 0;
}

int32_t VexaShopCellKind(int32_t map, int32_t row, int32_t column) {
  // Both ends of each range count: on map 17129 row 73, column 72 is kind 3. Kind 0 is a real
  // shop, so no shop has to be -1.
  const struct {
    int32_t Map, RowFrom, RowTo, ColumnFrom, ColumnTo, Kind;
  } kCells[] = {{17001, 73, 74, 43, 45, 0}, {17129, 71, 74, 72, 72, 3}, {17129, 71, 75, 52, 52, 4},
                {17128, 37, 41, 51, 51, 3}, {17128, 37, 41, 75, 75, 4}, {17339, 78, 82, 43, 44, 5},
                {17341, 80, 84, 42, 43, 6}};
  for (const auto& c : kCells)
    if (c.Map == map && row >= c.RowFrom && row <= c.RowTo && column >= c.ColumnFrom && column <= c.ColumnTo) return c.Kind;
  return -1;
}

bool HandleVexaFightMessage(uint8_t sub, MessageReader& r) {
  // These codes run before the check for a fight, because some of them start one and others change
  // only the battle screen or the minimap.
  switch (sub) {
    case 4:
      VfBattleBegins(r);
      return true;
    case 36:
    case 37:
      VfPlaceHeroes(sub, r);
      return true;
    case 42:
      VfReEnter(r);
      return true;
    case 31:
      VfPlaceAreaEffect(r);
      return true;
    case 32: {
      // Row and column are read only to reach the skill; the effect is removed by its record,
      // wherever it lies.
      r.U16();
      r.U16();
      int32_t kind = 0;
      const int32_t rec = VfAreaRecord(r.U16(), kind);
      if (rec != 0 && BattleScreen != nullptr) BattleScreen->AreaEffects[static_cast<size_t>(rec)] = {};
      return true;
    }
    case 39:
      // The list is complete, so the old effects are cleared before the new ones are placed.
      if (BattleScreen != nullptr) BattleScreen->ClearAreaEffects();
      while (!r.AtEnd()) VfPlaceAreaEffect(r);
      return true;
    case 44:
      if (WarKindWindow != nullptr) VfMinimapMarks(r);
      return true;
    default:
      break;
  }
  // A new fight code has to be added here as well as to the switch below, otherwise it is reported
  // as unknown. The list also lets a known code return true while no fight runs.
  const bool needsFight = sub == 8 || sub == 19 || sub == 20 || sub == 22 || sub == 24 || sub == 27 || sub == 28 ||
                          sub == 29 || sub == 30 || sub == 33 || sub == 34 || sub == 35 || sub == 38 || sub == 40 ||
                          sub == 43 || sub == 45 || sub == 48;
  if (!needsFight) return false;
  // Without a running fight these records have nothing to act on.
  if (CurrentFight == nullptr) return true;
  TBX_Fight& f = *CurrentFight;
  switch (sub) {
    case 8: VfLives(r); break;
    case 19:
    case 20: VfSightOrTurn(sub, r); break;
    case 22: VfMoves(r); break;
    case 24: VfSkillUse(r); break;
    case 27: VfGroundItems(r); break;
    case 28: VfPickUp(r); break;
    case 29:
      f.ThinkerFlag = r.U8() == 1 ? 1 : 0;
      // The targets are dropped whether the flag was set or cleared.
      VfResetNpcTargets(f);
      break;
    case 30: VfLeaves(r); break;
    case 33: VfSpecialAction(r); break;
    case 34: VfPlacedOnCell(r); break;
    case 35: VfUnitJoins(r); break;
    case 38: VfUnitLives(r); break;
    case 40:
      // Acts only when slot 0 really holds the own hero; with both ids 0 the second test stops it.
      if (f.People[0].CharId == VfOwnId() && VfOwnId() != 0) {
        Human& own = f.People[0];
        // The command is released only in a lockstep fight, while the turn count and phase restart
        // in either case.
        if (IsLockstepFight()) own.CommandReady = 1;
        own.TurnCount = 1;
        own.TurnPhase = 1.0 + VfRandomFraction();
      }
      break;
    case 43: VfUnitStatus(r); break;
    case 45: VfMiss(r); break;
    case 48: VfOwnHeroFell(); break;
    default: break;
  }
  return true;
}
