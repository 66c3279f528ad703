// The own child's carried items: four bags by the inventory page of the
// item's kind, the nine worn slots, and the inner-force items it hands its
// parent in a battle. The server decides every change; the bags mirror its
// answers and keep the local marks (offered for sale, being put on) until
// the answer comes.
#include <algorithm>

#include "features/family/child_wire.h"
#include "features/family/mir_childmanager.h"
#include "requests/gk_msgsender.h"
#include "res/filelog.h"
#include "res/item_rules.h"
#include "res/item_table.h"

namespace {

using namespace childwire;

// These ids lie outside the run 45033 to 45040 that IsToolItem tests first. An id found in either
// place makes RemoveCarriedItem choose by the lowest Extra.
constexpr uint16_t kChildToolIds[] = {45001, 45002, 45007, 45010, 45014, 45018, 45021, 45023, 45026};

// The table index is dropped here, so a caller can't tell an unknown id from a known one;
// BagOfItem makes that check.
const ItemRecord& CarriedRecord(uint16_t itemId) {
  uint16_t index = 0;
  return GetItemRecord(itemId, index);
}

}  // namespace

// Returns 0 to 3, or -1 for id 0, for an id whose lookup leaves the index at 0, and for a kind on
// none of the four pages. Callers test for a negative result before they index Bags with it.
int TMir_ChildManager::BagOfItem(uint16_t itemId) {
  if (itemId == 0) return -1;
  uint16_t index = 0;
  const ItemRecord& r = GetItemRecord(itemId, index);
  if (index == 0) return -1;
  const uint8_t kind = r.Kind();
  if (IsPage1ItemKind(kind)) return 0;
  if (IsPage2ItemKind(kind)) return 1;
  if (IsPage3ItemKind(kind)) return 2;
  if (IsPage4ItemKind(kind)) return 3;
  return -1;
}

bool TMir_ChildManager::IsToolItem(uint16_t itemId) {
  if (itemId >= 45033 && itemId <= 45040) return true;
  return std::find(std::begin(kChildToolIds), std::end(kChildToolIds), itemId) != std::end(kChildToolIds);
}

// The first entry with ItemId 0 is taken and gets state 0, so a new item starts without a mark.
// With no free entry in its bag, nothing is stored.
void TMir_ChildManager::AddCarriedItem(uint16_t itemId, uint16_t secondKey, uint8_t extra) {
  const int bag = BagOfItem(itemId);
  if (bag < 0) return;
  for (CarriedEntry& e : Bags[static_cast<size_t>(bag)])
    if (e.ItemId == 0) {
      e = {itemId, secondKey, extra, 0};
      return;
    }
}

// Clears at most one entry. Mode 1 takes the first with equal key and extra whatever its state,
// mode 2 the first of this id in state 16 whatever its key and extra, and mode 3 needs equal key
// and extra as well as state 18.
void TMir_ChildManager::RemoveCarriedItem(int mode, uint16_t itemId, uint16_t secondKey, uint8_t extra) {
  const int b = BagOfItem(itemId);
  if (b < 0) return;
  auto& bag = Bags[static_cast<size_t>(b)];
  // Tools ignore mode, key and extra: the entry with the lowest Extra goes. With extras 30, 12 and
  // 12 the second entry is cleared, because the strict comparison keeps the first of equals.
  if (IsToolItem(itemId)) {
    CarriedEntry* lowest = nullptr;
    for (CarriedEntry& e : bag)
      if (e.ItemId == itemId && (lowest == nullptr || e.Extra < lowest->Extra)) lowest = &e;
    if (lowest != nullptr) *lowest = {};
    return;
  }
  for (CarriedEntry& e : bag) {
    if (e.ItemId != itemId) continue;
    const bool same = e.SecondKey == secondKey && e.Extra == extra;
    if ((mode == 1 && same) || (mode == 2 && e.State == 16) || (mode == 3 && same && e.State == 18)) {
      e = {};
      return;
    }
  }
}

int32_t TMir_ChildManager::CountCarried(uint16_t itemId, uint8_t extra) const {
  // Free entries have ItemId 0, so without this line an id of 0 would count them.
  if (itemId == 0) return 0;
  int32_t n = 0;
  for (const auto& bag : Bags)
    for (const CarriedEntry& e : bag) n += e.ItemId == itemId && e.Extra == extra ? 1 : 0;
  return n;
}

