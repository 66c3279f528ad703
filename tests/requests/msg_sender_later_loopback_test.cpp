// The later request families travel through the real link to the test
// server, which reads each by its layout and checks its serial, its check
// byte and, for the map-event reports, its sum. Polls wait for socket events,
// never a fixed time.
#include <algorithm>

#include "msg_sender_families_fixture.h"
#include "msg_sender_loopback_fixture.h"
#include "requests/daily_requests.h"
#include "res/item_table.h"
#include "windows/option_list_answers.h"
#include "test_server.h"

using testserver::TestServer;

namespace {

class LaterFamiliesLoopbackTest : public LoopbackFixture<FamilySenderTest> {};

}  // namespace

TEST_F(LaterFamiliesLoopbackTest, SocialAndEventRequestsDecode) {
  LogIn();
  PlaceOwn(10, 10, 300);
  settings.FriendNames = {"a"};
  settings.FriendMarks = {FriendChatMark};
  players.GetByIndex(players.AddPlayer(5))->SetName("a");
  const std::vector<int64_t> ids = {1, 2};
  SendAll({
      {"friends chat", [](auto& s) { return s.SendFriendsChat("hi"); }},
      {"org mail start", [](auto& s) { return s.SendOrgMailStart(); }},
      {"org mail", [](auto& s) { return s.SendOrgMail("m"); }},
      {"data sums", [](auto& s) { return s.SendDataSums(2, "d"); }},
      {"on/off switch", [](auto& s) { return s.SendOnOffSwitch(1); }},
      {"bar request 119", [](auto& s) { return s.SendBarRequest119(); }},
      {"world map open", [](auto& s) { return s.SendWorldMapOpen(); }},
      {"flower gift", [](auto& s) { return s.SendFlowerGift(1, 0, 200, 5); }},
      {"creature action 130", [&](auto& s) { return s.SendCreatureAction130(1, ids); }},
      {"creature action 131", [&](auto& s) { return s.SendCreatureAction131(2, ids); }},
      {"org diplomacy", [](auto& s) { return s.SendOrgDiplomacy(1, "o"); }},
      {"org diplomacy answer", [](auto& s) { return s.SendOrgDiplomacyAnswer(1, 1, "o"); }},
      {"marriage command", [](auto& s) { return s.SendMarriageCommand(std::string(1, 18)); }},
      {"propose marriage", [](auto& s) { return s.SendProposeMarriage(5); }},
      {"marriage item use", [](auto& s) { return s.SendMarriageItemUse(1, 2, 3); }},
      {"marriage request 11", [](auto& s) { return s.SendMarriageRequest11(5); }},
      {"marriage answer", [](auto& s) { return s.SendMarriageAnswer(5, 1); }},
      {"marriage request 14", [](auto& s) { return s.SendMarriageRequest14(5); }},
      {"org request 140", [](auto& s) { return s.SendOrgRequest140(); }},
      {"firework", [&](auto& s) { return s.SendFirework(2, 37012, 1, 1, 10, 10, 3, ids, 2, "t"); }},
      {"npc request 143", [](auto& s) { return s.SendNpcRequest143(7); }},
      {"org money", [](auto& s) { return s.SendOrgMoneyCommand(1, 2, 0); }},
      {"org money amount", [](auto& s) { return s.SendOrgMoneyCommand(2, 2, -1000); }},
      {"npc request 154", [](auto& s) { return s.SendNpcRequest154(7); }},
      {"event confirm", [](auto& s) { return s.SendEventConfirm(); }},
      {"event confirm", [](auto& s) { return s.SendEventConfirm4(); }},
      {"event confirm", [](auto& s) { return s.SendEventConfirm5(); }},
      {"event confirm", [](auto& s) { return s.SendEventConfirm6(); }},
      {"map event report", [](auto& s) { return s.SendMapEventReport(3, -5, {1, 2}, {3}); }},
      {"map event effect", [](auto& s) { return s.SendMapEventEffect(3, 4); }},
      {"face-off", [](auto& s) { return s.SendFaceOff(1, 2, 2); }},
      {"face-off", [](auto& s) { return s.SendFaceOff(1, 2, 0); }},
      {"work command (guarded)", [](auto& s) { return s.SendWorkCommand(3, 9, ""); }},
      {"work command", [](auto& s) { return s.SendWorkCommand(5, 9, "d"); }},
      {"work command", [](auto& s) { return s.SendWorkCommand(11, 9, "d"); }},
      {"work command (type alone)", [](auto& s) { return s.SendWorkCommand(20, 9, "d"); }},
      {"npc command", [](auto& s) { return s.SendNpcCommand(2, 9, "", 1); }},
      {"npc command", [](auto& s) { return s.SendNpcCommand(16, 9, "d", 1); }},
      {"contest command", [](auto& s) { return s.SendContestCommand(45, "d"); }},
  });
}

