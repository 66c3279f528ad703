// Type 188, the house and estate family. Byte 0 is the sub-code; each row
// of the table gets the rest. Plots and houses traded with the system (1, 2,
// 3, 32), the in-house stalls (17..30), the house fees and prices (38..41,
// 43), the safe box owned (44), the ticker's standing notice (66), the
// faction merge's invitation, completion and vote (67, 70, 72) and the
// wishing lights (74..77) are handled here; the district's houses (10, 16,
// 31, 34) in gk_stage188_houses.cpp, permissions, renting and taxes (4..9,
// 11..15, 35..37) in gk_stage188_permits.cpp; the rest, the porter,
// logistics, training, owls, the sky and the treasure box (42, 45..65, 68,
// 71, 73, 79..81) in gk_stage188_services.cpp; sea forts and pills in
// gk_stage188_pills.cpp.
#include <iterator>
#include <string>
#include <vector>

#include "chars/gk_manmanager.h"
#include "chars/gk_role.h"
#include "chars/gk_player.h"
#include "features/arts/qel_highlevelskill.h"
#include "features/housing/houses/qel_chandleryform.h"
#include "features/housing/houses/qel_game_boardform.h"
#include "features/housing/houses/qel_regraterform.h"
#include "features/housing/qel_homeattform.h"
#include "features/housing/qel_homehandle.h"
#include "res/item_table.h"
#include "features/orgs/gk_factionmanager.h"
#include "features/orgs/org_windows.h"
#include "platform/errors.h"
#include "requests/gk_msgsender.h"
#include "res/byte_helpers.h"
#include "stage/gk_gameset.h"
#include "stage/gk_stagectrl.h"
#include "stage/message_reader.h"
#include "ui/gk_messageform.h"
#include "ui/gk_okcancelform.h"
#include "windows/gk_noteform.h"
#include "windows/list_popups.h"
#include "windows/mir_drillwugon.h"
#include "windows/gk_commandform.h"
#include "world/overlays/qel_importantmes.h"
#include "world/overlays/qel_wishlight.h"

