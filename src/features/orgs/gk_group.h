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

  // The formation on the map (the own group): the members' places around
  // a point of the leader, the free spots 50 px around it in the order of
  // the facing (then 100 px), member k taking the k-th; the point itself
  // when the map offers no spot.
  static constexpr int32_t PlaceDistance = 50;
  void PlaceOf(size_t k, int32_t x, int32_t y, uint8_t dir, int32_t& outX, int32_t& outY) const;
  // The leader stopped at (x, y): the members on the map walk to their
  // places around it.
  void StopAt(int32_t x, int32_t y, uint8_t dir);
  // The formation walks: the leader to (x, y), every member on the map to
  // its place around the point in the walk's direction. The same on the
  // headquarters and home layouts (their free spots are layout reach).
  void WalkTo(int32_t x, int32_t y);
  void WalkToOnLayout(int32_t x, int32_t y) { WalkTo(x, y); }
  void SendFormationChangeScene(int32_t map, int32_t x, uint8_t dir, int32_t y);
  void SendFormationEnterScene(int32_t map, int32_t x, uint8_t dir, int32_t y);
};
