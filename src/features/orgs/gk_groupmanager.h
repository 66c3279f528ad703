// The map groups: parties shown together on the map.
// Grown in place by its subsystem; the scene controller only creates and
// frees it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "features/orgs/gk_group.h"

class Tgk_GroupManager {
 public:
  // How often the groups were freed and rebuilt from the parties.
  int32_t ClearCount = 0;
  int32_t RebuildCount = 0;
  // A map group: keyed by the leader's id, with at most six members.
  static constexpr size_t MaxMembers = 6;
  struct Group {
    int32_t LeaderId = 0;
    std::vector<int32_t> Members;
    // The party's name.
    std::string Name;
  };
  std::vector<Group> Groups;
  // The own party formation; none while the own character is in none.
  // Freeing the map groups leaves it.
  std::unique_ptr<Tgk_Group> OwnGroup;
  // The own formation when the own character (id) leads it, else null.
  Tgk_Group* LedFormation(int32_t ownId) const {
    return OwnGroup != nullptr && OwnGroup->LeaderId == ownId && ownId != 0 ? OwnGroup.get() : nullptr;
  }
  // Frees all groups.
  void Clear() {
    ++ClearCount;
    Groups.clear();
  }
  // Rebuilds the groups from the party links of the characters on the map:
  // one group per party leader on the map, with the characters that name
  // that leader. A character whose player record names a party of the party
  // list takes its party and leader from there first.
  void RebuildFromParties();
  // The group whose leader has the id; null when there is none.
  Group* FindByLeader(int32_t leaderId);
  // The group the character leads or belongs to; null when none.
  Group* GroupOf(int32_t id);
  // The leader's group, made with the name when missing.
  Group& EnsureGroup(int32_t leaderId, const std::string& name);
  // The character joins the leader's group (made when missing): a member
  // other than the leader is listed once while fewer than six are; its map
  // character (when on the map) keeps the party and leader.
  void JoinGroup(int32_t leaderId, int32_t partyId, const std::string& name, int32_t id);
  // Removes the leader's group; its characters on the map forget it.
  void RemoveGroupOf(int32_t leaderId);
  // The character leaves the group it belongs to (a leader's group goes).
  void LeaveGroup(int32_t id);
};

// The map groups; created by the world set-up.
extern Tgk_GroupManager* GroupTable;
