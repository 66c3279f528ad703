/*
 * Keeps the one open trade in CurrentTrade and moves items and money between the player's role and
 * the trade's cells. Create closes an earlier trade and builds the new one with its window;
 * SetParties then fills in who trades. An own offer leaves the inventory as it enters a cell and
 * comes back when it is removed or the trade closes. CloseTrade deletes the object, so a pointer
 * kept from Create must not be used after it.
 */
#include "features/housing/trade/vrn_playertradehandle.h"

#include <string>

#include "chars/gk_manmanager.h"
#include "chars/gk_player.h"
#include "chars/gk_role.h"
#include "ui/modal_close.h"
#include "features/housing/trade/vrn_playertradeitemform.h"
#include "requests/gk_msgsender.h"
#include "ui/gk_menuhandler.h"
#include "ui/gk_okcancelform.h"

VRN_PlayerTradeHandle* CurrentTrade = nullptr;

namespace {

constexpr int32_t kFinalConfirmTag = 929;

std::string OwnRoleName() {
  if (MapCharacters != nullptr) return MapCharacters->OwnCharacter().GetName();
  return std::string();
}

TradeOffer* FindOffer(VRN_PlayerTradeHandle::Offers& cells, uint16_t item, uint16_t key, uint8_t extra) {
  // Without the ItemId test a request for item 0 with key 0 would match a free cell, and the
  // caller would lower its count for nothing.
  for (TradeOffer& c : cells)
    if (c.ItemId != 0 && c.ItemId == item && c.SecondKey == key && c.Extra == extra) return &c;
  return nullptr;
}

TradeOffer* EmptyOffer(VRN_PlayerTradeHandle::Offers& cells) {
  for (TradeOffer& c : cells)
    if (c.ItemId == 0) return &c;
  return nullptr;
}

}  // namespace

VRN_PlayerTradeHandle* VRN_PlayerTradeHandle::Create() {
  // The old trade goes first because closing it also takes away the window in TradeWindow, which
  // must happen before that pointer is overwritten.
  CloseCurrentTrade();
  CurrentTrade = new VRN_PlayerTradeHandle();
  TradeWindow = new VRN_PlayerTradeItemForm();
  TradeWindow->RefreshScrollRanges();
  if (GameMenuHandler != nullptr) GameMenuHandler->AddForm(TradeWindow);
  ShowModalForm(TradeWindow);
  CurrentTrade->OwnName = OwnRoleName();
  return CurrentTrade;
}

std::string VRN_PlayerTradeHandle::PartyName(int32_t id) {
  if (IsGameMaster(id)) return "GM" + std::to_string(id);
  if (PlayerRoster != nullptr) {
    const Tgk_Player* p = PlayerRoster->GetById(id);
    if (p != nullptr) return p->GetName();
  }
  // A party the roster does not know is shown by its number.
  return std::to_string(id);
}

void VRN_PlayerTradeHandle::SetParties(int32_t a, int32_t b) {
  OwnName = OwnRoleName();
  // With own id 7, both (7, 12) and (12, 7) give partner 12.
  OwnId = OwnRole != nullptr ? OwnRole->Id : -1;
  // The partner is chosen by id: two players may carry the same name.
  PartnerId = a == OwnId ? b : a;
  PartnerName = PartyName(PartnerId);
}

void VRN_PlayerTradeHandle::AddOwnOffer(uint16_t item, uint16_t key, uint8_t extra) {
  TradeOffer* cell = EmptyOffer(OwnOffers);
  if (cell == nullptr || item == 0) return;
  // The cell is written after the inventory has given the item up, so a failed removal leaves cell
  // and count unchanged.
  if (OwnRole == nullptr || !OwnRole->RemoveItem(item, key, 0, extra)) return;
  *cell = {item, key, extra, 0};
  ++OwnOfferCount;
}

void VRN_PlayerTradeHandle::RemoveOwnOffer(uint16_t item, uint16_t key, uint8_t extra) {
  TradeOffer* cell = FindOffer(OwnOffers, item, key, extra);
  if (cell == nullptr) return;
  *cell = {};
  --OwnOfferCount;
  if (OwnRole != nullptr) OwnRole->AddItem(item, key, extra, 0);
}

void VRN_PlayerTradeHandle::AddPartnerOffer(uint16_t item, uint16_t key, uint8_t extra) {
  TradeOffer* cell = EmptyOffer(PartnerOffers);
  if (cell == nullptr || item == 0) return;
  *cell = {item, key, extra, 0};
  ++PartnerOfferCount;
}

void VRN_PlayerTradeHandle::RemovePartnerOffer(uint16_t item, uint16_t key, uint8_t extra) {
  TradeOffer* cell = FindOffer(PartnerOffers, item, key, extra);
  if (cell == nullptr) return;
  *cell = {};
  --PartnerOfferCount;
}

void VRN_PlayerTradeHandle::ReturnOwnOffers() {
  if (OwnRole == nullptr) return;
  for (const TradeOffer& c : OwnOffers)
    if (c.ItemId != 0) OwnRole->AddItem(c.ItemId, c.SecondKey, c.Extra, c.Spare);
}

void VRN_PlayerTradeHandle::CompleteTrade() {
  if (OwnRole == nullptr) return;
  // The own cells and OwnOfferedMoney stay as they are, so a CloseTrade that follows still gives
  // back whatever they hold.
  OwnRole->Money += PartnerMoney;
  for (const TradeOffer& c : PartnerOffers)
    if (c.ItemId != 0) OwnRole->AddItem(c.ItemId, c.SecondKey, c.Extra, c.Spare);
}

void VRN_PlayerTradeHandle::CloseTrade() {
  if (OwnRole != nullptr) OwnRole->Money += OwnOfferedMoney;
  OwnOfferedMoney = 0;
  ReturnOwnOffers();
  CloseModalHeldForm(TradeWindow);
  // Cleared before the delete, so that nothing reaches the freed object through CurrentTrade.
  if (CurrentTrade == this) CurrentTrade = nullptr;
  delete this;
}

void VRN_PlayerTradeHandle::AskConfirm() {
  if (SharedConfirmBox == nullptr) return;
  // The answer goes through the static ConfirmAnswered and CurrentTrade, not a captured pointer,
  // since the trade may be gone by then.
  SharedConfirmBox->AskWithTag(
      kFinalConfirmTag, "你确认要完成此交易吗？", [](DialogContext, bool ok, int32_t) { ConfirmAnswered(ok); },
      nullptr);
}

void VRN_PlayerTradeHandle::ConfirmAnswered(bool ok) {
  if (GameSender != nullptr) GameSender->SendTradeAction(ok ? 3 : 4);
  if (ok) {
    if (TradeWindow != nullptr && GameMenuHandler != nullptr) GameMenuHandler->SetModal(true, TradeWindow);
    return;
  }
  if (CurrentTrade != nullptr) CurrentTrade->CloseTrade();
}

void CloseCurrentTrade() {
  if (CurrentTrade != nullptr) CurrentTrade->CloseTrade();
  // A window left without its trade goes too.
  CloseModalHeldForm(TradeWindow);
}
