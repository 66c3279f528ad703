// The parties the client knows: a fixed table of 2000 slots with a
// high-water and a live count; each party has an id, a name, a leader and at
// most six members. A player record keeps the id of its party; disbanding a
// party or removing a member clears that link. Leader and members are kept
// by character id, so a player leaving the roster leaves no dangling link.
// Grown in place by its subsystem; the scene controller only creates and
// frees it.
#pragma once

#include <cstddef>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Tgk_Party {
 public:
  static constexpr size_t MaxMembers = 6;
  static constexpr size_t NameLength = 20;
  int32_t Id = 0;
  std::string Name;
  // The leader's player id; 0 while the party has none.
  int32_t LeaderId = 0;
  std::vector<int32_t> Members;

  void SetName(const std::string& text) { Name = text.substr(0, NameLength); }
  // The leader (0 none) and the name.
  void SetLeader(int32_t leaderId, const std::string& name) {
    LeaderId = leaderId;
    SetName(name);
  }
  // Clears the party link of the leader and of every member.
  void Disband();
  bool HasMember(int32_t id) const;
  // Adds the member once while fewer than six are listed; false otherwise.
  bool AddMember(int32_t id);
  // Removes the member with the id: its player record's party link is
  // cleared and the gap in the list closes.
  void RemoveMember(int32_t id);
};

class Tgk_PartyManager {
 public:
  static constexpr size_t Capacity = 2000;
  std::array<std::unique_ptr<Tgk_Party>, Capacity> Slots;
  int32_t HighWater = 0;
  int32_t LiveCount = 0;
  Tgk_Party* GetByIndex(int index) const;

  // The party with the id, made anew (an existing one is disbanded first)
  // in the high-water slot or the lowest hole; -1 with nothing made when all
  // 2000 are in use.
  int AddParty(int32_t id);
  // Disbands and frees the party: every member's and the leader's party
  // link is cleared; the high-water count drops past empty slots. Nothing
  // for an unknown id.
  void RemoveParty(int32_t id);
  int IndexOfId(int32_t id) const;
  Tgk_Party* FindById(int32_t id);
  // The party whose member or leader the player is, by the player's link.
  Tgk_Party* PartyOfPlayer(int32_t playerId);
  void Clear();
};

// The parties; created by the world set-up.
extern Tgk_PartyManager* PartyTable;
