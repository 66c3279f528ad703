// The own role's mirror of its portable stall: 50 entries of goods with
// their money and barter prices, kept as the stall messages report them.
#include "chars/gk_role.h"
#include "features/housing/stalls/stall_windows.h"
#include "windows/gk_noteform.h"

namespace {

bool StallEntryInUse(const std::optional<Tgk_Role::StallEntry>& e) { return e.has_value() && e->ItemId != 0; }

}  // namespace

int32_t Tgk_Role::FindStallItem(uint16_t itemId, uint16_t secondKey) const {
  for (int32_t i = 0; i < StallSize; ++i) {
    const auto& e = StallEntries[static_cast<size_t>(i)];
    if (StallEntryInUse(e) && e->ItemId == itemId && e->SecondKey == secondKey) return i;
  }
  return -1;
}

int32_t Tgk_Role::FreeStallSlot() const {
  for (int32_t i = 0; i < StallSize; ++i)
    if (!StallEntryInUse(StallEntries[static_cast<size_t>(i)])) return i;
  return -1;
}

int32_t Tgk_Role::CountStallItems() const {
  int32_t n = 0;
  for (const auto& e : StallEntries)
    if (StallEntryInUse(e)) ++n;
  return n;
}

int32_t Tgk_Role::CountPricedStallItems() const {
  int32_t n = 0;
  for (const auto& e : StallEntries)
    if (StallEntryInUse(e) && (e->PayItemId != 0 || e->PayItemsPerUnit != 0 || e->MoneyPerUnit != 0)) ++n;
  return n;
}

void Tgk_Role::AddStallItem(const StallEntry& record) {
  int32_t i = FindStallItem(record.ItemId, record.SecondKey);
  if (i >= 0) {
    StallEntry& e = *StallEntries[static_cast<size_t>(i)];
    if (int32_t{e.Count} + record.Count > StallMaxCount) {
      e.Count = StallMaxCount;
      LogNotice("再也放不下这样物品");
    } else {
      e.Count = static_cast<uint16_t>(e.Count + record.Count);
    }
  } else {
    i = FreeStallSlot();
    if (i < 0) return LogNotice("随身摊内的物品种类已达上限");
    // The record outlives its emptying: a later kind reuses it.
    StallEntries[static_cast<size_t>(i)] = record;
  }
  // The second set's window shows the change at once; the first set's
  // shows it when it is opened again.
  StallItemWindow* w = SecondStall.Goods;
  if (w != nullptr && w->Visible) w->UpdateRow(*StallEntries[static_cast<size_t>(i)], true);
}

void Tgk_Role::RemoveStallItem(uint16_t itemId, uint16_t secondKey, uint8_t /*extra*/, uint16_t count, uint8_t refresh) {
  const int32_t i = FindStallItem(itemId, secondKey);
  if (i < 0) return;
  StallEntry& e = *StallEntries[static_cast<size_t>(i)];
  e.Count = e.Count > count ? static_cast<uint16_t>(e.Count - count) : 0;
  if (SecondStall.Goods != nullptr) SecondStall.Goods->UpdateRow(e, refresh != 0);
  if (e.Count == 0) e.ItemId = 0;
}

void Tgk_Role::SetStallItemPrices(const StallEntry& record) {
  const int32_t i = FindStallItem(record.ItemId, record.SecondKey);
  if (i < 0) return LogNotice("随身摊内无此样物品");
  StallEntry& e = *StallEntries[static_cast<size_t>(i)];
  e.PayItemId = record.PayItemId;
  e.PayItemsPerUnit = record.PayItemsPerUnit;
  e.MoneyPerUnit = record.MoneyPerUnit;
}

void Tgk_Role::ApplyStallPriceList(uint16_t itemId, uint16_t secondKey) {
  const int32_t i = FindStallItem(itemId, secondKey);
  if (i < 0) return;
  // The answers are matched with the second set's requests in order.
  const StallPriceRecord* price = SecondStall.PriceList.Find(itemId, secondKey);
  if (price == nullptr) return;
  StallEntry& e = *StallEntries[static_cast<size_t>(i)];
  e.PayItemId = price->PayItemId;
  e.PayItemsPerUnit = price->PayItemsPerUnit;
  e.MoneyPerUnit = price->MoneyPerUnit;
}
