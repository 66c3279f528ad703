// Type 188, the answers about a house's permissions and signboard (4..9)
// and about renting, plot sales and taxes (11..15, 35..37). Apart from the
// authorisation list and the offer window these only show notices.
#include <algorithm>
#include <string>

#include "battle/bx_fight.h"
#include "chars/gk_player.h"
#include "chars/gk_role.h"
#include "features/arts/qel_goldstoveform.h"
#include "features/arts/qel_gunbulletloaded.h"
#include "features/arts/qel_highlevelskillrepair.h"
#include "features/arts/qel_permitworkerform.h"
#include "features/arts/qel_radar.h"
#include "features/housing/mir_itemnpcmanager.h"
#include "features/housing/houses/qel_game_boardform.h"
#include "features/housing/building/store_windows.h"
#include "features/housing/building/work_windows.h"
#include "features/housing/houses/qel_chandleryform.h"
#include "features/housing/houses/qel_inputqform.h"
#include "features/housing/houses/qel_regraterform.h"
#include "ui/modal_close.h"
#include "features/housing/houses/qel_inputform.h"
#include "features/housing/houses/qel_okcancelform.h"
#include "features/housing/qel_homeattform.h"
#include "features/housing/qel_homehandle.h"
#include "features/housing/qel_permitfrilistform.h"
#include "features/housing/qel_pickupform.h"
#include "features/housing/qel_tradeansform.h"
#include "features/housing/stalls/stall_windows.h"
#include "windows/dov_faceoffform2.h"
#include "features/housing/trade/vrn_playertradehandle.h"
#include "platform/errors.h"
#include "stage/gk_stagectrl.h"
#include "stage/message_reader.h"
#include "ui/color_markup.h"
#include "ui/form_closing.h"
#include "windows/gk_noteform.h"
#include "windows/vy_mercenaryform.h"
#include "world/gk_scenectrl.h"

namespace {

// Does nothing without a message log, so callers need no check of their own. Being void, it also
// lets a handler leave with `return PermitNotice(...)`.
void PermitNotice(const std::string& text) {
  if (MessageLog != nullptr) MessageLog->ShowNotice(text, 0);
}

// Takes everything left in the body as the name. The message gives it no length, so this has to be
// the last read of a handler.
std::string NameAfter(MessageReader& r) { return PlainPlayerText(r.Rest()); }

// Shared by both offers: kind 0 is a rental, 1 a plot sale. The kind is stored in HouseState
// before the window shows, and without a HouseState the window still opens. Both callers read the
// price with NonNegative, so the cast to unsigned keeps its value.
void ShowHouseOffer(uint8_t kind, uint16_t map, int32_t id, uint8_t plot, int32_t price) {
  if (HouseState != nullptr) HouseState->OfferKind = kind;
  EnsureHeldForm(HouseOfferWindow)->ShowOffer(map, id, plot, static_cast<uint32_t>(price));
}

}  // namespace

// Serves sub-codes 4 and 5, which share one layout: two skipped bytes, a result byte, then the
// name up to the end. Sub 5 with result 2, for example, shows "取消授权给", the name and "失败(此人未被授权)".
// Result 3 leaves the name out, and a result outside 1..3 shows nothing.
void Tgk_StageCtrl::HandleHouseAuthorised(uint8_t sub, const std::string& body) {
  MessageReader r(body);
  r.Skip(2);
  const uint8_t result = r.U8();
  const std::string name = NameAfter(r);
  // 4 an authorisation given, 5 one cancelled.
  const std::string head = sub == 4 ? "授权给" : "取消授权给";
  if (result == 1) PermitNotice(head + name + "成功");
  if (result == 2) PermitNotice(head + name + (sub == 4 ? "失败(满额)" : "失败(此人未被授权)"));
  if (result == 3) PermitNotice("查无此人或此人不在线上");
}

// The sub-code must be passed on unchanged, because the shared handler picks its wording from it.
void Tgk_StageCtrl::HandleAuthorisationCancelled(uint8_t sub, const std::string& body) {
  HandleHouseAuthorised(sub, body);
}

void Tgk_StageCtrl::HandleAllAuthorisationsCancelled(uint8_t, const std::string& body) {
  MessageReader r(body);
  r.Skip(2);
  PermitNotice("你已经取消授权给所有人");
}

void Tgk_StageCtrl::HandleAuthorisationList(uint8_t, const std::string& body) {
  MessageReader r(body);
  r.Skip(2);
  const uint8_t flag = r.U8();
  // The flag is read before the window is fetched, and the rows go straight into the window's own
  // list, not into a copy.
  Tqel_PermitFriListForm* window = EnsureHeldForm(HousePermitList);
  // A list that arrives while the window is still open is added below the
  // old one, and only a set flag changes the organisation line: closing
  // frees the window, so the next one starts empty.
  if (flag == 1) window->OrgAuthorised = 1;
  while (!r.AtEnd()) {
    // Each name is a length byte and that many bytes. The length is cut to what is left, so a last
    // name announced as 12 bytes with 5 remaining becomes a 5-byte row. Every pass uses up at
    // least the length byte, which is what ends the loop.
    const size_t n = r.U8();
    window->Rows.push_back(PlainPlayerText(r.Bytes(std::min(n, r.Left()))));
  }
  // Shown after the loop, when the old and new rows are all in place.
  window->ShowList();
}

