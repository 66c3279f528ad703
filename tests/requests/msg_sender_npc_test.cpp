// Work, NPC-command, event-report and contest requests.
#include "msg_sender_families_fixture.h"

namespace {

// Checks the exact bytes the request builder queues for each kind of request, and the arguments it
// must refuse. Most tests fill a table that pairs a builder call with a function rebuilding the
// expected message, and hand it to RunLayouts or RunRefusals. The map event tests drain the queue
// themselves, because their messages carry a sum over the whole body. Expected bytes use the
// sender's serial as it stands after the send, which is the one the message carries.
class NpcRequestTest : public FamilySenderTest {
 protected:
  // The map number 0x0102 has two different bytes, so a swapped order would show. It leads the
  // body of both map event messages.
  NpcRequestTest() { PlaceOwn(0, 0, 0x0102); }
  // Adds up the bytes of a body; an empty body gives 0 and {1, 5, 0} gives 6.
  static uint32_t SumOf(const std::string& body) {
    uint32_t sum = 0;
    // The cast matters where char is signed: byte 0xFB must add 251, not -5.
    for (char c : body) sum += static_cast<uint8_t>(c);
    return sum;
  }
};

}  // namespace

TEST_F(NpcRequestTest, Layouts) {
  // The four confirmations differ only in the kind byte, which also enters the check. For face-off
  // the kind stays out of the check: 2 is appended after it as one byte, while 0 and 4 leave no
  // trace. The contest command carries neither serial nor check.
  RunLayouts({
      {"event confirm 3", [](auto& s) { return s.SendEventConfirm(); },
       [](auto& s) { return B({87, 3}) + I(s.GetSerial()) + CheckSub(87, {}, s.GetSerial(), 3); }},
      {"event confirm 4", [](auto& s) { return s.SendEventConfirm4(); },
       [](auto& s) { return B({87, 4}) + I(s.GetSerial()) + CheckSub(87, {}, s.GetSerial(), 4); }},
      {"event confirm 5", [](auto& s) { return s.SendEventConfirm5(); },
       [](auto& s) { return B({87, 5}) + I(s.GetSerial()) + CheckSub(87, {}, s.GetSerial(), 5); }},
      {"event confirm 6", [](auto& s) { return s.SendEventConfirm6(); },
       [](auto& s) { return B({87, 6}) + I(s.GetSerial()) + CheckSub(87, {}, s.GetSerial(), 6); }},
      {"face-off kind 0 ends at the check", [](auto& s) { return s.SendFaceOff(1, 2, 0); },
       [](auto& s) { return B({145, 1, 2}) + I(s.GetSerial()) + Check(145, {1, 2}, s.GetSerial()); }},
      {"face-off kind 2 appended", [](auto& s) { return s.SendFaceOff(1, 2, 2); },
       [](auto& s) { return B({145, 1, 2}) + I(s.GetSerial()) + Check(145, {1, 2}, s.GetSerial()) + Bt(2); }},
      {"face-off kind 4 dropped", [](auto& s) { return s.SendFaceOff(3, 4, 4); },
       [](auto& s) { return B({145, 3, 4}) + I(s.GetSerial()) + Check(145, {3, 4}, s.GetSerial()); }},
      {"contest, any kind", [](auto& s) { return s.SendContestCommand(45, "d"); }, [](auto&) { return B({155, 45}) + "d"; }},
  });
}

