// Routing of server messages by type, the recorder of the types whose
// handlers are not built yet, and the log of sub-codes no family knows.
#include <algorithm>
#include <array>
#include <cstdio>
#include <exception>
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

struct RouteRow {
  uint8_t type;
  const char* name;
};

// Every type with a handler. Types not listed are ignored (3 among them);
// 151 is split by its first byte in DispatchMessage.
constexpr RouteRow kRoutes[] = {
      {1, "HandleLoginAnswer"},
      {2, "HandleCharactersShown"},
      {4, "HandleChat"},
      {5, "HandleKick"},
      {6, "HandleWalkList"},
      {7, "HandlePositionSet"},
      {8, "HandleSceneChange"},
      {9, "HandleShopGoods"},
      {10, "HandleShopBuyResult"},
      {11, "HandleItemsUsedUp"},
      {13, "HandleThingsDropped"},
      {16, "HandlePickUpDone"},
      {17, "HandleThingTaken"},
      {19, "HandleEmote"},
      {20, "HandleNotice"},
      {21, "HandleSecondName"},
      {22, "HandlePasswordResult"},
      {23, "HandleWornItems"},
      {24, "HandleWornItemsRemoved"},
      {26, "HandleResultNotice"},
      {27, "HandleShopSellPrices"},
      {28, "HandleWalkOwnTo"},
      {29, "HandleDeath"},
      {30, "HandleEnterGame"},
      {31, "HandleTradeOpen"},
      {32, "HandleTradeItemMessage"},
      {33, "HandleTradeMoney"},
      {34, "HandleTradeDone"},
      {35, "HandleTradeState"},
      {36, "HandleItemsGiven"},
      {37, "HandleNameCheck"},
      {38, "HandleBankMoney"},
      {39, "HandleBankItem"},
      {40, "HandleBankList"},
      {41, "HandleCorpseRights"},
      {42, "HandlePartyFormed"},
      {43, "HandlePartyDisbanded"},
      {44, "HandlePartyKick"},
      {45, "HandlePartyLeave"},
      {46, "HandlePartyInvitation"},
      {47, "HandlePartyFamily"},
      {48, "HandleCharactersRefreshed"},
      {49, "HandleSceneReady"},
      {50, "HandleDuelFamily"},
      {51, "HandleOnlineTime"},
      {52, "HandleShopSellResult"},
      {53, "HandleThingsRemoved"},
      {54, "HandleRoleDeleted"},
      {55, "HandleAuctionEntry"},
      {56, "HandleAuctionResult"},
      {57, "HandleTopTen"},
      {58, "HandleAuctionEntrySeller"},
      {60, "HandleAuctionEntryState"},
      {61, "HandleGroundItemList"},
      {62, "HandleMailList"},
      {63, "HandleNewMail"},
      {64, "HandlePlayerInfos"},
      {66, "HandleCorpseList"},
      {67, "HandleFactionRecord"},
      {68, "HandleOrganisations"},
      {69, "HandlePartyList"},
      {70, "HandleMailText"},
      {71, "HandleJobItem"},
      {72, "HandleJobReward"},
      {73, "HandleConsignedGoods"},
      {74, "HandleConsignmentSent"},
      {75, "HandleGoodsReceived"},
      {76, "HandleEscortJobItem"},
      {77, "HandleJobList"},
      {78, "HandleRecommendation"},
      {79, "HandleOrgFounded"},
      {80, "HandleLeaderHandOver"},
      {81, "HandleOrgRankChange"},
      {82, "HandleOrgMoney"},
      {83, "HandleOrgTitleGiven"},
      {84, "HandleOrgInvitation"},
      {85, "HandleOrgJoinAnswer"},
      {86, "HandleOrgExpel"},
      {87, "HandleOrgLeave"},
      {88, "HandleOrgRankView"},
      {89, "HandleOrgRules"},
      {90, "HandleRecallVote"},
      {91, "HandleLeaderDeposed"},
      {92, "HandleOrgMembersOnline"},
      {93, "ReceiveNoticeMessage"},
      {94, "HandleTalkText"},
      {95, "HandleInnRest"},
      {96, "HandlePlayersOnline"},
      {97, "HandleCharactersEntered"},
      {98, "HandleCharacterLeft"},
      {99, "HandleVitalMaxima"},
      {100, "HandleWorkResult"},
      {101, "HandleZoneAmounts"},
      {102, "HandleSowResult"},
      {103, "HandlePlotStates"},
      {104, "HandleStudyResult"},
      {105, "HandleToolWear"},
      {106, "HandleToolResult"},
      {107, "HandleEscortFailure"},
      {108, "HandlePlotInfo"},
      {109, "HandleZoneGroups"},
      {110, "HandleArtSwitch"},
      {111, "HandleInnerForce"},
      {112, "HandlePracticeResult"},
      {113, "HandleCharacterMoved"},
      {114, "HandleIndexedValues"},
      {115, "HandleList115"},
      {116, "HandleBountyLicence"},
      {117, "HandleAssessment"},
      {118, "HandleSkillValues"},
      {119, "HandleItemsGivenCounted"},
      {120, "HandleSalesLine"},
      {121, "HandleList121"},
      {122, "HandleForgetSkills"},
      {123, "HandleAttributes"},
      {124, "HandleSectResult"},
      {125, "HandleEventAnswer"},
      {126, "HandleFightMark"},
      {127, "HandleIntimidation"},
      {128, "HandleMartialArtUpdate"},
      {129, "HandleSceneEventAnswer"},
      {130, "HandleActionState"},
      {131, "HandleCorpsesAdded"},
      {132, "HandleCorpseTooHeavy"},
      {133, "HandleOrgDissolved"},
      {134, "HandleCart"},
      {135, "HandleTimedMark"},
      {136, "HandleStoreFee"},
      {137, "HandlePeriodCounter"},
      {138, "HandleRoleJobs"},
      {139, "HandleRestOffer"},
      {140, "HandleChatBanAndCounts"},
      {141, "HandleAddressNotice"},
      {142, "HandleDataFileSumsRequest"},
      {143, "HandleSkillResult"},
      {144, "HandleList144"},
      {145, "HandleMentorVote"},
      {147, "HandleItemWear"},
      {148, "HandleReferrerPrompt"},
      {149, "HandleMapMarks"},
      {150, "HandlePlayerFaction"},
      {152, "HandleOrgMailMessage"},
      {153, "HandleStatusItems"},
      {154, "HandleDiceOpen"},
      {155, "HandleDiceResult"},
      {156, "HandleLockList"},
      {157, "HandleRoleStateNotes"},
      {158, "HandleItemEffect"},
      {159, "HandleFullRoleRecord"},
      {161, "HandleCreatureStates"},
      {162, "HandleCreaturesChase"},
      {164, "HandleLotteryWordBought"},
      {165, "HandleLotteryWordDraw"},
      {166, "HandleLotteryWordLine"},
      {167, "HandleCharacterByte"},
      {168, "HandlePickUpFailed"},
      {169, "HandleContestFamily"},
      {170, "HandleArtList"},
      {171, "HandlePartyDice"},
      {172, "HandlePlayerRecord"},
      {173, "HandleOrgDiplomacyMessage"},
      {174, "HandleMarriageMessage"},
      {175, "HandleJailMessage"},
      {176, "HandleAttributePills"},
      {177, "HandleFireworks"},
      {178, "HandleBegging"},
      {179, "HandlePartner"},
      {180, "HandleHqMessage"},
      {181, "HandleMiscMessage181"},
      {182, "HandleSelfMadeArts"},
      {183, "HandleMercenaryPetMessage"},
      {184, "HandleStateMessage"},
      {185, "HandleMasterMessage"},
      {186, "HandleShipMessage"},
      {187, "HandleHousingMessage"},
      {188, "HandleEstateMessage"},
      {189, "HandleLifeSkillMessage"},
      {190, "HandleRoleEventMessage"},
      {191, "HandleFamilyMessage"},
      {194, "HandleSeaHeadquarters"},
      {198, "ForwardBattleMessage"},
      {199, "HandleServiceChat"},
      {209, "HandleBattleStart"},
      {210, "ForwardBattleMessage"},
      {211, "ForwardBattleMessage"},
      {212, "ForwardBattleMessage"},
      {213, "ForwardBattleMessage"},
      {214, "ForwardBattleMessage"},
      {215, "ForwardBattleMessage"},
      {216, "ForwardBattleMessage"},
      {217, "ForwardBattleMessage"},
      {218, "ForwardBattleMessage"},
      {219, "ForwardBattleMessage"},
      {220, "ForwardBattleMessage"},
      {221, "ForwardBattleMessage"},
      {222, "ForwardBattleMessage"},
      {223, "ForwardBattleMessage"},
      {224, "ForwardBattleMessage"},
      {225, "ForwardBattleMessage"},
      {226, "ForwardBattleMessage"},
      {227, "ForwardBattleMessage"},
      {228, "ForwardBattleMessage"},
      {229, "ForwardBattleMessage"},
      {230, "ForwardBattleMessage"},
      {231, "ForwardBattleMessage"},
      {232, "ForwardBattleMessage"},
      {233, "ForwardBattleMessage"},
      {234, "ForwardBattleMessage"},
      {235, "ForwardBattleMessage"},
      {236, "ForwardBattleMessage"},
      {237, "ForwardBattleMessage"},
      {238, "ForwardBattleMessage"},
      {239, "ForwardBattleMessage"},
      {240, "ForwardBattleMessage"},
      {241, "ForwardBattleMessage"},
      {242, "ForwardBattleMessage"},
      {243, "ForwardBattleMessage"},
      {244, "ForwardBattleMessage"},
      {245, "ForwardBattleMessage"},
      {246, "ForwardBattleMessage"},
      {247, "ForwardBattleMessage"},
      {248, "ForwardBattleMessage"},
      {249, "ForwardBattleMessage"},
      {250, "ForwardBattleMessage"},
      {251, "ForwardBattleMessage"},
      {252, "HandleVexaMessage"},
      {253, "ForwardBattleMessage"},
      {255, "HandleLengthProbe"},
      {151, "HandlePrizeFamily"},
};

