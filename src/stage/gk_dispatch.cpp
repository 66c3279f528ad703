// Routing of server messages by type (one row per type), the families'
// sub-code tables, the recorder of sub-codes whose handlers are not built
// yet, and the log of sub-codes no family knows.
#include <algorithm>
#include <array>
#include <cstdio>
#include <exception>
#include <span>
#include <stdexcept>
#include <string>

#include "battle/bx_messages.h"
#include "features/event_dispatch.h"
#include "features/events/vexa_war.h"
#include "games/lotto/lottery_windows.h"
#include "games/lotto/lotto_prize.h"
#include "games/lotto/lotto_purchase.h"
#include "features/events/dov_lotto2.h"
#include "battle/bx_fight.h"
#include "requests/gk_msgsender.h"
#include "stage/gk_gameset.h"
#include "windows/gk_controlform.h"
#include "stage/message_reader.h"
#include "windows/gk_noteform.h"
#include "windows/notice_message.h"
#include "net/gk_commute.h"
#include "platform/errors.h"
#include "res/filelog.h"
#include "stage/gk_stagectrl.h"

namespace {

using S = Tgk_StageCtrl;
using Route = Tgk_StageCtrl::MessageRoute;

// A family's table lists every sub-code the family knows: a sub-code in no
// row is unknown (logged) rather than ignored.
constexpr bool kListsEvery = true;

// A battle message: the battle message handler takes it with its type.
constexpr Route BattleRoute(uint8_t type) { return Route::GivenType(type, &S::ForwardBattleMessage); }

// Every routed type, ascending; a type not listed is ignored (3 among them).
constexpr Route kMessageRoutes[] = {
    {1, &S::HandleLoginAnswer},
    {2, &S::HandleCharactersShown},
    {4, &S::HandleChat},
    {5, &S::HandleKick},
    {6, &S::HandleWalkList},
    {7, &S::HandlePositionSet},
    {8, &S::HandleSceneChange},
    {9, &S::HandleShopGoods},
    {10, &S::HandleShopBuyResult},
    {11, &S::HandleItemsUsedUp},
    {13, &S::HandleThingsDropped},
    {16, &S::HandlePickUpDone},
    {17, &S::HandleThingTaken},
    {19, &S::HandleEmote},
    {20, &S::HandleNotice},
    {21, &S::HandleSecondName},
    {22, &S::HandlePasswordResult},
    {23, &S::HandleWornItems},
    {24, &S::HandleWornItemsRemoved},
    {26, &S::HandleResultNotice},
    {27, &S::HandleShopSellPrices},
    {28, &S::HandleWalkOwnTo},
    {29, &S::HandleDeath},
    {30, &S::HandleEnterGame},
    {31, &S::HandleTradeOpen},
    {32, &S::HandleTradeItemMessage},
    {33, &S::HandleTradeMoney},
    {34, &S::HandleTradeDone},
    {35, &S::HandleTradeState},
    {36, &S::HandleItemsGiven},
    {37, &S::HandleNameCheck},
    {38, &S::HandleBankMoney},
    {39, &S::HandleBankItem},
    {40, &S::HandleBankList},
    {41, &S::HandleCorpseRights},
    {42, &S::HandlePartyFormed},
    {43, &S::HandlePartyDisbanded},
    {44, &S::HandlePartyKick},
    {45, &S::HandlePartyLeave},
    {46, &S::HandlePartyInvitation},
    {47, &S::HandlePartyFamily, &S::PartySubCodes, kListsEvery},
    {48, &S::HandleCharactersRefreshed},
    {49, &S::HandleSceneReady},
    {50, &S::HandleDuelFamily},
    {51, &S::HandleOnlineTime},
    {52, &S::HandleShopSellResult},
    {53, &S::HandleThingsRemoved},
    {54, &S::HandleRoleDeleted},
    {55, &S::HandleAuctionEntry},
    {56, &S::HandleAuctionResult},
    {57, &S::HandleTopTen},
    {58, &S::HandleAuctionEntrySeller},
    {60, &S::HandleAuctionEntryState},
    {61, &S::HandleGroundItemList},
    {62, &S::HandleMailList},
    {63, &S::HandleNewMail},
    {64, &S::HandlePlayerInfos},
    {66, &S::HandleCorpseList},
    {67, &S::HandleFactionRecord},
    {68, &S::HandleOrganisations},
    {69, &S::HandlePartyList},
    {70, &S::HandleMailText},
    {71, &S::HandleJobItem},
    {72, &S::HandleJobReward},
    {73, &S::HandleConsignedGoods},
    {74, &S::HandleConsignmentSent},
    {75, &S::HandleGoodsReceived},
    {76, &S::HandleEscortJobItem},
    {77, &S::HandleJobList},
    {78, &S::HandleRecommendation},
    {79, &S::HandleOrgFounded},
    {80, &S::HandleLeaderHandOver},
    {81, &S::HandleOrgRankChange},
    {82, &S::HandleOrgMoney},
    {83, &S::HandleOrgTitleGiven},
    {84, &S::HandleOrgInvitation},
    {85, &S::HandleOrgJoinAnswer},
    {86, &S::HandleOrgExpel},
    {87, &S::HandleOrgLeave},
    {88, &S::HandleOrgRankView},
    {89, &S::HandleOrgRules},
    {90, &S::HandleRecallVote},
    {91, &S::HandleLeaderDeposed},
    {92, &S::HandleOrgMembersOnline},
    {93, &S::HandleNoticeRecords},
    {94, &S::HandleTalkText},
    {95, &S::HandleInnRest},
    {96, &S::HandlePlayersOnline},
    {97, &S::HandleCharactersEntered},
    {98, &S::HandleCharacterLeft},
    {99, &S::HandleVitalMaxima},
    {100, &S::HandleWorkResult},
    {101, &S::HandleZoneAmounts},
    {102, &S::HandleSowResult},
    {103, &S::HandlePlotStates},
    {104, &S::HandleStudyResult},
    {105, &S::HandleToolWear},
    {106, &S::HandleToolResult},
    {107, &S::HandleEscortFailure},
    {108, &S::HandlePlotInfo},
    {109, &S::HandleZoneGroups},
    {110, &S::HandleArtSwitch},
    {111, &S::HandleInnerForce},
    {112, &S::HandlePracticeResult},
    {113, &S::HandleCharacterMoved},
    {114, &S::HandleIndexedValues},
    {115, &S::HandleList115},
    {116, &S::HandleBountyLicence},
    {117, &S::HandleAssessment},
    {118, &S::HandleSkillValues},
    {119, &S::HandleItemsGivenCounted},
    {120, &S::HandleSalesLine},
    {121, &S::HandleList121},
    {122, &S::HandleForgetSkills},
    {123, &S::HandleAttributes},
    {124, &S::HandleSectResult},
    {125, &S::HandleEventAnswer},
    {126, &S::HandleFightMark},
    {127, &S::HandleIntimidation},
    {128, &S::HandleMartialArtUpdate},
    {129, &S::HandleSceneEventAnswer},
    {130, &S::HandleActionState},
    {131, &S::HandleCorpsesAdded},
    {132, &S::HandleCorpseTooHeavy},
    {133, &S::HandleOrgDissolved},
    {134, &S::HandleCart},
    {135, &S::HandleTimedMark},
    {136, &S::HandleStoreFee},
    {137, &S::HandlePeriodCounter},
    {138, &S::HandleRoleJobs},
    {139, &S::HandleRestOffer},
    {140, &S::HandleChatBanAndCounts},
    {141, &S::HandleAddressNotice},
    {142, &S::HandleDataFileSumsRequest},
    {143, &S::HandleSkillResult},
    {144, &S::HandleList144},
    {145, &S::HandleMentorVote},
    {147, &S::HandleItemWear},
    {148, &S::HandleReferrerPrompt},
    {149, &S::HandleMapMarks},
    {150, &S::HandlePlayerFaction},
    {151, &S::HandlePrizeFamily},
    {152, &S::HandleOrgMailMessage},
    {153, &S::HandleStatusItems},
    {154, &S::HandleDiceOpen},
    {155, &S::HandleDiceResult},
    {156, &S::HandleLockList},
    {157, &S::HandleRoleStateNotes},
    {158, &S::HandleItemEffect},
    {159, &S::HandleFullRoleRecord},
    {161, &S::HandleCreatureStates},
    {162, &S::HandleCreaturesChase},
    {164, &S::HandleLotteryWordBought},
    {165, &S::HandleLotteryWordDraw},
    {166, &S::HandleLotteryWordLine},
    {167, &S::HandleCharacterByte},
    {168, &S::HandlePickUpFailed},
    {169, &S::HandleContestFamily, &S::ContestSubCodes},
    {170, &S::HandleArtList},
    {171, &S::HandlePartyDice},
    {172, &S::HandlePlayerRecord},
    {173, &S::HandleOrgDiplomacyMessage},
    {174, &S::HandleMarriageMessage},
    {175, &S::HandleJailMessage},
    {176, &S::HandleAttributePills},
    {177, &S::HandleFireworks},
    {178, &S::HandleBegging},
    {179, &S::HandlePartner},
    {180, &S::HandleHqMessage},
    {181, &S::HandleMiscMessage181, &S::MiscSubCodes181, kListsEvery},
    {182, &S::HandleSelfMadeArts, &S::SelfMadeArtSubCodes, kListsEvery},
    {183, &S::HandleMercenaryPetMessage, &S::MercenaryPetSubCodes},
    {184, &S::HandleStateMessage, &S::StateSubCodes},
    {185, &S::HandleMasterMessage, &S::MasterSubCodes},
    {186, &S::HandleShipMessage},
    {187, &S::HandleHousingMessage, &S::HousingSubCodes},
    {188, &S::HandleEstateMessage, &S::EstateSubCodes},
    {189, &S::HandleLifeSkillMessage, &S::LifeSkillSubCodes},
    {190, &S::HandleRoleEventMessage, &S::RoleEventSubCodes, kListsEvery},
    {191, &S::HandleFamilyMessage, &S::FamilySubCodes, kListsEvery},
    {194, &S::HandleSeaHeadquarters, &S::SeaHeadquartersSubCodes},
    BattleRoute(198),
    {199, &S::HandleServiceChat},
    {209, &S::HandleBattleStart},
    BattleRoute(210),
    BattleRoute(211),
    BattleRoute(212),
    BattleRoute(213),
    BattleRoute(214),
    BattleRoute(215),
    BattleRoute(216),
    BattleRoute(217),
    BattleRoute(218),
    BattleRoute(219),
    BattleRoute(220),
    BattleRoute(221),
    BattleRoute(222),
    BattleRoute(223),
    BattleRoute(224),
    BattleRoute(225),
    BattleRoute(226),
    BattleRoute(227),
    BattleRoute(228),
    BattleRoute(229),
    BattleRoute(230),
    BattleRoute(231),
    BattleRoute(232),
    BattleRoute(233),
    BattleRoute(234),
    BattleRoute(235),
    BattleRoute(236),
    BattleRoute(237),
    BattleRoute(238),
    BattleRoute(239),
    BattleRoute(240),
    BattleRoute(241),
    BattleRoute(242),
    BattleRoute(243),
    BattleRoute(244),
    BattleRoute(245),
    BattleRoute(246),
    BattleRoute(247),
    BattleRoute(248),
    BattleRoute(249),
    BattleRoute(250),
    BattleRoute(251),
    {252, &S::HandleVexaWar},
    BattleRoute(253),
    {255, &S::HandleLengthProbe},
};

// Strictly ascending also rules out duplicates: a second row for type 4 fails because 4 is not
// greater than 4. kRouteIndex relies on this, as a later row would silently replace an earlier one
// there.
constexpr bool RoutesAscending(std::span<const Route> rows) {
  for (size_t i = 1; i < rows.size(); ++i)
    if (rows[i].Type <= rows[i - 1].Type) return false;
  return true;
}
// A row without its handler (or a family row with a null table) does not
// compile, as MessageRoute refuses a null; nor does one naming a function
// that does not exist.
static_assert(RoutesAscending(kMessageRoutes), "message routes out of order or a type twice");

// The row of each type, or -1.
constexpr std::array<int16_t, 256> kRouteIndex = [] {
  // The fill is needed because a zeroed entry would point at row 0, the login answer. The first
  // rows are types 1, 2 and 4, so index[4] becomes 2 while index[3] stays -1.
  std::array<int16_t, 256> index{};
  index.fill(-1);
  for (size_t i = 0; i < std::size(kMessageRoutes); ++i) index[kMessageRoutes[i].Type] = static_cast<int16_t>(i);
  return index;
}();

}  // namespace