namespace {

using S = Tgk_StageCtrl;

// Sub-codes 0, 33, 69, 97 and those above 99 are ignored.
constexpr S::SubCodeRow kRows188[] = {
    {0, 0},
    {1, 1, &S::HandlePlotBought, "HandlePlotBought"},
    {2, 2, &S::HandleHouseBuilt, "HandleHouseBuilt"},
    {3, 3, &S::HandleHouseSoldToSystem, "HandleHouseSoldToSystem"},
    {4, 4, &S::HandleHouseAuthorised, "HandleHouseAuthorised"},
    {5, 5, &S::HandleAuthorisationCancelled, "HandleAuthorisationCancelled"},
    {6, 6, &S::HandleAllAuthorisationsCancelled, "HandleAllAuthorisationsCancelled"},
    {7, 7, &S::HandleAuthorisationList, "HandleAuthorisationList"},
    {8, 8, &S::HandleOrgAuthorisation, "HandleOrgAuthorisation"},
    {9, 9, &S::HandleSignboardSet, "HandleSignboardSet"},
    {10, 10, &S::HandleHouseDoor, "HandleHouseDoor"},
    {11, 11, &S::HandleRentOffer, "HandleRentOffer"},
    {12, 12, &S::HandleRentAnswer, "HandleRentAnswer"},
    {13, 13, &S::HandleRentOutRefused, "HandleRentOutRefused"},
    {14, 14, &S::HandleLoanPaymentResult, "HandleLoanPaymentResult"},
    {15, 15, &S::HandleHouseTaxResult, "HandleHouseTaxResult"},
    {16, 16, &S::HandleHouseList, "HandleHouseList", &S::ApplyHouseListToScene},
    {17, 17, &S::HandleBuyingStallList, "HandleBuyingStallList"},
    {18, 18, &S::HandleBuyingOrderAdded, "HandleBuyingOrderAdded"},
    {19, 19, &S::HandleBuyingOrderRemoved, "HandleBuyingOrderRemoved"},
    {20, 20, &S::HandleBuyingStallBusy, "HandleBuyingStallBusy"},
    {21, 21, &S::HandleSoldToBuyingStall, "HandleSoldToBuyingStall"},
    {22, 22, &S::HandleBuyingStallSaleFailed, "HandleBuyingStallSaleFailed"},
    {23, 23, &S::HandleBuyingOrderFilled, "HandleBuyingOrderFilled"},
    {24, 24, &S::HandleSellingStallList, "HandleSellingStallList"},
    {25, 25, &S::HandleSellingStallBusy, "HandleSellingStallBusy"},
    {26, 26, &S::HandleStallItemSet, "HandleStallItemSet"},
    {27, 27, &S::HandleStallItemRemoved, "HandleStallItemRemoved"},
    {28, 28, &S::HandleStallPurchaseDone, "HandleStallPurchaseDone"},
    {29, 29, &S::HandleStallPurchaseFailed, "HandleStallPurchaseFailed"},
    {30, 30, &S::HandleStallItemsSold, "HandleStallItemsSold"},
    {31, 31, &S::HandleOwnHouseList, "HandleOwnHouseList"},
    {32, 32, &S::HandlePlotSoldToSystem, "HandlePlotSoldToSystem"},
    {33, 33},
    {34, 34, &S::HandleHouseRecord, "HandleHouseRecord", &S::ApplyHouseRecordToScene},
    {35, 35, &S::HandlePlotSaleOffer, "HandlePlotSaleOffer"},
    {36, 36, &S::HandlePlotSaleAnswer, "HandlePlotSaleAnswer"},
    {37, 37, &S::HandleLandTaxResult, "HandleLandTaxResult"},
    {38, 38, &S::HandleMiniGameFeeQuestion, "HandleMiniGameFeeQuestion"},
    {39, 39, &S::HandleRestFeeQuestion, "HandleRestFeeQuestion"},
    {40, 40, &S::HandleBoardPriceSet, "HandleBoardPriceSet"},
    {41, 41, &S::HandleBedPriceSet, "HandleBedPriceSet"},
    {42, 42, &S::HandleOvernightRest, "HandleOvernightRest"},
    {43, 43, &S::HandleGameBoardOpened, "HandleGameBoardOpened"},
    {44, 44, &S::HandleSafeBoxOwned, "HandleSafeBoxOwned"},
    {45, 45, &S::HandlePorterDelivery, "HandlePorterDelivery"},
    {46, 46, &S::HandleLogisticsItems, "HandleLogisticsItems"},
    {47, 47, &S::HandleLogisticsStored, "HandleLogisticsStored"},
    {48, 48, &S::HandleBankItemsToStore, "HandleBankItemsToStore"},
    {49, 49, &S::HandleLogisticsPermitResult, "HandleLogisticsPermitResult"},
    {50, 50, &S::HandleLogisticsAuthorisers, "HandleLogisticsAuthorisers"},
    {51, 51, &S::HandleAuthoriserItems, "HandleAuthoriserItems"},
    {52, 52, &S::HandleBankStored, "HandleBankStored"},
    {53, 53, &S::HandleLogisticsPermitList, "HandleLogisticsPermitList"},
    {54, 54, &S::HandleLifeSkillPractice, "HandleLifeSkillPractice"},
    {55, 55, &S::HandleItemInUse, "HandleItemInUse"},
    {56, 56, &S::HandleOwlFinds, "HandleOwlFinds"},
    {57, 57, &S::HandleServantDismissed, "HandleServantDismissed"},
    {58, 58, &S::HandleOwlsOut, "HandleOwlsOut"},
    {59, 59, &S::HandleOwlsAtHome, "HandleOwlsAtHome"},
    {60, 60, &S::HandleOwlGone, "HandleOwlGone"},
    {61, 61, &S::HandleNpcTalkText, "HandleNpcTalkText"},
    {62, 62, &S::HandleMasterLeft, "HandleMasterLeft"},
    {63, 63, &S::HandleMeridiansEased, "HandleMeridiansEased"},
    {64, 64, &S::HandleSkyChange, "HandleSkyChange"},
    {65, 65, &S::HandleCharacterEffectMark, "HandleCharacterEffectMark"},
    {66, 66, &S::HandleImportantNotice, "HandleImportantNotice"},
    {67, 67, &S::HandleSectMergeInvite, "HandleSectMergeInvite"},
    {68, 68, &S::HandleSectMergeAgreed, "HandleSectMergeAgreed"},
    {69, 69},
    {70, 70, &S::HandleSectMerged, "HandleSectMerged"},
    {71, 71, &S::HandleSectStoreTooFull, "HandleSectStoreTooFull"},
    {72, 72, &S::HandleSectMergeVote, "HandleSectMergeVote"},
    {73, 73, &S::HandleSectMergeMasterAgreed, "HandleSectMergeMasterAgreed"},
    {74, 74, &S::HandleWishLight, "HandleWishLight"},
    {75, 75, &S::HandleWishLight, "HandleWishLights"},
    {76, 76, &S::HandleWishLight, "HandleWishEditor"},
    {77, 77, &S::HandleWishLight, "HandleWishLightsReset"},
    {78, 78, &S::HandleLottoPeriod, "HandleLottoPeriod"},
    {79, 79, &S::HandleTreasureBox, "HandleTreasureBox"},
    {80, 80, &S::HandleTreasureBoxStored, "HandleTreasureBoxStored"},
    {81, 81, &S::HandleTreasureBoxTaken, "HandleTreasureBoxTaken"},
    {82, 82, &S::HandleSeaFortMessage, "HandleFortShot"},
    {83, 83, &S::HandleSeaFortMessage, "HandleFortShotEffects"},
    {84, 84, &S::HandleSeaFortMessage, "HandleFortHit"},
    {85, 85, &S::HandleSeaFortMessage, "HandleFacilityDestroyed"},
    {86, 86, &S::HandleSeaFortMessage, "HandleShipSides"},
    {87, 87, &S::HandleSeaFortMessage, "HandleFortFull"},
    {88, 88, &S::HandleSeaFortMessage, "HandleShipsInForts"},
    {89, 89, &S::HandleSeaFortMessage, "HandleMapPointBlasts"},
    {90, 90, &S::HandleSeaFortMessage, "HandleFortHitNumber"},
    {91, 91, &S::HandleDefencePillSwitch, "HandleDefencePillSwitch"},
    {92, 92, &S::HandleTradePoints, "HandleTradePoints"},
    {93, 93, &S::HandleTradeOfferPoints, "HandleTradeOfferPoints"},
    {94, 94, &S::HandleRefiningStart, "HandleRefiningStart"},
    {95, 95, &S::HandleTimedEffectSwitch, "HandleTimedEffectSwitch"},
    {96, 96, &S::HandleThirdRebirthMarks, "HandleThirdRebirthMarks"},
    {98, 98, &S::HandleDoublePillExpiry, "HandleDoublePillExpiry"},
    {99, 99, &S::HandleEffectTimeLeft, "HandleEffectTimeLeft"},
};
// The build stops when RowsInOrder rejects the table, so a new row belongs at its place by
// sub-code and not at the end.
static_assert(S::RowsInOrder(kRows188));

// Handlers call this without a check of their own: with no message log the text is dropped and the
// rest of the handler still runs.
void Notice188(const std::string& text) {
  if (MessageLog != nullptr) MessageLog->ShowNotice(text, 0);
}

// Replaces the carried money with the total from the message; nothing is added up here. With 500
// held and 1300 received the role ends at 1300. The cast keeps the value, because callers pass
// only numbers read with NonNegative. Without an own role the number is lost.
void StoreMoney188(int32_t money) {
  if (OwnRole != nullptr) OwnRole->Money = static_cast<uint32_t>(money);
}

}  // namespace

