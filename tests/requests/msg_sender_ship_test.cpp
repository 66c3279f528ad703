// Ship, stall, advanced-skill, faction, role and child requests.
#include "msg_sender_families_fixture.h"

using ShipRequestTest = FamilySenderTest;

// Four request families share one shape, the type byte, the kind byte and then the caller's data
// unchanged, and differ just in type and highest kind. The child request has the same shape but
// takes its kind as a byte and accepts both ends of it, 0 and 255.
TEST_F(ShipRequestTest, CommonOperationRanges) {
  using Fn = bool (Tgk_MsgSender::*)(int, const std::string&);
  struct Case {
    const char* name;
    Fn fn;
    // Both limits are inclusive. For ship, 70 is sent as 156, 70 and the data, while 71 is
    // refused.
    int type, first, last;
  } cases[] = {{"ship", &Tgk_MsgSender::SendShipCommand, 156, 1, 70},
               {"stall", &Tgk_MsgSender::SendStallCommand, 160, 1, 50},
               {"faction", &Tgk_MsgSender::SendFactionCommand, 161, 1, 40},
               {"role", &Tgk_MsgSender::SendRoleCommand, 163, 1, 20}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both ends and the kind below the top must go out, which catches an upper limit set one or
    // two too low.
    for (int kind : {c.first, c.last, c.last - 1}) {
      ASSERT_TRUE((sender.get()->*c.fn)(kind, "d"));
      EXPECT_EQ(Drain(), std::vector<std::string>{B({c.type, kind}) + "d"});
    }
    // 255 would still fit the kind byte and -1 would turn into 255 if it were cut to a byte, so
    // the refusal has to come from the range check on the full int.
    for (int kind : {0, c.last + 1, 255, -1}) {
      EXPECT_THROW((sender.get()->*c.fn)(kind, "d"), RangeError) << kind;
      EXPECT_EQ(QueuedCount(), 0u);
    }
  }
  // No limit is applied here: 0 and 255, both refused by the four families above, are sent.
  for (int kind : {0, 200, 255}) {
    ASSERT_TRUE(sender->SendChildCommand(static_cast<uint8_t>(kind), "d"));
    EXPECT_EQ(Drain(), std::vector<std::string>{B({164, kind}) + "d"});
  }
}

// Sending a ship command drops the front effect of the scene, stops the running state and ends the
// events' wait for the server. The order matters: the range check must come first, or a refused
// kind would end an effect that no message answers.
TEST_F(ShipRequestTest, ShipCommandEndsTheRunningEffectOnlyWhenSent) {
  TTev_EventPack events;
  TTev_EventPack* savedEvents = MapEvents;
  // MapEvents is a global pointer, aimed at a local object here and put back below, before that
  // object goes out of scope.
  MapEvents = &events;
  // Two entries with different indexes tell which one was removed: after the send just index 3 may
  // remain, so the front one goes and not the whole queue.
  scene.AddEffect({})->TableIndex = 1;
  scene.AddEffect({})->TableIndex = 3;
  scene.EffectRunning = true;
  events.WaitingForServer = true;
  EXPECT_THROW(sender->SendShipCommand(71, ""), RangeError);
  EXPECT_EQ(scene.Effects.size(), 2u);
  EXPECT_TRUE(scene.EffectRunning);
  ASSERT_TRUE(sender->SendShipCommand(40, B({2})));
  ASSERT_EQ(scene.Effects.size(), 1u);
  EXPECT_EQ(scene.Effects.front().TableIndex, 3);
  EXPECT_FALSE(scene.EffectRunning);
  EXPECT_FALSE(events.WaitingForServer);
  MapEvents = savedEvents;
  scene.ClearEffectQueue();
  ASSERT_TRUE(sender->SendShipCommand(1, ""));  // an empty queue stays empty
  // Kinds 40 and 1 make the two messages; the refused 71 added none.
  EXPECT_EQ(Drain().size(), 2u);
}

