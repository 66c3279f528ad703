/*
 * Keeps the factions in a slot table searched by id, and beside it the duty holders and switches
 * of the built-in factions. The constructor seeds the table, and the server's faction list then
 * adds or replaces entries through AddFaction. Duties live in two separate stores: each faction's
 * own Holders, two per duty, which HoldsDuty reads, and DutyTable, filled by ReadDutyHolders and
 * read by IsDutyHolder and GetDutyTitle. A change to one store does not reach the other.
 */
#include "features/orgs/gk_factionmanager.h"

#include <algorithm>

#include "chars/gk_manmanager.h"
#include "chars/gk_player.h"
#include "platform/errors.h"
#include "stage/message_reader.h"
#include "world/gk_scenectrl.h"
#include "world/school_texts.h"

Tgk_FactionManager* FactionTable = nullptr;

// The built-in faction row table: row r + 1 belongs to the faction id.
const std::array<int32_t, Tgk_FactionManager::DutyRows> Tgk_FactionManager::DutyRowFactions = {
    25, 36, 32, 26, 33, 21, 22, 10, 11, 12, 15, 19, 23, 27, 14, 13, 101};

namespace {

// The factions whose switch the server sets, in table order.
constexpr std::array<uint16_t, Tgk_FactionManager::SwitchCount> kSwitchFactions = {10, 11, 12, 15, 19, 23,
                                                                                   25, 26, 32, 33, 36, 101};

// The duty title tables with a second half for female holders.
bool HasFemaleTitles(int32_t faction) { return faction == 19 || faction == 33 || faction == 36; }

}  // namespace

Tgk_FactionManager::Tgk_FactionManager() {
  SchoolNames = Tgk_SceneCtrl::SchoolNames;
  for (int32_t id = 1; id <= StartFactions; ++id) {
    const int at = AddFaction(id);
    // The first school name belongs to FirstNamedFaction; ids below it get a slot but no name.
    const int32_t entry = id - FirstNamedFaction;
    if (entry >= 0 && static_cast<size_t>(entry) < NamedFactions && static_cast<size_t>(entry) < SchoolNames.size())
      Slots[static_cast<size_t>(at)]->SetName(SchoolNames[static_cast<size_t>(entry)]);
  }
  for (size_t i = 0; i < SwitchCount; ++i) FactionSwitches[i] = FactionSwitch{kSwitchFactions[i], false};
}

// Slots at HighWater and above are empty, so the search stops there. Gaps below it are possible,
// hence the null test.
int Tgk_FactionManager::IndexOfId(int32_t id) const {
  for (int i = 0; i < HighWater; ++i)
    if (Slots[static_cast<size_t>(i)] != nullptr && Slots[static_cast<size_t>(i)]->Id == id) return i;
  return -1;
}

Tgk_Faction* Tgk_FactionManager::GetByIndex(int index) const {
  if (index < 0 || index >= HighWater) return nullptr;
  return Slots[static_cast<size_t>(index)].get();
}

// Returns the slot index, or -1 when the table is full. An id already held keeps its index but
// gets a fresh object, so its name, master and holders are lost and earlier pointers to it become
// invalid.
int Tgk_FactionManager::AddFaction(int32_t id) {
  if (const int held = IndexOfId(id); held >= 0) {
    Slots[static_cast<size_t>(held)] = std::make_unique<Tgk_Faction>();
    Slots[static_cast<size_t>(held)]->Id = static_cast<uint16_t>(id);
    return held;
  }
  int at = -1;
  // Equal counts mean there is no gap below HighWater, so the table grows at its end. With
  // HighWater 5 and LiveCount 4 one slot is free, and the first gap is reused.
  if (HighWater == LiveCount) {
    if (static_cast<size_t>(HighWater) >= Capacity) return -1;
    at = HighWater++;
  } else {
    for (int i = 0; i < HighWater && at < 0; ++i)
      if (Slots[static_cast<size_t>(i)] == nullptr) at = i;
    if (at < 0) return -1;
  }
  ++LiveCount;
  Slots[static_cast<size_t>(at)] = std::make_unique<Tgk_Faction>();
  Slots[static_cast<size_t>(at)]->Id = static_cast<uint16_t>(id);
  return at;
}