// The kind decides which of the value and the data go into the message. Of the kinds listed, only
// 3 carries a serial and a check.
TEST_F(NpcRequestTest, WorkCommandsByKind) {
  std::vector<LayoutCase> cases;
  // These four kinds are not refused but shrink to the type byte, without even the kind. The
  // lambdas capture kind by value because they run after the loop has ended.
  for (int kind : {0, 16, 20, 255})
    cases.push_back({"type alone", [kind](auto& s) { return s.SendWorkCommand(kind, 5, "d"); },
                     [](auto&) { return B({147}); }});
  // Values go out as two bytes, low byte first, so 0x0102 becomes 2, 1. Kind 11 drops the value 9
  // and sends a mode byte in its place.
  cases.insert(cases.end(), {
      {"1 alone", [](auto& s) { return s.SendWorkCommand(1, 5, "d"); }, [](auto&) { return B({147, 1}); }},
      {"7 alone", [](auto& s) { return s.SendWorkCommand(7, 5, "d"); }, [](auto&) { return B({147, 7}); }},
      {"2 data", [](auto& s) { return s.SendWorkCommand(2, 5, "d"); }, [](auto&) { return B({147, 2}) + "d"; }},
      {"9 data", [](auto& s) { return s.SendWorkCommand(9, 5, B({1})); }, [](auto&) { return B({147, 9, 1}); }},
      {"15 data", [](auto& s) { return s.SendWorkCommand(15, 5, "d"); }, [](auto&) { return B({147, 15}) + "d"; }},
      {"3 guarded", [](auto& s) { return s.SendWorkCommand(3, 0x0102, "d"); },
       [](auto& s) { return B({147, 3, 2, 1}) + I(s.GetSerial()) + CheckSub(147, {0x0102}, s.GetSerial(), 3); }},
      {"4 value", [](auto& s) { return s.SendWorkCommand(4, 0x0102, "d"); }, [](auto&) { return B({147, 4, 2, 1}); }},
      {"6 value", [](auto& s) { return s.SendWorkCommand(6, 9, ""); }, [](auto&) { return B({147, 6, 9, 0}); }},
      {"5 value data", [](auto& s) { return s.SendWorkCommand(5, 9, "d"); }, [](auto&) { return B({147, 5, 9, 0}) + "d"; }},
      {"8 value data", [](auto& s) { return s.SendWorkCommand(8, 9, "d"); }, [](auto&) { return B({147, 8, 9, 0}) + "d"; }},
      {"11 mode 1 while the flag is clear", [](auto& s) { return s.SendWorkCommand(11, 9, "d"); },
       [](auto&) { return B({147, 11, 1}) + "d"; }},
  });
  // Must run before the flag below is set, as the kind 11 case expects it clear.
  RunLayouts(cases);
  // The mode byte is the reverse of this flag: clear gave 1 for kind 11, set gives 0 for kind 12.
  homeEditor.ArrangeMode = 1;
  RunLayouts({{"12 mode 0 while the flag is set", [](auto& s) { return s.SendWorkCommand(12, 9, "d"); },
               [](auto&) { return B({147, 12, 0}) + "d"; }}});
}

// The groups below cover kinds 1 to 23 once each; 0 and 24 on either side are refused in the
// Refusals test.
TEST_F(NpcRequestTest, NpcCommandsByKind) {
  std::vector<LayoutCase> cases;
  // Only the value follows the kind, as four bytes with the low byte first: 0x01020304 becomes 4,
  // 3, 2, 1.
  for (int kind : {1, 3, 12, 23})
    cases.push_back({"value", [kind](auto& s) { return s.SendNpcCommand(kind, 0x01020304, "d", 9); },
                     [kind](auto&) { return B({148, kind, 4, 3, 2, 1}); }});
  // Value, data and last argument are all dropped.
  for (int kind : {4, 5, 6, 7, 8, 9, 11, 13, 19, 20, 21, 22})
    cases.push_back({"bare", [kind](auto& s) { return s.SendNpcCommand(kind, 1, "d", 9); },
                     [kind](auto&) { return B({148, kind}); }});
  // Only the last argument is kept, as one byte.
  for (int kind : {10, 15})
    cases.push_back({"b", [kind](auto& s) { return s.SendNpcCommand(kind, 1, "d", 9); },
                     [kind](auto&) { return B({148, kind, 9}); }});
  // The data follows the kind directly, with no length before it.
  for (int kind : {14, 17, 18})
    cases.push_back({"data", [kind](auto& s) { return s.SendNpcCommand(kind, 1, "d", 9); },
                     [kind](auto&) { return B({148, kind}) + "d"; }});
  // Value and last argument together: 7 takes four bytes, then comes the 1.
  cases.push_back({"2 value b", [](auto& s) { return s.SendNpcCommand(2, 7, "d", 1); },
                   [](auto&) { return B({148, 2, 7, 0, 0, 0, 1}); }});
  // Here the last argument comes before the data, and the value 7 is dropped.
  cases.push_back({"16 b data", [](auto& s) { return s.SendNpcCommand(16, 7, "d", 1); },
                   [](auto&) { return B({148, 16, 1}) + "d"; }});
  RunLayouts(cases);
}

