/*
 * Keeps the items on the ground in an array of slots and holds the cursor, mouse and scene helpers
 * that the corpses use too. An item's State steers everything: lying, asked for by the player, own
 * drop awaiting confirmation, or a stall ware when above StallBase. Most lookups include the
 * state, so changing it decides which later call will find the item. The own role is told about
 * asked items and unconfirmed drops, and has to be kept in step when these go. For drawing, items
 * near the view enter the map view's list first and are drawn from there.
 */
#include "world/map/gk_gditemmanager.h"

#include "chars/gk_manmanager.h"
#include "chars/gk_role.h"
#include "features/housing/mir_itemnpcmanager.h"
#include "requests/gk_msgsender.h"
#include "ui/gk_cursor.h"
#include "ui/gk_menuhandler.h"
#include "res/gk_dxsuritemdb.h"
#include "windows/gk_noteform.h"
#include "world/gk_scenectrl.h"
#include "world/map/gk_mapctrl.h"
#include "world/map/ground_slots.h"
#include "world/overlays/wyl_gushitemmrg.h"

Tgk_GdItemManager* GroundItems = nullptr;

// ---- shared by the ground items and the corpses --------------------------------

int32_t GroundOwnId() {
  if (MapCharacters != nullptr) return MapCharacters->OwnId();
  return OwnRole != nullptr ? OwnRole->Id : 0;
}

bool GroundMouseOnOwnCharacter() {
  if (MapCharacters == nullptr || MapCharacters->OwnMan == nullptr) return false;
  // Relies on what was last recorded as hovered, not on a test of its own, so the answer is as
  // fresh as the last hover update.
  return GameHover.hovered == static_cast<void*>(MapCharacters->OwnMan);
}

void GroundReleaseFromCursor(const HoverObject* object, bool notice) {
  // Does nothing unless this very object is held, so it can be called for each object about to be
  // freed. The null test matters because an empty cursor would otherwise match a null object.
  if (GameCursor == nullptr || GameCursor->HeldObject != object || object == nullptr) return;
  GameCursor->SetHolding(false);
  GameCursor->HeldObject = nullptr;
  GameCursor->HeldWorldObject = 0;
  if (notice) LogNotice("物品已被别人捡走");
}

// Sets the same three cursor fields that GroundReleaseFromCursor clears; keep the two in step.
void GroundPutOnCursor(HoverObject* object, uint16_t iconItem) {
  if (GameCursor != nullptr) {
    GameCursor->SetHolding(true);
    GameCursor->HeldObject = object;
    GameCursor->HeldWorldObject = 1;
  }
  if (ItemIcons != nullptr) ItemIcons->SetDragIcon(iconItem);
}

// The player ended this drag, so there is no notice.
void GroundTakeOffCursor(const HoverObject* object) { GroundReleaseFromCursor(object, false); }

int32_t GroundMouseX() { return GameMenuHandler != nullptr ? GameMenuHandler->MouseX : 0; }
int32_t GroundMouseY() { return GameMenuHandler != nullptr ? GameMenuHandler->MouseY : 0; }
// Without a scene this gives 0, which the drawing code takes as a real scene kind and not as
// "none".
int32_t GroundSceneKind() { return GameScene != nullptr ? GameScene->SceneKind : 0; }
int32_t GroundMapNumber() { return GameScene != nullptr ? GameScene->MapNumber : 0; }

// ---- the list -------------------------------------------------------------------

Tgk_GdItemManager::Tgk_GdItemManager() = default;

Tgk_GdItemManager::~Tgk_GdItemManager() {
  // The cursor and the map view must not keep an item that goes.
  for (int32_t i = 0; i < HighWater; ++i)
    if (Items[static_cast<size_t>(i)]) Drop(i);
}

Tgk_GroundItem* Tgk_GdItemManager::GetByIndex(int32_t index) const { return GroundSlotAt(Items, HighWater, index); }

int32_t Tgk_GdItemManager::FreeSlot() const { return GroundFreeSlot(Items, LiveCount, HighWater); }