void Tgk_FactionManager::RemoveFaction(int32_t id) {
  const int at = IndexOfId(id);
  if (at < 0) return;
  --LiveCount;
  Slots[static_cast<size_t>(at)].reset();
  // HighWater drops past all empty slots at the end. With slots 0, 1 and 4 in use, removing the
  // one in slot 4 leaves it at 2, equal to LiveCount, so the next add appends.
  HighWater = 0;
  for (int i = static_cast<int>(Capacity) - 1; i >= 0; --i)
    if (Slots[static_cast<size_t>(i)] != nullptr) {
      HighWater = i + 1;
      break;
    }
  if (PlayerRoster != nullptr) PlayerRoster->ClearFaction(0, static_cast<uint16_t>(id));
}

// Founding under an id already in the table replaces that faction, as AddFaction does.
int Tgk_FactionManager::FoundFaction(int32_t masterId, int32_t factionId, const std::string& name) {
  const int at = AddFaction(factionId);
  if (at < 0) return -1;
  Tgk_Faction& f = *Slots[static_cast<size_t>(at)];
  f.SetName(name);
  f.Master = masterId;
  return at;
}

std::string Tgk_FactionManager::NameOf(int32_t id) const {
  const Tgk_Faction* f = Find(id);
  return f != nullptr ? f->Name : std::string();
}

// Returns -1 for an unknown faction, while a faction whose master was cleared gives 0.
int32_t Tgk_FactionManager::GetMaster(int32_t factionId) const {
  const Tgk_Faction* f = Find(factionId);
  return f != nullptr ? f->Master : -1;
}

bool Tgk_FactionManager::IsMaster(int32_t factionId, int32_t characterId) const {
  const Tgk_Faction* f = Find(factionId);
  // A cleared master is stored as 0, so character 0 has to be refused or it would match.
  return f != nullptr && characterId != 0 && f->Master == characterId;
}

void Tgk_FactionManager::SetMaster(int32_t factionId, int32_t masterId) {
  if (Tgk_Faction* f = Find(factionId)) f->Master = masterId;
}

void Tgk_FactionManager::ClearMaster(int32_t factionId) { SetMaster(factionId, 0); }

bool Tgk_FactionManager::HoldsDuty(int32_t factionId, int32_t characterId, int32_t duty) const {
  if (duty < 1 || duty > 4) throw RangeError("faction duty outside 1..4");
  const Tgk_Faction* f = Find(factionId);
  if (f == nullptr) return false;
  // Each duty owns two neighbouring holder slots: duty 3 gives first = 4, so slots 4 and 5 are
  // compared.
  const size_t first = static_cast<size_t>(duty - 1) * 2;
  return f->Holders[first] == characterId || f->Holders[first + 1] == characterId;
}

// The slot counts from 1. The faction is not passed in but taken from the character's roster
// entry, so the character decides whose holders change.
void Tgk_FactionManager::SetDutyHolder(int32_t slot, int32_t characterId) {
  if (slot < 1 || slot > static_cast<int32_t>(Tgk_Faction::HolderSlots)) return;
  const Tgk_Player* p = PlayerRoster != nullptr ? PlayerRoster->GetById(characterId) : nullptr;
  Tgk_Faction* f = Find(p != nullptr ? p->FactionId : 0);
  if (f != nullptr) f->Holders[static_cast<size_t>(slot - 1)] = characterId;
}

// Rows count from 1 so that 0 can mean no row: faction 25 gives 1 and faction 101 gives 17.
// Callers subtract 1 before indexing DutyTable.
int Tgk_FactionManager::DutyRowOf(int32_t factionId) {
  if (factionId == 0) return 0;
  for (size_t r = 0; r < DutyRows; ++r)
    if (DutyRowFactions[r] == factionId) return static_cast<int>(r) + 1;
  return 0;
}

bool Tgk_FactionManager::IsDutyHolder(int32_t factionId, int32_t characterId, int32_t duty) const {
  const int row = DutyRowOf(factionId);
  if (row == 0 || duty < 1 || duty > static_cast<int32_t>(DutySlots) || characterId == 0) return false;
  return DutyTable[static_cast<size_t>(row - 1)][static_cast<size_t>(duty - 1)] == characterId;
}

