/*
 * Ties a party's leader and members to their map characters and works out where the members go
 * when the leader moves. Linking stores a raw pointer to the group in the Tgk_Man, and
 * RemoveMember and the destructor take it back, so links and Members have to change together. The
 * walking methods move the leader first, then read its target and facing, place the members around
 * it and hand all points to GameSender in one message. Scene changes and stops use the fixed
 * FollowRow instead.
 */
#include "features/orgs/gk_group.h"

#include <algorithm>

#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "chars/gk_player.h"
#include "features/orgs/gk_groupmanager.h"
#include "requests/gk_msgsender.h"
#include "world/gk_scenectrl.h"
#include "world/map/gk_mapctrl.h"

namespace {

using FormationSet = FormationTable::Set;

// Set A: [facing][members - 1][member k - 1] = (dx, dy).
const FormationSet kFormationSetA = {{
    {{
        {{{0, 60}}},
        {{{-30, 50}, {30, 50}}},
        {{{-50, 50}, {0, 50}, {50, 50}}},
        {{{-30, 50}, {30, 50}, {-30, 100}, {30, 100}}},
        {{{-30, 50}, {30, 50}, {-50, 100}, {0, 100}, {50, 100}}},
        {{{-50, 50}, {0, 50}, {50, 50}, {-50, 100}, {0, 100}, {50, 100}}},
    }},
    {{
        {{{45, 45}}},
        {{{20, 46}, {56, 20}}},
        {{{10, 60}, {40, 40}, {60, 10}}},
        {{{20, 46}, {56, 20}, {58, 80}, {94, 54}}},
        {{{20, 46}, {56, 20}, {48, 94}, {78, 74}, {98, 44}}},
        {{{10, 60}, {40, 40}, {60, 10}, {50, 100}, {80, 80}, {100, 50}}},
    }},
    {{
        {{{60, 0}}},
        {{{50, 30}, {40, -24}}},
        {{{55, 33}, {50, -4}, {44, -26}}},
        {{{50, 30}, {40, -24}, {95, 33}, {85, -21}}},
        {{{50, 30}, {40, -24}, {100, 36}, {95, -1}, {89, -23}}},
        {{{55, 33}, {50, -4}, {44, -26}, {105, 29}, {100, -8}, {94, -30}}},
    }},
    {{
        {{{45, -45}}},
        {{{56, -20}, {20, -46}}},
        {{{60, -10}, {40, -40}, {10, -60}}},
        {{{56, -20}, {20, -46}, {94, -54}, {58, -80}}},
        {{{56, -20}, {20, -46}, {98, -44}, {78, -74}, {48, -94}}},
        {{{60, -10}, {40, -40}, {10, -60}, {100, -50}, {80, -80}, {50, -100}}},
    }},
    {{
        {{{0, -60}}},
        {{{30, -50}, {-30, -50}}},
        {{{50, -50}, {0, -50}, {-50, -50}}},
        {{{-30, -50}, {30, -50}, {-30, -100}, {30, -100}}},
        {{{30, -50}, {-30, -50}, {50, -100}, {0, -100}, {-50, -100}}},
        {{{50, -50}, {0, -50}, {-50, -50}, {50, -100}, {0, -100}, {-50, -100}}},
    }},
    {{
        {{{-45, -45}}},
        {{{-20, -46}, {-56, -20}}},
        {{{-10, -60}, {-40, -40}, {-60, -10}}},
        {{{-56, -20}, {-20, -46}, {-94, -54}, {-58, -80}}},
        {{{-20, -46}, {-56, -20}, {-48, -94}, {-78, -74}, {-98, -44}}},
        {{{-10, -60}, {-40, -40}, {-60, -10}, {-50, -100}, {-80, -80}, {-100, -50}}},
    }},
    {{
        {{{-60, 0}}},
        {{{-40, -24}, {-50, 30}}},
        {{{-44, -26}, {-50, -4}, {-55, 33}}},
        {{{-50, 30}, {-40, -24}, {-95, 33}, {-85, -21}}},
        {{{-40, -24}, {-50, 30}, {-89, -23}, {-95, -1}, {-100, 36}}},
        {{{-44, -26}, {-50, -4}, {-55, 33}, {-94, -30}, {-100, -8}, {-105, 29}}},
    }},
    {{
        {{{-45, 45}}},
        {{{-56, 20}, {-20, 46}}},
        {{{-60, 10}, {-40, 40}, {-10, 60}}},
        {{{-56, 20}, {-20, 46}, {-94, 54}, {-58, 80}}},
        {{{-56, 20}, {-20, 46}, {-98, 44}, {-78, 74}, {-48, 94}}},
        {{{-60, 10}, {-40, 40}, {-10, 60}, {-100, 50}, {-80, 80}, {-50, 100}}},
    }},
}};
// Set B: [facing][members - 1][member k - 1] = (dx, dy).
const FormationSet kFormationSetB = {{
    {{
        {{{0, 45}}},
        {{{-22, 38}, {22, 38}}},
        {{{-38, 38}, {0, 38}, {38, 38}}},
        {{{-22, 38}, {22, 38}, {-22, 75}, {22, 75}}},
        {{{-22, 38}, {22, 38}, {-38, 75}, {0, 75}, {38, 75}}},
        {{{-38, 38}, {0, 38}, {38, 38}, {-38, 75}, {0, 75}, {38, 75}}},
    }},
    {{
        {{{34, 34}}},
        {{{15, 35}, {42, 15}}},
        {{{7, 45}, {30, 30}, {45, 7}}},
        {{{15, 35}, {42, 15}, {44, 60}, {70, 40}}},
        {{{15, 35}, {42, 15}, {36, 74}, {58, 56}, {75, 33}}},
        {{{7, 45}, {30, 30}, {45, 7}, {37, 75}, {60, 60}, {74, 38}}},
    }},
    {{
        {{{45, 0}}},
        {{{37, 23}, {30, -18}}},
        {{{44, 24}, {38, -3}, {33, -19}}},
        {{{38, 22}, {30, -18}, {73, 25}, {64, -16}}},
        {{{38, 22}, {30, -18}, {75, 27}, {74, 0}, {68, -16}}},
        {{{41, 25}, {38, -3}, {33, -19}, {76, 21}, {74, -6}, {74, -22}}},
    }},
    {{
        {{{34, -34}}},
        {{{42, -15}, {15, -23}}},
        {{{45, -7}, {30, -30}, {7, -45}}},
        {{{42, -15}, {15, -35}, {70, -40}, {44, -60}}},
        {{{42, -16}, {15, -35}, {75, -33}, {59, -55}, {36, -74}}},
        {{{45, -7}, {30, -30}, {7, -45}, {75, -38}, {60, -60}, {38, -75}}},
    }},
    {{
        {{{0, -45}}},
        {{{22, -38}, {-22, -38}}},
        {{{38, -38}, {0, -38}, {-38, -38}}},
        {{{-22, -38}, {22, -38}, {-22, -75}, {22, -75}}},
        {{{22, -38}, {-22, -38}, {38, -75}, {0, -75}, {-38, -75}}},
        {{{38, -38}, {0, -38}, {-38, -38}, {38, -75}, {0, -78}, {-38, -75}}},
    }},
    {{
        {{{-34, -34}}},
        {{{-15, -35}, {-42, -15}}},
        {{{-7, -45}, {-30, -30}, {-45, -7}}},
        {{{-42, -15}, {-15, -35}, {-70, -40}, {-44, -60}}},
        {{{-15, -35}, {-42, -15}, {-36, -74}, {-59, -55}, {-75, -33}}},
        {{{-7, -45}, {-30, -30}, {-45, -7}, {-38, -75}, {-60, -60}, {-75, -38}}},
    }},
    {{
        {{{-45, 0}}},
        {{{-30, -18}, {-38, 22}}},
        {{{-33, -19}, {-38, -3}, {-38, 24}}},
        {{{-38, 22}, {-30, -18}, {-71, 25}, {-71, -15}}},
        {{{-30, -18}, {-38, 22}, {-67, -17}, {-74, 0}, {-75, 27}}},
        {{{-33, -23}, {-38, -3}, {-41, 25}, {-74, -22}, {-74, -6}, {-76, 22}}},
    }},
    {{
        {{{-34, 34}}},
        {{{-42, 15}, {-15, 35}}},
        {{{-45, 7}, {-30, 30}, {-7, 45}}},
        {{{-42, 15}, {-15, 35}, {-70, 40}, {-44, 60}}},
        {{{-42, 15}, {-15, 35}, {-75, 33}, {-59, 55}, {-36, 74}}},
        {{{-45, 7}, {-30, 30}, {-7, 45}, {-75, 38}, {-60, 60}, {-38, 75}}},
    }},
}};

// Search rings for a member's free cell.
constexpr int32_t kFreeCellRings = 50;

// Without a scene the kind is 0, which makes FormationTable::Offset pick set B.
int32_t SceneKindNow() { return GameScene != nullptr ? GameScene->SceneKind : 0; }

// A map character linked into a group also carries its party (from its
// player record) and leader, which the rules of the map read.
void LinkToGroup(Tgk_Man& m, Tgk_Group* group, int32_t leaderId) {
  m.Group = group;
  m.GroupTargetId = leaderId;
  m.GroupLeader = m.Id == leaderId ? 1 : 0;
  m.PartyLeader = m.GroupLeader;
  // PartyId is written only for a character whose player record names a party; otherwise the value
  // it had stays.
  if (const Tgk_Player* p = m.Player(); p != nullptr && p->PartyId != 0) m.PartyId = static_cast<uint16_t>(p->PartyId);
}

void UnlinkFromGroup(int32_t id, const Tgk_Group* group) {
  if (MapCharacters == nullptr) return;
  Tgk_Man* m = MapCharacters->GetById(id);
  // A character that has since been linked to another group keeps that newer link.
  if (m == nullptr || m->Group != group) return;
  m->Group = nullptr;
  m->GroupTargetId = 0;
  m->GroupLeader = 0;
  m->PartyId = 0;
  m->PartyLeader = 0;
}

}  // namespace

