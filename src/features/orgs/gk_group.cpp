#include "features/orgs/gk_group.h"

#include <algorithm>

#include "requests/gk_msgsender.h"

namespace {

void SendFormationEnter(const Tgk_Group& g, int32_t map, int32_t x, uint8_t dir, int32_t y) {
  if (GameSender == nullptr || g.Members.empty()) return;
  std::vector<GroupMember> members;
  for (int32_t id : g.Members) members.push_back({id, x, y});
  const int count = static_cast<int>(std::min(members.size(), Tgk_Group::MaxMembers));
  GameSender->SendGroupEnter(map, dir, members, count);
}

}  // namespace

void Tgk_Group::SendFormationChangeScene(int32_t map, int32_t x, uint8_t dir, int32_t y) {
  SendFormationEnter(*this, map, x, dir, y);
}

void Tgk_Group::SendFormationEnterScene(int32_t map, int32_t x, uint8_t dir, int32_t y) {
  SendFormationEnter(*this, map, x, dir, y);
}

void Tgk_Group::SendFormationMove(int32_t x, int32_t y, uint8_t /*dir*/) {
  if (GameSender == nullptr || Members.empty()) return;
  std::vector<GroupMember> members;
  for (int32_t id : Members) members.push_back({id, x, y});
  GameSender->SendGroupMove(static_cast<int>(std::min(members.size(), MaxMembers)), members);
}