std::span<const S::SubCodeRow> Tgk_StageCtrl::EstateSubCodes() { return kRows188; }

// The payload goes on whole, with byte 0 still in front; the handlers below see the body that
// follows it, so their offsets count from the byte after the sub-code.
void Tgk_StageCtrl::HandleEstateMessage(const std::string& payload) { RunSubCodeTable(188, payload); }

void Tgk_StageCtrl::HandleThirdRebirthMarks(uint8_t, const std::string& body) {
  // Whole 4-byte ids only; an id of no known player changes nothing, also
  // the own one. No message clears the mark.
  for (size_t at = 0; at + 4 <= body.size(); at += 4) {
    // The loop condition keeps this substr inside the body. A body of 10 bytes gives the ids at 0
    // and 4; at 8 the test 12 <= 10 fails and the last two bytes are left unread.
    const int32_t id = BytesToInt32(body.substr(at, 4));
    Tgk_Player* p = PlayerRoster != nullptr ? PlayerRoster->GetById(id) : nullptr;
    if (p == nullptr) continue;
    // The own character has two marks, one on the role and one on its roster entry, and both have
    // to be set to stay in step.
    if (OwnRole != nullptr && id == OwnRole->Id) OwnRole->ThirdRebirthDone = 1;
    p->ThirdRebirthDone = 1;
  }
}

