#include "features/orgs/gk_groupmanager.h"

Tgk_GroupManager* GroupTable = nullptr;

#include "chars/gk_man.h"

void Tgk_GroupManager::RebuildFromParties() {
  ++RebuildCount;
  Groups.clear();
  if (MapCharacters == nullptr) return;
  for (int i = 0; i < MapCharacters->Count(); ++i) {
    const Tgk_Man* m = MapCharacters->GetByIndex(i);
    if (m == nullptr || m->PartyId == 0 || m->LeaderId == 0) continue;
    Group* g = FindByLeader(m->LeaderId);
    if (g == nullptr) {
      Groups.push_back(Group{m->LeaderId, {}});
      g = &Groups.back();
    }
    if (m->Id != m->LeaderId && g->Members.size() < 6) g->Members.push_back(m->Id);
  }
}

Tgk_GroupManager::Group* Tgk_GroupManager::FindByLeader(int32_t leaderId) {
  for (auto& g : Groups)
    if (g.LeaderId == leaderId) return &g;
  return nullptr;
}