// Takes over the item and returns a borrowed pointer, valid until the slot is dropped. The slot
// must come from FreeSlot and must not be negative.
Tgk_GroundItem* Tgk_GdItemManager::Place(int32_t slot, std::unique_ptr<Tgk_GroundItem> item) {
  Tgk_GroundItem* placed = item.get();
  Items[static_cast<size_t>(slot)] = std::move(item);
  ++LiveCount;
  if (slot >= HighWater) HighWater = slot + 1;
  return placed;
}

// Clears both outside pointers to the item, the cursor's and the map view's, before freeing it.
// LiveCount and HighWater are left to the caller.
void Tgk_GdItemManager::Drop(int32_t index) {
  auto& slot = Items[static_cast<size_t>(index)];
  GroundReleaseFromCursor(slot.get(), false);
  if (MapView != nullptr && MapView->HeldItem == slot.get()) MapView->HeldItem = nullptr;
  slot.reset();
}

void Tgk_GdItemManager::ShrinkHighWater() { GroundShrinkHighWater(Items, HighWater); }

void Tgk_GdItemManager::ClearAll() {
  const bool stallsStand = WorldObjectList != nullptr && WorldObjectList->StallLoaded != 0;
  for (int32_t i = 0; i < HighWater; ++i) {
    Tgk_GroundItem* item = Items[static_cast<size_t>(i)].get();
    if (item == nullptr) continue;
    // Stall wares outlive the clearing while the stalls are loaded, which is why the counters are
    // not simply set to 0 afterwards.
    if (stallsStand && item->State > Tgk_GroundItem::StallBase) continue;
    // Settles the role's own record of the item. This has to come before Drop, as the keys are
    // read from the item.
    if (OwnRole != nullptr) {
      if (item->State == Tgk_GroundItem::PickUpAsked)
        OwnRole->EndState3Item(item->ItemId, item->Key2, item->Extra, false);
      else if (item->State == Tgk_GroundItem::OwnDropUnconfirmed)
        OwnRole->TakeMarkedItem(item->ItemId, item->Key2, item->Extra, false);
    }
    // Drop lets a held item go quietly: a new list is no news that someone took it.
    Drop(i);
    --LiveCount;
  }
  ShrinkHighWater();
}

Tgk_GroundItem* Tgk_GdItemManager::AllocItem(uint16_t itemId, uint16_t key2, uint16_t x, uint16_t y,
                                             uint8_t extra) {
  return AddItem(itemId, key2, x, y, extra, 0, Tgk_GroundItem::Lying);
}

Tgk_GroundItem* Tgk_GdItemManager::AddItem(uint16_t itemId, uint16_t key2, uint16_t x, uint16_t y, uint8_t extra,
                                           int32_t owner, uint8_t state) {
  const int32_t slot = FreeSlot();
  if (slot < 0) return nullptr;
  auto item = std::make_unique<Tgk_GroundItem>();
  item->ItemId = itemId;
  item->Key2 = key2;
  item->X = x;
  item->Y = y;
  item->Extra = extra;
  // Owner -1 is a signal and is not stored: the item keeps its default owner, and the state passed
  // in is ignored.
  if (owner == -1) {
    item->State = Tgk_GroundItem::OwnDropUnconfirmed;
  } else {
    item->Owner = owner;
    item->State = state;
  }
  return Place(slot, std::move(item));
}

// An own drop is already on the ground as unconfirmed, so the server's message turns that item
// into a lying one instead of adding a second. All values, the place included, must agree;
// otherwise a new item is added.
Tgk_GroundItem* Tgk_GdItemManager::AddFromServer(int32_t owner, uint16_t itemId, uint16_t key2, uint16_t x,
                                                 uint16_t y, uint8_t extra) {
  if (owner == GroundOwnId()) {
    const int32_t own = FindItem(itemId, key2, x, y, extra, Tgk_GroundItem::OwnDropUnconfirmed);
    if (own >= 0) {
      Tgk_GroundItem* item = Items[static_cast<size_t>(own)].get();
      item->State = Tgk_GroundItem::Lying;
      return item;
    }
  }
  return AddItem(itemId, key2, x, y, extra, owner, Tgk_GroundItem::Lying);
}

