/*
 * Keeps the corpses in an array of slots, where HighWater bounds the part in use, LiveCount counts
 * the filled slots and gaps may lie between. Corpses are looked up by item id, second key, place
 * and pending mark, because callers name them by these values and not by slot. A pick-up sets the
 * mark, and either a removal or a refusal ends it. For drawing, CollectForDrawing hands the
 * corpses near the view to the map view's list, and the two draw passes walk only that list, so
 * they show what was collected before.
 */
#include "world/map/gk_bodymanager.h"

#include "chars/gk_player.h"
#include "windows/gk_noteform.h"
#include "world/map/gk_gditemmanager.h"
#include "world/map/gk_mapctrl.h"
#include "world/map/ground_slots.h"

Tgk_BodyManager* GroundBodies = nullptr;

Tgk_BodyManager::Tgk_BodyManager() = default;

// Goes through Drop so that the cursor does not keep a pointer to a freed corpse.
Tgk_BodyManager::~Tgk_BodyManager() {
  for (int32_t i = 0; i < HighWater; ++i)
    if (Bodies[static_cast<size_t>(i)]) Drop(i);
}

Tgk_Body* Tgk_BodyManager::GetByIndex(int32_t index) const { return GroundSlotAt(Bodies, HighWater, index); }

// Only frees the slot; LiveCount and HighWater are left to the caller. The cursor must let go
// first, while the address can still be compared.
void Tgk_BodyManager::Drop(int32_t index) {
  auto& slot = Bodies[static_cast<size_t>(index)];
  GroundReleaseFromCursor(slot.get(), false);
  slot.reset();
}

void Tgk_BodyManager::ClearAll() {
  for (int32_t i = 0; i < HighWater; ++i) {
    Tgk_Body* body = Bodies[static_cast<size_t>(i)].get();
    if (body == nullptr) continue;
    Drop(i);  // lets a held corpse go, without a notice
  }
  LiveCount = 0;
  HighWater = 0;
}

Tgk_Body* Tgk_BodyManager::AddBody(int32_t owner, uint16_t itemId, uint16_t key2, uint16_t x, uint16_t y) {
  // A negative slot means there is no room, and the caller gets nullptr.
  const int32_t slot = GroundFreeSlot(Bodies, LiveCount, HighWater);
  if (slot < 0) return nullptr;
  auto body = std::make_unique<Tgk_Body>();
  body->Owner = owner;
  body->ItemId = itemId;
  body->Key2 = key2;
  body->X = x;
  body->Y = y;
  // The name is settled once, when the corpse is added. An owner missing from the roster gets a
  // general name, and owner 0 gets the nameless one.
  const int known = PlayerRoster != nullptr ? PlayerRoster->IndexOfId(owner) : -1;
  const Tgk_Player* player = known >= 0 ? PlayerRoster->GetByIndex(known) : nullptr;
  if (player != nullptr)
    body->Name = player->GetName() + "的骸骨";
  else if (owner != 0)
    body->Name = "某人的骸骨";
  else
    body->Name = "无名骸骨";
  // Taken before the move, which leaves body empty.
  Tgk_Body* placed = body.get();
  Bodies[static_cast<size_t>(slot)] = std::move(body);
  ++LiveCount;
  // Filling a gap leaves the mark alone; slot 5 at mark 5 raises it to 6.
  if (slot >= HighWater) HighWater = slot + 1;
  return placed;
}

void Tgk_BodyManager::RemoveByServer(uint16_t itemId, uint16_t key2, uint16_t x, uint16_t y) {
  // Of two corpses with equal values, the one not waiting for an answer goes first.
  int32_t at = FindBody(itemId, key2, x, y, 0);
  if (at < 0) at = FindBody(itemId, key2, x, y, 1);
  if (at >= 0) RemoveAt(at);
}

