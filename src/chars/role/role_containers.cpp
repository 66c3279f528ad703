// The waist pack (seven slots beside the pages, every move confirmed by the
// server) and the medicine box (counts of up to 65 item kinds).
#include <algorithm>

#include "chars/gk_role.h"
#include "chars/role/role_entries.h"
#include "chars/role/role_item_lists.h"
#include "features/shops/activated_items.h"
#include "platform/errors.h"
#include "requests/gk_msgsender.h"
#include "res/item_table.h"
#include "ui/game_tick.h"
#include "windows/gk_noteform.h"
#include "world/gk_scenectrl.h"

namespace {

// Marks a waist slot that was filled locally until the server's answer, handled by
// ConfirmWaistPut, resets it. Such a slot can be neither emptied nor replaced.
constexpr uint8_t kWaistPending = 22;
// Marks an item that went from the waist pack back to the pages; ConfirmWaistExchange looks for
// this value.
constexpr uint8_t kExchangePending = 5;
// Carried items the waist pack still gives back to (the pages hold 515).
constexpr int32_t kWaistTakeOutLimit = 300;

const ItemRecord& WaistItemRecord(uint16_t itemId) {
  const uint16_t index = ItemIndexOfId(itemId);
  if (index > 30000) throw RangeError("item index out of range");
  return ItemTable[index];
}

// Sends the id, second key and extra in the order in which ApplyContainerMessage reads them from
// the server's records.
void SendWaistCommand(uint8_t subCode, uint16_t itemId, uint16_t secondKey, uint8_t extra) {
  if (GameSender == nullptr) return;
  GameSender->SendGameTableCommand(subCode, Tgk_MsgSender::WordToBytes(itemId) + Tgk_MsgSender::WordToBytes(secondKey) +
                                                std::string(1, static_cast<char>(extra)));
}

bool WaistOverloads(const Tgk_Role& role, uint16_t itemId) {
  // GetCarriedWeight covers pages and worn items but not the waist pack, so the item's weight is
  // added here. Reaching the maximum load exactly is still allowed.
  return role.GetCarriedWeight() + WaistItemRecord(itemId).Weight() > role.GetMaxLoad();
}

}  // namespace

void Tgk_Role::PutIntoWaistPack(int slot, int page, int32_t index) {
  const uint32_t now = GetGameTick();
  // The unsigned difference stays right when the tick counter wraps.
  if (now - LastEquipTick < 500) return;
  // The time is taken before the other checks, so a refused attempt also starts the 500-tick wait.
  LastEquipTick = now;
  if (page < 1 || page > 4 || slot < 0 || slot > 6 || index < 0 || index >= InventoryPage::Capacity) return;
  InventoryEntry& e = Pages[page - 1].Entries[index];
  // The low seven bits hold a pending state, and an entry that waits for an answer must not move;
  // the high bit does not block it.
  if (e.ItemId == 0 || (e.State & 0x7F) != 0) return;
  if (RefuseActivatedItem(e.ItemId, e.SecondKey, e.Extra)) return;
  const uint8_t tradeClass = WaistItemRecord(e.ItemId).TradeClass();
  // Uniforms are exempt from the storage ban, whatever their trade class.
  if (!InIdRanges(role_lists::kUniforms, e.ItemId) &&
      (tradeClass == 4 || tradeClass == 8 || tradeClass == 12 || e.ItemId == 40943)) {
    LogNotice("此物品不可存放");
    return;
  }
  WaistPackSlot& w = WaistPack[slot];
  if (w.ItemId != 0) {
    if (w.State == kWaistPending) return;
    if (WaistOverloads(*this, w.ItemId)) {
      LogNotice("负重超载，无法拿霹雳腰包上的东西");
      return;
    }
    // The old item's take-out goes to the server before the put of the new one, so the slot is
    // free in the order the commands are sent.
    SendWaistCommand(15, w.ItemId, w.SecondKey, w.Extra);
  }
  SendWaistCommand(14, e.ItemId, e.SecondKey, e.Extra);
  // w is a reference into the pack, so the old contents must be copied before the next line
  // overwrites them; AddItem needs them at the end.
  const WaistPackSlot old = w;
  w = WaistPackSlot{e.ItemId, e.SecondKey, e.Extra, kWaistPending, static_cast<uint8_t>(page)};
  // Empties the entry only after its id, key and extra have been sent and stored in the slot.
  EmptyCountedEntry(*this, Pages[page - 1], e);
  if (old.ItemId != 0) AddItem(old.ItemId, old.SecondKey, old.Extra, kExchangePending);
}

