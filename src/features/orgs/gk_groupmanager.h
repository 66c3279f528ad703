// The map groups: parties shown together on the map.
// Grown in place by its subsystem; the scene controller only creates and
// frees it.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "features/orgs/gk_group.h"

class Tgk_GroupManager {
 public:
  // How often the groups were freed and rebuilt from the parties.
  int32_t ClearCount = 0;
  int32_t RebuildCount = 0;
  // A map group: keyed by the leader's id, with at most six members.
  struct Group {
    int32_t LeaderId = 0;
    std::vector<int32_t> Members;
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
  // that leader.
  void RebuildFromParties();
  // The group whose leader has the id; null when there is none.
  Group* FindByLeader(int32_t leaderId);
};

// The map groups; created by the world set-up.
extern Tgk_GroupManager* GroupTable;
