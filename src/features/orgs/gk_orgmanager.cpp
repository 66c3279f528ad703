/*
 * Keeps organizations in a slot table and fills them, and the list of headquarters owners, from
 * message data. AddOrg makes a blank record, ReadFromMessage takes one record's data off the front
 * of a buffer, and names and ranks are then looked up by id. A member's rank is not in the message
 * but follows from the slot.
 */
#include "features/orgs/gk_orgmanager.h"

#include "platform/errors.h"
#include "res/gk_cachepicdb.h"
#include "stage/message_reader.h"

Tgk_OrgManager* OrgTable = nullptr;

// Slots count from 1: slot 3 gives rank 2, slot 4 rank 3 and slot 8 rank 4.
int32_t Tgk_Organization::SlotRank(size_t slot) {
  if (slot == 1) return 1;
  if (slot <= 3) return 2;
  if (slot <= 7) return 3;
  return 4;
}

int32_t Tgk_Organization::GetMemberRank(int32_t memberId) const {
  for (size_t i = 1; i <= MemberSlots; ++i)
    if (Members[i].Id == memberId) return Members[i].Rank;
  return -1;
}

void Tgk_Organization::ReadFromMessage(std::string& data) {
  MessageReader r(data);
  std::array<int32_t, MemberSlots> ids{};
  for (int32_t& id : ids) id = r.I32();
  const uint8_t n = r.U8();
  const std::string name = r.Bytes(n);
  for (size_t i = 1; i <= MemberSlots; ++i) Members[i] = OrgMemberSlot{ids[i - 1], SlotRank(i)};
  SetName(name);
  // Exactly the bytes read are removed, four per id, one for the length and n for the name, so
  // whatever follows the record is now at the front.
  data.erase(0, 4 * MemberSlots + 1 + n);
}

Tgk_OrgManager::Tgk_OrgManager() {
  // The emblems over the members of headquarters owners 1..8 and the sea
  // headquarters.
  static const char* const kEmblemKeys[HqCount + 1] = {"god004",  "god003",  "god002",  "god005", "god001",
                                                       "xztg001", "xztd001", "xztw001", "god006"};
  if (MenuPicCache != nullptr)
    for (size_t k = 1; k <= HqCount + 1; ++k) Emblems[k] = MenuPicCache->IndexOfPic(kEmblemKeys[k - 1]);
}

int Tgk_OrgManager::IndexOfId(int32_t id) const {
  for (int i = 0; i < HighWater; ++i)
    if (Slots[static_cast<size_t>(i)] != nullptr && Slots[static_cast<size_t>(i)]->Id == id) return i;
  return -1;
}

Tgk_Organization* Tgk_OrgManager::GetByIndex(int index) const {
  if (index < 0 || index >= HighWater) return nullptr;
  return Slots[static_cast<size_t>(index)].get();
}

int Tgk_OrgManager::AddOrg(int32_t id) {
  // A held id gets a blank record in the same slot, so both counts stay and pointers to the old
  // record become invalid.
  if (const int held = IndexOfId(id); held >= 0) {
    Slots[static_cast<size_t>(held)] = std::make_unique<Tgk_Organization>();
    Slots[static_cast<size_t>(held)]->Id = static_cast<uint16_t>(id);
    return held;
  }
  int at = -1;
  if (HighWater == LiveCount) {
    if (static_cast<size_t>(HighWater) >= Capacity) return -1;
    at = HighWater++;
  } else {
    for (int i = 0; i < HighWater && at < 0; ++i)
      if (Slots[static_cast<size_t>(i)] == nullptr) at = i;
    if (at < 0) return -1;
  }
  ++LiveCount;
  Slots[static_cast<size_t>(at)] = std::make_unique<Tgk_Organization>();
  Slots[static_cast<size_t>(at)]->Id = static_cast<uint16_t>(id);
  return at;
}

// Empty slots at the top are trimmed too: with slots 0 to 2 in use, slot 3 empty and HighWater 5,
// removing the record in slot 4 brings HighWater to 3. Holes lower down wait for AddOrg.
void Tgk_OrgManager::RemoveOrganization(int32_t id) {
  const int at = IndexOfId(id);
  if (at < 0) return;
  Slots[static_cast<size_t>(at)].reset();
  --LiveCount;
  while (HighWater > 0 && Slots[static_cast<size_t>(HighWater - 1)] == nullptr) --HighWater;
}

std::string Tgk_OrgManager::NameOf(int32_t id) const {
  const Tgk_Organization* o = Find(id);
  return o != nullptr ? o->Name : std::string();
}

int32_t Tgk_OrgManager::RankOf(int32_t orgId, int32_t characterId) const {
  const Tgk_Organization* o = Find(orgId);
  // Id 0 is refused because a member slot holding 0 would otherwise match it.
  if (o == nullptr || characterId == 0) return -1;
  return o->GetMemberRank(characterId);
}

void Tgk_OrgManager::ReadHolders(const std::string& data) {
  MessageReader r(data);
  const uint8_t n = r.U8();
  if (n > HqCount + 1) throw RangeError("more headquarters owners than headquarters");
  std::array<uint16_t, HqCount + 1> ids{};
  // The ids are gathered first, so a read that throws leaves HqOwnerIds untouched. With n = 2,
  // entries 1 and 2 are replaced and later ones keep their values.
  for (uint8_t i = 0; i < n; ++i) ids[i] = r.U16();
  for (uint8_t i = 0; i < n; ++i) HqOwnerIds[i + 1] = ids[i];
}

const std::array<const char*, Tgk_OrgManager::HqCount + 1> HqNames = {
    "", "青龙城", "白虎城", "朱雀城", "玄武城", "麒麟城", "凤凰城", "蛟龙城", "天狼城"};

// Numbers outside 1..8 give an empty name instead of indexing past the array.
std::string HqName(int32_t k) { return k >= 1 && k <= 8 ? HqNames[static_cast<size_t>(k)] : ""; }
