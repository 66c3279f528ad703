// Requests built by the request builder travel through the real link to the
// test server, which reads each by its layout and checks its serial and check
// byte. The test plays the stage machine and advances a fake clock by 20 ms
// per frame; polls wait for socket events, never a fixed time.
#include "support/chat_line.h"
#include <algorithm>

#include "msg_sender_fixture.h"
#include "msg_sender_loopback_fixture.h"
#include "net/race_course_table.h"
#include "ui/gk_menuhandler.h"
#include "windows/mir_studywugon.h"
#include "windows/vrn_gmform.h"
#include "test_server.h"

using testserver::TestServer;

namespace {

// Six of the seven tests log in over a loopback socket and hand SendAll a table that pairs layout
// names with builder calls. SendAll makes all the calls first, counts the messages each one
// queues, then runs frames until the server has accepted them, and compares the sorted names it
// decoded with the sorted expected ones. Neither sending order nor field values are checked there,
// only which layouts arrive and how often. The remaining test damages requests itself and reads
// the server's error list. Builder calls also read role fields and global objects, so a test sets
// these up before it sends.
class MsgSenderLoopbackTest : public LoopbackFixture<MsgSenderTest> {};

}  // namespace

// The login request is not in this table because LogIn already takes it from the server with
// Expect. SendAll reads the accepted count after that, so the wait covers just the requests listed
// here.
TEST_F(MsgSenderLoopbackTest, AccountRequestsDecode) {
  // Has to come before the other requests: it clears the key state and runs frames until an answer
  // arrives, whose four seed bytes Frame passes to KeySchedule.
  LogIn();
  // A name must equal the server's layout name exactly. A request that the server matches to no
  // layout comes back as "?" and fails the comparison.
  SendAll({
      {"dark code", [](auto& s) { return s.SendDarkCode("a", "b"); }},
      {"change password", [](auto& s) { return s.SendChangePassword("a", "b", "b"); }},
      {"create role", [](auto& s) { return s.SendCreateRole(1, "rec"); }},
      {"role entry check", [](auto& s) { return s.SendRoleEntryCheck(); }},
      {"choose role", [](auto& s) { return s.SendChooseRole(1, ""); }},
      {"delete role", [](auto& s) { return s.SendDeleteRole("PW", "DK"); }},
      {"confirmed action", [](auto& s) { return s.SendConfirmedAction("PW", "DK"); }},
      {"delete skill", [](auto& s) { return s.SendSkillDeletion("PW", "DK", 3, "art"); }},
      {"nickname", [](auto& s) { return s.SendNickname("nick"); }},
      {"address report", [](auto& s) { return s.SendAddressReport(); }},
      {"echo value", [](auto& s) { return s.SendEchoValue(99); }},
      {"introducer", [](auto& s) { return s.SendIntroducer(7, 10); }},
      {"logout", [](auto& s) { return s.SendLogout(); }},
  });
}

// Six different calls here share the layout "switch or state". The comparison cannot tell them
// apart, but it does require that name six times, and SendAll requires one message from each call.
TEST_F(MsgSenderLoopbackTest, ChatAndSwitchRequestsDecode) {
  LogIn();
  // Gives the chat bar two five-byte links before any chat request is built. Neither holds a zero
  // byte, so the plain literals keep all five bytes.
  SetChatLineLinks(bar, {"\x01\x02\x03\x04\x05", "\x06\x07\x08\x09\x0A"});
  // The list chat and value list data contain zero bytes, so they are built with an explicit
  // length of 5; without it the string would end after "\x01\x09" or "\x01\x05". Deleting an empty
  // set of mails must still return true and queue one message.
  SendAll({
      {"channel chat", [](auto& s) { return s.SendChannelChat(4, "hello"); }},
      {"private chat", [](auto& s) { return s.SendPrivateChat(258, "hi"); }},
      {"list chat", [](auto& s) { return s.SendListChat(std::string("\x01\x09\x00\x00\x00", 5) + "t"); }},
      {"channel switches", [](auto& s) { return s.SendChannelSwitches(std::string(26, '\x01')); }},
      {"switch or state", [](auto& s) { return s.SendSpecialSwitches("\x03\x01"); }},
      {"switch or state", [](auto& s) { return s.SendInteractionState(2); }},
      {"switch or state", [](auto& s) { return s.SendInteractionClosed(5); }},
      {"switch or state", [](auto& s) { return s.SendInteractionOpened(5); }},
      {"switch or state", [](auto& s) { return s.SendStateFlag(5, 1); }},
      {"switch or state", [](auto& s) { return s.SendCloseAuction(); }},
      {"value list", [](auto& s) { return s.SendValueList(std::string("\x01\x05\x00\x00\x00", 5)); }},
      {"mail check", [](auto& s) { return s.RequestMailList(); }},
      {"list choice", [](auto& s) { return s.RequestMailRead({2}); }},
      {"mail selection", [](auto& s) { return s.DeleteMails({}); }},
      {"archived mail", [](auto& s) { return s.SendMail("h", "b"); }},
  });
}