// Sub-code 0 goes out as 4 and 32 goes out as 32, but the check is built with 4 in both cases. The
// three words travel in the reverse of their argument order: 0x0303, 0x0202, 0x0101 are passed and
// 0x0101 goes first.
TEST_F(ShipRequestTest, SkillPracticeSubCodes) {
  for (int sub : {0, 32}) {
    SCOPED_TRACE(sub);
    ASSERT_TRUE(sender->SendSkillPractice(1, 5, static_cast<uint8_t>(sub), 9, 0x0303, 0x0202, 0x0101));
    // Read after the send, because the request draws a new serial and both the message and its
    // check carry that one.
    const uint32_t serial = sender->GetSerial();
    EXPECT_EQ(Drain(), std::vector<std::string>{B({160, sub == 0 ? 4 : 32}) + I(serial) +
                                                B({1, 5, 1, 1, 2, 2, 3, 3, 9}) +
                                                CheckSub(160, {1, 5, 0x0101}, serial, 4)});
  }
}

TEST_F(ShipRequestTest, Layouts) {
  // The repair invite shows the widths in use: 5 takes four bytes, 45233 (0xB0B1) goes as 0xB1,
  // 0xB0, 2 takes a word and 9 a single byte.
  std::vector<LayoutCase> cases = {
      {"gold stove", [](auto& s) { return s.SendGoldStoveCommand(300); }, [](auto&) { return B({160, 29, 0x2C, 1}); }},
      {"gold stove 30", [](auto& s) { return s.SendGoldStoveTick(); }, [](auto&) { return B({160, 30}); }},
      {"skill 31", [](auto& s) { return s.SendSkillRequest31(); }, [](auto&) { return B({160, 31}); }},
      {"authorise worker", [](auto& s) { return s.SendAuthoriseWorker(0x0102, 0x0A0B0C0D); },
       [](auto&) { return B({160, 3, 2, 1, 0x0D, 0x0C, 0x0B, 0x0A}); }},
      {"book practice", [](auto& s) { return s.SendBookPractice(1, 7); }, [](auto&) { return B({160, 6, 1, 7}); }},
      {"repair invite", [](auto& s) { return s.SendRepairInvite(5, 45233, 2, 9); },
       [](auto&) { return B({160, 11, 5, 0, 0, 0, 0xB1, 0xB0, 2, 0, 9}); }},
      {"plain practice", [](auto& s) { return s.SendPlainPractice(); }, [](auto&) { return B({160, 28}); }},
  };
  using Fn = bool (Tgk_MsgSender::*)(const std::string&);
  const std::pair<Fn, int> dataOps[] = {
      {&Tgk_MsgSender::SendSkillWorkRequest, 1},    {&Tgk_MsgSender::SendRadarRequest, 2},
      {&Tgk_MsgSender::SendAreaPermitQuery, 7},    {&Tgk_MsgSender::SendRestoreItem, 8},
      {&Tgk_MsgSender::SendRepairItem, 12},
      {&Tgk_MsgSender::SendRepairCrystalAdd, 13}, {&Tgk_MsgSender::SendRepairCrystalRemove, 14},
      {&Tgk_MsgSender::SendRepairPayItem, 15},  {&Tgk_MsgSender::SendRepairMoney, 16},
      {&Tgk_MsgSender::SendRepairAnswer, 17}};
  // The init captures copy the method pointer and the sub-code into each lambda. C++17 does not
  // let a lambda capture a structured binding by its plain name, and a reference would not outlive
  // the loop pass.
  for (const auto& [fn, sub] : dataOps)
    cases.push_back({"data", [fn = fn](auto& s) { return (s.*fn)("d"); }, [sub = sub](auto&) { return B({160, sub}) + "d"; }});
  RunLayouts(cases);
}

TEST_F(ShipRequestTest, Refusals) {
  // The three words are named from the back: the last argument is w1 and the fifth is w3. A word
  // takes 0 to 65535, so 65536 and -1 are refused.
  RunRefusals({
      {"practice w1 above 65535", [](auto& s) { return s.SendSkillPractice(1, 1, 0, 1, 1, 1, 65536); }},
      {"practice w3 negative", [](auto& s) { return s.SendSkillPractice(1, 1, 0, 1, -1, 1, 1); }},
      {"gold stove above 65535", [](auto& s) { return s.SendGoldStoveCommand(65536); }},
  });
}
