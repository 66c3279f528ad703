// The groups on the current map: a fixed table of 2800 slots with a
// high-water and a live count, and the link to the group the own character
// leads or belongs to. Cleared on every map change and rebuilt from the
// parties when the new scene is ready.
// Created by the scene controller's world set-up, freed with it.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "features/orgs/gk_group.h"

class Tgk_Man;

class Tgk_GroupManager {
 public:
  static constexpr size_t Capacity = 2800;
  static constexpr size_t MaxMembers = Tgk_Group::MaxMembers;
  std::array<std::unique_ptr<Tgk_Group>, Capacity> Slots;
  int32_t HighWater = 0;
  int32_t LiveCount = 0;
  // The group the own character leads or belongs to; null when none.
  Tgk_Group* OwnGroup = nullptr;
  // How often the groups were cleared and rebuilt from the parties.
  int32_t ClearCount = 0;
  int32_t RebuildCount = 0;

  ~Tgk_GroupManager() { Clear(); }
  // The own group when the own character (id) leads it, else null.
  Tgk_Group* LedFormation(int32_t ownId) const {
    return OwnGroup != nullptr && OwnGroup->LeaderId == ownId && ownId != 0 ? OwnGroup : nullptr;
  }
  // A group for the leader in a free slot; its index, -1 when full.
  int AddGroup(int32_t leaderId, const std::string& name);
  // The character joins the leader's group; -1 when there is none or it is
  // full, else the group's index.
  int JoinGroup(int32_t leaderId, Tgk_Man& character);
  // Destroys the leader's group and empties its slot.
  void RemoveGroup(int32_t leaderId);
  Tgk_Group* FindByLeader(int32_t leaderId) const { return GetByIndex(IndexOfLeader(leaderId)); }
  int IndexOfLeader(int32_t leaderId) const;
  Tgk_Group* GetByIndex(int index) const;
  // The group the character leads or belongs to; null when none.
  Tgk_Group* GroupOf(int32_t id) const;
  // Destroys every group.
  void Clear();
  // One group per party met among the map characters, made for the party's
  // leader with the party name; the other characters of the party join it.
  void RebuildFromParties();
};

// The map groups; created by the world set-up.
extern Tgk_GroupManager* GroupTable;