// Covers ordinary movement first and then a two-point race course, where one walk call queues
// several messages.
TEST_F(MsgSenderLoopbackTest, MovementAndGroupRequestsDecode) {
  LogIn();
  // The group lambdas capture this list by reference, which holds because SendAll runs them before
  // it returns.
  const std::vector<GroupMember> members = {{11, 1, 2}, {12, 3, 4}, {13, 5, 6}};
  // Puts the player at the point from which the four walks below start.
  PlaceOwn(100, 100);
  // All these calls run before the next frame, so the fake clock stands still between the four
  // walks. The two enter scene calls take the same arguments but must decode as two different
  // layouts, while SendSceneNotice86 and SendBoardChoice must share one.
  SendAll({
      {"walk", [](auto& s) { return s.SendWalk(100, 100, 200, 200); }},
      {"walk", [](auto& s) { return s.SendWalk(100, 100, 210, 200); }},
      {"walk", [](auto& s) { return s.SendWalk(100, 100, 220, 200); }},
      {"walk", [](auto& s) { return s.SendWalk(100, 100, 230, 200); }},  // marked
      {"position", [](auto& s) { return s.SendPosition(40, 50, 1); }},
      {"group positions", [&](auto& s) { return s.SendGroupPositions(40, 50, 1, members, 3); }},
      {"enter scene (marker)", [](auto& s) { return s.SendEnterSceneAlt(300, 40, 50, 0); }},
      {"enter scene", [](auto& s) { return s.SendEnterScene(300, 40, 50, 0); }},
      {"group move", [&](auto& s) { return s.SendGroupMove(2, members); }},
      {"group enter", [&](auto& s) { return s.SendGroupEnter(300, 1, members, 3); }},
      {"group follow", [](auto& s) { return s.SendGroupFollow(3); }},
      {"action to viewers", [](auto& s) { return s.SendActionToViewers(5, 1, {7, 8}, 2); }},
      {"placed", [](auto& s) { return s.SendPlaced(); }},
      {"scene notice 43", [](auto& s) { return s.SendSceneNotice43(); }},
      {"scene notice 59", [](auto& s) { return s.SendSceneNotice59(); }},
      {"board choice", [](auto& s) { return s.SendSceneNotice86(); }},
      {"board choice", [](auto& s) { return s.SendBoardChoice(9); }},
      {"scene notice 133", [](auto& s) { return s.SendSceneNotice133(); }},
  });
  // On the race map: race walk, then at a checkpoint a second race walk and
  // the checkpoint, and at the armed finish the finish.
  role.RaceRoute = 1;
  // With route 1 this picks the course point set below at index 1. The value has to move to 2
  // during the first race walk, or the later finish has no point to match.
  role.RaceCheckpoint = 1;
  // These are exactly the coordinates of point 1, so the player already stands on the checkpoint
  // when the walk is sent.
  PlaceOwn(7392, 2352, Tgk_MsgSender::RaceMap);
  // The table is indexed by route and then by checkpoint, matching the two role fields set above.
  RaceCourses.Set(1, 1, {7392, 2352, 3});
  RaceCourses.Set(1, 2, {7104, 2448, 0});  // a short course: its finish next
  // Armed before the first race walk although the finish lies at point 2. The first batch expects
  // no finish message, which shows that the flag alone does not cause one at point 1.
  role.RaceFinishArmed = true;
  // The first name splits at '|' into three, so that single call must add three messages to the
  // queue. The second call comes from the same place but adds only a race walk, since the
  // checkpoint has moved on to 2 and the player is not there.
  SendAll({
      {"race walk|race walk|race checkpoint", [](auto& s) { return s.SendWalk(1, 1, 5, 5); }},
      {"race walk", [&](auto& s) { return s.SendWalk(1, 1, 6, 6); }},
  });
  // Moves the player onto point 2, the finish of this short course.
  PlaceOwn(7104, 2448, Tgk_MsgSender::RaceMap);
  // Again one call and three messages, this time with the finish in place of the checkpoint.
  SendAll({
      {"race walk|race walk|race finish", [](auto& s) { return s.SendWalk(1, 1, 7, 7); }},
  });
  // Point 1 moved the checkpoint from 1 to 2, and the finish leaves it at 2.
  EXPECT_EQ(role.RaceCheckpoint, 2);
  // Sending the finish takes the flag down.
  EXPECT_FALSE(role.RaceFinishArmed);
  // The course table outlives the test, so a fresh one keeps route 1's points from reaching later
  // tests in the same run. A fatal check inside SendAll returns only from SendAll, so this line is
  // still reached.
  RaceCourses = RaceCourseTable();
}