// In sub-codes 1..45 no 4-byte number may be negative; every field is read
// before anything changes, so a bad message changes nothing.
void Tgk_StageCtrl::HandlePlotBought(uint8_t, const std::string& body) {
  MessageReader r(body);
  r.Skip(3);
  const uint8_t result = r.U8();
  const int32_t money = r.NonNegative();
  // 1 is the one success code here; every other value counts as a refusal, and the money already
  // read is then thrown away.
  if (result != 1) {
    Notice188("买地失败");
    return;
  }
  StoreMoney188(money);
  Notice188("此空地已经被你买起来了");
}

// The result byte doubles as the index into the texts: 0 is success and the one case that stores
// money, 1 to 4 are refusals.
void Tgk_StageCtrl::HandleHouseBuilt(uint8_t, const std::string& body) {
  MessageReader r(body);
  r.Skip(4);
  const uint8_t result = r.U8();
  const int32_t money = r.NonNegative();
  static constexpr const char* kTexts[] = {
      "此空地已经被你建造房屋了", "此空地不属于你的", "此房屋款式不能在此空地建造 请注意家的种类及家的方向",
      "你的金钱不足, 购买失败", "房屋已经存在"};
  // Guards the array access below. There are five texts, so 0 to 4 pass and 5 to 255 end here with
  // neither a notice nor a change of money. A new text at the end of the array widens the range by
  // itself.
  if (result >= std::size(kTexts)) return;
  if (result == 0) StoreMoney188(money);
  Notice188(kTexts[result]);
}

// The result codes differ from those of the plot sale below: here 0 is success and 1 and 2 are
// refusals, there 1 is success and 2 is the refusal. The two handlers can't share their tests.
void Tgk_StageCtrl::HandleHouseSoldToSystem(uint8_t, const std::string& body) {
  MessageReader r(body);
  r.Skip(2);
  const uint8_t result = r.U8();
  if (result == 1) {
    Notice188("你不是屋主 交易失败");
    return;
  }
  if (result == 2) {
    Notice188("此屋出租中...... 交易失败");
    return;
  }
  if (result != 0) return;
  // The three sums are read only after success, so a refusal needs no bytes past its result.
  // Declarators run from left to right, which makes their order the wire order: carried, bank,
  // money. With 300, 700 and 1300 the notice names 300 for the purse and 700 for the bank, and the
  // role's money becomes 1300.
  const int32_t carried = r.NonNegative(), bank = r.NonNegative(), money = r.NonNegative();
  Notice188("你的房屋已成功卖给系统  " + std::to_string(carried) + "两加到你身上" + std::to_string(bank) + "两加到钱庄");
  StoreMoney188(money);
  // Reached only after a sale that went through; the refusals above return early and leave the
  // window as it is.
  Tqel_homeAttForm::CloseForm();
}