void Tgk_GdItemManager::RemoveByServerNoGush(int32_t owner, uint16_t itemId, uint16_t key2, uint16_t x, uint16_t y,
                                             uint8_t extra) {
  (void)owner;
  // A lying item is preferred to an equal one that the player has asked for. Removing the asked
  // one also ends the role's record of it, which MarkPending had opened.
  int32_t at = FindItem(itemId, key2, x, y, extra, Tgk_GroundItem::Lying);
  if (at < 0) {
    at = FindItem(itemId, key2, x, y, extra, Tgk_GroundItem::PickUpAsked);
    if (at < 0) return;
    if (OwnRole != nullptr) OwnRole->EndState3Item(itemId, key2, extra, false);
  }
  RemoveAt(at);
}

void Tgk_GdItemManager::RemoveByServer(uint16_t itemId, uint16_t key2, uint16_t x, uint16_t y, uint8_t extra) {
  // This search only decides between this list and the gush items. The call below repeats it to
  // find the slot, and its owner argument of 0 is not used.
  const bool found = FindItem(itemId, key2, x, y, extra, Tgk_GroundItem::Lying) >= 0 ||
                     FindItem(itemId, key2, x, y, extra, Tgk_GroundItem::PickUpAsked) >= 0;
  if (found) {
    RemoveByServerNoGush(0, itemId, key2, x, y, extra);
    return;
  }
  if (GushItems != nullptr) GushItems->RemoveByKey(itemId, key2, x, y, extra);
}

void Tgk_GdItemManager::RemoveTaken(uint16_t itemId, uint16_t key2, uint16_t x, uint16_t y, uint8_t extra) {
  // Matches only an item the player asked for, so an equal one still lying there stays.
  const int32_t at = FindItem(itemId, key2, x, y, extra, Tgk_GroundItem::PickUpAsked);
  if (at >= 0) RemoveAt(at);
}

void Tgk_GdItemManager::RefusePickUp(uint16_t itemId, uint16_t key2, uint16_t x, uint16_t y, uint8_t extra) {
  const int32_t at = FindItem(itemId, key2, x, y, extra, Tgk_GroundItem::PickUpAsked);
  // Back to lying, the item is drawn again and can be dragged once more.
  if (at >= 0) Items[static_cast<size_t>(at)]->State = Tgk_GroundItem::Lying;
}

// Slot -1 removes everything of this owner, whatever its state; any other slot removes a single
// stall ware.
void Tgk_GdItemManager::RemoveItem(int32_t owner, int32_t slot) {
  if (slot != -1) {
    // The bound keeps slot + StallBase within the 8 bits of State.
    if (slot < 0 || slot > 255 - Tgk_GroundItem::StallBase) return;
    const int32_t at = FindStallItem(owner, static_cast<uint8_t>(slot));
    if (at >= 0) RemoveAt(at);
    return;
  }
  for (int32_t i = 0; i < HighWater; ++i) {
    Tgk_GroundItem* item = Items[static_cast<size_t>(i)].get();
    if (item == nullptr || item->Owner != owner) continue;
    // Drop is used and not RemoveAt, so HighWater stays put during the loop and no notice appears
    // for a held item.
    Drop(i);
    --LiveCount;
  }
  ShrinkHighWater();
}

// The place is not compared, and only the first match goes. With two equal unconfirmed drops, one
// call removes one of them.
void Tgk_GdItemManager::RemoveOwnDropped(uint16_t itemId, uint16_t key2, uint8_t extra) {
  for (int32_t i = 0; i < HighWater; ++i) {
    const Tgk_GroundItem* item = Items[static_cast<size_t>(i)].get();
    if (item == nullptr || item->State != Tgk_GroundItem::OwnDropUnconfirmed || item->ItemId != itemId ||
        item->Key2 != key2 || item->Extra != extra)
      continue;
    Drop(i);
    --LiveCount;
    return;
  }
}

void Tgk_GdItemManager::RemoveAt(int32_t index) {
  if (GetByIndex(index) == nullptr) return;
  // Gives the notice while the cursor still holds the item; the release inside Drop then finds
  // nothing left to do.
  GroundReleaseFromCursor(Items[static_cast<size_t>(index)].get(), true);
  Drop(index);
  --LiveCount;
  ShrinkHighWater();
}