// Sends one request with a damaged check byte, one intact and one with a jumped serial, and
// expects exactly two errors. The intact one in the middle shows that a bad check byte does not
// also put the serial out of step.
TEST_F(MsgSenderLoopbackTest, ServerFlagsABadCheckByteAndASkippedSerial) {
  LogIn();
  PlaceOwn(0, 0);
  ASSERT_TRUE(sender->SendWalk(0, 0, 9, 9));
  // The walk is the last entry only until something else is queued there, so this must directly
  // follow SendWalk. XOR with a non-zero value changes the byte whatever it held.
  link.NormalQueue.back()[11] ^= 0x5A;  // spoil the check byte
  ASSERT_TRUE(sender->SendEnterScene(1, 2, 3, 0));
  // Moves the serial on by ten without sending anything, so the next request no longer follows the
  // one before it.
  sender->SetSerial(sender->GetSerial() + 10);
  ASSERT_TRUE(sender->SendEnterScene(1, 2, 3, 0));
  // Four is the login, the walk and the two scene requests. Frames with errors count as accepted
  // too, otherwise this wait would run out.
  ASSERT_TRUE(RunUntil([&] { return server.FramesAccepted() >= 4; }));
  // Fatal on a wrong count, because the next lines index the list.
  ASSERT_EQ(server.FrameErrors().size(), 2u);
  // Errors are listed in order of arrival, so the walk, type 6, comes first.
  EXPECT_EQ(server.FrameErrors()[0], "type 6: wrong check byte");
  // Looks for part of the message only, so the serial numbers in it need not be known here.
  EXPECT_NE(server.FrameErrors()[1].find("out of step"), std::string::npos);
}