struct Route {
  const char* name = nullptr;
  Tgk_StageCtrl::MessageHandler handler = nullptr;
};

// The handlers built so far, by name; every other listed type is recorded.
struct BuiltHandler {
  const char* name;
  Tgk_StageCtrl::MessageHandler handler;
};
const BuiltHandler kBuilt[] = {
    {"HandleDuelFamily", &Tgk_StageCtrl::HandleDuelFamily},
    {"HandleLoginAnswer", &Tgk_StageCtrl::HandleLoginAnswer},
    {"HandlePasswordResult", &Tgk_StageCtrl::HandlePasswordResult},
    {"HandleNameCheck", &Tgk_StageCtrl::HandleNameCheck},
    {"HandleEnterGame", &Tgk_StageCtrl::HandleEnterGame},
    {"HandleFullRoleRecord", &Tgk_StageCtrl::HandleFullRoleRecord},
    {"HandleDeath", &Tgk_StageCtrl::HandleDeath},
    {"HandleRoleJobs", &Tgk_StageCtrl::HandleRoleJobs},
    {"HandleStudyResult", &Tgk_StageCtrl::HandleStudyResult},
    {"HandleAttributes", &Tgk_StageCtrl::HandleAttributes},
    {"HandleIndexedValues", &Tgk_StageCtrl::HandleIndexedValues},
    {"HandleSkillValues", &Tgk_StageCtrl::HandleSkillValues},
    {"HandleRoleDeleted", &Tgk_StageCtrl::HandleRoleDeleted},
    {"HandleSceneChange", &Tgk_StageCtrl::HandleSceneChange},
    {"HandleSceneReady", &Tgk_StageCtrl::HandleSceneReady},
    {"HandleOnlineTime", &Tgk_StageCtrl::HandleOnlineTime},
    {"HandleSceneEventAnswer", &Tgk_StageCtrl::HandleSceneEventAnswer},
    {"HandlePeriodCounter", &Tgk_StageCtrl::HandlePeriodCounter},
    {"HandleReferrerPrompt", &Tgk_StageCtrl::HandleReferrerPrompt},
    {"HandleDataFileSumsRequest", &Tgk_StageCtrl::HandleDataFileSumsRequest},
    {"HandleTopTen", &Tgk_StageCtrl::HandleTopTen},
    {"HandleList115", &Tgk_StageCtrl::HandleList115},
    {"HandleList121", &Tgk_StageCtrl::HandleList121},
    {"HandleList144", &Tgk_StageCtrl::HandleList144},
    {"HandleWalkList", &Tgk_StageCtrl::HandleWalkList},
    {"HandlePlayerRecord", &Tgk_StageCtrl::HandlePlayerRecord},
    {"HandlePositionSet", &Tgk_StageCtrl::HandlePositionSet},
    {"HandleCharacterMoved", &Tgk_StageCtrl::HandleCharacterMoved},
    {"HandleWalkOwnTo", &Tgk_StageCtrl::HandleWalkOwnTo},
    {"HandleCharactersShown", &Tgk_StageCtrl::HandleCharactersShown},
    {"HandleCharactersRefreshed", &Tgk_StageCtrl::HandleCharactersRefreshed},
    {"HandleCharactersEntered", &Tgk_StageCtrl::HandleCharactersEntered},
    {"HandleCharacterLeft", &Tgk_StageCtrl::HandleCharacterLeft},
    {"HandlePlayerInfos", &Tgk_StageCtrl::HandlePlayerInfos},
    {"HandlePlayersOnline", &Tgk_StageCtrl::HandlePlayersOnline},
    {"HandlePlayerFaction", &Tgk_StageCtrl::HandlePlayerFaction},
    {"HandleCart", &Tgk_StageCtrl::HandleCart},
    {"HandleTimedMark", &Tgk_StageCtrl::HandleTimedMark},
    {"HandleCharacterByte", &Tgk_StageCtrl::HandleCharacterByte},
    {"HandleActionState", &Tgk_StageCtrl::HandleActionState},
    {"HandleChat", &Tgk_StageCtrl::HandleChat},
    {"HandleNotice", &Tgk_StageCtrl::HandleNotice},
    {"HandleSalesLine", &Tgk_StageCtrl::HandleSalesLine},
    {"HandleAssessment", &Tgk_StageCtrl::HandleAssessment},
    {"HandleEmote", &Tgk_StageCtrl::HandleEmote},
    {"HandleSecondName", &Tgk_StageCtrl::HandleSecondName},
    {"HandleKick", &Tgk_StageCtrl::HandleKick},
    {"HandleLengthProbe", &Tgk_StageCtrl::HandleLengthProbe},
    {"HandlePartyFormed", &Tgk_StageCtrl::HandlePartyFormed},
    {"HandlePartyDisbanded", &Tgk_StageCtrl::HandlePartyDisbanded},
    {"HandlePartyKick", &Tgk_StageCtrl::HandlePartyKick},
    {"HandlePartyLeave", &Tgk_StageCtrl::HandlePartyLeave},
    {"HandlePartyInvitation", &Tgk_StageCtrl::HandlePartyInvitation},
    {"HandlePartyFamily", &Tgk_StageCtrl::HandlePartyFamily},
    {"HandlePartyList", &Tgk_StageCtrl::HandlePartyList},
    {"HandleCorpseRights", &Tgk_StageCtrl::HandleCorpseRights},
    {"HandleGroundItemList", &Tgk_StageCtrl::HandleGroundItemList},
    {"HandleCorpseList", &Tgk_StageCtrl::HandleCorpseList},
    {"HandleCorpsesAdded", &Tgk_StageCtrl::HandleCorpsesAdded},
    {"HandleThingsRemoved", &Tgk_StageCtrl::HandleThingsRemoved},
    {"HandleThingTaken", &Tgk_StageCtrl::HandleThingTaken},
    {"HandlePickUpDone", &Tgk_StageCtrl::HandlePickUpDone},
    {"HandlePickUpFailed", &Tgk_StageCtrl::HandlePickUpFailed},
    {"HandleCorpseTooHeavy", &Tgk_StageCtrl::HandleCorpseTooHeavy},
    {"HandleTalkText", &Tgk_StageCtrl::HandleTalkText},
    {"HandleShopGoods", &Tgk_StageCtrl::HandleShopGoods},
    {"HandleShopSellPrices", &Tgk_StageCtrl::HandleShopSellPrices},
    {"HandleShopBuyResult", &Tgk_StageCtrl::HandleShopBuyResult},
    {"HandleShopSellResult", &Tgk_StageCtrl::HandleShopSellResult},
    {"HandleItemsUsedUp", &Tgk_StageCtrl::HandleItemsUsedUp},
    {"HandleThingsDropped", &Tgk_StageCtrl::HandleThingsDropped},
    {"HandleWornItems", &Tgk_StageCtrl::HandleWornItems},
    {"HandleWornItemsRemoved", &Tgk_StageCtrl::HandleWornItemsRemoved},
    {"HandleStateMessage", &Tgk_StageCtrl::HandleStateMessage},
    {"HandleMercenaryPetMessage", &Tgk_StageCtrl::HandleMercenaryPetMessage},
    {"HandleContestFamily", &Tgk_StageCtrl::HandleContestFamily},
    {"HandleItemsGiven", &Tgk_StageCtrl::HandleItemsGiven},
    {"HandleItemsGivenCounted", &Tgk_StageCtrl::HandleItemsGivenCounted},
    {"HandleItemWear", &Tgk_StageCtrl::HandleItemWear},
    {"HandleArtSwitch", &Tgk_StageCtrl::HandleArtSwitch},
    {"HandleArtList", &Tgk_StageCtrl::HandleArtList},
    {"HandleVitalMaxima", &Tgk_StageCtrl::HandleVitalMaxima},
    {"HandleInnerForce", &Tgk_StageCtrl::HandleInnerForce},
    {"HandleEscortFailure", &Tgk_StageCtrl::HandleEscortFailure},
    {"HandleMartialArtUpdate", &Tgk_StageCtrl::HandleMartialArtUpdate},
    {"HandleBegging", &Tgk_StageCtrl::HandleBegging},
    {"HandleStatusItems", &Tgk_StageCtrl::HandleStatusItems},
    {"HandleForgetSkills", &Tgk_StageCtrl::HandleForgetSkills},
    {"HandleMapMarks", &Tgk_StageCtrl::HandleMapMarks},
    {"HandleCreatureStates", &Tgk_StageCtrl::HandleCreatureStates},
    {"HandleCreaturesChase", &Tgk_StageCtrl::HandleCreaturesChase},
    {"HandleWorkResult", &Tgk_StageCtrl::HandleWorkResult},
    {"HandleZoneAmounts", &Tgk_StageCtrl::HandleZoneAmounts},
    {"HandleZoneGroups", &Tgk_StageCtrl::HandleZoneGroups},
    {"HandleRoleEventMessage", &Tgk_StageCtrl::HandleRoleEventMessage},
    {"HandleMasterMessage", &Tgk_StageCtrl::HandleMasterMessage},
    {"HandleLifeSkillMessage", &Tgk_StageCtrl::HandleLifeSkillMessage},
    {"HandlePlotStates", &Tgk_StageCtrl::HandlePlotStates},
    {"HandlePlotInfo", &Tgk_StageCtrl::HandlePlotInfo},
    {"HandleToolResult", &Tgk_StageCtrl::HandleToolResult},
    {"HandleBountyLicence", &Tgk_StageCtrl::HandleBountyLicence},
    {"HandleAddressNotice", &Tgk_StageCtrl::HandleAddressNotice},
    {"HandleMentorVote", &Tgk_StageCtrl::HandleMentorVote},
    {"HandleInnRest", &Tgk_StageCtrl::HandleInnRest},
    {"HandleBattleStart", &Tgk_StageCtrl::HandleBattleStart},
    {"HandleTradeOpen", &Tgk_StageCtrl::HandleTradeOpen},
    {"HandleTradeItemMessage", &Tgk_StageCtrl::HandleTradeItemMessage},
    {"HandleTradeMoney", &Tgk_StageCtrl::HandleTradeMoney},
    {"HandleTradeDone", &Tgk_StageCtrl::HandleTradeDone},
    {"HandleTradeState", &Tgk_StageCtrl::HandleTradeState},
    {"HandleEventAnswer", &Tgk_StageCtrl::HandleEventAnswer},
    {"HandleLotteryWordBought", &Tgk_StageCtrl::HandleLotteryWordBought},
    {"HandleLotteryWordDraw", &Tgk_StageCtrl::HandleLotteryWordDraw},
    // The own role's practice, skill use, features and gathering answers.
    {"HandlePracticeResult", &Tgk_StageCtrl::HandlePracticeResult},
    {"HandleFightMark", &Tgk_StageCtrl::HandleFightMark},
    {"HandleIntimidation", &Tgk_StageCtrl::HandleIntimidation},
    {"HandleRestOffer", &Tgk_StageCtrl::HandleRestOffer},
    {"HandleSkillResult", &Tgk_StageCtrl::HandleSkillResult},
    {"HandleChatBanAndCounts", &Tgk_StageCtrl::HandleChatBanAndCounts},
    {"HandleRoleStateNotes", &Tgk_StageCtrl::HandleRoleStateNotes},
    {"HandleAttributePills", &Tgk_StageCtrl::HandleAttributePills},
    {"HandlePartner", &Tgk_StageCtrl::HandlePartner},
    {"HandleSowResult", &Tgk_StageCtrl::HandleSowResult},
    {"HandleToolWear", &Tgk_StageCtrl::HandleToolWear},
    {"HandleSectResult", &Tgk_StageCtrl::HandleSectResult},
    // Organisations, factions, family, self-made arts, message 181.
    {"HandleRecommendation", &Tgk_StageCtrl::HandleRecommendation},
    {"HandleOrgFounded", &Tgk_StageCtrl::HandleOrgFounded},
    {"HandleLeaderHandOver", &Tgk_StageCtrl::HandleLeaderHandOver},
    {"HandleOrgRankChange", &Tgk_StageCtrl::HandleOrgRankChange},
    {"HandleOrgMoney", &Tgk_StageCtrl::HandleOrgMoney},
    {"HandleOrgTitleGiven", &Tgk_StageCtrl::HandleOrgTitleGiven},
    {"HandleOrgInvitation", &Tgk_StageCtrl::HandleOrgInvitation},
    {"HandleOrgJoinAnswer", &Tgk_StageCtrl::HandleOrgJoinAnswer},
    {"HandleOrgExpel", &Tgk_StageCtrl::HandleOrgExpel},
    {"HandleOrgLeave", &Tgk_StageCtrl::HandleOrgLeave},
    {"HandleOrgRankView", &Tgk_StageCtrl::HandleOrgRankView},
    {"HandleOrgRules", &Tgk_StageCtrl::HandleOrgRules},
    {"HandleRecallVote", &Tgk_StageCtrl::HandleRecallVote},
    {"HandleLeaderDeposed", &Tgk_StageCtrl::HandleLeaderDeposed},
    {"HandleOrgMembersOnline", &Tgk_StageCtrl::HandleOrgMembersOnline},
    {"HandleOrgMailMessage", &Tgk_StageCtrl::HandleOrgMailMessage},
    {"HandleOrgDiplomacyMessage", &Tgk_StageCtrl::HandleOrgDiplomacyMessage},
    {"HandleHqMessage", &Tgk_StageCtrl::HandleHqMessage},
    {"HandleFamilyMessage", &Tgk_StageCtrl::HandleFamilyMessage},
    {"HandleMarriageMessage", &Tgk_StageCtrl::HandleMarriageMessage},
    {"HandleSelfMadeArts", &Tgk_StageCtrl::HandleSelfMadeArts},
    {"HandleMiscMessage181", &Tgk_StageCtrl::HandleMiscMessage181},
    // Service messages: jobs, mail, result notices, auction, bank.
    {"HandleJobItem", &Tgk_StageCtrl::HandleJobItem},
    {"HandleJobReward", &Tgk_StageCtrl::HandleJobReward},
    {"HandleConsignedGoods", &Tgk_StageCtrl::HandleConsignedGoods},
    {"HandleConsignmentSent", &Tgk_StageCtrl::HandleConsignmentSent},
    {"HandleGoodsReceived", &Tgk_StageCtrl::HandleGoodsReceived},
    {"HandleEscortJobItem", &Tgk_StageCtrl::HandleEscortJobItem},
    {"HandleJobList", &Tgk_StageCtrl::HandleJobList},
    {"HandleMailList", &Tgk_StageCtrl::HandleMailList},
    {"HandleNewMail", &Tgk_StageCtrl::HandleNewMail},
    {"HandleMailText", &Tgk_StageCtrl::HandleMailText},
    {"HandleResultNotice", &Tgk_StageCtrl::HandleResultNotice},
    {"HandleAuctionEntry", &Tgk_StageCtrl::HandleAuctionEntry},
    {"HandleAuctionResult", &Tgk_StageCtrl::HandleAuctionResult},
    {"HandleAuctionEntrySeller", &Tgk_StageCtrl::HandleAuctionEntrySeller},
    {"HandleAuctionEntryState", &Tgk_StageCtrl::HandleAuctionEntryState},
    {"HandleBankMoney", &Tgk_StageCtrl::HandleBankMoney},
    {"HandleBankItem", &Tgk_StageCtrl::HandleBankItem},
    {"HandleBankList", &Tgk_StageCtrl::HandleBankList},
    {"HandleStoreFee", &Tgk_StageCtrl::HandleStoreFee},
    // The house and estate family: so far the ticker and the wishing lights.
    {"HandleEstateMessage", &Tgk_StageCtrl::HandleEstateMessage},
    {"HandleSeaHeadquarters", &Tgk_StageCtrl::HandleSeaHeadquarters},
    {"HandleHousingMessage", &Tgk_StageCtrl::HandleHousingMessage},
    // Ships, dice, the game-master view, fireworks, faction and organisation
    // records.
    {"HandleShipMessage", &Tgk_StageCtrl::HandleShipMessage},
    {"HandleDiceOpen", &Tgk_StageCtrl::HandleDiceOpen},
    {"HandleDiceResult", &Tgk_StageCtrl::HandleDiceResult},
    {"HandlePartyDice", &Tgk_StageCtrl::HandlePartyDice},
    {"HandleLotteryWordLine", &Tgk_StageCtrl::HandleLotteryWordLine},
    {"HandleLockList", &Tgk_StageCtrl::HandleLockList},
    {"HandleFireworks", &Tgk_StageCtrl::HandleFireworks},
    {"HandleFactionRecord", &Tgk_StageCtrl::HandleFactionRecord},
    {"HandleOrganisations", &Tgk_StageCtrl::HandleOrganisations},
    // Jail, organisation dissolution, item effects and service chat.
    {"HandleJailMessage", &Tgk_StageCtrl::HandleJailMessage},
    {"HandleOrgDissolved", &Tgk_StageCtrl::HandleOrgDissolved},
    {"HandleItemEffect", &Tgk_StageCtrl::HandleItemEffect},
    {"HandleServiceChat", &Tgk_StageCtrl::HandleServiceChat},
};