std::span<const Tgk_StageCtrl::MessageRoute> Tgk_StageCtrl::MessageRoutes() { return kMessageRoutes; }

// The range is tested before the array is indexed. The pointer leads into the static table, so it
// stays valid; null means the type has no row.
const Tgk_StageCtrl::MessageRoute* Tgk_StageCtrl::RouteOf(uint32_t type) {
  if (type > 255 || kRouteIndex[type] < 0) return nullptr;
  return &kMessageRoutes[kRouteIndex[type]];
}

// True means only that the type has a row. A family can still hold sub-codes that are not built,
// which RouteOfSubCode tells apart.
bool Tgk_StageCtrl::HandlerBuilt(uint32_t type) { return RouteOf(type) != nullptr; }

// Calls the handler of the type's row with the whole payload, leading sub-code included.
// LastOutcome has to be set to Handled before that call, because RecordUnhandled and RecordUnknown
// overwrite it from inside the handlers. An exception from a handler passes on to the caller.
void Tgk_StageCtrl::DispatchMessage(int signedType, const std::string& payload) {
  // A negative type becomes a value far above 255, for example -1 becomes 4294967295, so RouteOf
  // returns null and the message is ignored.
  const auto type = static_cast<uint32_t>(signedType);
  LastOutcome = DispatchOutcome::Handled;
  const MessageRoute* route = RouteOf(type);
  if (route == nullptr) {
    RecordIgnored();
    return;
  }
  if (route->Typed != nullptr)
    (this->*route->Typed)(static_cast<uint8_t>(type), payload);
  else
    (this->*route->Handler)(payload);
}

