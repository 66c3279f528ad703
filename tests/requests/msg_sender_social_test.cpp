// Party, organisation, social, work, escort, recreation and rebirth requests:
// every layout, the refusals and the rebirth mode byte.
#include "battle/bx_fight.h"
#include "msg_sender_fixture.h"
#include "platform/errors.h"
#include "world/gk_scenectrl.h"

namespace {


// Fixture for the tests that point global game state at objects of their own.
class MsgSenderSocialTest : public MsgSenderTest {
 protected:
  // Runs after the test body has ended, when a fight or scene local to that body is already
  // destroyed. Without the reset both globals would keep pointing at dead objects while the base
  // fixture is torn down and the next test starts.
  ~MsgSenderSocialTest() override {
    CurrentFight = nullptr;
    GameScene = nullptr;
  }
};

}  // namespace

TEST_F(MsgSenderSocialTest, PartyAndOrganisationLayouts) {
  // Requests that carry one character id after their type.
  struct IdCase {
    const char* name;
    int type;
    bool (Tgk_MsgSender::*op)(int64_t);
  } ids[] = {
      {"join team", 40, &Tgk_MsgSender::SendJoinTeam},       {"invite", 44, &Tgk_MsgSender::SendInviteToTeam},
      {"look at", 102, &Tgk_MsgSender::SendLookAt},          {"npc query", 104, &Tgk_MsgSender::SendNpcQuery},
      {"corpse picker", 37, &Tgk_MsgSender::SendCorpsePicker}, {"mentor", 117, &Tgk_MsgSender::SendMentorVote},
      {"nominate", 68, &Tgk_MsgSender::SendNominate},        {"abdicate", 71, &Tgk_MsgSender::SendAbdicate},
      {"recruit", 78, &Tgk_MsgSender::SendRecruit},
  };
  // Each request is tried with a valid id and then with -1, which must be refused before anything
  // is queued.
  for (const IdCase& c : ids) {
    // Calling through a member pointer needs the raw pointer from get(), as the standard smart
    // pointers have no ->* operator.
    ASSERT_TRUE((sender.get()->*c.op)(100000123)) << c.name;
    // Draining here also empties the queue, so the count of 0 after the refusal speaks for the
    // refused call alone.
    EXPECT_EQ(Drain(), std::vector<std::string>{Bt(c.type) + I(100000123)}) << c.name;
    EXPECT_THROW((sender.get()->*c.op)(-1), RangeError) << c.name;
    EXPECT_EQ(QueuedCount(), 0u);
  }
  // Type 144 serves three shapes, told apart by length: command byte alone, with an id, or with an
  // id and an answer byte. Where a name follows an id, as in rank and expel, an id of 0 is still
  // sent as four zero bytes. Names at the end of a message carry no length.
  RunLayouts({
      {"create team", [](auto& s) { return s.SendCreateTeam("t"); }, [](auto&) { return Bt(38) + "t"; }},
      {"team command", [](auto& s) { return s.SendTeamCommand39(); }, [](auto&) { return Bt(39); }},
      {"leave party", [](auto& s) { return s.SendLeaveParty(); }, [](auto&) { return Bt(41); }},
      {"invite answer", [](auto& s) { return s.SendPartyInviteAnswer(1, 9); },
       [](auto&) { return Bt(45) + Bt(1) + I(9); }},
      {"challenge answer", [](auto& s) { return s.SendChallengeAnswer(2, 9); },
       [](auto&) { return Bt(49) + Bt(2) + I(9); }},
      {"org name", [](auto& s) { return s.SendOrgName("gang"); }, [](auto&) { return Bt(69) + "gang"; }},
      {"member rank", [](auto& s) { return s.SendSetMemberRank(0, 3, "bob"); },
       [](auto&) { return Bt(72) + I(0) + Bt(3) + "bob"; }},
      {"member command", [](auto& s) { return s.SendOrgMemberCommand(2, 5); },
       [](auto&) { return Bt(73) + Bt(2) + I(5); }},
      {"member title", [](auto& s) { return s.SendSetMemberTitle(5, "boss"); },
       [](auto&) { return Bt(77) + I(5) + "boss"; }},
      {"org decision", [](auto& s) { return s.SendOrgDecision(1, 5); }, [](auto&) { return Bt(79) + Bt(1) + I(5); }},
      {"expel", [](auto& s) { return s.SendExpelOrgMember(0, "bob"); }, [](auto&) { return Bt(80) + I(0) + "bob"; }},
      {"rule request", [](auto& s) { return s.SendOrgRuleRequest(3); }, [](auto&) { return Bt(81) + Bt(3); }},
      {"leader command", [](auto& s) { return s.SendOrgLeaderCommand(1); }, [](auto&) { return Bt(82) + Bt(1); }},
      {"org rules", [](auto& s) { return s.SendOrgRules("rules"); }, [](auto&) { return Bt(70) + "rules"; }},
      {"partner set", [](auto& s) { return s.SendPartnerSet(1, 8); }, [](auto&) { return Bt(144) + Bt(1) + I(8); }},
      {"partner answer", [](auto& s) { return s.SendPartnerAnswer(2, 8, 1); },
       [](auto&) { return Bt(144) + Bt(2) + I(8) + Bt(1); }},
      {"partner command", [](auto& s) { return s.SendPartnerCommand(4); }, [](auto&) { return Bt(144) + Bt(4); }},
  });
}

