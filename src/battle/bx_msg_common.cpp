/*
 * Turns the ids in battle messages into slots of the fight's tables and fills fighters from the
 * map's roster. A person's slot is found by searching, while the slot of an NPC or object is
 * worked out from the digits of its id. BattleFighterOf joins the person and NPC paths for callers
 * that need only the fighter. For looks, FighterSourceOf picks the map character first and
 * TakeFighterLooks then copies from it. The fight is passed in, but the roster, own role and game
 * link are globals that may be null.
 */
#include "battle/bx_msg_common.h"

#include <algorithm>
#include <string>

#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "chars/gk_role.h"
#include "battle/bx_sender.h"
#include "chars/gk_player.h"
#include "net/gk_commute.h"
#include "platform/errors.h"
#include "res/npc_table.h"
#include "stage/gk_stagectrl.h"

int32_t BattleOwnCharId() { return MapCharacters != nullptr ? MapCharacters->OwnCharacter().Id : 0; }

void BattleCellDestination(TBX_Fight& fight, int32_t row, int32_t column, int32_t& x, int32_t& y) {
  const FieldGridCell& cell = fight.Cell(row, column);
  x = cell.CellX - 81 - fight.ViewX;
  y = cell.CellY - 91 - fight.ViewY;
}

int32_t BattlePersonSlot(const TBX_Fight& fight, int32_t id) {
  // Capped at the array size, so a larger FighterLimit cannot lead the search past the table.
  const int32_t end = std::min<int32_t>(fight.FighterLimit, TBX_Fight::SlotCount);
  for (int32_t i = 0; i < end; ++i)
    if (fight.People[i].InUse != 0 && fight.People[i].CharId == id) return i;
  return -1;
}

int32_t BattleNpcSlot(const TBX_Fight& fight, int32_t id) {
  if (!IsNpcFighterId(id)) return -1;
  // Id 100300007 leaves 300007 and so names slot 3. The full id is still compared below, because
  // another id can name the same slot.
  const int32_t slot = (id % 100000000) / 100000;
  if (slot >= TBX_Fight::SlotCount) throw RangeError("NPC slot out of range");
  const Human& h = fight.Npcs[slot];
  return h.InUse != 0 && h.CharId == id ? slot : -1;
}

int32_t BattlePersonSlotBelow(const TBX_Fight& fight, int32_t id, int32_t bound) {
  const int32_t end = std::min<int32_t>(bound, TBX_Fight::SlotCount);
  for (int32_t i = 0; i < end; ++i)
    if (fight.People[i].InUse != 0 && fight.People[i].CharId == id) return i;
  return -1;
}

Human* BattleFighterOf(TBX_Fight& fight, int32_t id) {
  if (IsNpcFighterId(id)) {
    const int32_t slot = BattleNpcSlot(fight, id);
    return slot >= 0 ? &fight.Npcs[slot] : nullptr;
  }
  const int32_t slot = BattlePersonSlot(fight, id);
  return slot >= 0 ? &fight.People[slot] : nullptr;
}

int32_t BattleObjectSlot(int32_t id, int32_t limit) {
  // Id 200341391 leaves 341391 and so names slot 3. The limit is inclusive, so callers pass the
  // last slot, not the count.
  const int32_t slot = (id % 200000000) / 100000;
  if (slot < 0 || slot > limit) throw RangeError("object slot out of range");
  return slot;
}

int32_t BattleMapMaxLife(const Tgk_Man* man) {
  if (man == nullptr) return 0;
  if (man->IsOwn()) return OwnRole != nullptr ? OwnRole->QiMax : 0;
  return 0;
}

FighterSource FighterSourceOf(int32_t id) {
  FighterSource s;
  if (MapCharacters == nullptr) {
    s.Absent = true;
    return s;
  }
  const int index = MapCharacters->IndexOfId(id);
  s.Absent = index < 0;
  // Index 0 stands in for a missing character, while Absent stays true so that the caller can tell
  // the two cases apart.
  s.RosterIndex = s.Absent ? 0 : index;
  s.Man = MapCharacters->GetByIndex(s.RosterIndex);
  return s;
}

void TakeFighterLooks(Human& h, const FighterSource& s, bool withOrganisation) {
  if (s.Man == nullptr) return;
  h.Figure = s.Man->GetFigure();
  h.Profession = s.Man->GetProfession();
  std::string name = s.Man->GetName();
  if (GameLink != nullptr && GameLink->OnSecondServer)
    name = Tgk_StageCtrl::ShortenName(s.Man->GetSecondName(), false) + " " + name;
  // The cut comes after the second name was put in front, so a long second name takes room from
  // the name itself.
  h.ShortName.Set(name.substr(0, std::min<size_t>(name.size(), 20)));
  if (withOrganisation && s.Man->Player() != nullptr) h.OrganisationId = s.Man->Player()->OrgId;
}

void TakeFighterStatusBits(Human& h, uint16_t bits) {
  // Writes the clear bits as well as the set ones, so no earlier status stays behind. Entry 0 is
  // not touched.
  for (int32_t k = 1; k <= 27; ++k) h.StatusValues[k] = StatusKindBit(k, bits) ? 1 : 0;
}

const NpcRecord& BattleNpcRecordOf(int32_t index) {
  if (index < 0 || index >= static_cast<int32_t>(kNpcTableSize)) return NpcTable[0];
  return NpcTable[static_cast<size_t>(index)];
}
