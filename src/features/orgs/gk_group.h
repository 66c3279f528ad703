// A party on the current map as a group of map characters: the leader plus
// up to six members, kept by character id (the leader is never a member).
// While the own character leads a group, each step of its walk moves the
// members in formation around the leader's target, and its scene changes
// and stops tell the server where the members go.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class Tgk_Man;

// The fixed formation offsets (map pixels) added to the leader's target.
struct FormationOffset {
  int16_t Dx = 0;
  int16_t Dy = 0;
};
struct FormationTable {
  // [facing 0..7][members - 1][member k - 1].
  using Set = std::array<std::array<std::array<FormationOffset, 6>, 6>, 8>;
  // Set A: scene maps and headquarters and home maps; set B: ground maps.
  static const Set SetA;
  static const Set SetB;
  // Member k's offset for the scene-change and stop requests.
  static const std::array<FormationOffset, 6> FollowRow;
  // The offset of member k (1..n) of n members facing d for a scene kind
  // (0 ground: set B, else set A).
  static FormationOffset Offset(int32_t sceneKind, size_t n, uint8_t facing, size_t k);
};

class Tgk_Group {
 public:
  static constexpr size_t MaxMembers = 6;
  // The party name it was made from.
  std::string Name;
  // The leader's character id, also the group's id.
  int32_t LeaderId = 0;
  // The members' character ids in joining order.
  std::vector<int32_t> Members;

  // A group linked to no character yet.
  Tgk_Group() = default;
  // Links the leader's map character (added to the roster when missing).
  Tgk_Group(int32_t leaderId, const std::string& name);
  // Frees the leader's and every member's link.
  ~Tgk_Group();
  Tgk_Group(const Tgk_Group&) = delete;
  Tgk_Group& operator=(const Tgk_Group&) = delete;

  Tgk_Man* Leader() const;
  bool HasMember(int32_t id) const;
  // Appends the character (ignored when six are listed or it is listed).
  void AddMember(Tgk_Man& character);
  // Removes the member with the id; the own id also clears the table's own
  // group link.
  void RemoveMember(int32_t id);

  // The leader walks to (x, y); the members' points around its target in
  // formation go to the server in one group move (type 46). A point above
  // 65535 or a facing outside 0..7 abandons the step after the leader's
  // walk. Ground and scene maps (free cells); headquarters and home maps
  // (reachable tiles).
  void WalkFormation(int32_t x, int32_t y);
  void WalkFormationOnTiles(int32_t x, int32_t y);
  // The leader changes scene: the members' points on the new map (type 47).
  void SendSceneChange(int32_t map, int32_t x, int32_t y, uint8_t byte);
  // The leader stopped or was placed: its point and the members' (type 7/2).
  void SendStop(int32_t x, int32_t y, uint8_t facing);
};