void Tgk_StageCtrl::HandlePlotSoldToSystem(uint8_t, const std::string& body) {
  MessageReader r(body);
  r.Skip(3);
  const uint8_t result = r.U8();
  if (result == 2) {
    Notice188("你的空地卖给系统失败");
    return;
  }
  if (result != 1) return;
  // The new total comes first here and last in the house sale, so this line can't be copied from
  // one handler to the other. Any result but 1 has returned by now without reading the sums.
  const int32_t money = r.NonNegative(), carried = r.NonNegative(), bank = r.NonNegative();
  Notice188("你的空地已成功卖给系统  " + std::to_string(carried) + "两加到你身上" + std::to_string(bank) + "两加到钱庄");
  StoreMoney188(money);
}

// The fee of a house's game board or bed: asked, and accepted on OK; a
// cancel sends nothing.
void OnMiniGameFeeAnswer(void*, bool ok, int32_t) {
  // The sender is tested when the answer comes, not when the question goes up. The confirmation is
  // sent without an amount: the fee was only shown to the player.
  if (ok && GameSender != nullptr) GameSender->SendGameBoardConfirm();
}

void OnRestFeeAnswer(void*, bool ok, int32_t) {
  if (ok && GameSender != nullptr) GameSender->SendRestConfirm();
}

void Tgk_StageCtrl::HandleMiniGameFeeQuestion(uint8_t, const std::string& body) {
  MessageReader r(body);
  // Read before the box is looked for, so a negative fee is treated as a bad message even when
  // there is no box to ask with.
  const int32_t fee = r.NonNegative();
  if (SharedConfirmBox == nullptr) return;
  SharedConfirmBox->AskWithTag(0, "小游戏,需要要花银两 " + std::to_string(fee) + " 两是否要使用？", OnMiniGameFeeAnswer,
                               nullptr);
}

void Tgk_StageCtrl::HandleRestFeeQuestion(uint8_t, const std::string& body) {
  MessageReader r(body);
  const int32_t fee = r.NonNegative();
  if (SharedConfirmBox == nullptr) return;
  // The last argument is null because OnRestFeeAnswer ignores its context pointer; it reaches the
  // sender through the global.
  SharedConfirmBox->AskWithTag(0, "休息要花银两 " + std::to_string(fee) + " 两是否要休息？", OnRestFeeAnswer, nullptr);
}

// The usage price the keeper set for the game board (40) or the bed (41).
void Tgk_StageCtrl::HandleBoardPriceSet(uint8_t, const std::string& body) {
  // The price stands before the result and is read in both cases, though only the success text
  // uses it. It is not kept here, and a result other than 1 or 2 shows nothing.
  MessageReader r(body);
  const int32_t price = r.NonNegative();
  const uint8_t result = r.U8();
  if (result == 1) Notice188("设定棋盘价格成功 一次" + std::to_string(price) + " 两");
  if (result == 2) Notice188("设定棋盘价格失败");
}

void Tgk_StageCtrl::HandleBedPriceSet(uint8_t, const std::string& body) {
  MessageReader r(body);
  const int32_t price = r.NonNegative();
  const uint8_t result = r.U8();
  if (result == 1) Notice188("设定床的价格成功 一次" + std::to_string(price) + " 两");
  if (result == 2) Notice188("设定床的价格失败");
}

// The slots of a house's buying stall (9-byte records): the stall's window
// opens with them.
void Tgk_StageCtrl::HandleBuyingStallList(uint8_t, const std::string& body) { Tqel_RegraterForm::ShowSlots(body); }

// ---- the in-house stalls: orders, sales and purchases ------------------------------------

namespace {

// An id that is not in the roster gives an empty name, not an error. The notices built from it
// still appear, only without a name in that place.
std::string RosterName188(int32_t id) {
  const Tgk_Player* p = PlayerRoster != nullptr ? PlayerRoster->GetById(id) : nullptr;
  return p != nullptr ? p->GetName() : std::string();
}

// Takes the same way out for an item id without a record: the caller gets an empty string and goes
// on.
std::string ItemName188(uint16_t id) {
  const ItemRecord* item = RoleItemRecord(id);
  return item != nullptr ? item->Name() : std::string();
}

}  // namespace