// 151 is split by its first byte: the lottery words and the lotto.
void Tgk_StageCtrl::HandlePrizeFamily(const std::string& payload) {
  // This test lets both handlers below read payload[0] without one of their own; the selector
  // stays in the payload for them. 11 to 30 go to the lottery words, 31 to 50 to the lotto, and 10
  // or 51 is ignored.
  if (payload.empty()) throw RangeError("type 151 without its selector byte");
  const auto b = static_cast<uint8_t>(payload[0]);
  if (b >= 11 && b <= 30)
    HandleBallCards(payload);
  else if (b >= 31 && b <= 50)
    HandleLotto(payload);
  else
    RecordIgnored();
}

void Tgk_StageCtrl::HandleNoticeRecords(const std::string& payload) { ReceiveNoticeMessage(payload); }

void Tgk_StageCtrl::HandleVexaWar(const std::string& payload) { HandleVexaMessage(payload); }

// Counts per type, not per sub-code: two missing sub-codes of type 184 give one log line, for the
// first to arrive. The count rises even when there is no log, so a log attached later gets no line
// for a type already counted.
void Tgk_StageCtrl::RecordUnhandled(uint32_t type, const char* handler, const std::string& payload) {
  if (type > 255) return;
  LastOutcome = DispatchOutcome::Unhandled;
  LastUnhandled = {type, handler, payload.size()};
  if (UnhandledCounts[type]++ == 0 && WarningLog) {
    char line[160];
    std::snprintf(line, sizeof line, "message type %u (%s) not handled yet, %zu bytes", type,
                  handler ? handler : "?", payload.size());
    WarningLog->WriteLog(line, true);
  }
}