const std::array<Route, 256>& Routes() {
  static const std::array<Route, 256> table = [] {
    std::array<Route, 256> t{};
    for (const auto& row : kRoutes) {
      t[row.type].name = row.name;
      for (const auto& b : kBuilt)
        if (std::string_view(b.name) == row.name) t[row.type].handler = b.handler;
    }
    return t;
  }();
  return table;
}

bool IsBattleForward(uint32_t type) { return type == 198 || (type >= 210 && type <= 251) || type == 253; }

}  // namespace

const char* Tgk_StageCtrl::RouteName(uint32_t type) { return type > 255 ? nullptr : Routes()[type].name; }

bool Tgk_StageCtrl::HandlerBuilt(uint32_t type) { return type <= 255 && Routes()[type].handler != nullptr; }

void Tgk_StageCtrl::DispatchMessage(int signedType, const std::string& payload) {
  const auto type = static_cast<uint32_t>(signedType);
  LastOutcome = DispatchOutcome::Handled;
  if (type > 255) {
    RecordIgnored();
    return;
  }
  const Route& route = Routes()[type];
  if (!route.name) {
    RecordIgnored();
    return;
  }
  if (type == 151) {
    if (payload.empty()) throw RangeError("type 151 without its selector byte");
    const auto b = static_cast<uint8_t>(payload[0]);
    if (b >= 11 && b <= 30)
      HandleBallCards(payload);
    else if (b >= 31 && b <= 50)
      HandleLotto(payload);
    else
      RecordIgnored();
    return;
  }
  if (IsBattleForward(type)) {
    ForwardBattleMessage(static_cast<uint8_t>(type), payload);
    return;
  }
  if (type == 93) {
    ReceiveNoticeMessage(payload);
    return;
  }
  if (type == 252) {
    HandleVexaMessage(payload);
    return;
  }
  if (route.handler)
    (this->*route.handler)(payload);
  else
    RecordUnhandled(type, route.name, payload);
}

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