// These layouts differ in where the serial and the check stand and in what the check covers, so
// none can be derived from another. The check often covers just the leading values: for work it
// takes 1, 2 and 3 but not the two words or the last byte.
TEST_F(MsgSenderSocialTest, WorkAndEscortLayouts) {
  // Odd job, compose and escort accept check their first value alone, and compose puts its
  // remaining fields after the check. Receive goods has no serial, and its check, over 5, which is
  // also the length of "goods", stands before the text. In the consignment and the bounty licence
  // the text is followed by other fields, so a length byte comes first.
  RunLayouts({
      {"work", [](auto& s) { return s.SendWork(1, 2, 3, 4, 5, 6); },
       [](auto& s) {
         // The lambda gets the sender because the serial is known only once the request has drawn
         // it; GetSerial reads it back without drawing another.
         return Bt(90) + S(s) + Bt(1) + Bt(2) + Bt(3) + W(4) + W(5) + Bt(6) + Check(90, {1, 2, 3}, s.GetSerial());
       }},
      {"work choice", [](auto& s) { return s.SendWorkChoice(1, 300); }, [](auto&) { return Bt(91) + Bt(1) + W(300); }},
      {"work result", [](auto& s) { return s.SendWorkResult(1, 2, 3, 4, 5); },
       [](auto& s) {
         return Bt(92) + S(s) + Bt(1) + Bt(2) + W(3) + W(4) + Bt(5) + Check(92, {1, 2}, s.GetSerial());
       }},
      {"begin work", [](auto& s) { return s.SendBeginWork(45006, 0, 60); },
       [](auto&) { return Bt(95) + W(45006) + W(0) + Bt(60); }},
      {"odd job", [](auto& s) { return s.SendOddJob(1, 2, 3); },
       [](auto& s) { return Bt(60) + W(1) + W(2) + Bt(3) + S(s) + Check(60, {1}, s.GetSerial()); }},
      {"compose", [](auto& s) { return s.SendCompose(700, 1, 2, 3); },
       [](auto& s) { return Bt(27) + W(700) + S(s) + Check(27, {700}, s.GetSerial()) + W(1) + W(2) + Bt(3); }},
      {"escort job kind", [](auto& s) { return s.SendEscortJobKind(4); }, [](auto&) { return Bt(64) + Bt(4); }},
      {"escort jobs", [](auto& s) { return s.SendEscortJobRequest(); }, [](auto&) { return Bt(62); }},
      {"escort accept", [](auto& s) { return s.SendEscortAccept(1, 2, 3); },
       [](auto& s) { return Bt(65) + W(1) + W(2) + Bt(3) + S(s) + Check(65, {1}, s.GetSerial()); }},
      {"consignment", [](auto& s) { return s.SendConsignment("ann", 1, 2, 3, 4); },
       [](auto&) { return Bt(61) + Bt(3) + "ann" + W(1) + W(2) + Bt(3) + Bt(4); }},
      {"receive goods: check first", [](auto& s) { return s.SendReceiveGoods("goods"); },
       [](auto&) { return Bt(63) + Check(63, {5}) + "goods"; }},
      {"bounty licence", [](auto& s) { return s.SendBountyLicence("lic", 9); },
       [](auto&) { return Bt(100) + Bt(3) + "lic" + I(9); }},
      {"bounty request", [](auto& s) { return s.SendBountyRequest(); }, [](auto&) { return Bt(101); }},
  });
  // Begin work also remembers its first argument on the role, and the requests that ran after it
  // must not have changed that.
  EXPECT_EQ(role.ToolItem, 45006);
}