// The outcome is set before the range test, so a type above 255 still counts as unknown, whereas
// RecordUnhandled leaves the outcome alone then. A pair is marked before the log is looked at, so
// one first met without a log is not written later either.
void Tgk_StageCtrl::RecordUnknown(uint32_t type, uint8_t sub, const std::string& payload) {
  LastOutcome = DispatchOutcome::Unknown;
  if (type > 255) return;
  // Once per pair: a newer server shows in the log without flooding it.
  if (UnknownLogged[type].test(sub)) return;
  UnknownLogged[type].set(sub);
  if (WarningLog == nullptr) return;
  char line[120];
  std::snprintf(line, sizeof line, "unknown message type %u sub-code %u, %zu bytes", type, static_cast<unsigned>(sub),
                payload.size());
  // Written past the log's folding of lines that differ only in numbers:
  // the pairs are the news here, and once per pair already bounds them (the
  // five families that list every sub-code: at most 1,280 lines).
  WarningLog->WriteLine(TFileLog::TimePrefix() + line);
}

// The span is empty both for a type without a row and for a row without a table; a caller that
// must tell these apart asks RouteOf.
std::span<const Tgk_StageCtrl::SubCodeRow> Tgk_StageCtrl::SubCodeTable(uint32_t type) {
  const MessageRoute* route = RouteOf(type);
  if (route == nullptr || route->SubCodes == nullptr) return {};
  return route->SubCodes();
}