void Tgk_StageCtrl::HandleBuyingOrderAdded(uint8_t, const std::string& body) {
  MessageReader r(body);
  const uint8_t result = r.U8();
  const uint8_t slot = r.U8();
  const uint16_t item = r.U16();
  const uint16_t count = r.U16();
  const int32_t money = r.NonNegative();
  // An open window takes over the whole answer, money included, and this handler then stores
  // nothing itself. With the window closed only the money is kept; result, slot, item and count
  // are dropped.
  if (BuyingStallWindow != nullptr)
    BuyingStallWindow->OrderAdded(result, slot, item, count, static_cast<uint32_t>(money));
  else
    StoreMoney188(money);
}

void Tgk_StageCtrl::HandleBuyingOrderRemoved(uint8_t, const std::string& body) {
  MessageReader r(body);
  const uint8_t slot = r.U8();
  const int32_t money = r.NonNegative();
  // Split as for an added order: the open window is given the slot and the money, otherwise the
  // money goes straight to the role.
  if (BuyingStallWindow != nullptr)
    BuyingStallWindow->OrderRemoved(slot, static_cast<uint32_t>(money));
  else
    StoreMoney188(money);
}

void Tgk_StageCtrl::HandleBuyingStallBusy(uint8_t, const std::string& body) {
  MessageReader r(body);
  Notice188(RosterName188(r.NonNegative()) + "正在使用此摊位, 其他人不能使用");
}

void Tgk_StageCtrl::HandleSoldToBuyingStall(uint8_t, const std::string& body) {
  MessageReader r(body);
  // The number is the seller's new total, not the price of the sale, since it overwrites the
  // role's money.
  StoreMoney188(r.NonNegative());
  Notice188("被收购成功 收购总额已付款给你");
}

void Tgk_StageCtrl::HandleBuyingStallSaleFailed(uint8_t, const std::string& body) {
  MessageReader r(body);
  // Reasons other than 1 and 2 pass without a notice, and no money or item changes in either case.
  const uint8_t reason = r.U8();
  if (reason == 1) Notice188("你的物品数量不足 交易失败");
  if (reason == 2) Notice188("主人身上物品超过负重 交易失败");
}

void Tgk_StageCtrl::HandleBuyingOrderFilled(uint8_t, const std::string& body) {
  MessageReader r(body);
  // The fields go into locals in wire order because the notice uses them in another order, and the
  // operands of + have no fixed order of evaluation. Reading them inside the expression could mix
  // them up. The amount is only shown; the own money is not touched here.
  const int32_t seller = r.NonNegative();
  const uint16_t item = r.U16();
  const uint16_t count = r.U16();
  const int32_t amount = r.NonNegative();
  Notice188("你要收购数量" + std::to_string(count) + "金额" + std::to_string(amount) + "两的" + ItemName188(item) +
            "已成功向" + RosterName188(seller) + "收购");
}

void Tgk_StageCtrl::HandleSellingStallList(uint8_t, const std::string& body) { ShowSellingStall(body); }

void Tgk_StageCtrl::HandleSellingStallBusy(uint8_t, const std::string& body) {
  MessageReader r(body);
  Notice188(RosterName188(r.NonNegative()) + "正在使用此摊位, 其他人不能使用");
}