// Searches the rows in table order and the first match decides, so a character found in two rows
// gets the title of the earlier one.
std::string Tgk_FactionManager::GetDutyTitle(int32_t characterId, int32_t figure) const {
  if (characterId <= 0) return std::string();
  for (size_t r = 0; r < DutyRows; ++r)
    for (size_t d = 0; d < DutySlots; ++d) {
      if (DutyTable[r][d] == 0 || DutyTable[r][d] != characterId) continue;
      const int32_t faction = DutyRowFactions[r];
      int32_t entry = static_cast<int32_t>(d) + 1;
      // Titles count from 1. For a figure of 128 or more in factions 19, 33 and 36, the entry
      // moves on by DutySlots into the second half of the list.
      if (HasFemaleTitles(faction) && figure >= 128) entry += static_cast<int32_t>(DutySlots);
      return school_texts::DutyTitle(faction, entry);
    }
  return std::string();
}

void Tgk_FactionManager::ReadFactionList(int32_t count, const std::string& data) {
  // The destructor runs on the throwing paths too, so the names on the map also follow a list that
  // failed after some records were stored.
  struct RefreshAtEnd {
    ~RefreshAtEnd() {
      if (MapCharacters != nullptr) MapCharacters->RefreshFactionNames();
    }
  } refresh;
  if (count < 0 || static_cast<size_t>(count) * ListRecordSize > data.size())
    throw RangeError("faction list longer than its data");
  MessageReader r(data);
  for (int32_t i = 0; i < count; ++i) {
    const int32_t master = r.I32();
    const uint16_t id = r.U16();
    const size_t n = std::min<size_t>(r.U8(), 8);
    // All 8 name bytes are read whatever the length says, which keeps the reader aligned with the
    // holders that follow. A length of 3 keeps only the first three.
    const std::string field = r.Bytes(8);
    std::array<int32_t, Tgk_Faction::HolderSlots> holders{};
    for (int32_t& h : holders) h = r.I32();
    // Listed factions are replaced whole; those absent from the list stay as they were.
    const int at = AddFaction(id);
    if (at < 0) throw RangeError("faction table full");
    Tgk_Faction& f = *Slots[static_cast<size_t>(at)];
    f.SetName(field.substr(0, n));
    f.Master = master;
    f.Holders = holders;
  }
}

void Tgk_FactionManager::ReadDutyHolders(const std::string& data) {
  // The whole list is read before any row changes, so a faulty group drops
  // the message instead of leaving it half applied.
  struct Group {
    int row;
    std::vector<int32_t> ids;
  };
  std::vector<Group> read;
  bool champion = false;
  int32_t championId = 0;
  MessageReader r(data);
  const uint8_t groups = r.U8();
  for (uint8_t g = 0; g < groups && !champion; ++g) {
    const uint8_t faction = r.U8();
    const uint8_t k = r.U8();
    // An id above 100 marks the champion entry, which carries one character id and ends the
    // reading. Its count byte is read but not used, and the DutyTable row of faction 101 is not
    // filled here.
    if (faction > 100) {
      championId = r.I32();
      champion = true;
      break;
    }
    // This bound keeps the later writes inside the row of DutyTable.
    if (k > DutySlots) throw RangeError("more duty holders than duties");
    const int row = DutyRowOf(faction);
    if (row == 0) throw RangeError("duty holders of a faction without duties");
    Group group{row, {}};
    for (uint8_t d = 0; d < k; ++d) group.ids.push_back(r.Id());
    read.push_back(std::move(group));
  }
  // A group with fewer ids than DutySlots changes only its first columns; the others keep their
  // holders.
  for (const Group& group : read)
    for (size_t d = 0; d < group.ids.size(); ++d) DutyTable[static_cast<size_t>(group.row - 1)][d] = group.ids[d];
  if (champion && PlayerRoster != nullptr) PlayerRoster->SelfMadeChampionId = championId;
}

// Returns null for a faction without a switch, which differs from a switch that is off. SetSwitch
// ignores such ids.
const Tgk_FactionManager::FactionSwitch* Tgk_FactionManager::SwitchOf(int32_t factionId) const {
  for (const FactionSwitch& s : FactionSwitches)
    if (s.FactionId == factionId) return &s;
  return nullptr;
}

void Tgk_FactionManager::SetSwitch(int32_t factionId, bool on) {
  for (FactionSwitch& s : FactionSwitches)
    if (s.FactionId == factionId) {
      s.On = on;
      return;
    }
}

bool Tgk_FactionManager::IsBuiltInName(const std::string& name) const {
  // Only the first 32 names are compared, and empty entries are passed over so that an empty name
  // never counts as built in.
  for (size_t i = 0; i < SchoolNames.size() && i < 32; ++i)
    if (!SchoolNames[i].empty() && SchoolNames[i] == name) return true;
  return false;
}