void Tgk_StageCtrl::HandleOrgAuthorisation(uint8_t, const std::string& body) {
  MessageReader r(body);
  r.Skip(2);
  const uint8_t result = r.U8();
  // Result 1 confirms the grant and 2 the withdrawal. Other values pass without a notice.
  if (result == 1) PermitNotice("授权给组织成功");
  if (result == 2) PermitNotice("取消授权给组织成功");
}

void Tgk_StageCtrl::HandleSignboardSet(uint8_t, const std::string& body) {
  MessageReader r(body);
  r.Skip(2);
  const uint8_t sign = r.U8();
  if (sign == 0) PermitNotice("你的家目前没有放置招牌");
  // The range check keeps SignboardName to signs 1..6; a higher number shows nothing.
  if (sign >= 1 && sign <= 6) PermitNotice(std::string("招牌放置成功, 目前的招牌是") + SignboardName(sign));
}

void Tgk_StageCtrl::HandleRentOffer(uint8_t, const std::string& body) {
  // An offer during a battle is lost.
  if (CurrentFight != nullptr) return;
  MessageReader r(body);
  const uint16_t map = r.U16();
  const int32_t owner = r.NonNegative();
  const int32_t rent = r.NonNegative();
  // A rental names no plot, so 0 goes in its place. The kind 0 in front is what tells this offer
  // from a plot sale.
  ShowHouseOffer(0, map, owner, 0, rent);
}

void Tgk_StageCtrl::HandlePlotSaleOffer(uint8_t, const std::string& body) {
  // As with rentals, an offer that comes during a fight is dropped before the body is read, and
  // nothing is kept to show later.
  if (CurrentFight != nullptr) return;
  MessageReader r(body);
  const uint16_t map = r.U16();
  // The plot byte stands between the map and the seller, unlike the rent offer, so the two bodies
  // can't share one reading order.
  const uint8_t plot = r.U8();
  const int32_t seller = r.NonNegative();
  const int32_t price = r.NonNegative();
  ShowHouseOffer(1, map, seller, plot, price);
}

void Tgk_StageCtrl::HandleRentAnswer(uint8_t, const std::string& body) {
  MessageReader r(body);
  r.Skip(4);
  const int32_t rent = r.NonNegative();
  const uint8_t result = r.U8();
  // Any result other than 1 counts as a refusal and leaves the money alone.
  if (result != 1) return PermitNotice("租贷人已拒绝 此房屋已租贷失败");
  PermitNotice("租贷人已同意 此房屋已租贷成功");
  if (OwnRole == nullptr) return;
  // The message carries the rent, not a new total, so it is added to what the role holds. The sum
  // is made in 64 bits to catch an overflow: 4294967000 + 500 gives 4294967500, above the limit of
  // 4294967295, and throws before Money is written.
  const uint64_t sum = uint64_t{OwnRole->Money} + static_cast<uint32_t>(rent);
  if (sum > 0xFFFFFFFFu) throw RangeError("type 188/12: the money carried would pass 32 bits");
  OwnRole->Money = static_cast<uint32_t>(sum);
}

void Tgk_StageCtrl::HandleRentOutRefused(uint8_t, const std::string& body) {
  MessageReader r(body);
  r.Skip(2);
  const uint8_t reason = r.U8();
  static constexpr const char* kReasons[] = {"你不是屋主 无法出租此屋", "此屋已经出租 无法出租此屋",
                                             "屋主尚未清空家俱 无法出租此屋", "屋主尚未缴清房贷 无法出租此屋"};
  // Reasons count from 1 and the table from 0, so reason 3 picks kReasons[2], the furniture text.
  // The check keeps 0 and values above 4 out of the table.
  if (reason >= 1 && reason <= 4) PermitNotice(kReasons[reason - 1]);
}

void Tgk_StageCtrl::HandleLoanPaymentResult(uint8_t, const std::string& body) {
  MessageReader r(body);
  r.Skip(2);
  const uint8_t result = r.U8();
  const uint8_t periods = r.U8();
  // The periods left are stored for every result, refusals included, before the notice is chosen.
  if (HouseState != nullptr) HouseState->LoanPeriodsLeft = periods;
  switch (result) {
    // Success is 0 in this message, while the permission answers above use 1.
    case 0: return PermitNotice("你的房税贷已成功缴纳贷款期数剩" + std::to_string(periods) + "期");
    case 1: return PermitNotice("你不是屋主 交易失败");
    case 2: return PermitNotice("你的金钱不足, 缴税失败");
    case 3: return PermitNotice(" 无法提前付款 交易失败");
    case 4: return PermitNotice("已经付清");
    default: return;
  }
}