void Tgk_StageCtrl::HandleStallItemSet(uint8_t, const std::string& body) {
  MessageReader r(body);
  const uint8_t result = r.U8();
  // This byte is not used, but it has to be consumed, or item, key, extra and price would all be
  // read one byte too early.
  r.U8();
  const uint16_t item = r.U16();
  const uint16_t key = r.U16();
  const uint8_t extra = r.U8();
  const int32_t price = r.NonNegative();
  // The refusal is shown whether or not the keeper's window is open; only a success depends on the
  // window.
  if (result != 1) return Notice188("设置贩卖物品失败");
  // The answer comes to the keeper's window; closed meanwhile, nothing shows.
  if (SellingStallKeeperWindow == nullptr) return;
  const ItemRecord* record = RoleItemRecord(item);
  // An item without a record is still entered, with an empty name and 0 as the record's price. The
  // keeper's own price comes from the message and is passed separately as the last argument.
  SellingStallKeeperWindow->AddEntry(ItemName188(item), item, key, extra, record != nullptr ? record->Price() : 0, price);
}

void Tgk_StageCtrl::HandleStallItemRemoved(uint8_t, const std::string&) {
  if (SellingStallKeeperWindow == nullptr) return;
  // The body is not read: the entry to take out is named by SaleSlot in the house state. That
  // field must therefore still hold the slot of the request when this answer arrives.
  SellingStallKeeperWindow->RemoveEntry(HouseState != nullptr ? HouseState->SaleSlot : 0);
}

void Tgk_StageCtrl::HandleStallPurchaseDone(uint8_t, const std::string&) {
  // Without the buyer's window the answer is dropped whole, notice included. The money is not
  // handled here.
  if (SellingStallBuyerWindow == nullptr) return;
  Tqel_Chandlery_BuyerForm::CloseAll();
  Notice188("你已成功买入点选物品");
}

void Tgk_StageCtrl::HandleStallPurchaseFailed(uint8_t, const std::string& body) {
  MessageReader r(body);
  const uint8_t reason = r.U8();
  std::vector<uint8_t> positions;
  // Each record takes six bytes, of which only the first, the position, is kept. A body of 13
  // bytes is the reason and two records, and gives two positions. The whole list is read before
  // the window is touched.
  while (!r.AtEnd()) {
    positions.push_back(r.U8());
    r.Skip(5);
  }
  // The answer comes to the buyer's window; closed meanwhile, nothing shows.
  if (SellingStallBuyerWindow == nullptr) return;
  // The window gets the positions for every reason; only 1 and 2 add a notice.
  SellingStallBuyerWindow->PurchaseFailed(positions);
  if (reason == 1) Notice188("你的金钱不足, 购买失败");
  if (reason == 2) Notice188("你的物品太多放不下 交易失败");
}

void Tgk_StageCtrl::HandleStallItemsSold(uint8_t, const std::string& body) {
  MessageReader r(body);
  const int32_t buyer = r.NonNegative();
  const int32_t money = r.NonNegative();
  std::string items;
  for (size_t n = 0; !r.AtEnd(); ++n) {
    // Tested before a record is read, so twelve records pass with n from 0 to 11 and a thirteenth
    // throws. With two 4-byte numbers and 5 bytes for each item, 68 bytes is the longest body
    // accepted. The throw comes ahead of the notice and the money, so an overlong message leaves
    // both alone.
    if (n >= 12) throw RangeError("selling stall: more than 12 items sold");
    const uint16_t item = r.U16();
    // The three bytes after the item id are not used; skipping them puts the reader on the next
    // id.
    r.Skip(3);
    items += ItemName188(item) + " ";
  }
  Notice188(RosterName188(buyer) + "已成功向你买入" + items);
  StoreMoney188(money);
}

// The answer to a visitor's request for the house game board: 1 opens the
// board (the fee is paid, the money follows), 2 says the money was short.
void Tgk_StageCtrl::HandleGameBoardOpened(uint8_t, const std::string& body) {
  MessageReader r(body);
  const uint8_t result = r.U8();
  const int32_t money = r.NonNegative();
  // Both known results store the money, so a refusal also refreshes the total shown to the player.
  // Any other result leaves the money and the board alone.
  if (result == 1) {
    StoreMoney188(money);
    Tqel_Game_BoardForm::Open();
  } else if (result == 2) {
    StoreMoney188(money);
    Notice188("钱不够,不能使用");
  }
}

