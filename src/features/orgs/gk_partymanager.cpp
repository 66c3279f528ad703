/*
 * Keeps the parties in a fixed slot table searched by id, and clears the party links in the player
 * records when a party or member is removed. PartyOfPlayer goes the other way, from a player's
 * link to the slot. AddMember changes only the member list and sets no link.
 */
#include "features/orgs/gk_partymanager.h"

#include <algorithm>

#include "chars/gk_player.h"

Tgk_PartyManager* PartyTable = nullptr;

namespace {

void ClearPartyLink(int32_t playerId, int32_t partyId) {
  if (PlayerRoster == nullptr || playerId == 0) return;
  Tgk_Player* p = PlayerRoster->GetById(playerId);
  // The link is cleared only while it still names this party, compared in 16 bits: a player
  // already linked to party 7 keeps that link when party 5 disbands.
  if (p != nullptr && static_cast<uint16_t>(p->PartyId) == static_cast<uint16_t>(partyId)) p->PartyId = 0;
}

}  // namespace

bool Tgk_Party::HasMember(int32_t id) const { return std::find(Members.begin(), Members.end(), id) != Members.end(); }

bool Tgk_Party::AddMember(int32_t id) {
  if (HasMember(id) || Members.size() >= MaxMembers) return false;
  Members.push_back(id);
  return true;
}

void Tgk_Party::RemoveMember(int32_t id) {
  const auto it = std::find(Members.begin(), Members.end(), id);
  if (it == Members.end()) return;
  ClearPartyLink(id, Id);
  Members.erase(it);
}

void Tgk_Party::Disband() {
  ClearPartyLink(LeaderId, Id);
  for (int32_t m : Members) ClearPartyLink(m, Id);
}

Tgk_Party* Tgk_PartyManager::GetByIndex(int index) const {
  if (index < 0 || index >= HighWater) return nullptr;
  return Slots[static_cast<size_t>(index)].get();
}

int Tgk_PartyManager::IndexOfId(int32_t id) const {
  for (int i = 0; i < HighWater; ++i)
    if (Slots[static_cast<size_t>(i)] != nullptr && Slots[static_cast<size_t>(i)]->Id == id) return i;
  return -1;
}

Tgk_Party* Tgk_PartyManager::FindById(int32_t id) { return GetByIndex(IndexOfId(id)); }

Tgk_Party* Tgk_PartyManager::PartyOfPlayer(int32_t playerId) {
  if (PlayerRoster == nullptr) return nullptr;
  const Tgk_Player* p = PlayerRoster->GetById(playerId);
  if (p == nullptr || p->PartyId == 0) return nullptr;
  return FindById(static_cast<uint16_t>(p->PartyId));
}

int Tgk_PartyManager::AddParty(int32_t id) {
  // Dropping an old party of the same id first keeps ids unique in the table, and may lower both
  // counts before they are read below.
  RemoveParty(id);
  int at = -1;
  // Equal counts mean no hole below the high water, so the table grows; with a high water of 5 and
  // 4 live, one hole exists and the lowest is reused.
  if (HighWater == LiveCount) {
    if (static_cast<size_t>(HighWater) >= Capacity) return -1;
    at = HighWater++;
  } else {
    for (int i = 0; i < HighWater && at < 0; ++i)
      if (Slots[static_cast<size_t>(i)] == nullptr) at = i;
    if (at < 0) return -1;
  }
  ++LiveCount;
  Slots[static_cast<size_t>(at)] = std::make_unique<Tgk_Party>();
  Slots[static_cast<size_t>(at)]->Id = id;
  return at;
}

void Tgk_PartyManager::RemoveParty(int32_t id) {
  const int i = IndexOfId(id);
  if (i < 0) return;
  // Must run before the reset, since it reads the leader and member ids from the party.
  Slots[static_cast<size_t>(i)]->Disband();
  Slots[static_cast<size_t>(i)].reset();
  --LiveCount;
  while (HighWater > 0 && Slots[static_cast<size_t>(HighWater - 1)] == nullptr) --HighWater;
}

void Tgk_PartyManager::Clear() {
  for (auto& s : Slots) s.reset();
  HighWater = 0;
  LiveCount = 0;
}