// Several layouts serve more than one call: SendBankMoney and SendBankTransfer both decode as
// "bank money", and SendEventStep1 and SendEventStep2 both as "event step". Use item and use inner
// force each appear twice with different arguments under the same name.
TEST_F(MsgSenderLoopbackTest, ItemAndCombatRequestsDecode) {
  LogIn();
  SendAll({
      {"use item", [](auto& s) { return s.SendUseItem(500, 7, 1, 1, 0); }},
      {"use item", [](auto& s) { return s.SendUseItem(500, 7, 1, 1, 5); }},
      {"drop item", [](auto& s) { return s.SendDropItem(1, 2, 3, 4, 5); }},
      {"drop", [](auto& s) { return s.SendDropPrepared("entries"); }},
      {"pick up", [](auto& s) { return s.SendPickUp(10, 20, 0, 30, 40); }},
      {"equip", [](auto& s) { return s.SendEquip(3, 9, 8, 7); }},
      {"unequip", [](auto& s) { return s.SendUnequip(9); }},
      {"store item", [](auto& s) { return s.SendStoreItem(1, 9, 8, 7, 50); }},
      {"bank money", [](auto& s) { return s.SendBankMoney(0, 1000); }},
      {"bank money", [](auto& s) { return s.SendBankTransfer(2, 1000, "bob"); }},
      {"open money box", [](auto& s) { return s.SendOpenMoneyBox(); }},
      {"escort hire", [](auto& s) { return s.SendEscortHire(4, 77); }},
      {"store check", [](auto& s) { return s.SendStoreCheck(1, 2, 3); }},
      {"open auction", [](auto& s) { return s.SendOpenAuction(); }},
      {"auction bid", [](auto& s) { return s.SendAuctionBid(3, 900); }},
      {"auction offer", [](auto& s) { return s.SendAuctionOffer(1, 2, 3, 4, 5, 600); }},
      {"trade request", [](auto& s) { return s.SendTradeRequest(4242); }},
      {"trade action", [](auto& s) { return s.SendTradeAction(3); }},
      {"trade item", [](auto& s) { return s.SendTradeItem(1, 2, 3, 4, 5); }},
      {"trade money", [](auto& s) { return s.SendTradeMoney(99); }},
      {"open service", [](auto& s) { return s.SendOpenService(36); }},
      {"store request", [](auto& s) { return s.SendStoreRequest("ab"); }},
      {"zone store request", [](auto& s) { return s.SendZoneStoreRequest("ab"); }},
      {"attack", [](auto& s) { return s.SendAttack(1234, 1, 1, 0, 3, 0, 0, 77, 0, 0, 0); }},
      {"select martial art", [](auto& s) { return s.SendSelectMartialArt(2, 300); }},
      {"skill command", [](auto& s) { return s.SendSkillCommand(10, ""); }},
      {"state report", [](auto& s) { return s.SendStateReport(1); }},
      {"use inner force", [](auto& s) { return s.SendUseInnerForce(1, 0); }},
      {"use inner force", [](auto& s) { return s.SendUseInnerForce(9, 4321); }},
      {"inner power choice", [](auto& s) { return s.SendInnerPowerChoice(2); }},
      {"study book", [](auto& s) { return s.SendBookLearning(1, 2, 3); }},
      {"event step", [](auto& s) { return s.SendEventStep1(); }},
      {"drill", [](auto& s) { return s.SendDrill(300, 5); }},
      {"study points", [](auto& s) {
         // The form lives only for this one call, and the builder can reach it only through the
         // global pointer.
         TMir_StudyWugon study;
         StudyWugonForm = &study;
         // The result is kept in a variable so that the pointer can be cleared before returning.
         const bool sent = s.SendStudyPoints(1, 2, 3);
         // Without this the global would point at a destroyed form when the next request in the
         // table is built.
         StudyWugonForm = nullptr;
         return sent;
       }},
      {"event step", [](auto& s) { return s.SendEventStep2(); }},
  });
}