void Tgk_StageCtrl::HandleHouseTaxResult(uint8_t, const std::string& body) {
  MessageReader r(body);
  r.Skip(2);
  const uint8_t result = r.U8();
  switch (result) {
    case 0: return PermitNotice("你的房税贷已成功缴纳");
    case 1: return PermitNotice("你不是屋主 交易失败");
    case 2: return PermitNotice("你的金钱不足, 缴贷失败");
    case 3: {
      const Tgk_SceneCtrl* s = GameScene;
      // The scene's clock fields count from 0, so each is raised by one for display: a stored
      // month of 0 reads as 1月 and a stored day of 14 as 15日. Without a scene the date stays empty
      // and the rest of the notice still appears.
      const auto n = [](int32_t v) { return std::to_string(v + 1); };
      const std::string today = s != nullptr ? n(s->ClockYear) + "年" + n(s->ClockMonth) + "月" + n(s->ClockDay) + "日" +
                                                   n(s->ClockHour) + "时" + n(s->ClockEighth) + "刻"
                                             : std::string();
      return PermitNotice("今天日期: " + today + " 无法提前付款 交易失败");
    }
    case 4: return PermitNotice("房贷尚未缴完前 不用缴税");
    default: return;
  }
}

void Tgk_StageCtrl::HandlePlotSaleAnswer(uint8_t, const std::string& body) {
  MessageReader r(body);
  const int32_t buyer = r.NonNegative();
  const int32_t money = r.NonNegative();
  const uint8_t result = r.U8();
  // The name comes from the player roster. A buyer who isn't in it gives an empty name, and the
  // notice then starts with its fixed text.
  const Tgk_Player* p = PlayerRoster != nullptr ? PlayerRoster->GetById(buyer) : nullptr;
  const std::string name = p != nullptr ? PlainPlayerText(p->GetName()) : std::string();
  if (result != 1) return PermitNotice(name + "对方已拒绝 此空地卖出失败");
  PermitNotice(name + "已同意 此空地已成功卖出");
  // Here the server sends the new total, so it replaces Money, where the rent answer adds to it. A
  // refusal has already returned and changes nothing.
  if (OwnRole != nullptr) OwnRole->Money = static_cast<uint32_t>(money);
}

void Tgk_StageCtrl::HandleLandTaxResult(uint8_t, const std::string& body) {
  MessageReader r(body);
  r.Skip(3);
  const uint8_t result = r.U8();
  static constexpr const char* kTexts[] = {"你已成功缴纳地税", "非地主 缴纳地税失败", "你的金钱不足 缴纳地税失败",
                                           "无法提前预缴"};
  // The result is used directly as the index, 0 being success. Values from 4 up have no text and
  // are ignored.
  if (result < 4) PermitNotice(kTexts[result]);
}

void Tgk_StageCtrl::FreeLifeSkillAndEstateWindows() {
  // A modal one gives its modal state up first.
  Tqel_PermitFriListForm::CloseForm();
  Tqel_PickUpForm::CloseForm();
  Tqel_TradeAnsForm::CloseForm();
  Tqel_OkCancelForm::CloseForm();
  // The stage is ending: the input dialog goes without its sign request.
  CloseModalHeldForm(HouseInputDialog);
  Tqel_homeAttForm::CloseForm();
  Tqel_Game_BoardForm::CloseForm();
  // The stage is ending: the buying stall goes without its leave request.
  CloseModalHeldForm(BuyingStallInput);
  CloseModalHeldForm(BuyingStallWindow);
  CloseModalHeldForm(SellingStallBuyerWindow);
  CloseModalHeldForm(SellingStallKeeperWindow);
  FreeHeldForms(HqWork, HqStore, BoxChoice);
  Tqel_HighLevelSkillRepair::CloseForm();
  CloseHeldForm(RadarWindow);
  CloseHeldForm(PermitWindow);
  Tqel_ExplainForm::CloseForm();
  Tqel_GunBulletLoaded::CloseForm();
  FirstStall.CloseAll();
  SecondStall.CloseAll();
  CloseModalHeldForm(StallStyleChooser);
  CloseCurrentTrade();
  FreeSeaHeadquartersWindows();
  // An own empty plot's house list opens the mercenary window.
  // It and its action-mode chooser (a window of its own) go together.
  if (Tvy_MercenaryForm* w = MercenaryWindow) {
    // The menu handler drops both forms before they are deleted, so it keeps no pointer to freed
    // memory.
    if (GameMenuHandler != nullptr) {
      GameMenuHandler->RemoveForm(w->ModeChooser);
      GameMenuHandler->RemoveForm(w);
    }
    // The chooser is reached through w and therefore has to go first. Clearing MercenaryWindow
    // afterwards lets a second call skip this block.
    delete w->ModeChooser;
    delete w;
    MercenaryWindow = nullptr;
  }
  TMir_ItemNpcManager::FreeManager();
}