// Mode 1 counts by id alone, mode 2 by id, key and extra. Marked entries count too.
int32_t TMir_ChildManager::CountKey(int mode, uint16_t itemId, uint16_t secondKey, uint8_t extra) const {
  const int b = BagOfItem(itemId);
  if (b < 0 || (mode != 1 && mode != 2)) return 0;
  int32_t n = 0;
  for (const CarriedEntry& e : Bags[static_cast<size_t>(b)])
    if (e.ItemId == itemId && (mode == 1 || (e.SecondKey == secondKey && e.Extra == extra))) ++n;
  return n;
}

// Only an entry still in state 0 is marked, so marking two equal items one after the other marks
// two different entries. RemoveCarriedItem later looks for the states 16 and 18.
void TMir_ChildManager::MarkCarried(uint16_t itemId, uint16_t secondKey, uint8_t extra, uint8_t state) {
  const int b = BagOfItem(itemId);
  if (b < 0) return;
  for (CarriedEntry& e : Bags[static_cast<size_t>(b)])
    if (e.ItemId == itemId && e.SecondKey == secondKey && e.Extra == extra && e.State == 0) {
      e.State = state;
      return;
    }
}

void TMir_ChildManager::SetCarriedExtra(uint16_t itemId, uint16_t secondKey, uint8_t oldExtra, uint8_t newExtra) {
  const int b = BagOfItem(itemId);
  if (b < 0) return;
  for (CarriedEntry& e : Bags[static_cast<size_t>(b)])
    if (e.ItemId == itemId && e.SecondKey == secondKey && e.Extra == oldExtra) {
      e.Extra = newExtra;
      return;
    }
}

int32_t TMir_ChildManager::GetCarriedWeight() const {
  int32_t w = 0;
  for (const auto& bag : Bags)
    for (const CarriedEntry& e : bag)
      if (e.ItemId != 0) w += CarriedRecord(e.ItemId).Weight();
  return w;
}

int32_t TMir_ChildManager::ChildLoadCapacity() const {
  // The extra must be exactly 200, and the results don't add up: with both items in the bags the
  // capacity is 300.
  if (CountCarried(58413, 200) > 0) return 300;
  if (CountCarried(58415, 200) > 0) return 200;
  return 50;
}

int32_t TMir_ChildManager::CountCarriedItems() const {
  int32_t n = 0;
  for (const auto& bag : Bags)
    for (const CarriedEntry& e : bag) n += e.ItemId != 0 ? 1 : 0;
  for (size_t i = 0; i < 8; ++i) n += WornSlots[i].ItemId != 0 ? 1 : 0;
  return n;
}

void TMir_ChildManager::PackCarried() {
  for (auto& bag : Bags) {
    size_t next = 0;
    // next never runs ahead of i, so entries move down in place and keep their order. A, free, B,
    // free becomes A, B, B, free, and the loop below clears the second B.
    for (size_t i = 0; i < bag.size(); ++i)
      if (bag[i].ItemId != 0) bag[next++] = bag[i];
    for (; next < bag.size(); ++next) bag[next] = {};
  }
}

void TMir_ChildManager::ClearCarried() {
  for (auto& bag : Bags) bag.fill({});
}

// high is the last index, not a count, and an entry takes five bytes: id, key, extra. The items
// are sorted into the bags again by kind, so gaps and earlier marks are not kept.
void TMir_ChildManager::LoadCarried(const std::string& entries, size_t high) {
  ClearCarried();
  for (size_t i = 0; i <= high && 5 * i + 5 <= entries.size(); ++i) {
    const uint16_t id = U16At(entries, 5 * i);
    if (id != 0) AddCarriedItem(id, U16At(entries, 5 * i + 2), static_cast<uint8_t>(entries[5 * i + 4]));
  }
}

void TMir_ChildManager::AddCarriedList(const std::string& data) {
  if (data.size() % 4 != 0)
    WriteErrorLog("child items added: " + std::to_string(data.size() % 4) + " bytes of a partial record dropped");
  // A record is an id and a count of two bytes each. Ten bytes give two records, and the last two
  // bytes are only logged.
  for (size_t at = 0; at + 4 <= data.size(); at += 4) {
    const uint16_t id = U16At(data, at);
    const uint16_t count = U16At(data, at + 2);
    const uint8_t extra = CarriedRecord(id).FullValue();
    // More than a bag holds would only fail again and again.
    for (uint32_t k = 0; k < std::min<uint32_t>(count, kBagEntries); ++k) AddCarriedItem(id, 0, extra);
  }
}