namespace {

// Both ends of a row's range count, and the first match wins, so the order of the rows matters
// wherever ranges overlap. Null means no row covers the sub-code.
const Tgk_StageCtrl::SubCodeRow* RowOf(std::span<const Tgk_StageCtrl::SubCodeRow> rows, uint8_t sub) {
  for (const auto& row : rows)
    if (sub >= row.First && sub <= row.Last) return &row;
  return nullptr;
}

bool ListsEverySubCode(uint32_t type) {
  const Tgk_StageCtrl::MessageRoute* route = Tgk_StageCtrl::RouteOf(type);
  return route != nullptr && route->ListsEverySubCode;
}

}  // namespace

// Predicts what RunSubCodeTable does with a sub-code without running it, so the two must change
// together. A row with neither handler nor name is Ignored, one with a name alone is NotBuilt.
// They differ for a type that has no table: this method still answers, while RunSubCodeTable
// throws.
Tgk_StageCtrl::SubCodeRoute Tgk_StageCtrl::RouteOfSubCode(uint32_t type, uint8_t sub) {
  const SubCodeRow* row = RowOf(SubCodeTable(type), sub);
  if (row == nullptr) return ListsEverySubCode(type) ? SubCodeRoute::Unknown : SubCodeRoute::Ignored;
  if (row->Handler == nullptr && row->Name == nullptr) return SubCodeRoute::Ignored;
  return row->Handler != nullptr ? SubCodeRoute::Built : SubCodeRoute::NotBuilt;
}