const FormationTable::Set FormationTable::SetA = kFormationSetA;
const FormationTable::Set FormationTable::SetB = kFormationSetB;
// Entry k - 1 belongs to member k, whatever the facing or member count. With the leader at (100,
// 200), member 1 goes to (108, 200) and member 4 to (96, 194).
const std::array<FormationOffset, 6> FormationTable::FollowRow = {
    {{8, 0}, {-8, 0}, {4, 6}, {-4, -6}, {-4, 6}, {4, -6}}};

// Counts and member numbers start at 1 while the arrays start at 0, hence the two subtractions.
// Kind 0 with two members and facing 0 gives member 1 set B's (-22, 38); kind 1 with three members
// and facing 2 gives member 2 set A's (50, -4). An argument out of range yields a zero offset.
FormationOffset FormationTable::Offset(int32_t sceneKind, size_t n, uint8_t facing, size_t k) {
  if (n < 1 || n > 6 || k < 1 || k > n || facing > 7) return FormationOffset{};
  const Set& set = sceneKind == 0 ? SetB : SetA;
  return set[facing][n - 1][k - 1];
}

Tgk_Group::Tgk_Group(int32_t leaderId, const std::string& name) : Name(name), LeaderId(leaderId) {
  if (MapCharacters == nullptr) return;
  // The link lives in the map character, so a leader the map does not list yet is added first. The
  // look-up after it is still checked for null.
  if (MapCharacters->IndexOfId(leaderId) < 0) MapCharacters->AddMan(leaderId);
  if (Tgk_Man* leader = MapCharacters->GetById(leaderId)) LinkToGroup(*leader, this, leaderId);
}