void TMir_ChildManager::RemoveCarriedList(const std::string& data) {
  if (data.size() % 5 != 0)
    WriteErrorLog("child items sold: " + std::to_string(data.size() % 5) + " bytes of a partial record dropped");
  for (size_t at = 0; at + 5 <= data.size(); at += 5)
    RemoveCarriedItem(2, U16At(data, at), U16At(data, at + 2), static_cast<uint8_t>(data[at + 4]));
}

void TMir_ChildManager::SetWorn(int32_t childId, uint16_t itemId, uint16_t secondKey, uint8_t extra, uint8_t category) {
  TMir_ChildMan* c = GetByIndex(IndexOfId(childId));
  if (c == nullptr) return;
  size_t piece = 0;
  // Only these three categories show on the figure. They match the slots 0, 2 and 5 that
  // LoadOwnChild copies, since a slot is the category less one.
  switch (category) {
    case 1: piece = 0; break;
    case 3: piece = 1; break;
    case 6: piece = 2; break;
    default: return;
  }
  c->Worn[piece] = {static_cast<int16_t>(itemId), static_cast<int16_t>(secondKey), extra};
}

void TMir_ChildManager::PutOnOwn(int32_t childId, uint16_t itemId, uint16_t secondKey, uint8_t extra, uint8_t category) {
  SetWorn(childId, itemId, secondKey, extra, category);
  if (category < 1 || category > 9) return;
  ItemSlot& slot = WornSlots[category - 1u];
  // The piece worn so far goes back before the new one leaves the bags.
  if (slot.ItemId != 0)
    AddCarriedItem(static_cast<uint16_t>(slot.ItemId), static_cast<uint16_t>(slot.SecondKey), slot.Extra);
  slot = {static_cast<int16_t>(itemId), static_cast<int16_t>(secondKey), extra};
  // Mode 3 takes only an entry in state 18. The piece just put back has state 0, so it stays even
  // when id, key and extra are the same, unless the item is a tool.
  RemoveCarriedItem(3, itemId, secondKey, extra);
}

void TMir_ChildManager::TakeOffOwn(int32_t childId, uint16_t itemId, uint16_t secondKey, uint8_t extra, uint8_t category) {
  SetWorn(childId, 0, 0, 0, category);
  AddCarriedItem(itemId, secondKey, extra);
  if (category >= 1 && category <= 9) WornSlots[category - 1u] = {};
}

// Uses up items of the third bag whose first or second effect has this code, and returns whether
// any was used. With current 100, threshold 200 and items worth 60, the first gives 160 and is
// used; the second would give 220, so it stays. A single item worth 150 is used although it gives
// 250.
bool TMir_ChildManager::FeedInnerForce(uint16_t code, int32_t current, int32_t threshold) {
  struct Used {
    uint16_t ItemId, SecondKey;
    uint8_t Extra;
    int32_t Count;
  };
  std::vector<Used> used;
  int64_t total = 0;
  for (CarriedEntry& e : Bags[2]) {
    if (e.ItemId == 0) continue;
    const ItemRecord& r = CarriedRecord(e.ItemId);
    int64_t amount = 0;
    bool restores = false;
    for (int k = 0; k < 2; ++k)
      if (static_cast<uint16_t>(r.EffectCode(k)) == code) {
        amount = r.EffectValue(k);
        restores = true;
        break;
      }
    if (!restores) continue;
    total += amount;
    const bool within = current + total <= threshold;
    // The entry that passes the threshold ends the pass; it is used only
    // when nothing was used before it (otherwise it stays in the bag: it
    // was neither asked for nor needed).
    if (!within && !used.empty()) break;
    const auto row = std::find_if(used.begin(), used.end(), [&](const Used& u) { return u.ItemId == e.ItemId; });
    if (row != used.end() && row->Extra == e.Extra)
      ++row->Count;
    else
      used.push_back({e.ItemId, e.SecondKey, e.Extra, 1});
    e = {};
    if (!within) break;
  }
  // One command goes out for each item used, so a row with Count 3 sends three equal ones. The bag
  // entries are already cleared by then.
  for (const Used& u : used)
    for (int32_t k = 0; k < u.Count; ++k)
      if (GameSender != nullptr)
        GameSender->SendChildCommand(27, Tgk_MsgSender::WordToBytes(u.ItemId) + Tgk_MsgSender::WordToBytes(u.SecondKey) +
                                             std::string(1, static_cast<char>(u.Extra)));
  return !used.empty();
}
