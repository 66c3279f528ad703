#include "features/family/mir_childmanager.h"

#include <cmath>
#include <cstdlib>

#include "chars/man_utils.h"
#include "res/frame_now.h"

TMir_ChildManager* ChildTable = nullptr;

namespace {

// A follower's target: a free spot behind (x, y) in the direction, else the
// point itself.
void SpotBehind(int32_t x, int32_t y, uint8_t dir, int32_t& outX, int32_t& outY) {
  outX = x;
  outY = y;
  int32_t sx = x, sy = y;
  if (FindFreeSpotAround(x, y, TMir_ChildManager::FollowDistance, dir, sx, sy) != 0) {
    outX = sx;
    outY = sy;
  }
}

}  // namespace

void TMir_ChildMan::WalkTo(int32_t x, int32_t y, uint8_t dir, uint32_t now) {
  StartX = X;
  StartY = Y;
  TargetX = x;
  TargetY = y;
  StartTick = now;
  Direction = dir;
  Action = (x == X && y == Y) ? 0 : 1;
}

bool TMir_ChildMan::Step(uint32_t now) {
  if (Action == 0) return false;
  const double dx = static_cast<double>(TargetX) - StartX, dy = static_cast<double>(TargetY) - StartY;
  const double dist = std::sqrt(dx * dx + dy * dy);
  // A leap lands on its target; a walk without speed or beyond 3000 px on
  // an axis is there at once, as a map character's.
  const double walked = Action == 4 || Speed <= 0 ? dist : static_cast<double>(now - StartTick) * Speed / 2000.0;
  if (walked >= dist || std::abs(dx) >= 3000 || std::abs(dy) >= 3000) {
    X = TargetX;
    Y = TargetY;
    Action = 0;
    return true;
  }
  X = StartX + static_cast<int32_t>(std::trunc(dx * walked / dist));
  Y = StartY + static_cast<int32_t>(std::trunc(dy * walked / dist));
  return true;
}

int TMir_ChildManager::IndexOfId(int32_t id) const {
  for (int i = 0; i < highWater_; ++i)
    if (slots_[static_cast<size_t>(i)].Id == id) return i;
  return -1;
}

TMir_ChildMan* TMir_ChildManager::GetByIndex(int slot) {
  if (slot < 0 || slot >= highWater_ || slots_[static_cast<size_t>(slot)].Id == 0) return nullptr;
  return &slots_[static_cast<size_t>(slot)];
}

int TMir_ChildManager::AddChild(int32_t id, int32_t x, int32_t y) {
  if (id == 0 || IndexOfId(id) >= 0) return -1;
  int slot = 0;
  while (slot < highWater_ && slots_[static_cast<size_t>(slot)].Id != 0) ++slot;
  if (slot >= MaxChildren) return -1;
  if (slot == highWater_) {
    ++highWater_;
    if (slots_.size() < static_cast<size_t>(highWater_)) slots_.resize(static_cast<size_t>(highWater_));
  }
  TMir_ChildMan& c = slots_[static_cast<size_t>(slot)];
  c = TMir_ChildMan{};
  c.Id = id;
  c.X = c.TargetX = c.StartX = x;
  c.Y = c.TargetY = c.StartY = y;
  return slot;
}

void TMir_ChildManager::RemoveChild(int32_t id) {
  if (id == 0) return;
  const int slot = IndexOfId(id);
  if (slot < 0) return;
  slots_[static_cast<size_t>(slot)] = TMir_ChildMan{};
  while (highWater_ > 0 && slots_[static_cast<size_t>(highWater_ - 1)].Id == 0) --highWater_;
}

void TMir_ChildManager::KeepOwnChildOnly() {
  ++FreedOthers;
  slots_.clear();
  highWater_ = 0;
}

void TMir_ChildManager::SetChildSpeed(int32_t parentId, int32_t speed, bool own) {
  if (own) {
    if (OwnChild.Exists && OwnChild.State != 5 && OwnChild.State != 6) {
      OwnChild.Speed = speed;
      OwnChild.SpeedValue = speed;
    }
    return;
  }
  TMir_ChildMan* c = GetByIndex(IndexOfId(parentId + KidIdOffset));
  if (c != nullptr && c->State != 5 && c->State != 6) c->Speed = speed;
}

void TMir_ChildManager::FollowParent(int32_t childId, int32_t x, int32_t y, uint8_t dir) {
  TMir_ChildMan* c = GetByIndex(IndexOfId(childId));
  if (c == nullptr || c->State != 0) return;
  int32_t tx = x, ty = y;
  SpotBehind(x, y, dir, tx, ty);
  c->WalkTo(tx, ty, dir, FrameNow);
}

void TMir_ChildManager::FollowOwn(int32_t x, int32_t y, uint8_t dir) {
  if (!OwnChild.Exists || OwnChild.Carried != 0 || OwnChild.State != 0) return;
  // The spot passes the walk test of the scene kind (ground cells, scene
  // cells, or the layout reach from the child itself on kinds 6 and 8).
  int32_t tx = x, ty = y;
  SpotBehind(x, y, dir, tx, ty);
  if (OwnChild.Speed == 0) OwnChild.Speed = OwnChild.SpeedValue;
  OwnChild.WalkTo(tx, ty, dir, FrameNow);
}

void TMir_ChildManager::FollowOwnOnDeck(int32_t x, int32_t y, uint8_t dir) {
  if (!OwnChild.Exists || OwnChild.Carried != 0) return;
  int32_t tx = x, ty = y;
  SpotBehind(x, y, dir, tx, ty);
  OwnChild.DeckTargetX = tx;
  OwnChild.DeckTargetY = ty;
  OwnChild.Direction = dir;
}

void TMir_ChildManager::LeapWithParent(int32_t parentId, int32_t x, int32_t y) {
  TMir_ChildMan* c = GetByIndex(IndexOfId(parentId + KidIdOffset));
  if (c == nullptr || c->State != 0) return;
  c->WalkTo(x, y, c->Direction, FrameNow);
  if (c->Action != 0) c->Action = 4;
}

void TMir_ChildManager::Update(uint32_t now) {
  if (OwnChild.Exists && OwnChild.Carried == 0) OwnChild.Step(now);
  for (int i = 0; i < highWater_; ++i)
    if (slots_[static_cast<size_t>(i)].Id != 0) slots_[static_cast<size_t>(i)].Step(now);
}