// The links are raw pointers to this object and would dangle if left. OwnGroup is not reset here;
// Tgk_GroupManager does that in RemoveGroup and Clear.
Tgk_Group::~Tgk_Group() {
  UnlinkFromGroup(LeaderId, this);
  for (int32_t id : Members) UnlinkFromGroup(id, this);
}

Tgk_Man* Tgk_Group::Leader() const { return MapCharacters != nullptr ? MapCharacters->GetById(LeaderId) : nullptr; }

bool Tgk_Group::HasMember(int32_t id) const { return std::find(Members.begin(), Members.end(), id) != Members.end(); }

// Refusals are silent: a full list, a listed id or the leader's id leaves everything as it was.
// JoinGroup therefore checks the size beforehand and HasMember afterwards.
void Tgk_Group::AddMember(Tgk_Man& character) {
  if (Members.size() >= MaxMembers || HasMember(character.Id) || character.Id == LeaderId) return;
  Members.push_back(character.Id);
  LinkToGroup(character, this, LeaderId);
  if (character.IsOwn() && GroupTable != nullptr) GroupTable->OwnGroup = this;
}

// Later members move up one place, which changes their formation spot: with members 11, 12 and 13,
// removing 11 makes 12 member 1.
void Tgk_Group::RemoveMember(int32_t id) {
  const auto it = std::find(Members.begin(), Members.end(), id);
  if (it != Members.end()) {
    UnlinkFromGroup(id, this);
    Members.erase(it);
  }
  if (MapCharacters != nullptr && id == MapCharacters->OwnId() && GroupTable != nullptr) GroupTable->OwnGroup = nullptr;
}

