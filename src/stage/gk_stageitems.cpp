// The server's answers to the own role's item requests: items used up,
// worn items put on and taken off (things dropped are a ground message). Only the own character's part of
// each message is handled so far; records of other characters are read and
// passed over.
#include <string>

#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "chars/gk_role.h"
#include "chars/role/role_item_lists.h"
#include "chars/vy_airlightmanager.h"
#include "platform/errors.h"
#include "res/item_table.h"
#include "stage/gk_stagectrl.h"
#include "world/gk_scenectrl.h"
#include "world/overlays/b_weathermanager.h"

namespace {

uint16_t ItemWordAt(const std::string& p, size_t at) {
  return static_cast<uint16_t>(static_cast<uint8_t>(p[at]) | static_cast<uint8_t>(p[at + 1]) << 8);
}

int32_t ItemIdAt(const std::string& p, size_t at) {
  return static_cast<int32_t>(static_cast<uint32_t>(ItemWordAt(p, at)) | static_cast<uint32_t>(ItemWordAt(p, at + 2)) << 16);
}

int32_t OwnCharacterId() { return MapCharacters != nullptr ? MapCharacters->OwnCharacter().Id : -1; }

}  // namespace

void Tgk_StageCtrl::HandleItemsUsedUp(const std::string& payload) {
  if (payload.size() < 6) throw RangeError("items-used message too short");
  if (OwnRole == nullptr) return;
  const uint16_t id = ItemWordAt(payload, 0), key = ItemWordAt(payload, 2);
  const auto extra = static_cast<uint8_t>(payload[4]);
  const auto count = static_cast<uint8_t>(payload[5]);
  // Each unit used takes the entry that waited for the answer, else a free one.
  for (int i = 0; i < count; ++i)
    if (!OwnRole->RemoveItem(id, key, 17, extra)) OwnRole->RemoveItem(id, key, 0, extra);
  const uint16_t index = ItemIndexOfId(id);
  if (count == 0 && index != 0 && index <= 30000 && ItemTable[index].Kind() == 18) OwnRole->AddItem(id, key, extra, 0);
  // An item of kind 27 puts the own character in the item's timed state.
  if (index != 0 && index <= 30000 && ItemTable[index].Kind() == 27 && MapCharacters != nullptr &&
      MapCharacters->OwnMan != nullptr)
    MapCharacters->OwnMan->SetTimedStateByItem(id);
  CheckGatheringTools(id);
}

void Tgk_StageCtrl::HandleWornItems(const std::string& payload) {
  if (payload.size() < 4 || (payload.size() - 4) % 6 != 0) throw RangeError("worn-item records are 6 bytes");
  const int32_t id = ItemIdAt(payload, 0);
  // A negative id ends the handling, as in the other view messages.
  if (id < 0) throw RangeError("negative id");
  if (MapCharacters == nullptr) return;
  Tgk_Man* man = MapCharacters->GetById(id);
  const bool own = id == OwnCharacterId();
  for (size_t at = 4; at < payload.size(); at += 6) {
    const auto category = static_cast<uint8_t>(payload[at]);
    const uint16_t item = ItemWordAt(payload, at + 1), key = ItemWordAt(payload, at + 3);
    const auto extra = static_cast<uint8_t>(payload[at + 5]);
    if (own && OwnRole != nullptr) {
      if (category == 255) {
        OwnRole->ReturnPendingWorn(item, key, extra);
        continue;
      }
      if (Tgk_Role::IsFactionEquipment(item))
        OwnRole->PutOnWornSlot(item, key, category, extra);
      else
        OwnRole->ConfirmWornSlot(category, item, key, extra);
      if (InIdRanges(role_lists::kAttributeChoiceWeapons, item)) OwnRole->OfferWeaponAttributeChoice();
    }
    if (man != nullptr && category != 255) man->SetWornItem(category, item, extra, key);
  }
}

void Tgk_StageCtrl::HandleWornItemsRemoved(const std::string& payload) {
  if (payload.size() < 4) throw RangeError("worn-item removal too short");
  const int32_t id = ItemIdAt(payload, 0);
  // A negative id ends the handling, as in the other view messages.
  if (id < 0) throw RangeError("negative id");
  if (MapCharacters == nullptr) return;
  Tgk_Man* man = MapCharacters->GetById(id);
  const bool own = id == OwnCharacterId();
  for (size_t at = 4; at < payload.size(); ++at) {
    const auto code = static_cast<uint8_t>(payload[at]);
    if (own && OwnRole != nullptr) {
      if (code < 10) {
        OwnRole->ConfirmTakeOff(code);
        if (man != nullptr) man->ClearWornItem(code);
      } else {
        OwnRole->TakeOffByCode(code);
      }
      continue;
    }
    if (man == nullptr) continue;
    if (code == 10) {
      // All three shown items go (ClearWornItems keeps the third).
      man->ClearWornItems();
      man->ClearWornItem(6);
    } else
      man->ClearWornItem(code < 21 ? code : code - 20);
  }
}