TEST_F(LaterFamiliesLoopbackTest, PetAndTableRequestsDecode) {
  LogIn();
  SendAll({
      {"hire mercenary", [](auto& s) { return s.SendHireMercenary(1, "n"); }},
      {"collect mercenary", [](auto& s) { return s.SendCollectMercenary(2); }},
      {"pet list choice (form 0)", [](auto& s) { return s.SendPetListChoice(0, 5, 0, "d"); }},
      {"pet list choice", [](auto& s) { return s.SendPetListChoice(1, 5, 1, ""); }},
      {"pet store", [](auto& s) { return s.SendPetStore(1, 3); }},
      {"pet store (scene)", [](auto& s) { return s.SendPetStore(2, 3); }},
      {"pet feed", [](auto& s) { return s.SendPetFeed(5); }},
      {"pet request 21", [](auto& s) { return s.SendPetRequest21(5); }},
      {"pet trade", [](auto& s) { return s.SendPetTrade(1, "d"); }},
      {"pet bank text", [](auto& s) { return s.SendPetBankCommand(28, "t", 0); }},
      {"pet bank money", [](auto& s) { return s.SendPetBankCommand(31, "", 5); }},
      {"pet life skill", [](auto& s) { return s.SendPetLifeSkill(2, 0, "t"); }},
      {"pet life skill", [](auto& s) { return s.SendPetLifeSkill(5, 1, "t"); }},
      {"pet life skill", [](auto& s) { return s.SendPetLifeSkill(6, 1, ""); }},
      {"imp name", [](auto& s) { return s.SendImpName(40, "n"); }},
      {"imp feed", [](auto& s) { return s.SendImpFeed(1, 2, 3); }},
      {"imp battle action", [](auto& s) { return s.SendImpCommand(45, "d", 9, 7); }},
      {"game table", [](auto& s) { return s.SendGameTableCommand(22, std::string("\x05\x00", 2)); }},
      {"game table (bare)", [](auto& s) { return s.SendGameTableCommand(5, "d"); }},
      {"sky lantern", [](auto& s) { return s.SendSkyLantern(5, 1, "abc"); }},
      {"password confirm", [](auto& s) { return s.SendPasswordConfirm152("P", "D"); }},
      {"mahjong", [](auto& s) { return s.SendMahjongCommand(41, 1, ""); }},
      {"mahjong", [](auto& s) { return s.SendMahjongCommand(48, 1, "d"); }},
      {"chess", [](auto& s) { return s.SendChessRequest66("d"); }},
      {"board move", [](auto& s) { return s.SendGoMove(1, 1, 1, 2, 3); }},
      {"board request", [](auto& s) { return s.SendGoRequest81(1, 1); }},
      {"board request", [](auto& s) { return s.SendGoBangRequest111(1, 1, 3, 0); }},
      {"board answer", [](auto& s) { return s.SendGoBangAnswer(1, 1); }},
      {"board line", [](auto& s) { return s.SendGoBangRequest113(1, 1, 1, 1, 1, 1); }},
      {"catching result", [](auto& s) { return s.SendCatchingGameResult(10); }},
      {"study request 170", [](auto& s) { return s.SendStudyRequest170(); }},
      {"baby command", [](auto& s) { return s.SendBabyCommand("d"); }},
      {"lottery kind", [](auto& s) { return s.SendLotteryKind(7); }},
      {"lottery word choice", [](auto& s) { return s.SendLotteryWordChoice(2); }},
      {"lottery request 5", [](auto& s) { return s.SendLotteryRequest5(0, 5); }},
      {"lottery request 5", [](auto& s) { return s.SendLotteryRequest5(3, 5); }},
      {"lottery number", [](auto& s) { return s.SendLotteryNumber(5); }},
      {"lottery range", [](auto& s) { return s.SendLotteryRange(1, 2); }},
      {"lottery period", [](auto& s) { return s.SendLotteryPeriod(2); }},
      {"lottery value", [](auto& s) { return s.SendLotteryRequest29(2); }},
      {"lottery data", [](auto& s) { return s.SendLotteryRequest25("d"); }},
  });
}