bool Tgk_StageCtrl::ListsEverySubCode(uint32_t type) {
  return type == 47 || type == 181 || type == 182 || type == 190 || type == 191;
}

std::span<const Tgk_StageCtrl::SubCodeRow> Tgk_StageCtrl::SubCodeTable(uint32_t type) {
  switch (type) {
    case 47:
      return PartySubCodes();
    case 181:
      return MiscSubCodes181();
    case 182:
      return SelfMadeArtSubCodes();
    case 190:
      return RoleEventSubCodes();
    case 191:
      return FamilySubCodes();
    case 169:
      return ContestSubCodes();
    case 183:
      return MercenaryPetSubCodes();
    case 184:
      return StateSubCodes();
    case 187:
      return HousingSubCodes();
    case 185:
      return MasterSubCodes();
    case 188:
      return EstateSubCodes();
    case 189:
      return LifeSkillSubCodes();
    case 194:
      return SeaHeadquartersSubCodes();
    default:
      return {};
  }
}

namespace {

const Tgk_StageCtrl::SubCodeRow* RowOf(std::span<const Tgk_StageCtrl::SubCodeRow> rows, uint8_t sub) {
  for (const auto& row : rows)
    if (sub >= row.First && sub <= row.Last) return &row;
  return nullptr;
}

}  // namespace

