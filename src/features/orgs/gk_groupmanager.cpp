#include "features/orgs/gk_groupmanager.h"

Tgk_GroupManager* GroupTable = nullptr;

#include <algorithm>

#include "chars/gk_man.h"
#include "chars/gk_player.h"
#include "features/orgs/gk_partymanager.h"

namespace {

void ForgetGroup(int32_t id) {
  if (MapCharacters == nullptr) return;
  if (Tgk_Man* m = MapCharacters->GetById(id)) {
    m->PartyId = 0;
    m->LeaderId = 0;
    m->PartyLeader = 0;
  }
}

// The party of the map character's player record, when the party list
// knows it.
const Tgk_Party* KnownPartyOf(const Tgk_Man& m) {
  if (PartyTable == nullptr) return nullptr;
  const Tgk_Player* p = m.Player();
  if (p == nullptr || p->PartyId == 0) return nullptr;
  return PartyTable->FindById(static_cast<uint16_t>(p->PartyId));
}

}  // namespace

void Tgk_GroupManager::RebuildFromParties() {
  ++RebuildCount;
  Groups.clear();
  if (MapCharacters == nullptr) return;
  for (int i = 0; i < MapCharacters->Count(); ++i) {
    Tgk_Man* m = MapCharacters->GetByIndex(i);
    if (m == nullptr) continue;
    if (const Tgk_Party* party = KnownPartyOf(*m); party != nullptr && party->LeaderId != 0) {
      m->PartyId = party->Id;
      m->LeaderId = party->LeaderId;
      m->PartyLeader = m->Id == party->LeaderId ? 1 : 0;
    }
    if (m->PartyId == 0 || m->LeaderId == 0) continue;
    const Tgk_Party* party = PartyTable != nullptr ? PartyTable->FindById(m->PartyId) : nullptr;
    Group& g = EnsureGroup(m->LeaderId, party != nullptr ? party->Name : std::string());
    if (m->Id != m->LeaderId && g.Members.size() < MaxMembers &&
        std::find(g.Members.begin(), g.Members.end(), m->Id) == g.Members.end())
      g.Members.push_back(m->Id);
  }
}

Tgk_GroupManager::Group* Tgk_GroupManager::FindByLeader(int32_t leaderId) {
  for (auto& g : Groups)
    if (g.LeaderId == leaderId) return &g;
  return nullptr;
}

Tgk_GroupManager::Group* Tgk_GroupManager::GroupOf(int32_t id) {
  for (auto& g : Groups)
    if (g.LeaderId == id || std::find(g.Members.begin(), g.Members.end(), id) != g.Members.end()) return &g;
  return nullptr;
}

Tgk_GroupManager::Group& Tgk_GroupManager::EnsureGroup(int32_t leaderId, const std::string& name) {
  if (Group* g = FindByLeader(leaderId)) return *g;
  Groups.push_back(Group{leaderId, {}, name});
  return Groups.back();
}

void Tgk_GroupManager::JoinGroup(int32_t leaderId, int32_t partyId, const std::string& name, int32_t id) {
  Group& g = EnsureGroup(leaderId, name);
  if (id != leaderId && g.Members.size() < MaxMembers &&
      std::find(g.Members.begin(), g.Members.end(), id) == g.Members.end())
    g.Members.push_back(id);
  if (MapCharacters == nullptr) return;
  if (Tgk_Man* m = MapCharacters->GetById(id)) {
    m->PartyId = partyId;
    m->LeaderId = leaderId;
    m->PartyLeader = id == leaderId ? 1 : 0;
  }
}

void Tgk_GroupManager::RemoveGroupOf(int32_t leaderId) {
  for (auto it = Groups.begin(); it != Groups.end(); ++it) {
    if (it->LeaderId != leaderId) continue;
    for (int32_t m : it->Members) ForgetGroup(m);
    ForgetGroup(leaderId);
    Groups.erase(it);
    return;
  }
}

void Tgk_GroupManager::LeaveGroup(int32_t id) {
  if (FindByLeader(id) != nullptr) {
    RemoveGroupOf(id);
    return;
  }
  for (auto& g : Groups) {
    auto it = std::find(g.Members.begin(), g.Members.end(), id);
    if (it == g.Members.end()) continue;
    g.Members.erase(it);
    ForgetGroup(id);
    return;
  }
}
