// Jail, organisation-merge, horse, arcade, sea-zone and raw requests, and the
// type-193 requests written through the field writer.
#include "msg_sender_families_fixture.h"
#include "requests/daily_requests.h"

using JailRequestTest = FamilySenderTest;

TEST_F(JailRequestTest, Layouts) {
  RunLayouts({
      {"org 2", [](auto& s) { return s.SendOrgRequest2("d"); }, [](auto&) { return B({79, 2}) + "d"; }},
      {"merge 4", [](auto& s) { return s.SendOrgRequest(4, "org", 5); }, [](auto&) { return B({79, 4}) + "org"; }},
      {"merge 5", [](auto& s) { return s.SendOrgRequest(5, "pw", 5); }, [](auto&) { return B({79, 5, 5, 0, 0, 0}) + "pw"; }},
      {"merge 6 ignores the text", [](auto& s) { return s.SendOrgRequest(6, "pw", 5); },
       [](auto&) { return B({79, 6, 5, 0, 0, 0}); }},
      {"member query", [](auto& s) { return s.SendOrgMemberQuery(); }, [](auto&) { return B({79, 7}); }},
      {"jail rescue 300", [](auto& s) { return s.SendJailRescue(300); }, [](auto&) { return B({0x8B, 0x01, 0x2C, 0x01}); }},
      {"jail 2", [](auto& s) { return s.SendJailRequest2(1, 2); }, [](auto&) { return B({139, 2, 1, 0, 2, 0, 0, 0}); }},
      {"jail 3", [](auto& s) { return s.SendJailRequest3(2); }, [](auto&) { return B({139, 3, 2, 0, 0, 0}); }},
      {"arcade", [](auto& s) { return s.SendArcadeCommand(B({9, 1})); }, [](auto&) { return B({159, 9, 1}); }},
      {"arcade 1", [](auto& s) { return s.SendArcadeRequest1("d"); }, [](auto&) { return B({159, 1}) + "d"; }},
      {"horse", [](auto& s) { return s.SendHorseCommand(2); }, [](auto&) { return B({159, 2, 2}); }},
      {"horse 3", [](auto& s) { return s.SendHorseRequest3(); }, [](auto&) { return B({159, 3}); }},
      {"horse 4", [](auto& s) { return s.SendHorseRequest4(); }, [](auto&) { return B({159, 4}); }},
      {"horse 5", [](auto& s) { return s.SendHorseRequest5(); }, [](auto&) { return B({159, 5}); }},
      {"horse 6", [](auto& s) { return s.SendHorseRequest6(1); }, [](auto&) { return B({159, 6, 1}); }},
      {"leap: own position first", [](auto& s) { return s.SendLeap(1, 2, 3, 4); },
       [](auto&) { return B({159, 7, 1, 0, 2, 0, 3, 0, 4, 0}); }},
      {"learning points 165", [](auto& s) { return s.SendSeaRequest165(1, ""); }, [](auto&) { return B({165, 1}); }},
      {"sea base", [](auto& s) { return s.SendSeaBaseCommand(8, B({2})); }, [](auto&) { return B({166, 8, 2}); }},
      {"bar mail", [](auto& s) { return s.SendBarMail("m"); }, [](auto&) { return B({199, 3}) + "m"; }},
      {"stage data", [](auto& s) { return s.SendStageData199("d"); }, [](auto&) { return B({199, 4}) + "d"; }},
      {"raw", [](auto& s) { return s.SendRawMessage(B({77, 1, 2})); }, [](auto&) { return B({77, 1, 2}); }},
  });
}

TEST_F(JailRequestTest, Refusals) {
  RunRefusals({
      {"merge 3", [](auto& s) { return s.SendOrgRequest(3, "x", 1); }},
      {"merge 7", [](auto& s) { return s.SendOrgRequest(7, "x", 1); }},
      {"merge 5 negative", [](auto& s) { return s.SendOrgRequest(5, "x", -1); }},
      {"raw empty", [](auto& s) { return s.SendRawMessage(""); }},
      {"rescue above 65535", [](auto& s) { return s.SendJailRescue(65536); }},
      {"leap negative", [](auto& s) { return s.SendLeap(-1, 0, 0, 0); }},
  });
}

TEST_F(JailRequestTest, TypeOneNinetyThree) {
  struct Case {
    const char* name;
    std::function<bool()> op;
    std::function<std::string()> expected;
  } cases[] = {
      {"daily reward", [] { return SendDailyRewardClaim(); }, [] { return B({0xC1, 0x04, 0x02}); }},
      {"duel challenge", [] { return SendDuelChallenge(0x0102); }, [] { return B({193, 7, 1, 2, 1, 0, 0}); }},
      {"duel answer 101", [] { return SendDuelAnswer(5, 101); }, [] { return B({193, 7, 2, 5, 0, 0, 0, 0x65}); }},
      {"duel challenge, negative id as 32 bits", [] { return SendDuelChallenge(-2); },
       [] { return B({193, 7, 1, 0xFE, 0xFF, 0xFF, 0xFF}); }},
      {"map move: 21 bytes, signed fields as 32 bits",
       [] { return SendMoveMapRequest(2, 1305, -5, 70000); },
       [] {
         return B({193, 3, 2}) + I(protocol_profile::MoveMapMarker) + I(2) + W(1305) + I(static_cast<uint32_t>(-5)) +
                I(70000);
       }},
      {"compose kind 3", [] { return SendAutoCompose(3, 0x0102); },
       [this] {
         const uint32_t serial = sender->GetSerial();
         return B({193, 3, 3}) + I(protocol_profile::AutoComposeMarker) + W(0x0102) + I(serial) +
                CheckSub(193, {0x0102}, serial, 3);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(c.op());
    EXPECT_EQ(Drain(), std::vector<std::string>{c.expected()});
  }
}

TEST_F(JailRequestTest, ComposeOtherKindsCarryNoSerial) {
  ASSERT_TRUE(SendAutoCompose(2, 7));
  EXPECT_EQ(Drain(), std::vector<std::string>{B({193, 3, 3}) + I(protocol_profile::AutoComposeMarker) + W(7) +
                                              B({0, 0, 0, 0, 0})});
  EXPECT_EQ(sender->GetSerial(), 0);
}

TEST_F(JailRequestTest, TypeOneNinetyThreeSendsNothing) {
  EXPECT_FALSE(SendDuelChallenge(0));
  EXPECT_FALSE(SendDuelAnswer(0, 1));
  EXPECT_THROW(SendAutoCompose(3, 65536), RangeError);
  EXPECT_THROW(SendAutoCompose(2, -1), RangeError);
  EXPECT_EQ(QueuedCount(), 0u);
  EXPECT_EQ(sender->GetSerial(), 0);
}