// The total is sent as a sign byte, 0 for negative and 1 otherwise, followed by its four bytes. So
// -5 gives 0, FB, FF, FF, FF, and zero counts as positive.
TEST_F(NpcRequestTest, MapEventReportSignSumAndLists) {
  struct Case {
    int32_t total;
    std::string totalBytes;
    std::vector<int64_t> conditions, effects;
  } cases[] = {
      {-5, B({0, 0xFB, 0xFF, 0xFF, 0xFF}), {}, {}},
      {5, B({1, 5, 0, 0, 0}), {0x0102}, {3, 4}},
      {0, B({1, 0, 0, 0, 0}), {}, {9}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.total);
    ASSERT_TRUE(sender->SendMapEventReport(0x0304, c.total, c.conditions, c.effects));
    const auto got = Drain();
    // Fatal, since got[0] is read below.
    ASSERT_EQ(got.size(), 1u);
    // Read after the send, so it is the serial this message carries.
    const uint32_t serial = sender->GetSerial();
    // The check covers the total alone, taken as unsigned, and not the event number or the lists.
    // The last byte counts the conditions; the effects have no count of their own.
    std::string body = W(0x0102) + I(serial) + W(0x0304) + Check(107, {static_cast<uint32_t>(c.total)}, serial) +
                       c.totalBytes + Bt(static_cast<int>(c.conditions.size()));
    // Conditions come first, then effects, two bytes each. The second case ends in 1, 2, 1, 3, 0,
    // 4, 0, starting with the count.
    for (int64_t v : c.conditions) body += W(static_cast<uint16_t>(v));
    for (int64_t v : c.effects) body += W(static_cast<uint16_t>(v));
    // The sum stands before the body but covers all of it, serial and check included, so it is
    // worked out last. The type byte is left out of it.
    EXPECT_EQ(got[0], Bt(107) + I(SumOf(body)) + body);
  }
}

// Same frame as the report, but the check takes no values: the 7 before it and the 0x0203 after it
// are covered only by the sum.
TEST_F(NpcRequestTest, MapEventEffect) {
  ASSERT_TRUE(sender->SendMapEventEffect(7, 0x0203));
  const uint32_t serial = sender->GetSerial();
  const std::string body = W(0x0102) + I(serial) + W(7) + Check(111, {}, serial) + W(0x0203);
  EXPECT_EQ(Drain(), std::vector<std::string>{Bt(111) + I(SumOf(body)) + body});
}

TEST_F(NpcRequestTest, TwoConfirmationsCarryDifferentSerials) {
  ASSERT_TRUE(sender->SendEventConfirm());
  ASSERT_TRUE(sender->SendEventConfirm());
  const auto got = Drain();
  ASSERT_EQ(got.size(), 2u);
  // Byte 0 is the type and byte 1 the kind, so the four bytes from index 2 are the serial.
  EXPECT_NE(got[0].substr(2, 4), got[1].substr(2, 4));
}

TEST_F(NpcRequestTest, Refusals) {
  // Each is one past its limit: the condition count is a single byte, at most 255, and an effect
  // has two bytes, at most 65535.
  const std::vector<int64_t> many(256, 1), wide = {65536};
  RunRefusals({
      {"npc kind 0", [](auto& s) { return s.SendNpcCommand(0, 1, "", 0); }},
      {"npc kind 24", [](auto& s) { return s.SendNpcCommand(24, 1, "", 0); }},
      {"npc kind 255", [](auto& s) { return s.SendNpcCommand(255, 1, "", 0); }},
      {"npc value negative", [](auto& s) { return s.SendNpcCommand(1, -1, "", 0); }},
      {"work value above 65535", [](auto& s) { return s.SendWorkCommand(4, 65536, ""); }},
      {"guarded work value above 65535", [](auto& s) { return s.SendWorkCommand(3, 65536, ""); }},
      {"256 conditions", [&](auto& s) { return s.SendMapEventReport(1, 1, many, {}); }},
      {"effect above 65535", [&](auto& s) { return s.SendMapEventReport(1, 1, {}, wide); }},
      {"event above 65535", [](auto& s) { return s.SendMapEventEffect(65536, 1); }},
  });
}

// Event confirmation, map event report and face-off all carry a check, and without key state the
// builder must refuse them. The tests above send the same requests successfully.
TEST_F(NpcRequestTest, GuardedRequestsNeedAKey) {
  // Clears the key state before the calls run; otherwise they would be accepted.
  KeyScheduleOutputs = KeyScheduleState{};
  RunRefusals({
      {"confirm", [](auto& s) { return s.SendEventConfirm(); }},
      {"map event", [](auto& s) { return s.SendMapEventReport(1, 1, {}, {}); }},
      {"face-off", [](auto& s) { return s.SendFaceOff(1, 1, 1); }},
  });
}