Tgk_StageCtrl::SubCodeRoute Tgk_StageCtrl::RouteOfSubCode(uint32_t type, uint8_t sub) {
  const SubCodeRow* row = RowOf(SubCodeTable(type), sub);
  if (row == nullptr) return ListsEverySubCode(type) ? SubCodeRoute::Unknown : SubCodeRoute::Ignored;
  if (row->Handler == nullptr && row->Name == nullptr) return SubCodeRoute::Ignored;
  return row->Handler != nullptr ? SubCodeRoute::Built : SubCodeRoute::NotBuilt;
}

void Tgk_StageCtrl::RunSubCodeTable(uint32_t type, const std::string& payload) {
  if (payload.empty()) throw RangeError("type " + std::to_string(type) + " without its sub-code");
  const auto sub = static_cast<uint8_t>(payload[0]);
  const SubCodeRow* row = RowOf(SubCodeTable(type), sub);
  if (row == nullptr) {
    if (ListsEverySubCode(type))
      RecordUnknown(type, sub, payload);
    else
      RecordIgnored();
    return;
  }
  if (row->Handler == nullptr) {
    if (row->Name != nullptr)
      RecordUnhandled(type, row->Name, payload);
    else
      RecordIgnored();
    return;
  }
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

void Tgk_StageCtrl::HandleLotto(const std::string& payload) {
  const auto sub = static_cast<uint8_t>(payload[0]);
  const std::string data = payload.substr(1);
  const auto notice = [](const std::string& text) {
    if (MessageLog != nullptr) MessageLog->ShowNotice(text, 0);
  };
  MessageReader r(data);
  switch (sub) {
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
      r.Bytes(6);
      std::string last;
      while (r.Has(33)) {
        const uint8_t kind = r.U8();
        r.Bytes(32);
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
      if (period == w.CurrentPeriod) {
        w.SalesClosed = 1;
        if (LottoPrizeWindow != nullptr) LottoPrizeWindow->CloseForm();
        w.CloseForm();
      }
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
      if (flag <= 1) w.SalesClosed = flag;
      return;
    }
    default:
      RecordUnhandled(151, "HandleLotto", std::string(1, '\x25') + data);
  }
}