// Splits the payload into sub-code and body and runs the matching row. The bytes 05 AA BB go to
// the row covering 5 with the body AA BB; a lone 05 gives an empty body, since substr(1) is valid
// on a one-byte string.
void Tgk_StageCtrl::RunSubCodeTable(uint32_t type, const std::string& payload) {
  if (payload.empty()) throw RangeError("type " + std::to_string(type) + " without its sub-code");
  const auto sub = static_cast<uint8_t>(payload[0]);
  // A family handler whose route names no table would drop every sub-code
  // without a word.
  if (SubCodeTable(type).empty()) throw std::logic_error("type " + std::to_string(type) + " has no sub-code table");
  const SubCodeRow* row = RowOf(SubCodeTable(type), sub);
  // A missing row is worth logging only where the table claims to be complete; in other families a
  // gap is expected.
  if (row == nullptr) {
    if (ListsEverySubCode(type))
      RecordUnknown(type, sub, payload);
    else
      RecordIgnored();
    return;
  }
  // A name without a handler marks work still to be built and is recorded with the full payload; a
  // row with neither is ignored on purpose. Since this test comes before Second is looked at, a
  // row with Second alone runs nothing.
  if (row->Handler == nullptr) {
    if (row->Name != nullptr)
      RecordUnhandled(type, row->Name, payload);
    else
      RecordIgnored();
    return;
  }
  // With Second set, the two run in this order, and an exception from the first keeps the second
  // from running.
  if (row->Second == nullptr) {
    (this->*row->Handler)(sub, payload.substr(1));
    return;
  }
  // Each handler works on a copy of its own: what the first changes in its
  // body never reaches the second.
  (this->*row->Handler)(sub, payload.substr(1));
  (this->*row->Second)(sub, payload.substr(1));
}

void Tgk_StageCtrl::ForwardBattleMessage(uint8_t type, const std::string& payload) {
  HandleBattleMessage(type, payload);
}

// The lottery words: the gift exchange, the king card and the word trade.
void Tgk_StageCtrl::HandleBallCards(const std::string& payload) {
  const auto sub = static_cast<uint8_t>(payload[0]);
  if (sub == 11 || sub == 12 || (sub >= 14 && sub <= 20) || sub == 22) {
    HandleLotteryWords(sub, payload.substr(1));
    return;
  }
  // 13, 21 and 23..30 do nothing.
  RecordIgnored();
}

// Serves selectors 31 to 50 of type 151. The reader r and the string data both start just after
// the selector but do not move together: a case that reads fields through r and then passes on the
// rest must cut the same number of bytes off data itself.
void Tgk_StageCtrl::HandleLotto(const std::string& payload) {
  const auto sub = static_cast<uint8_t>(payload[0]);
  const std::string data = payload.substr(1);
  const auto notice = [](const std::string& text) {
    if (MessageLog != nullptr) MessageLog->ShowNotice(text, 0);
  };
  MessageReader r(data);
  switch (sub) {
    // The purchase answers share one window. 33, 34 and 35 also share WheelBought, which gets the
    // selector to tell them apart.
    case 31:
    case 32:
    case 33:
    case 34:
    case 35: {
      TB_SelectNumForm& w = *OpenLottoPurchase();
      if (sub == 31)
        w.OwnPickBought(data);
      else if (sub == 32)
        w.ComputerPickBought(data);
      else
        w.WheelBought(sub, data);
      return;
    }
    case 36:
      OpenLottoPrize()->SetDrawResults(data);
      return;
    case 37:
      HandleLottoAnnouncement(data);
      return;
    case 38: {
      const uint16_t period = r.U16();
      const uint8_t kind = r.U8();
      const uint16_t count = r.U16();
      // Period, kind and count take 2 + 1 + 2 = 5 bytes, so the records start at offset 5. Reading
      // another field above means moving this offset too.
      const std::string records = data.substr(5);
      // During the draw the player's groups of that period go beside it; a
      // claim window is not made for them then.
      if (LottoDrawShown() && LottoRecordWindow != nullptr)
        LottoRecordWindow->ShowRecord(period, kind, records, count);
      else
        OpenLottoPrize()->ShowRecord(period, kind, records, count);
      return;
    }
    case 39: {
      static constexpr const char* kClaimed[6] = {"", "自选号码兑奖成功", "电脑号码兑奖成功", "连碰包牌兑奖成功",
                                                  "聪明包牌兑奖成功", "组合包牌兑奖成功"};
      // Six leading bytes are skipped, then each record takes 33: a kind and 32 bytes passed over.
      // A body of 72 bytes thus holds 6 + 2 * 33, two records. A remainder shorter than 33 ends
      // the loop unread.
      r.Bytes(6);
      std::string last;
      while (r.Has(33)) {
        const uint8_t kind = r.U8();
        r.Bytes(32);
        // The text carries over between records: kinds 2 then 9 show the notice for 2 twice, while
        // a 9 in the first record shows nothing. The range test also keeps the index inside the
        // six-entry array.
        if (kind >= 1 && kind <= 5) last = kClaimed[kind];
        if (!last.empty()) notice(last);
      }
      return;
    }
    case 40:
      notice("第" + std::to_string(r.U16()) + "期的奖已经兑过了");
      return;
    case 41: {
      const uint16_t period = r.U16();
      OpenLottoPrize()->ShowPrizePool(period, data.substr(2));
      return;
    }
    case 42: {
      std::array<uint32_t, 4> counts{};
      // The counts are stored before the window is asked to show its lists. Without a control bar
      // they are dropped, and the window is still asked to show.
      for (uint32_t& c : counts) c = static_cast<uint32_t>(r.I32());
      if (ControlBar != nullptr) ControlBar->LottoPrizeCounts = counts;
      OpenLottoExchange()->ShowPrizeLists();
      return;
    }
    default:
      // 43..50 do nothing (the dispatch sends no other sub-code here).
      RecordIgnored();
  }
}

