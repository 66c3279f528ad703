// The safe-trade messages (31 to 35): a trade opened, items and money
// offered or withdrawn, the trade completed, and the states of the two
// confirmations. A message names a party by character id; only the own id
// and the partner of the open trade change anything.
#include <string>

#include "chars/gk_player.h"
#include "chars/gk_role.h"
#include "features/housing/trade/vrn_playertradehandle.h"
#include "features/housing/trade/vrn_playertradeitemform.h"
#include "stage/gk_gameset.h"
#include "stage/gk_stagectrl.h"
#include "stage/message_reader.h"
#include "ui/gk_menuhandler.h"
#include "ui/gk_okcancelform.h"
#include "windows/gk_noteform.h"
#include "windows/mir_drillwugon.h"
#include "windows/mir_studywugon.h"
#include "windows/tev_comchooseform2.h"
#include "windows/tev_store_form.h"
#include "windows/wyl_inlay.h"

namespace {

constexpr int32_t kTradeConfirmTag = 929;

void TradeNotice(const std::string& text) {
  if (MessageLog != nullptr) MessageLog->ShowNotice(text, 0);
}

// The trade switch is on and no window that holds items is open (study,
// practice, NPC shop, composing); the inlay window counts only when a trade
// opens.
bool TradePossible(bool withInlay) {
  if (GameSettings != nullptr && GameSettings->TradeSwitch() == 0) return false;
  if (StudyWugonForm != nullptr || DrillWugonForm != nullptr) return false;
  if (ShopWindow != nullptr || ComposeWindow().Visible) return false;
  return !(withInlay && InlayWindow != nullptr);
}

int32_t OwnTradeId() { return OwnRole != nullptr ? OwnRole->Id : -1; }

}  // namespace

void Tgk_StageCtrl::HandleTradeOpen(const std::string& payload) {
  MessageReader r(payload);
  const int32_t requester = r.Id(), partner = r.Id();
  const int32_t own = OwnTradeId();
  if (!TradePossible(true)) {
    if (partner == own && PlayerRoster != nullptr && PlayerRoster->IndexOfId(requester) >= 0)
      TradeNotice(VRN_PlayerTradeHandle::PartyName(requester) + "要求进行安全交易");
    if (requester == own) TradeNotice("对方没空进行安全交易");
    return;
  }
  // A trade still held is given back before the new one replaces it, so
  // nothing offered to it is lost.
  VRN_PlayerTradeHandle::Create()->SetParties(requester, partner);
}

void Tgk_StageCtrl::HandleTradeItemMessage(const std::string& payload) {
  MessageReader r(payload);
  if (r.U8() != 1 || r.U8() != 1) return;
  const int32_t party = r.Id();
  const uint8_t kind = r.U8();
  const uint16_t length = r.U16();
  if (length != 4) throw RangeError("trade item text of an unexpected length");
  const uint16_t item = r.U16(), key = r.U16();
  const uint8_t extra = r.U8();
  VRN_PlayerTradeHandle* t = CurrentTrade;
  if (!TradePossible(false) || t == nullptr) return;
  // Any id but the own one is the other party's.
  const bool own = party == OwnTradeId();
  if (kind == 1)
    own ? t->AddOwnOffer(item, key, extra) : t->AddPartnerOffer(item, key, extra);
  else if (kind == 2)
    own ? t->RemoveOwnOffer(item, key, extra) : t->RemovePartnerOffer(item, key, extra);
}

void Tgk_StageCtrl::HandleTradeMoney(const std::string& payload) {
  MessageReader r(payload);
  const int32_t party = r.Id();
  const int32_t amount = r.I32();
  if (amount < 0) throw RangeError("negative trade money");
  VRN_PlayerTradeHandle* t = CurrentTrade;
  if (!TradePossible(false) || t == nullptr) return;
  if (party != OwnTradeId()) {
    t->PartnerMoney = static_cast<uint32_t>(amount);
    return;
  }
  t->OwnConfirmedMoney = static_cast<uint32_t>(amount);
  // The own offer leaves the purse; an amount above the purse leaves the
  // purse as it is.
  if (OwnRole != nullptr && OwnRole->Money >= static_cast<uint32_t>(amount))
    OwnRole->Money -= static_cast<uint32_t>(amount);
}

void Tgk_StageCtrl::HandleTradeDone(const std::string&) {
  VRN_PlayerTradeHandle* t = CurrentTrade;
  if (!TradePossible(false) || t == nullptr) return;
  t->CompleteTrade();
  // Completed: nothing is given back when the window goes.
  t->OwnOffers = {};
  t->OwnOfferedMoney = 0;
  t->CloseTrade();
  TradeNotice("交易完成");
}

void Tgk_StageCtrl::HandleTradeState(const std::string& payload) {
  MessageReader r(payload);
  const uint8_t code = r.U8();
  const int32_t party = (code == 4 || code == 5 || r.AtEnd()) ? 0 : r.Id();
  if (!TradePossible(false)) return;
  VRN_PlayerTradeHandle* t = CurrentTrade;
  // Codes 1 and 3 speak of the other party: any id but the own one.
  const bool own = party == OwnTradeId();
  switch (code) {
    case 0: {
      TradeNotice("交易取消");
      if (t == nullptr) return;
      t->PartnerConfirmed = 0;
      t->CloseTrade();
      TradeNotice("交易取消");
      if (SharedConfirmBox != nullptr && GameMenuHandler != nullptr && GameMenuHandler->ModalForm == SharedConfirmBox &&
          SharedConfirmBox->AnswerTag == kTradeConfirmTag)
        SharedConfirmBox->CancelClick();
      return;
    }
    case 1:
      if (t == nullptr || own) return;
      TradeNotice("对方已经确认交易");
      t->PartnerConfirmed = 1;
      return;
    case 2:
      if (t == nullptr) return;
      t->CloseTrade();
      TradeNotice("Server取消交易");
      return;
    case 3:
      if (own) return;
      TradeNotice("对方已经取消确认交易");
      if (t != nullptr) t->PartnerConfirmed = 0;
      return;
    case 4:
      if (t != nullptr) t->AskConfirm();
      return;
    case 5:
      if (t != nullptr) t->StatusText = "对方已经再度确认了";
      return;
    default:
      return;
  }
}

void Tgk_StageCtrl::HandleTradeOfferPoints(uint8_t, const std::string& body) {
  MessageReader r(body);
  const int32_t id = r.I32();
  const uint16_t points = r.U16();
  if (TradePossible(false) && TradeWindow != nullptr) TradeWindow->SetPartyPoints(id, points);
}

void Tgk_StageCtrl::HandleTradeOfferCoins(const std::string& body) {
  MessageReader r(body);
  const int32_t id = r.I32();
  const auto coins = static_cast<uint32_t>(r.I32());
  if (TradePossible(false) && TradeWindow != nullptr) TradeWindow->SetPartyCoins(id, coins);
}
