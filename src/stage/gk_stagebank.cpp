// The bank's messages: money results (38), item results (39), the list of
// what the bank keeps (40) and the storage fee of an item about to be
// stored (136). The bank model and its windows continue from here (the
// money prompt, the withdrawal list, the fee question).
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "chars/gk_role.h"
#include "requests/gk_msgsender.h"
#include "res/item_table.h"
#include "stage/gk_stagectrl.h"
#include "stage/message_reader.h"
#include "windows/gk_noteform.h"
#include "windows/vrn_bankhandle.h"

namespace {

constexpr uint16_t kMedicineBoxItem = 58099;
constexpr size_t kWithdrawLineBytes = 87;

void BankResultNotice(const std::string& text) {
  if (MessageLog != nullptr) MessageLog->ShowNotice(text, 0);
}

void BankChat(const std::string& text, int kind) {
  if (MessageLog != nullptr) MessageLog->AddChatLine(text, kind, -1, true);
}

std::string BankRecordName(uint16_t itemId) {
  const ItemRecord* r = RoleItemRecord(itemId);
  return r != nullptr ? r->Name() : std::string();
}

// The first n bytes of a line, one less when the last would split a
// double-byte character.
std::string CutLine(const std::string& line, size_t n) {
  if (line.size() <= n) return line;
  size_t cut = 0;
  while (cut < n) {
    const size_t step = static_cast<uint8_t>(line[cut]) >= 0x81 ? 2 : 1;
    if (cut + step > n) break;
    cut += step;
  }
  return line.substr(0, cut);
}

// The text a stored record sorts by: id@key@@extra@@@count. The separator
// sorts before the digits, as the platform's text order puts symbols first,
// so item 1 comes before item 10.
std::string BankSortText(const BankItemRecord& r) {
  return std::to_string(r.ItemId) + "@" + std::to_string(r.SecondKey) + "@@" + std::to_string(r.Extra) + "@@@" +
         std::to_string(r.Count);
}

bool BankTextBefore(const std::string& a, const std::string& b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    const int kx = x == '@' ? 0 : static_cast<uint8_t>(x);
    const int ky = y == '@' ? 0 : static_cast<uint8_t>(y);
    return kx < ky;
  });
}

}  // namespace

void Tgk_StageCtrl::HandleBankMoney(const std::string& payload) {
  MessageReader r(payload);
  const uint8_t kind = r.U8();
  const int32_t amount = r.I32();
  const int32_t money = r.I32();
  if (OwnRole != nullptr) OwnRole->Money = static_cast<uint32_t>(money);
  const std::string name = kind == 2 || kind == 3 ? r.Rest() : std::string();
  const std::string sum = std::to_string(amount);
  if (kind == 0)
    BankResultNotice("您已经成功存入" + sum + "元");
  else if (kind == 1)
    BankResultNotice("您已经成功提出" + sum + "元");
  else if (kind == 2)
    BankResultNotice("你已成功汇款给" + name + "  " + sum + "元，目前余额：" + std::to_string(money));
  else if (kind == 3)
    BankChat("你收到" + name + "汇给你" + " " + sum + "元", 12);
  if (BankHandle != nullptr) ReleaseBankHandle();
}

void Tgk_StageCtrl::HandleBankItem(const std::string& payload) {
  MessageReader r(payload);
  const uint8_t kind = r.U8();
  const uint16_t id = r.U16(), key = r.U16(), count = r.U16();
  const int32_t money = r.I32();
  const std::string name = BankRecordName(id);
  if (kind == 0) {
    const uint8_t extra = r.U8();
    if (OwnRole != nullptr) {
      if (id == kMedicineBoxItem) OwnRole->MedicineBox.fill({});
      // A unit leaves a free entry, else one shown on the quick bar; the
      // loop ends when neither holds the item any more.
      for (int32_t i = 0; i < count; ++i)
        if (!OwnRole->RemoveItem(id, key, 0, extra) && !OwnRole->RemoveItem(id, key, 20, extra)) break;
    }
    BankChat("钱庄老板:您的" + name + "已经成功存入钱庄", 10);
    if (OwnRole != nullptr) OwnRole->Money = static_cast<uint32_t>(money);
  } else if (kind == 1) {
    BankChat(CutLine("钱庄老板:您已经成功提出" + name, kWithdrawLineBytes), 10);
    const ItemRecord* rec = RoleItemRecord(id);
    const uint8_t extra = rec != nullptr ? rec->FullValue() : 0;
    if (OwnRole != nullptr)
      for (int32_t i = 0; i < count; ++i)
        if (OwnRole->AddItem(id, key, extra, 0) == 0) break;
    if (GameSender != nullptr) GameSender->SendOpenMoneyBox();
  }
}

void Tgk_StageCtrl::HandleBankList(const std::string& payload) {
  if (BankHandle == nullptr) return;
  MessageReader r(payload);
  const int32_t savings = r.I32();
  if (BankWithdrawalWindow != nullptr && BankWithdrawalWindow->List != nullptr) BankWithdrawalWindow->List->Clear();
  BankListedUnits = 0;
  BankSavings = savings;
  // Whole records only; a cut one ends the reading and the records before
  // it are used.
  std::vector<BankItemRecord> read;
  while (r.Has(7) && read.size() < static_cast<size_t>(VRN_BankHandle::kMaxRecords)) {
    BankItemRecord rec;
    rec.ItemId = r.U16();
    rec.SecondKey = r.U16();
    rec.Extra = r.U8();
    rec.Count = r.U16();
    read.push_back(rec);
  }
  std::vector<size_t> order(read.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::vector<std::string> keys;
  keys.reserve(read.size());
  for (const BankItemRecord& rec : read) keys.push_back(BankSortText(rec));
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return BankTextBefore(keys[a], keys[b]); });
  // The unit list holds every stored unit: its size is the sum of the
  // counts, so a record with many units crowds out none after it.
  int64_t units = 0;
  for (size_t i = 0; i < order.size(); ++i) {
    BankHandle->Records[i] = read[order[i]];
    units += read[order[i]].Count;
  }
  BankHandle->RecordCount = static_cast<int32_t>(order.size());
  BankListedUnits = static_cast<int32_t>(std::min<int64_t>(units, INT32_MAX));
  BankHandle->BankListArrived();
}

void Tgk_StageCtrl::HandleStoreFee(const std::string& payload) {
  MessageReader r(payload);
  const uint16_t id = r.U16(), key = r.U16();
  const uint8_t extra = r.U8();
  const int32_t fee = r.I32();
  VRN_BankHandle* bank = GetBankHandle();
  bank->QueriedItemId = id;
  bank->QueriedSecondKey = key;
  bank->QueriedExtra = extra;
  bank->StorageFeeArrived(fee);
}