// The length travels in one byte. 256 cut to a byte would read as 0, and the receiver would take
// the text for the fields that follow, so such a text has to be refused and not shortened.
TEST_F(MsgSenderSocialTest, LongTextsAreRefusedNotWrapped) {
  const std::string t256(256, 'n');
  EXPECT_THROW(sender->SendConsignment(t256, 1, 1, 1, 1), RangeError);
  EXPECT_THROW(sender->SendBountyLicence(t256, 1), RangeError);
  EXPECT_EQ(QueuedCount(), 0u);
  // 255 is the largest length that fits and must still be sent.
  EXPECT_TRUE(sender->SendBountyLicence(std::string(255, 'n'), 1));
}

TEST_F(MsgSenderSocialTest, RecreationLayouts) {
  // Type 135 has two shapes: with a number the byte is followed by four more, and the plain
  // command ends after the byte. For activity end the check covers both values together with the
  // serial.
  RunLayouts({
      {"recreation", [](auto& s) { return s.SendRecreation(2); }, [](auto&) { return Bt(125) + Bt(2); }},
      {"dice bet", [](auto& s) { return s.SendDiceBet("bet"); }, [](auto&) { return Bt(126) + "bet"; }},
      {"team dice", [](auto& s) { return s.SendTeamDice(5, 100); }, [](auto&) { return Bt(135) + Bt(5) + I(100); }},
      {"team dice command", [](auto& s) { return s.SendTeamDiceCommand(3); }, [](auto&) { return Bt(135) + Bt(3); }},
      {"lottery", [](auto& s) { return s.SendLotteryNumbers(4, 9, 49); },
       [](auto&) { return Bt(132) + Bt(4) + Bt(9) + Bt(49); }},
      {"activity end", [](auto& s) { return s.SendActivityEnd(2, 7); },
       [](auto& s) { return Bt(110) + S(s) + Bt(2) + Bt(7) + Check(110, {2, 7}, s.GetSerial()); }},
  });
}

// Activity end is silently held back, with false and no exception, while a fight is on or the
// scene kind is 2. The two conditions are tried separately, so each must be enough on its own.
TEST_F(MsgSenderSocialTest, ActivityEndHeldBackInAFightOrSceneKindTwo) {
  TBX_Fight fight;
  Tgk_SceneCtrl scene;
  GameScene = &scene;
  // Scene kinds 0 and 3 let the request through, which shows that 2 is singled out and is not a
  // lower limit.
  struct Case {
    bool fighting;
    int sceneKind;
    bool sent;
  } cases[] = {{false, 0, true}, {true, 0, false}, {false, 2, false}, {false, 3, true}};
  for (const Case& c : cases) {
    CurrentFight = c.fighting ? &fight : nullptr;
    scene.SceneKind = c.sceneKind;
    // Taken before the call so that a held-back request can be shown to use up no serial. Drawing
    // one for a message that never goes out would move the numbering on for nothing.
    const int32_t serial = sender->GetSerial();
    EXPECT_EQ(sender->SendActivityEnd(2, 1), c.sent);
    EXPECT_EQ(Drain().size(), c.sent ? 1u : 0u);
    if (!c.sent) {
      EXPECT_EQ(sender->GetSerial(), serial);
    }
  }
}

// Seven points go out as one byte each, followed by a mode byte that depends on the kind. Kind 1
// sends no mode byte at all, so its message has 8 bytes where the others have 9.
TEST_F(MsgSenderSocialTest, RebirthModeByteByKind) {
  // The last point does not fit a byte: 0x1FF is cut to its low byte 0xFF and is not refused,
  // unlike the oversized values of many other requests.
  const std::array<int32_t, 7> points = {1, 2, 3, 4, 5, 6, 0x1FF};
  const std::string seven = Bt(141) + Bt(1) + Bt(2) + Bt(3) + Bt(4) + Bt(5) + Bt(6) + Bt(0xFF);
  struct Case {
    int32_t kind;
    // Kinds 2, 5, 6 and 12 are mapped to 1, 2, 5 and 11; the other kinds tried, 0, 3, 4 and 13,
    // pass through as they are. The -1 exists just in this table and never reaches a message.
    int mode;  // -1: none
  } cases[] = {{1, -1}, {2, 1}, {5, 2}, {6, 5}, {12, 11}, {0, 0}, {3, 3}, {4, 4}, {13, 13}};
  for (const Case& c : cases) {
    ASSERT_TRUE(sender->SendRebirth(c.kind, points));
    EXPECT_EQ(Drain()[0], seven + (c.mode < 0 ? std::string() : Bt(c.mode))) << c.kind;
  }
}