void Tgk_BodyManager::RefusePickUp(uint16_t itemId, uint16_t key2) {
  for (int32_t i = 0; i < HighWater; ++i) {
    Tgk_Body* body = Bodies[static_cast<size_t>(i)].get();
    if (body == nullptr || body->ItemId != itemId || body->Key2 != key2) continue;
    if (body->Pending == 1) body->Pending = 0;
    // The reason is worked out here from the owner: the own corpse can only have been too heavy,
    // another's was not permitted. Only the first match is handled.
    LogNotice(body->Owner == GroundOwnId() ? "负重不足无法捡取" : "你无权捡取此尸体");
    return;
  }
}

void Tgk_BodyManager::RemoveAt(int32_t index) {
  if (GetByIndex(index) == nullptr) return;
  // Must come before Drop, which releases without a notice; afterwards the player would not be
  // told that the held corpse is gone.
  GroundReleaseFromCursor(Bodies[static_cast<size_t>(index)].get(), true);
  Drop(index);
  --LiveCount;
  GroundShrinkHighWater(Bodies, HighWater);
}

void Tgk_BodyManager::MarkPending(Tgk_Body* body) {
  // The pointer is looked up first, so a corpse that is not in this list is never marked.
  if (body == nullptr || IndexOf(body) < 0 || body->Pending != 0) return;
  body->Pending = 1;
}

void Tgk_BodyManager::CollectForDrawing(int32_t viewLeft, int32_t viewTop) {
  if (MapView == nullptr) return;
  const int32_t kind = GroundSceneKind();
  int32_t side = 0, updown = 0;
  if (kind == 0) {
    side = 39;
    updown = 15;
  } else if (kind == 1 || kind == 6 || kind == 8) {
    side = 53;
    updown = 20;
  } else {
    return;
  }
  // The margins keep a corpse listed while part of it still reaches into the 800 by 540 view. With
  // viewLeft 1000 and side 39, X from 961 to 1838 is taken.
  const int32_t left = viewLeft - side, right = viewLeft + 800 + side;
  const int32_t top = viewTop - updown, bottom = viewTop + 540 + updown;
  for (int32_t i = 0; i < HighWater; ++i) {
    Tgk_Body* body = Bodies[static_cast<size_t>(i)].get();
    if (body == nullptr || body->Pending == 1) continue;
    if (body->X < left || body->X >= right || body->Y < top || body->Y >= bottom) continue;
    MapView->AddToDrawList(body, Tgk_MapCtrl::DrawCorpse, 0, body->X, body->Y);
  }
}

void Tgk_BodyManager::DrawGroundMarks(int32_t viewLeft, int32_t viewTop) const {
  if (MapView == nullptr) return;
  for (int32_t i = 0; i < MapView->DrawCount; ++i) {
    const auto& e = MapView->DrawList[static_cast<size_t>(i)];
    // Ground items are in the same list, so the kind must be checked before the entry is treated
    // as a corpse.
    if (e.Kind == Tgk_MapCtrl::DrawCorpse) GroundEntryObject<Tgk_Body>(e.Object)->DrawGroundMark(viewLeft, viewTop);
  }
}

void Tgk_BodyManager::DrawAllOnTop(int32_t viewLeft, int32_t viewTop) {
  if (MapView == nullptr) return;
  for (int32_t i = 0; i < MapView->DrawCount; ++i) {
    const auto& e = MapView->DrawList[static_cast<size_t>(i)];
    if (e.Kind == Tgk_MapCtrl::DrawCorpse) GroundEntryObject<Tgk_Body>(e.Object)->Draw(viewLeft, viewTop);
  }
}

int32_t Tgk_BodyManager::FindBody(uint16_t itemId, uint16_t key2, uint16_t x, uint16_t y, uint8_t pending) const {
  for (int32_t i = 0; i < HighWater; ++i) {
    const Tgk_Body* body = Bodies[static_cast<size_t>(i)].get();
    if (body != nullptr && body->ItemId == itemId && body->Key2 == key2 && body->X == x && body->Y == y &&
        body->Pending == pending)
      return i;
  }
  return -1;
}

int32_t Tgk_BodyManager::IndexOf(const Tgk_Body* body) const { return GroundIndexOf(Bodies, HighWater, body); }