// Serves the body of selector 37, whose first byte picks the announcement. The purchase window is
// fetched ahead of the switch because it holds CurrentPeriod and SalesClosed, which kinds 1, 4 and
// 5 use; the fetch therefore also happens for kinds that only write a chat line.
void Tgk_StageCtrl::HandleLottoAnnouncement(const std::string& data) {
  MessageReader r(data);
  const uint8_t kind = r.U8();
  TB_SelectNumForm& w = *OpenLottoPurchase();
  const auto lottoLine = [](const std::string& text) {
    if (MessageLog != nullptr) MessageLog->AddChatLine(text, 12, -1);
  };
  switch (kind) {
    case 1:
      w.CurrentPeriod = r.U16();
      return;
    case 2:
      lottoLine("乐透讯息:第" + std::to_string(r.U16()) + "期乐透彩即将开奖");
      return;
    case 3: {
      // The two bytes are read in separate statements because C++ does not fix the order in which
      // the operands of + are evaluated; read inside the text expression, they could change
      // places.
      const uint8_t index = r.U8();
      const uint8_t number = r.U8();
      lottoLine("第" + std::to_string(index) + "个号码为：" + std::to_string(number));
      return;
    }
    case 4: {
      const uint16_t period = r.U16();
      const std::string bytes = r.Bytes(7);
      LottoDraw numbers{};
      std::copy(bytes.begin(), bytes.end(), numbers.begin());
      // Only the result of the current period ends its sales and closes the windows. With
      // CurrentPeriod 120, a result for 119 is still shown below but leaves them alone.
      if (period == w.CurrentPeriod) {
        w.SalesClosed = 1;
        if (LottoPrizeWindow != nullptr) LottoPrizeWindow->CloseForm();
        w.CloseForm();
      }
      // The animation needs its setting on and no fight running, and it replaces the two chat
      // lines, hence the return. Without settings, or during a fight, the result appears as text.
      if (GameSettings != nullptr && GameSettings->LottoAnimation != 0 && CurrentFight == nullptr) {
        TB_LotteryAnim* anim = OpenLottoDraw();
        anim->Start();
        if (GameSender != nullptr) GameSender->SendLotteryPeriod(period);
        anim->SetResult(period, numbers);
        return;
      }
      lottoLine("乐透讯息:第" + std::to_string(period) + "期乐透彩开奖结果");
      lottoLine(LottoResultLine(numbers));
      return;
    }
    case 5: {
      const uint8_t flag = r.U8();
      // 1 closes the sales and 0 opens them again; 2 or more leaves the state as it was.
      if (flag <= 1) w.SalesClosed = flag;
      return;
    }
    default:
      // 0x25 is 37, the selector that HandleLotto cut off. Putting it back makes the recorded size
      // that of the full payload: a body of 3 bytes is noted as 4.
      RecordUnhandled(151, "HandleLotto", std::string(1, '\x25') + data);
  }
}
