/*
 * Tracks both offers of an open player trade on the client. Own items and money leave OwnRole as
 * soon as they are offered, so a trade has two endings: RollBack puts the own side back, Complete
 * credits the other side. ClosePlayerTrade does neither and just frees the object, so the ending
 * that applies has to run before it. PlayerTrade is the owning pointer and becomes null once the
 * object is deleted.
 */
#include "features/housing/vrn_playertradehandle.h"

#include <string>

#include "chars/gk_manmanager.h"
#include "chars/gk_player.h"
#include "chars/gk_role.h"
#include "requests/gk_msgsender.h"
#include "ui/gk_okcancelform.h"

VRN_PlayerTradeHandle* PlayerTrade = nullptr;

namespace {
constexpr int32_t kFinalConfirmTag = 929;
}

VRN_PlayerTradeHandle::VRN_PlayerTradeHandle() {
  if (OwnRole != nullptr) MoneyAtOpen = OwnRole->Money;
  if (MapCharacters != nullptr && MapCharacters->Count() > 0) OwnName = MapCharacters->OwnCharacter().GetName();
}

std::string VRN_PlayerTradeHandle::PartyName(int32_t id) {
  if (id >= 351 && id <= 360) return "GM" + std::to_string(id);
  if (PlayerRoster != nullptr) {
    const Tgk_Player* p = PlayerRoster->GetById(id);
    if (p != nullptr) return p->GetName();
  }
  return std::string();
}

void VRN_PlayerTradeHandle::SetParties(int32_t requester, int32_t partner) {
  const int32_t own = OwnRole != nullptr ? OwnRole->Id : -1;
  // With own id 7, SetParties(7, 12) and SetParties(12, 7) both give OtherId 12.
  OtherId = requester == own ? partner : requester;
  const std::string a = PartyName(requester), b = PartyName(partner);
  // The name is chosen by comparing with the OwnName taken in the constructor, not by id.
  OtherName = a != OwnName ? a : b;
}

bool VRN_PlayerTradeHandle::IsParty(int32_t id) const {
  // The test for OtherId >= 0 keeps the unset value -1 from matching an id of -1.
  return (OwnRole != nullptr && id == OwnRole->Id) || (OtherId >= 0 && id == OtherId);
}

namespace {

TradeSlot* FindTradeSlot(std::array<TradeSlot, VRN_PlayerTradeHandle::SlotCount>& slots, uint16_t item,
                         uint16_t key, uint8_t extra) {
  for (TradeSlot& s : slots)
    if (s.Item != 0 && s.Item == item && s.Key == key && s.Extra == extra) return &s;
  return nullptr;
}

TradeSlot* EmptyTradeSlot(std::array<TradeSlot, VRN_PlayerTradeHandle::SlotCount>& slots) {
  for (TradeSlot& s : slots)
    if (s.Item == 0) return &s;
  return nullptr;
}

}  // namespace

bool VRN_PlayerTradeHandle::AddOwnItem(uint16_t item, uint16_t key, uint8_t extra) {
  TradeSlot* slot = EmptyTradeSlot(Own);
  // Checked before RemoveItem, so a full offer or a zero item never costs the player an inventory
  // entry.
  if (slot == nullptr || item == 0) return false;
  if (OwnRole == nullptr || !OwnRole->RemoveItem(item, key, 0, extra)) return false;
  *slot = {item, key, extra, 0};
  ++OwnCount;
  return true;
}

bool VRN_PlayerTradeHandle::RemoveOwnItem(uint16_t item, uint16_t key, uint8_t extra) {
  TradeSlot* slot = FindTradeSlot(Own, item, key, extra);
  if (slot == nullptr) return false;
  *slot = {};
  --OwnCount;
  if (OwnRole != nullptr) OwnRole->AddItem(item, key, extra, 0);
  return true;
}

bool VRN_PlayerTradeHandle::AddOtherItem(uint16_t item, uint16_t key, uint8_t extra) {
  TradeSlot* slot = EmptyTradeSlot(Other);
  if (slot == nullptr || item == 0) return false;
  *slot = {item, key, extra, 0};
  ++OtherCount;
  return true;
}

bool VRN_PlayerTradeHandle::RemoveOtherItem(uint16_t item, uint16_t key, uint8_t extra) {
  TradeSlot* slot = FindTradeSlot(Other, item, key, extra);
  if (slot == nullptr) return false;
  *slot = {};
  --OtherCount;
  return true;
}

void VRN_PlayerTradeHandle::SetOwnMoney(uint32_t amount) {
  OwnConfirmed = amount;
  if (OwnRole == nullptr) return;
  // The sum before any deduction, in 64 bits so it cannot wrap. With 700 left and 300 deducted it
  // is 1000; a new amount of 500 then leaves 500, not 200.
  const uint64_t before = static_cast<uint64_t>(OwnRole->Money) + OwnDeducted;
  if (amount > before) return;
  OwnRole->Money = static_cast<uint32_t>(before - amount);
  OwnDeducted = amount;
}

void VRN_PlayerTradeHandle::RollBack() {
  if (OwnRole != nullptr) {
    OwnRole->Money += OwnDeducted;
    for (TradeSlot& s : Own)
      if (s.Item != 0) OwnRole->AddItem(s.Item, s.Key, s.Extra, 0);
  }
  // Cleared after the return, so a second RollBack adds nothing.
  OwnDeducted = 0;
  Own = {};
  OwnCount = 0;
  OtherConfirmed = 0;
}

void VRN_PlayerTradeHandle::Complete() {
  if (OwnRole == nullptr) return;
  // OtherMoney and the Other slots keep their values here, so this must run once per trade.
  OwnRole->Money += OtherMoney;
  for (const TradeSlot& s : Other)
    if (s.Item != 0) OwnRole->AddItem(s.Item, s.Key, s.Extra, 0);
}

void VRN_PlayerTradeHandle::AskFinalConfirm() {
  if (SharedConfirmBox == nullptr) return;
  SharedConfirmBox->AskWithTag(
      kFinalConfirmTag, "你确认要完成此交易吗？",
      [](DialogContext, bool ok, int32_t) {
        // The reply goes out before CancelPlayerTrade deletes the trade object; the callback
        // captures nothing of that object.
        if (GameSender != nullptr) GameSender->SendTradeAction(ok ? 3 : 4);
        if (!ok) CancelPlayerTrade();
      },
      nullptr);
}

void CancelPlayerTrade() {
  if (PlayerTrade == nullptr) return;
  PlayerTrade->RollBack();
  ClosePlayerTrade();
}

void ClosePlayerTrade() {
  delete PlayerTrade;
  PlayerTrade = nullptr;
}
