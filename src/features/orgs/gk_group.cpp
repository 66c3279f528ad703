#include "features/orgs/gk_group.h"

#include <algorithm>

#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "chars/man_utils.h"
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

void Tgk_Group::PlaceOf(size_t k, int32_t x, int32_t y, uint8_t dir, int32_t& outX, int32_t& outY) const {
  outX = x;
  outY = y;
  std::vector<std::pair<int32_t, int32_t>> spots = FreeSpotsAround(x, y, PlaceDistance, dir);
  if (k >= spots.size()) {
    const auto outer = FreeSpotsAround(x, y, 2 * PlaceDistance, dir);
    spots.insert(spots.end(), outer.begin(), outer.end());
  }
  if (spots.empty()) return;
  const auto& p = spots[k % spots.size()];
  outX = p.first;
  outY = p.second;
}

void Tgk_Group::StopAt(int32_t x, int32_t y, uint8_t dir) {
  if (MapCharacters == nullptr) return;
  size_t k = 0;
  for (size_t i = 0; i < Members.size() && i < MaxMembers; ++i) {
    if (Members[i] == LeaderId) continue;
    Tgk_Man* m = MapCharacters->GetById(Members[i]);
    if (m == nullptr) continue;
    int32_t px = x, py = y;
    PlaceOf(k++, x, y, dir, px, py);
    if (px != m->X || py != m->Y) m->WalkTo(px, py);
  }
}

void Tgk_Group::WalkTo(int32_t x, int32_t y) {
  if (MapCharacters == nullptr) return;
  Tgk_Man* leader = MapCharacters->GetById(LeaderId);
  if (leader == nullptr) return;
  leader->WalkTo(x, y);
  const uint8_t dir = leader->Direction;
  size_t k = 0;
  for (size_t i = 0; i < Members.size() && i < MaxMembers; ++i) {
    if (Members[i] == LeaderId) continue;
    Tgk_Man* m = MapCharacters->GetById(Members[i]);
    if (m == nullptr) continue;
    int32_t px = x, py = y;
    PlaceOf(k++, x, y, dir, px, py);
    m->WalkTo(px, py);
  }
}