void Tgk_StageCtrl::HandleSafeBoxOwned(uint8_t, const std::string&) {
  // The player owns a safe box (the storage lists read it).
  if (AdvancedSkillState != nullptr) AdvancedSkillState->HasSafeBox = 1;
}

void Tgk_StageCtrl::HandleImportantNotice(uint8_t, const std::string& body) {
  // The standing notice of the ticker, queued at once and again whenever
  // the ticker runs empty.
  if (ImportantNotice != nullptr) ImportantNotice->SetStandingText(body);
}

void Tgk_StageCtrl::HandleSectMerged(uint8_t, const std::string& body) {
  // Closes the vote that HandleSectMergeVote opened. It stands before the first read, so the vote
  // ends even when the ids that follow can't be read.
  if (OwnRole != nullptr) OwnRole->MergeVoteOpen = 0;
  MessageReader r(body);
  const uint16_t newId = r.U16();
  const uint16_t oldId = r.U16();
  if (OwnRole != nullptr) {
    // The name is written again even when the id stays (a renamed record).
    const int32_t own = OwnRole->GetFactionId();
    // Only members of the faction that was merged away move. With oldId 5 and newId 9, an own id
    // of 5 becomes 9 and an own id of 7 stays 7. The test for 0 keeps a player without a faction
    // from being enrolled should oldId be 0.
    OwnRole->SetFactionId(static_cast<uint16_t>(own != 0 && own == oldId ? newId : own));
  }
  // Comes after the role has taken its id, so the old record is not removed while the role still
  // names it as its faction. It runs for every player, whether or not the own faction took part.
  if (FactionTable != nullptr) FactionTable->RemoveFaction(oldId);
}

void Tgk_StageCtrl::HandleSectMergeInvite(uint8_t, const std::string& body) {
  // With the questions switched off the message is dropped before it is read, so the inviter gets
  // no answer from here and a bad body raises no error.
  if (GameSettings == nullptr || GameSettings->FactionMergeQuestions() == 0) return;
  MessageReader r(body);
  const int32_t inviter = r.I32();
  // A negative id is an error, while an id that the roster does not know just ends the handler
  // below: the question needs the inviter's name.
  if (inviter < 0) throw RangeError("negative inviter");
  const Tgk_Player* p = PlayerRoster != nullptr ? PlayerRoster->GetById(inviter) : nullptr;
  if (p == nullptr || SharedConfirmBox == nullptr) return;
  SharedConfirmBox->AskWithTag(0, p->GetName() + "邀你合并门派", OnMergeInvitationAnswered, CommandBar);
}

void Tgk_StageCtrl::HandleSectMergeVote(uint8_t, const std::string& body) {
  // Set before the target is read and checked. The vote is therefore open even when the target
  // faction is unknown and the message box stays away; HandleSectMerged sets it back to 0.
  if (OwnRole != nullptr) OwnRole->MergeVoteOpen = 1;
  MessageReader r(body);
  const uint16_t target = r.U16();
  // A negative index means that the table has no such faction, so there is no name to put in the
  // text.
  if (FactionTable == nullptr || FactionTable->IndexOfId(target) < 0) return;
  const int32_t own = OwnRole != nullptr ? OwnRole->GetFactionId() : 0;
  const std::string text =
      Tgk_ManManager::GetFactionName(own) + "将并入" + Tgk_ManManager::GetFactionName(target) + " 请去投票吧";
  if (SharedMessageBox != nullptr) SharedMessageBox->ShowMessage(text);
}

// The rows 74 to 77 all lead here, so the sub-code has to be passed on: it is what tells the four
// messages apart.
void Tgk_StageCtrl::HandleWishLight(uint8_t sub, const std::string& body) { HandleWishLightMessage(sub, body); }

void Tgk_StageCtrl::HandleLottoPeriod(uint8_t /*sub*/, const std::string& body) {
  MessageReader r(body);
  // An unsigned 2-byte number, 0 to 65535, replaces the period held before; no range is checked
  // here.
  CurrentLottoPeriod = r.U16();
}