void Tgk_GdItemManager::MarkPending(Tgk_GroundItem* item) {
  // Only a lying item moves on, so calling this twice does not report the item to the role twice.
  if (item == nullptr || IndexOf(item) < 0 || item->State != Tgk_GroundItem::Lying) return;
  item->State = Tgk_GroundItem::PickUpAsked;
  if (OwnRole != nullptr) OwnRole->AddPickedUpItem(item->ItemId, item->Key2, item->Extra);
}

void Tgk_GdItemManager::OpenStall(int32_t owner, uint8_t slot) {
  if (owner == GroundOwnId()) return;
  // The viewed stall is noted before the sender is checked, so it is set even when nothing can be
  // sent.
  if (OwnRole != nullptr) {
    OwnRole->ViewedStallOwner = owner;
    OwnRole->ViewedStallSlot = slot;
  }
  if (GameSender == nullptr) return;
  // The message body is the owner's number as bytes, followed by one byte for the slot.
  GameSender->SendStallCommand(47, Tgk_MsgSender::IntToBytes(static_cast<uint32_t>(owner)) +
                                       std::string(1, static_cast<char>(slot)));
}

void Tgk_GdItemManager::CollectForDrawing(int32_t viewLeft, int32_t viewTop) {
  if (MapView == nullptr) return;
  const int32_t kind = GroundSceneKind();
  int32_t margin = 0;
  if (kind == 0)
    margin = 14;
  else if (kind == 1 || kind == 6 || kind == 8)
    margin = 18;
  else
    return;
  // Left and top are inclusive, right and bottom exclusive. With viewTop 300 and margin 18, Y from
  // 282 to 857 is taken.
  const int32_t left = viewLeft - margin, right = viewLeft + 800 + margin;
  const int32_t top = viewTop - margin, bottom = viewTop + 540 + margin;
  for (int32_t i = 0; i < HighWater; ++i) {
    Tgk_GroundItem* item = Items[static_cast<size_t>(i)].get();
    // An item asked for disappears at once, without waiting for the answer.
    if (item == nullptr || item->State == Tgk_GroundItem::PickUpAsked) continue;
    if (item->X < left || item->X >= right || item->Y < top || item->Y >= bottom) continue;
    MapView->AddToDrawList(item, Tgk_MapCtrl::DrawGroundItem, 0, item->X, item->Y);
  }
}

void Tgk_GdItemManager::DrawWithNames(int32_t viewLeft, int32_t viewTop) {
  if (MapView == nullptr) return;
  for (int32_t i = 0; i < MapView->DrawCount; ++i) {
    const auto& e = MapView->DrawList[static_cast<size_t>(i)];
    // The list also holds corpses, so the kind decides whether the entry may be treated as an
    // item.
    if (e.Kind == Tgk_MapCtrl::DrawGroundItem) GroundEntryObject<Tgk_GroundItem>(e.Object)->Draw(viewLeft, viewTop);
  }
}

int32_t Tgk_GdItemManager::FindItem(uint16_t itemId, uint16_t key2, uint16_t x, uint16_t y, uint8_t extra,
                                    uint8_t state) const {
  for (int32_t i = 0; i < HighWater; ++i) {
    const Tgk_GroundItem* item = Items[static_cast<size_t>(i)].get();
    if (item != nullptr && item->ItemId == itemId && item->Key2 == key2 && item->X == x && item->Y == y &&
        item->Extra == extra && item->State == state)
      return i;
  }
  return -1;
}

int32_t Tgk_GdItemManager::FindStallItem(int32_t owner, uint8_t slot) const {
  // A stall ware keeps its slot inside State, so slot 3 is stored as StallBase + 3. The sum is
  // made in 32 bits and can't wrap round to a small state.
  const int32_t state = slot + Tgk_GroundItem::StallBase;
  for (int32_t i = 0; i < HighWater; ++i) {
    const Tgk_GroundItem* item = Items[static_cast<size_t>(i)].get();
    if (item != nullptr && item->Owner == owner && item->State == state) return i;
  }
  return -1;
}

int32_t Tgk_GdItemManager::IndexOf(const Tgk_GroundItem* item) const { return GroundIndexOf(Items, HighWater, item); }
