// A party formation: the leader and up to six members who move with it.
// Grown in place by its subsystem; what the scene change relies on is here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class Tgk_Group {
 public:
  static constexpr size_t MaxMembers = 6;
  int32_t Id = 0;
  int32_t LeaderId = 0;
  // The members' character ids, at most MaxMembers (extra ids are not sent).
  std::vector<int32_t> Members;

  // The leader's formation follows a scene request: the group-enter request
  // (type 47) with the map, the direction and the members placed on the
  // target point. One for each of the scene controller's two request paths
  // (in-zone change and enter); both send the same bytes. Nothing without
  // members.
  // The leader moved within the map: the members' move (type 46) to the
  // point. Nothing without members.
  void SendFormationMove(int32_t x, int32_t y, uint8_t dir);
  void SendFormationChangeScene(int32_t map, int32_t x, uint8_t dir, int32_t y);
  void SendFormationEnterScene(int32_t map, int32_t x, uint8_t dir, int32_t y);
};