void Tgk_Role::TakeFromWaistPack(int slot) {
  if (slot < 0 || slot > 6) return;
  WaistPackSlot& w = WaistPack[slot];
  if (w.ItemId == 0 || w.State == kWaistPending) return;
  // Map 0 stands for no scene and matches none of the scene rules below.
  const uint16_t map = GameScene != nullptr ? GameScene->MapNumber : 0;
  const bool uniform = InIdRanges(role_lists::kUniforms, w.ItemId);
  if ((map == 1744 || map == 1755) && uniform) {
    LogNotice("特殊场景,请装备统一装备");
    return;
  }
  if (map >= 1706 && map <= 1721 && uniform) {
    LogNotice("特殊场景,不能取出此物品");
    return;
  }
  if ((map == 1750 || map == 1751) &&
      (WaistItemRecord(w.ItemId).Kind() == 18 || InIdRanges(role_lists::kSpecialSceneItems, w.ItemId))) {
    LogNotice("特殊场景不能使用此物品");
    return;
  }
  if (WaistOverloads(*this, w.ItemId)) {
    LogNotice("负重超载，无法拿霹雳腰包上的东西");
    return;
  }
  // The count includes page 5 and the worn items: 299 still lets one out, 300 does not.
  if (CountCarriedItems(false) >= kWaistTakeOutLimit) {
    LogNotice("空间不足，无法拿霹雳腰包上的东西");
    return;
  }
  SendWaistCommand(15, w.ItemId, w.SecondKey, w.Extra);
  const uint16_t itemId = w.ItemId;
  // Only the id is cleared, which is enough to mark the slot empty. The key and extra stay
  // readable for the AddItem call below.
  w.ItemId = 0;
  AddItem(itemId, w.SecondKey, w.Extra, kExchangePending);
}

void Tgk_Role::SetWaistSlot(uint16_t itemId, uint16_t secondKey, uint8_t extra, uint8_t state, int slot) {
  // A bad slot throws here, whereas the player's own put and take ignore it silently.
  if (slot < 0 || slot >= 7) throw RangeError("waist-pack slot out of range");
  WaistPack[slot] = WaistPackSlot{itemId, secondKey, extra, state, LastAddPage};
}

void Tgk_Role::ConfirmWaistPut(uint16_t itemId, uint16_t secondKey, uint8_t extra) {
  // The first slot of the triple that waits for this confirmation; the
  // state's high bit is no part of it.
  for (WaistPackSlot& w : WaistPack)
    if (w.ItemId == itemId && w.SecondKey == secondKey && w.Extra == extra && (w.State & 0x7F) == kWaistPending) {
      // Only one slot is confirmed per call, so two equal items need two confirmations.
      w.State = 0;
      return;
    }
}

void Tgk_Role::ConfirmWaistExchange(uint16_t itemId, uint16_t secondKey, uint8_t extra) {
  // Only the page that ItemPage assigns to the item is searched; page 0 means it has none.
  const int page = ItemPage(itemId);
  if (page == 0) return;
  InventoryPage& p = Pages[page - 1];
  for (int32_t i = 0; i < std::min(p.Length, InventoryPage::Capacity); ++i) {
    InventoryEntry& e = p.Entries[i];
    if (e.ItemId == itemId && e.SecondKey == secondKey && e.Extra == extra && (e.State & 0x7F) == kExchangePending) {
      // The whole state is reset, including the high bit that the comparison ignored.
      e.State = 0;
      return;
    }
  }
}

bool Tgk_Role::HasWaistPackItems() const {
  return std::ranges::any_of(WaistPack, [](const WaistPackSlot& w) { return w.ItemId != 0; });
}