// Some calls pass a zero or an empty text, such as SendCorpsePicker(0), SendRecreation(0) and the
// rank request with "". Each must still return true and queue exactly one message.
TEST_F(MsgSenderLoopbackTest, SocialWorkAndRecreationRequestsDecode) {
  LogIn();
  // Both rebirth calls read these seven values by reference, and kinds 1 and 7 must decode with
  // the same layout.
  const std::array<int32_t, 7> points = {1, 2, 3, 4, 5, 6, 7};
  SendAll({
      {"create team", [](auto& s) { return s.SendCreateTeam("t"); }},
      {"team command 39", [](auto& s) { return s.SendTeamCommand39(); }},
      {"join team", [](auto& s) { return s.SendJoinTeam(5); }},
      {"leave party", [](auto& s) { return s.SendLeaveParty(); }},
      {"invite to team", [](auto& s) { return s.SendInviteToTeam(500); }},
      {"party invite answer", [](auto& s) { return s.SendPartyInviteAnswer(1, 5); }},
      {"challenge answer", [](auto& s) { return s.SendChallengeAnswer(2, 5); }},
      {"look at", [](auto& s) { return s.SendLookAt(100000001); }},
      {"npc query", [](auto& s) { return s.SendNpcQuery(40000); }},
      {"corpse picker", [](auto& s) { return s.SendCorpsePicker(0); }},
      {"mentor vote", [](auto& s) { return s.SendMentorVote(5); }},
      {"nominate", [](auto& s) { return s.SendNominate(5); }},
      {"org name", [](auto& s) { return s.SendOrgName("g"); }},
      {"abdicate", [](auto& s) { return s.SendAbdicate(5); }},
      {"set member rank", [](auto& s) { return s.SendSetMemberRank(5, 2, ""); }},
      {"org member command", [](auto& s) { return s.SendOrgMemberCommand(1, 5); }},
      {"set member title", [](auto& s) { return s.SendSetMemberTitle(5, "t"); }},
      {"recruit", [](auto& s) { return s.SendRecruit(5); }},
      {"org decision", [](auto& s) { return s.SendOrgDecision(0, 5); }},
      {"expel org member", [](auto& s) { return s.SendExpelOrgMember(0, "x"); }},
      {"org rule request", [](auto& s) { return s.SendOrgRuleRequest(4); }},
      {"org leader command", [](auto& s) { return s.SendOrgLeaderCommand(2); }},
      {"org rules", [](auto& s) { return s.SendOrgRules("r"); }},
      {"partner set", [](auto& s) { return s.SendPartnerSet(1, 5); }},
      {"partner answer", [](auto& s) { return s.SendPartnerAnswer(2, 5, 1); }},
      {"partner command", [](auto& s) { return s.SendPartnerCommand(3); }},
      {"work", [](auto& s) { return s.SendWork(1, 2, 3, 4, 5, 6); }},
      {"work choice", [](auto& s) { return s.SendWorkChoice(1, 2); }},
      {"work result", [](auto& s) { return s.SendWorkResult(1, 2, 3, 4, 5); }},
      {"begin work", [](auto& s) { return s.SendBeginWork(45011, 0, 60); }},
      {"odd job", [](auto& s) { return s.SendOddJob(1, 2, 3); }},
      {"compose", [](auto& s) { return s.SendCompose(700, 0, 0, 0); }},
      {"escort job kind", [](auto& s) { return s.SendEscortJobKind(2); }},
      {"escort job request", [](auto& s) { return s.SendEscortJobRequest(); }},
      {"escort accept", [](auto& s) { return s.SendEscortAccept(1, 2, 3); }},
      {"consignment", [](auto& s) { return s.SendConsignment("ann", 1, 2, 3, 4); }},
      {"receive goods", [](auto& s) { return s.SendReceiveGoods("goods"); }},
      {"bounty licence", [](auto& s) { return s.SendBountyLicence("lic", 9); }},
      {"bounty request", [](auto& s) { return s.SendBountyRequest(); }},
      {"recreation", [](auto& s) { return s.SendRecreation(0); }},
      {"dice bet", [](auto& s) { return s.SendDiceBet("b"); }},
      {"team dice", [](auto& s) { return s.SendTeamDice(1, 5); }},
      {"team dice command", [](auto& s) { return s.SendTeamDiceCommand(4); }},
      {"lottery numbers", [](auto& s) { return s.SendLotteryNumbers(1, 2, 3); }},
      {"activity end", [](auto& s) { return s.SendActivityEnd(2, 10); }},
      {"rebirth", [&](auto& s) { return s.SendRebirth(1, points); }},
      {"rebirth", [&](auto& s) { return s.SendRebirth(7, points); }},
  });
}

// Five builder calls must decode as "gm command" and three as "gm inspect", whatever their kinds
// and extra values.
TEST_F(MsgSenderLoopbackTest, GameMasterRequestsDecode) {
  Tgk_MenuHandler menu;
  VRN_GMForm panel;
  // Both globals are set before LogIn, so they are in place for every frame this test runs.
  GameMenuHandler = &menu;
  GmPanel = &panel;
  LogIn();
  SendAll({
      {"gm command", [](auto& s) { return s.SendGmCommand(5, 3); }},
      {"gm command", [](auto& s) { return s.SendGmCommandText(5, 8, "name"); }},
      {"gm command", [](auto& s) { return s.SendGmCommandValue(5, 10, 300); }},
      {"gm command", [](auto& s) { return s.SendGmCommandExt(5, 12, 300, 2); }},
      {"gm command", [](auto& s) { return s.SendGmJail(5, 6, 3); }},
      {"gm inspect", [](auto& s) { return s.SendGmInspect(0, 0); }},
      {"gm inspect", [](auto& s) { return s.SendGmInspect(2, 77); }},
      {"gm inspect", [](auto& s) { return s.SendGmInspect(3, 9); }},
      {"hq scene", [](auto& s) { return s.SendHqScene(); }},
  });
  // Menu and panel are locals, so the globals must let go of them before the test ends. This still
  // runs when a fatal check inside LogIn or SendAll fails, since that returns only from the
  // helper.
  GameMenuHandler = nullptr;
  GmPanel = nullptr;
}
