#include "features/events/mir_eventwindows.h"

#include "chars/gk_role.h"
#include "features/shops/activated_items.h"
#include "requests/gk_msgsender.h"
#include "res/item_table.h"
#include "windows/gk_noteform.h"

std::unique_ptr<TMir_SuperPiLi> PocketBagWindow;

namespace {

void BagNotice(const char* text) {
  if (MessageLog != nullptr) MessageLog->ShowNotice(text, 0);
}

uint8_t BagWeight(uint16_t id) {
  uint16_t index = 0;
  return GetItemRecord(id, index).Weight();
}

}  // namespace

void TMir_SuperPiLi::FillRecords(uint8_t mode, const std::string& records) {
  Fill(mode, records);
  Stored.clear();
  Pending.clear();
  Contents.clear();
  for (size_t at = 0; at + 5 <= records.size(); at += 5) {
    const auto b = [&](size_t i) { return static_cast<uint8_t>(records[at + i]); };
    const BagItem item{static_cast<uint16_t>(b(0) | (b(1) << 8)), static_cast<uint16_t>(b(2) | (b(3) << 8)), b(4)};
    Stored.push_back(item);
    if (mode == 2) Contents.push_back(item);
  }
}

bool TMir_SuperPiLi::IsStorable(uint16_t id) {
  if (id >= 58404 && id <= 58406) return true;
  uint16_t index = 0;
  const uint8_t kind = GetItemRecord(id, index).Kind();
  return kind != 4 && kind != 8 && kind != 12 && id != 40943;
}

bool TMir_SuperPiLi::AddToStore(const BagItem& item) {
  if (Mode != 1) return false;
  if (Stored.size() + Pending.size() >= 100) {
    BagNotice("数量过多");
    return false;
  }
  if (!IsStorable(item.ItemId)) {
    BagNotice("此物品不可存放");
    return false;
  }
  if (RefuseActivatedItem(item.ItemId, item.SecondKey, item.Extra)) return false;
  Pending.push_back(item);
  return true;
}

bool TMir_SuperPiLi::AddToTake(size_t index) {
  if (Mode != 2 || index >= Contents.size() || OwnRole == nullptr) return false;
  const Tgk_Role& role = *OwnRole;
  int64_t takeWeight = 0;
  for (const BagItem& p : Pending) takeWeight += BagWeight(p.ItemId);
  if (role.GetCarriedWeight() + takeWeight + BagWeight(Contents[index].ItemId) > role.GetMaxLoad()) {
    BagNotice("身上负重已满");
    return false;
  }
  if (role.CountCarriedItems(false) + static_cast<int64_t>(Pending.size()) >= 300) {
    BagNotice("空间不足");
    return false;
  }
  Pending.push_back(Contents[index]);
  Contents.erase(Contents.begin() + static_cast<std::ptrdiff_t>(index));
  return true;
}

void TMir_SuperPiLi::OkClick() {
  if ((Mode != 1 && Mode != 2) || Pending.empty()) return;
  std::string data;
  for (const BagItem& p : Pending) {
    data += static_cast<char>(p.ItemId & 0xFF);
    data += static_cast<char>(p.ItemId >> 8);
    data += static_cast<char>(p.SecondKey & 0xFF);
    data += static_cast<char>(p.SecondKey >> 8);
    data += static_cast<char>(p.Extra);
  }
  if (GameSender != nullptr) GameSender->SendGameTableCommand(Mode == 1 ? 173 : 174, data);
  if (Mode == 2 && OwnRole != nullptr) OwnRole->BagHoldsItems = Contents.empty() ? 0 : 1;
}

void TMir_SuperPiLi::CancelClick() {
  if (Mode == 2) Contents.insert(Contents.end(), Pending.begin(), Pending.end());
  Pending.clear();
}