void Tgk_Role::MedicineBoxAdd(uint16_t itemId, uint16_t count) {
  // Id 0 marks an empty entry, so it can't be stored as an item.
  if (itemId == 0) return;
  const int32_t at = MedicineBoxIndex(itemId);
  if (at >= 0) {
    MedicineBoxEntry& e = MedicineBox[static_cast<size_t>(at)];
    // The sum is formed as int: 65000 + 600 is seen as 65600 and throws before the entry is
    // changed.
    if (e.Count + count > 65535) throw RangeError("medicine box count out of range");
    e.Count = static_cast<uint16_t>(e.Count + count);
    return;
  }
  // A new item takes the first empty entry; when the box is full it is not stored.
  const auto empty = std::ranges::find(MedicineBox, uint16_t{0}, &MedicineBoxEntry::ItemId);
  if (empty != MedicineBox.end()) *empty = MedicineBoxEntry{itemId, count};
}

void Tgk_Role::MedicineBoxTake(uint16_t itemId, uint16_t count) {
  const int32_t at = MedicineBoxIndex(itemId);
  if (at < 0) return;
  MedicineBoxEntry& e = MedicineBox[static_cast<size_t>(at)];
  if (count >= e.Count)
    e = MedicineBoxEntry{};
  else
    e.Count = static_cast<uint16_t>(e.Count - count);
}

int32_t Tgk_Role::MedicineBoxCount(uint16_t itemId) const {
  const int32_t at = MedicineBoxIndex(itemId);
  // The -1 tells an item that is absent from one stored with a count of 0.
  return at < 0 ? -1 : MedicineBox[static_cast<size_t>(at)].Count;
}

void Tgk_Role::MedicineBoxClear() {
  for (MedicineBoxEntry& m : MedicineBox) m = MedicineBoxEntry{};
}

void Tgk_Role::ApplyContainerMessage(uint8_t subCode, const std::string& payload) {
  const auto* p = reinterpret_cast<const uint8_t*>(payload.data());
  // Reads the low byte first: 34 12 becomes 0x1234. The caller must make sure that at + 1 is
  // inside the payload.
  const auto word = [p](size_t at) { return static_cast<uint16_t>(p[at] | p[at + 1] << 8); };
  if (subCode >= 17 && subCode <= 19) {
    // Whole records apply in order; the waist pack takes the first seven and
    // skips the rest; a trailing piece shorter than a record ends the
    // message after the records before it.
    const size_t n = payload.size() / 5;
    for (size_t i = 0; i < n; ++i) {
      // Leaves only the loop, so the length check after it still applies to a longer message.
      if (subCode == 17 && i >= std::size(WaistPack)) break;
      const uint16_t id = word(5 * i), key = word(5 * i + 2);
      const uint8_t extra = p[5 * i + 4];
      if (subCode == 17)
        SetWaistSlot(id, key, extra, 0, static_cast<int>(i));
      else if (subCode == 18)
        ConfirmWaistPut(id, key, extra);
      else
        ConfirmWaistExchange(id, key, extra);
    }
    if (payload.size() % 5 != 0) throw RangeError("waist-pack records are 5 bytes");
    return;
  }
  if (subCode < 151 || subCode > 154) return;
  // As for the waist pack: the whole records apply in order up to a count
  // that overflows or a piece shorter than a record.
  const size_t n = payload.size() / 4;
  for (size_t i = 0; i < n; ++i) {
    const uint16_t id = word(4 * i), count = word(4 * i + 2);
    // Subcodes 151 and 152 add, 153 and 154 take out. Of the last two, 153 also passes the count
    // on to ChangeItemCount.
    if (subCode <= 152) {
      MedicineBoxAdd(id, count);
      continue;
    }
    MedicineBoxTake(id, count);
    if (subCode == 153) ChangeItemCount(id, count, 0);
  }
  if (payload.size() % 4 != 0) throw RangeError("medicine-box records are 4 bytes");
  // Set last, so a 151 message that throws on a count or its length does not mark the box as
  // loaded, even though its earlier records were added.
  if (subCode == 151) MedicineBoxLoaded = 1;
}
