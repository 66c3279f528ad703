// The ground messages: the items and corpses lying on the current map kept
// in step with the server, the own character's pick-ups and drops settled
// with its inventory, the charm items' defence totals, and a player's
// rights over the own character's picking from its corpse.
//
// The lists of records are read whole record by whole record; a record cut
// short ends the message (reported) after the records before it, and a
// negative owner id ends the handling where it stands.
#include <algorithm>
#include <string>

#include "chars/gk_player.h"
#include "chars/gk_role.h"
#include "features/arts/qel_highlevelskill.h"
#include "platform/errors.h"
#include "stage/gk_stagectrl.h"
#include "stage/message_reader.h"
#include "windows/gk_noteform.h"
#include "world/map/gk_bodymanager.h"
#include "world/map/gk_gditemmanager.h"

namespace {

constexpr size_t kGroundRecordSize = 9;
constexpr size_t kCorpseRecordSize = 12;
constexpr size_t kDroppedRecordSize = 13;
// The second key that marks a corpse among dropped and taken things.
constexpr uint16_t kCorpseKey2 = 1;

// An item as the ground messages name it.
struct GroundThing {
  uint16_t ItemId = 0;
  uint16_t Key2 = 0;
  uint8_t Extra = 0;
  uint16_t X = 0;
  uint16_t Y = 0;
};

GroundThing ReadGroundThing(MessageReader& r) {
  GroundThing t;
  t.ItemId = r.U16();
  t.Key2 = r.U16();
  t.Extra = r.U8();
  t.X = r.U16();
  t.Y = r.U16();
  return t;
}

void CheckGroundListEnd(const MessageReader& r, const char* what) {
  if (!r.AtEnd()) throw RangeError(std::string(what) + " ends inside a record");
}

// The pieces of the item the own role holds, not counting the placeholders
// of pick-ups still waiting for the server.
int32_t HeldPieces(uint16_t itemId) {
  if (OwnRole == nullptr) return 0;
  int32_t n = 0;
  for (const InventoryPage& page : OwnRole->Pages)
    for (int32_t i = 0; i < std::min(page.Length, InventoryPage::Capacity); ++i) {
      const InventoryEntry& e = page.Entries[i];
      if (e.ItemId == itemId && (e.State & 0x7F) != 3) ++n;
    }
  return n;
}

// A charm item coming or going recomputes the advanced totals, which count
// the charms the role holds: called with the count before a change, after
// the change.
void FollowCharmTotal(uint16_t itemId, int32_t before) {
  if (AdvancedSkillState == nullptr || !Tqel_HighLevelSkill::IsStatCharm(itemId)) return;
  if ((before > 0) == (HeldPieces(itemId) > 0)) return;
  AdvancedSkillState->RecalcEquipStats(0);
  AdvancedSkillState->RecalcIceStats();
}

// The own pick-up of the item ends well: its placeholder becomes a free
// entry of the inventory.
void ConfirmOwnPickUp(const GroundThing& t) {
  if (OwnRole == nullptr) return;
  const int32_t before = HeldPieces(t.ItemId);
  OwnRole->EndState3Item(t.ItemId, t.Key2, t.Extra, true);
  FollowCharmTotal(t.ItemId, before);
}

// Before a full item list: the items the own character is picking up are
// kept as its own (the server's full list no longer shows them), so the
// clearing that follows does not take their placeholders away.
void SettlePendingPickUps() {
  if (GroundItems == nullptr) return;
  for (int32_t i = 0; i < GroundItems->HighWater; ++i) {
    Tgk_GroundItem* item = GroundItems->GetByIndex(i);
    if (item == nullptr || item->State != Tgk_GroundItem::PickUpAsked) continue;
    ConfirmOwnPickUp(GroundThing{item->ItemId, item->Key2, item->Extra, item->X, item->Y});
    item->State = Tgk_GroundItem::Lying;
  }
}

// Corpse records until the end of the message.
void AddCorpseRecords(MessageReader& r) {
  while (r.Has(kCorpseRecordSize)) {
    const int32_t owner = r.Id();
    const uint16_t key = r.U16(), key2 = r.U16(), x = r.U16(), y = r.U16();
    if (key != 0 && GroundBodies != nullptr) GroundBodies->AddBody(owner, key, key2, x, y);
  }
  CheckGroundListEnd(r, "corpse list");
}

}  // namespace

void Tgk_StageCtrl::HandleGroundItemList(const std::string& payload) {
  if (GroundItems == nullptr) return;
  SettlePendingPickUps();
  GroundItems->ClearAll();
  MessageReader r(payload);
  while (r.Has(kGroundRecordSize)) {
    const GroundThing t = ReadGroundThing(r);
    if (t.ItemId != 0) GroundItems->AllocItem(t.ItemId, t.Key2, t.X, t.Y, t.Extra);
  }
  CheckGroundListEnd(r, "ground item list");
}