TEST_F(LaterFamiliesLoopbackTest, CartShipHouseAndJailRequestsDecode) {
  LogIn();
  role.PendingMemoryPoint = 7;
  SendAll({
      {"escort command", [](auto& s) { return s.SendEscortCommand(std::string(1, 3)); }},
      {"cart data", [](auto& s) { return s.SendApprenticeRequest20("d"); }},
      {"teacher register", [](auto& s) { return s.SendTeacherRegister(); }},
      {"study art", [](auto& s) { return s.SendStudyArt(5, 6, 7); }},
      {"password confirm", [](auto& s) { return s.SendPasswordConfirm153("P", "D"); }},
      {"teleport", [](auto& s) { return s.SendTeleportCommand(34, 1); }},
      {"teleport", [](auto& s) { return s.SendTeleportCommand(33, 1); }},
      {"teleport", [](auto& s) { return s.SendTeleportCommand(30, 1); }},
      {"teleport", [](auto& s) { return s.SendTeleportCommand(43, 1); }},
      {"strong box text", [](auto& s) { return s.SendStrongBoxRequest36(""); }},
      {"strong box item", [](auto& s) { return s.SendStrongBoxItem(1, 2, 3); }},
      {"ship command", [](auto& s) { return s.SendShipCommand(70, "d"); }},
      {"stall command", [](auto& s) { return s.SendStallCommand(41, "d"); }},
      {"faction command", [](auto& s) { return s.SendFactionCommand(14, "d"); }},
      {"role command", [](auto& s) { return s.SendRoleCommand(16, "d"); }},
      {"child command", [](auto& s) { return s.SendChildCommand(200, "d"); }},
      {"skill practice", [](auto& s) { return s.SendSkillPractice(1, 2, 0, 3, 4, 5, 6); }},
      {"skill practice", [](auto& s) { return s.SendSkillPractice(1, 2, 32, 3, 4, 5, 6); }},
      {"gold stove", [](auto& s) { return s.SendGoldStoveCommand(5); }},
      {"skill request", [](auto& s) { return s.SendSkillRequest31(); }},
      {"mail notice", [](auto& s) { return s.SendMailNotice(1); }},
      {"mail notice before sending", [](auto& s) { return s.PayConfession(1); }},
      {"storage open", [](auto& s) { return s.SendHomeBuildRequest(4); }},
      {"storage kind", [](auto& s) { return s.SendStorageKind(3); }},
      {"storage view", [](auto& s) { return s.SendStorageView(6, 1); }},
      {"storage item", [](auto& s) { return s.SendStorageItem(8, 1, 2, 3, 4); }},
      {"storage data", [](auto& s) { return s.SendHomeLayout(2, "d"); }},
      {"service 8", [](auto& s) { return s.SendHouseOrgPermitOff(); }},
      {"porter cancel", [](auto& s) { return s.SendPorterCancel(); }},
      {"centre user rights", [](auto& s) { return s.SendCenterUserRights(2, "d"); }},
      {"hq war entry", [](auto& s) { return s.SendHqWarEntry(70, ""); }},
      {"hq war attackers", [](auto& s) { return s.SendHqWarEntry(71, "d"); }},
      {"service 89", [](auto& s) { return s.SendBookTraining("d"); }},
      {"service 24", [](auto& s) { return s.SendHomeQuery(); }},
      {"service 55", [](auto& s) { return s.SendHirePageBoy(1); }},
      {"servant command", [](auto& s) { return s.SendServantCommand(86, ""); }},
      {"org request 2", [](auto& s) { return s.SendOrgRequest2("d"); }},
      {"org merge", [](auto& s) { return s.SendOrgRequest(4, "o", 0); }},
      {"org merge password", [](auto& s) { return s.SendOrgRequest(5, "p", 3); }},
      {"org merge value", [](auto& s) { return s.SendOrgRequest(6, "", 3); }},
      {"org member query", [](auto& s) { return s.SendOrgMemberQuery(); }},
      {"jail rescue", [](auto& s) { return s.SendJailRescue(300); }},
      {"jail request 2", [](auto& s) { return s.SendJailRequest2(1, 2); }},
      {"jail request 3", [](auto& s) { return s.SendJailRequest3(2); }},
      {"arcade command", [](auto& s) { return s.SendArcadeCommand(std::string(1, 9)); }},
      {"arcade request 1", [](auto& s) { return s.SendArcadeRequest1("d"); }},
      {"horse", [](auto& s) { return s.SendHorseCommand(2); }},
      {"horse", [](auto& s) { return s.SendHorseRequest4(); }},
      {"leap", [](auto& s) { return s.SendLeap(1, 2, 3, 4); }},
      {"learning points", [](auto& s) { return s.SendSeaRequest165(1, ""); }},
      {"sea base command", [](auto& s) { return s.SendSeaBaseCommand(9, "d"); }},
      {"bar mail", [](auto& s) { return s.SendBarMail("m"); }},
      {"stage data", [](auto& s) { return s.SendStageData199("d"); }},
      {"daily reward", [](auto&) { return SendDailyRewardClaim(); }},
      {"auto compose", [](auto&) { return SendAutoCompose(3, 9); }},
      {"duel challenge", [](auto&) { return SendDuelChallenge(5); }},
      {"duel answer", [](auto&) { return SendDuelAnswer(5, 101); }},
  });
}

TEST_F(LaterFamiliesLoopbackTest, OptionListAnswersDecode) {
  LogIn();
  const uint16_t saved = ItemIdIndex[601];
  ItemIdIndex[601] = 1;
  CoinPrizeTable = {{601, 10}};
  role.EntertainmentCoins = 100;
  SendAll({
      {"medicine take", [](auto& s) { return s.SendGameTableCommand(153, std::string("\x59\x02\x03\x00", 4)); }},
      {"rename", [](auto&) {
         OnRenameAnswer(nullptr, true, "Neo", 37750);
         return true;
       }},
      {"coin prize", [](auto&) {
         OnCoinPrizeAmount(nullptr, true, 3, 1);
         return true;
       }},
  });
  CoinPrizeTable.clear();
  ItemIdIndex[601] = saved;
}