void Tgk_Group::WalkFormation(int32_t x, int32_t y) {
  Tgk_Man* leader = Leader();
  if (leader == nullptr) return;
  // WalkTo comes first because the target and direction read below are the leader's after this
  // call, not the raw x and y.
  leader->WalkTo(x, y);
  const size_t n = std::min(Members.size(), MaxMembers);
  // Direction selects one of eight rows, so a value above 7 ends the step here, with the leader
  // already set walking and nothing sent.
  if (n == 0 || leader->Direction > 7) return;
  if (MapView != nullptr) MapView->BuildGridAroundOwn();
  const int32_t kind = SceneKindNow();
  std::vector<GroupMember> points;
  for (size_t k = 1; k <= n; ++k) {
    const FormationOffset o = FormationTable::Offset(kind, n, leader->Direction, k);
    // Negative results are raised to 0: a target X of 20 with an offset of -30 gives 0, not -10.
    int32_t px = std::max(0, leader->TargetX + o.Dx);
    int32_t py = std::max(0, leader->TargetY + o.Dy);
    // One point beyond 65535 drops the whole message, including points already collected, so
    // positions go out for all n members or for none.
    if (px > 65535 || py > 65535) return;
    if (MapView != nullptr) MapView->ReserveFreeCell(px, py, kFreeCellRings);
    points.push_back({Members[k - 1], px, py});
  }
  if (GameSender != nullptr) GameSender->SendGroupMove(static_cast<int>(points.size()), points);
}

// Unlike WalkFormation, this builds no grid and reserves no cells; each point goes through
// FollowStepOnTiles together with the leader's target, which is why that target is range-checked
// before the loop.
void Tgk_Group::WalkFormationOnTiles(int32_t x, int32_t y) {
  Tgk_Man* leader = Leader();
  if (leader == nullptr) return;
  leader->WalkTo(x, y);
  const int32_t tx = leader->TargetX, ty = leader->TargetY;
  if (tx < 0 || tx > 65535 || ty < 0 || ty > 65535) return;
  const size_t n = std::min(Members.size(), MaxMembers);
  if (n == 0 || leader->Direction > 7) return;
  const int32_t kind = SceneKindNow();
  std::vector<GroupMember> points;
  for (size_t k = 1; k <= n; ++k) {
    int32_t px = 0, py = 0;
    if (kind == 6 || kind == 8) {
      // Any nonzero kind selects set A, so the 1 gives the same offsets as 6 or 8 would.
      const FormationOffset o = FormationTable::Offset(1, n, leader->Direction, k);
      px = std::max(0, tx + o.Dx);
      py = std::max(0, ty + o.Dy);
    }
    if (px > 65535 || py > 65535) return;
    Tgk_MapCtrl::FollowStepOnTiles(px, py, tx, ty);
    points.push_back({Members[k - 1], px, py});
  }
  if (GameSender != nullptr) GameSender->SendGroupMove(static_cast<int>(points.size()), points);
}

// The leader's own point is not in the list. Capping n at MaxMembers keeps k within FollowRow's
// six entries, and a group without members sends nothing.
void Tgk_Group::SendSceneChange(int32_t map, int32_t x, int32_t y, uint8_t byte) {
  const size_t n = std::min(Members.size(), MaxMembers);
  if (n == 0 || GameSender == nullptr) return;
  std::vector<GroupMember> points;
  for (size_t k = 0; k < n; ++k)
    points.push_back({Members[k], x + FormationTable::FollowRow[k].Dx, y + FormationTable::FollowRow[k].Dy});
  GameSender->SendGroupEnter(map, byte, points, static_cast<int>(n));
}

// The spread ignores facing, which is only passed on with the leader's point. A leader at (500,
// 300) puts member 3 at (504, 306) whichever way it faces.
void Tgk_Group::SendStop(int32_t x, int32_t y, uint8_t facing) {
  const size_t n = std::min(Members.size(), MaxMembers);
  if (n == 0 || GameSender == nullptr) return;
  std::vector<GroupMember> points;
  for (size_t k = 0; k < n; ++k)
    points.push_back({Members[k], x + FormationTable::FollowRow[k].Dx, y + FormationTable::FollowRow[k].Dy});
  GameSender->SendGroupPositions(x, y, facing, points, static_cast<int>(n));
}