void Tgk_StageCtrl::HandleCorpseList(const std::string& payload) {
  if (GroundBodies == nullptr) return;
  GroundBodies->ClearAll();
  MessageReader r(payload);
  AddCorpseRecords(r);
}

void Tgk_StageCtrl::HandleCorpsesAdded(const std::string& payload) {
  MessageReader r(payload);
  AddCorpseRecords(r);
}

void Tgk_StageCtrl::HandleThingsDropped(const std::string& payload) {
  const int32_t own = GroundOwnId();
  MessageReader r(payload);
  while (r.Has(kDroppedRecordSize)) {
    const int32_t owner = r.Id();
    const GroundThing t = ReadGroundThing(r);
    if (t.ItemId == 0) continue;
    if (t.Key2 == kCorpseKey2) {
      if (GroundBodies != nullptr) GroundBodies->AddBody(owner, t.ItemId, kCorpseKey2, t.X, t.Y);
      continue;
    }
    // The own drop waiting for this report now lies on the ground.
    if (GroundItems != nullptr) GroundItems->AddFromServer(owner, t.ItemId, t.Key2, t.X, t.Y, t.Extra);
    if (owner != own || OwnRole == nullptr) continue;
    const int32_t before = HeldPieces(t.ItemId);
    OwnRole->TakeMarkedItem(t.ItemId, t.Key2, t.Extra, true);
    FollowCharmTotal(t.ItemId, before);
  }
  CheckGroundListEnd(r, "dropped-thing list");
}

void Tgk_StageCtrl::HandleThingsRemoved(const std::string& payload) {
  MessageReader r(payload);
  while (r.Has(kGroundRecordSize)) {
    const GroundThing t = ReadGroundThing(r);
    if (t.ItemId == 0) continue;
    // An odd second key names a corpse; without such a corpse the record
    // still names an item, which must not stay on the ground for ever.
    if ((t.Key2 & 1) != 0 && GroundBodies != nullptr &&
        (GroundBodies->FindBody(t.ItemId, t.Key2, t.X, t.Y, 0) >= 0 ||
         GroundBodies->FindBody(t.ItemId, t.Key2, t.X, t.Y, 1) >= 0)) {
      GroundBodies->RemoveByServer(t.ItemId, t.Key2, t.X, t.Y);
      continue;
    }
    if (GroundItems != nullptr) GroundItems->RemoveByServer(t.ItemId, t.Key2, t.X, t.Y, t.Extra);
  }
  CheckGroundListEnd(r, "removed-thing list");
}

void Tgk_StageCtrl::HandleThingTaken(const std::string& payload) {
  MessageReader r(payload);
  const int32_t owner = r.Id();
  const GroundThing t = ReadGroundThing(r);
  if (t.Key2 == kCorpseKey2) {
    if (GroundBodies != nullptr) GroundBodies->RemoveByServer(t.ItemId, t.Key2, t.X, t.Y);
    return;
  }
  if (GroundItems != nullptr) GroundItems->RemoveByServerNoGush(owner, t.ItemId, t.Key2, t.X, t.Y, t.Extra);
}

void Tgk_StageCtrl::HandlePickUpDone(const std::string& payload) {
  MessageReader r(payload);
  const GroundThing t = ReadGroundThing(r);
  if (GroundItems != nullptr) GroundItems->RemoveTaken(t.ItemId, t.Key2, t.X, t.Y, t.Extra);
  ConfirmOwnPickUp(t);
}

void Tgk_StageCtrl::HandlePickUpFailed(const std::string& payload) {
  MessageReader r(payload);
  const GroundThing t = ReadGroundThing(r);
  if (GroundItems != nullptr) GroundItems->RefusePickUp(t.ItemId, t.Key2, t.X, t.Y, t.Extra);
  if (OwnRole != nullptr) OwnRole->RemoveItem(t.ItemId, t.Key2, 3, t.Extra);
}

void Tgk_StageCtrl::HandleCorpseTooHeavy(const std::string& payload) {
  MessageReader r(payload);
  const uint16_t key = r.U16(), key2 = r.U16();
  if (GroundBodies != nullptr) GroundBodies->RefusePickUp(key, key2);
}

void Tgk_StageCtrl::HandleCorpseRights(const std::string& payload) {
  MessageReader r(payload);
  const int32_t id = r.Id();
  const uint8_t kind = r.U8();
  if (PlayerRoster == nullptr || MessageLog == nullptr) return;
  const Tgk_Player* p = PlayerRoster->GetById(id);
  if (p == nullptr) return;
  if (kind == 1)
    MessageLog->ShowNotice(p->GetShownName() + "授权你捡取他尸体上的物品", 0);
  else if (kind == 2)
    MessageLog->ShowNotice(p->GetShownName() + "取消授权你捡取他尸体上的物品", 0);
}
