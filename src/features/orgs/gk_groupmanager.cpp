/*
 * Owns the map's groups in a slot table and finds them by linear search below HighWater. AddGroup
 * makes a group, JoinGroup fills it, and RemoveGroup or Clear destroys it, which also unlinks its
 * characters. OwnGroup is a borrowed pointer to a group in a slot, so it has to be reset when that
 * slot is emptied.
 */
#include "features/orgs/gk_groupmanager.h"

#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "chars/gk_player.h"
#include "features/orgs/gk_partymanager.h"

Tgk_GroupManager* GroupTable = nullptr;

int Tgk_GroupManager::IndexOfLeader(int32_t leaderId) const {
  for (int i = 0; i < HighWater; ++i)
    if (Slots[static_cast<size_t>(i)] != nullptr && Slots[static_cast<size_t>(i)]->LeaderId == leaderId) return i;
  return -1;
}

Tgk_Group* Tgk_GroupManager::GetByIndex(int index) const {
  if (index < 0 || index >= HighWater) return nullptr;
  return Slots[static_cast<size_t>(index)].get();
}

Tgk_Group* Tgk_GroupManager::GroupOf(int32_t id) const {
  for (int i = 0; i < HighWater; ++i) {
    Tgk_Group* g = Slots[static_cast<size_t>(i)].get();
    if (g != nullptr && (g->LeaderId == id || g->HasMember(id))) return g;
  }
  return nullptr;
}

int Tgk_GroupManager::AddGroup(int32_t leaderId, const std::string& name) {
  int at = -1;
  // Equal counts mean there is no hole, so the table grows by one. With HighWater 3 and LiveCount
  // 2, the search below reuses the empty slot instead. An existing group of the same leader is not
  // looked for here; RebuildFromParties does that with IndexOfLeader.
  if (HighWater == LiveCount) {
    if (static_cast<size_t>(HighWater) >= Capacity) return -1;
    at = HighWater++;
  } else {
    for (int i = 0; i < HighWater && at < 0; ++i)
      if (Slots[static_cast<size_t>(i)] == nullptr) at = i;
    if (at < 0) return -1;
  }
  ++LiveCount;
  Slots[static_cast<size_t>(at)] = std::make_unique<Tgk_Group>(leaderId, name);
  if (MapCharacters != nullptr && leaderId == MapCharacters->OwnId()) OwnGroup = Slots[static_cast<size_t>(at)].get();
  return at;
}

int Tgk_GroupManager::JoinGroup(int32_t leaderId, Tgk_Man& character) {
  const int at = IndexOfLeader(leaderId);
  if (at < 0) return -1;
  Tgk_Group& g = *Slots[static_cast<size_t>(at)];
  if (g.Members.size() >= MaxMembers) return -1;
  g.AddMember(character);
  if (character.IsOwn() && g.HasMember(character.Id)) OwnGroup = &g;
  return at;
}

void Tgk_GroupManager::RemoveGroup(int32_t leaderId) {
  const int at = IndexOfLeader(leaderId);
  if (at < 0) return;
  --LiveCount;
  // The pointer is compared while the group still exists. HighWater stays as it is, and AddGroup
  // later refills the hole.
  if (OwnGroup == Slots[static_cast<size_t>(at)].get()) OwnGroup = nullptr;
  Slots[static_cast<size_t>(at)].reset();
}

void Tgk_GroupManager::Clear() {
  ++ClearCount;
  for (auto& s : Slots) s.reset();
  HighWater = 0;
  LiveCount = 0;
  OwnGroup = nullptr;
}

void Tgk_GroupManager::RebuildFromParties() {
  ++RebuildCount;
  if (MapCharacters == nullptr || PartyTable == nullptr) return;
  for (int i = 0; i < MapCharacters->Count(); ++i) {
    Tgk_Man* m = MapCharacters->GetByIndex(i);
    if (m == nullptr) continue;
    const Tgk_Player* p = m->Player();
    if (p == nullptr || p->PartyId == 0) continue;
    const Tgk_Party* party = PartyTable->FindById(static_cast<uint16_t>(p->PartyId));
    if (party == nullptr || party->LeaderId == 0) continue;
    const int32_t leader = party->LeaderId;
    // The first character met from a party creates its group, even when that is not the leader,
    // and the others then find it. When the table is full the character is skipped.
    if (IndexOfLeader(leader) < 0 && AddGroup(leader, party->Name) < 0) continue;
    if (m->Id != leader) JoinGroup(leader, *m);
  }
  // Taken from the own character's link, so it becomes null when that character has no group.
  if (MapCharacters->OwnMan != nullptr) OwnGroup = MapCharacters->OwnMan->Group;
}
