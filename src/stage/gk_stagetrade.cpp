// The safe-trade messages (31 to 35): a trade opened, items and money
// offered or withdrawn, the trade completed, and the states of the two
// confirmations. A message names a party by character id; only the own id
// and the partner of the open trade change anything.
#include <string>

#include "chars/gk_player.h"
#include "chars/gk_role.h"
#include "features/housing/vrn_playertradehandle.h"
#include "stage/gk_gameset.h"
#include "stage/gk_stagectrl.h"
#include "stage/message_reader.h"
#include "ui/gk_menuhandler.h"
#include "ui/gk_okcancelform.h"
#include "windows/gk_noteform.h"
#include "windows/mir_drillwugon.h"
#include "windows/mir_studywugon.h"
#include "windows/wyl_inlay.h"

namespace {

constexpr int32_t kTradeConfirmTag = 929;

void TradeNotice(const std::string& text) {
  if (MessageLog != nullptr) MessageLog->ShowNotice(text, 0);
}

// The trade switch is on and no window that holds items is open; the inlay
// window counts only when a trade opens.
bool TradePossible(bool withInlay) {
  if (GameSettings != nullptr && GameSettings->TradeSwitch == 0) return false;
  if (StudyWugonForm != nullptr || DrillWugonForm != nullptr) return false;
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
  CancelPlayerTrade();
  PlayerTrade = new VRN_PlayerTradeHandle();
  PlayerTrade->SetParties(requester, partner);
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
  if (!TradePossible(false) || PlayerTrade == nullptr || !PlayerTrade->IsParty(party)) return;
  const bool own = party == OwnTradeId();
  if (kind == 1)
    own ? PlayerTrade->AddOwnItem(item, key, extra) : PlayerTrade->AddOtherItem(item, key, extra);
  else if (kind == 2)
    own ? PlayerTrade->RemoveOwnItem(item, key, extra) : PlayerTrade->RemoveOtherItem(item, key, extra);
}

void Tgk_StageCtrl::HandleTradeMoney(const std::string& payload) {
  MessageReader r(payload);
  const int32_t party = r.Id();
  const int32_t amount = r.I32();
  if (amount < 0) throw RangeError("negative trade money");
  if (!TradePossible(false) || PlayerTrade == nullptr || !PlayerTrade->IsParty(party)) return;
  if (party == OwnTradeId())
    PlayerTrade->SetOwnMoney(static_cast<uint32_t>(amount));
  else
    PlayerTrade->OtherMoney = static_cast<uint32_t>(amount);
}

void Tgk_StageCtrl::HandleTradeDone(const std::string&) {
  if (!TradePossible(false) || PlayerTrade == nullptr) return;
  PlayerTrade->Complete();
  ClosePlayerTrade();
  TradeNotice("交易完成");
}

void Tgk_StageCtrl::HandleTradeState(const std::string& payload) {
  MessageReader r(payload);
  const uint8_t code = r.U8();
  const int32_t party = (code == 4 || code == 5 || r.AtEnd()) ? 0 : r.Id();
  if (!TradePossible(false)) return;
  const bool own = party == OwnTradeId();
  // Codes 1 and 3 name the party that confirmed; a stranger changes nothing.
  const bool known = PlayerTrade == nullptr || PlayerTrade->IsParty(party);
  switch (code) {
    case 0: {
      TradeNotice("交易取消");
      if (PlayerTrade == nullptr) return;
      CancelPlayerTrade();
      TradeNotice("交易取消");
      if (SharedConfirmBox != nullptr && GameMenuHandler != nullptr && GameMenuHandler->ModalForm == SharedConfirmBox &&
          SharedConfirmBox->AnswerTag == kTradeConfirmTag)
        SharedConfirmBox->CancelClick();
      return;
    }
    case 1:
      if (PlayerTrade != nullptr && !own && known) {
        TradeNotice("对方已经确认交易");
        PlayerTrade->OtherConfirmed = 1;
      }
      return;
    case 2:
      CancelPlayerTrade();
      TradeNotice("Server取消交易");
      return;
    case 3:
      if (!own && known) {
        TradeNotice("对方已经取消确认交易");
        if (PlayerTrade != nullptr) PlayerTrade->OtherConfirmed = 0;
      }
      return;
    case 4:
      if (PlayerTrade != nullptr) PlayerTrade->AskFinalConfirm();
      return;
    case 5:
      if (PlayerTrade != nullptr) PlayerTrade->Note = "对方已经再度确认了";
      return;
    default:
      return;
  }
}
