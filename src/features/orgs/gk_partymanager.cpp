#include "features/orgs/gk_partymanager.h"

#include <algorithm>

#include "chars/gk_player.h"

Tgk_PartyManager* PartyTable = nullptr;

namespace {

void ClearPartyLink(int32_t playerId, int32_t partyId) {
  if (PlayerRoster == nullptr) return;
  Tgk_Player* p = PlayerRoster->GetById(playerId);
  if (p != nullptr && p->PartyId == static_cast<int16_t>(partyId)) p->PartyId = 0;
}

}  // namespace

bool Tgk_Party::HasMember(int32_t id) const { return std::find(Members.begin(), Members.end(), id) != Members.end(); }

bool Tgk_Party::AddMember(int32_t id) {
  if (HasMember(id) || Members.size() >= MaxMembers) return false;
  Members.push_back(id);
  return true;
}

void Tgk_Party::RemoveMember(int32_t id) {
  ClearPartyLink(id, Id);
  Members.erase(std::remove(Members.begin(), Members.end(), id), Members.end());
}

int Tgk_PartyManager::IndexOfId(int32_t id) const {
  for (size_t i = 0; i < Parties.size(); ++i)
    if (Parties[i].Id == id) return static_cast<int>(i);
  return -1;
}

Tgk_Party* Tgk_PartyManager::FindById(int32_t id) {
  const int i = IndexOfId(id);
  return i < 0 ? nullptr : &Parties[static_cast<size_t>(i)];
}

Tgk_Party* Tgk_PartyManager::PartyOfPlayer(int32_t playerId) {
  if (PlayerRoster == nullptr) return nullptr;
  const Tgk_Player* p = PlayerRoster->GetById(playerId);
  if (p == nullptr || p->PartyId == 0) return nullptr;
  return FindById(static_cast<uint16_t>(p->PartyId));
}

int Tgk_PartyManager::AddParty(int32_t id) {
  RemoveParty(id);
  if (Parties.size() >= Capacity) return -1;
  Tgk_Party party;
  party.Id = id;
  Parties.push_back(std::move(party));
  Count = static_cast<int32_t>(Parties.size());
  return Count - 1;
}

void Tgk_PartyManager::RemoveParty(int32_t id) {
  const int i = IndexOfId(id);
  if (i < 0) return;
  Tgk_Party& party = Parties[static_cast<size_t>(i)];
  for (int32_t m : party.Members) ClearPartyLink(m, id);
  if (party.LeaderId != 0) ClearPartyLink(party.LeaderId, id);
  Parties.erase(Parties.begin() + i);
  Count = static_cast<int32_t>(Parties.size());
}

void Tgk_PartyManager::Clear() {
  Parties.clear();
  Count = 0;
}
