// Cart, apprentice, study, strong-box and teleport requests.
#include "msg_sender_families_fixture.h"

using TeleportRequestTest = FamilySenderTest;

// Messages of type 153 with a sub-code byte. Texts that need a length get it in one byte, and an
// empty text still sends its 0, as strong box 36 shows with 153, 36, 0.
TEST_F(TeleportRequestTest, Layouts) {
  std::vector<LayoutCase> cases = {
      {"escort", [](auto& s) { return s.SendEscortCommand(B({3, 1})); }, [](auto&) { return B({153, 3, 1}); }},
      {"teacher", [](auto& s) { return s.SendTeacherRegister(); }, [](auto&) { return B({153, 15}); }},
      {"study art", [](auto& s) { return s.SendStudyArt(0x01020304, 0x0506, 7); },
       [](auto& s) {
         // The id takes four bytes and the art and the count a word each, all lowest byte first.
         // The check covers the id, the art and the serial but leaves out the count of 7.
         return B({153, 18, 4, 3, 2, 1, 6, 5, 7, 0}) + I(s.GetSerial()) +
                CheckSub(153, {0x01020304, 0x0506}, s.GetSerial(), 18);
       }},
      {"password confirm", [](auto& s) { return s.SendPasswordConfirm153("PW", "DK"); },
       [](auto&) { return B({153, 19, 2}) + "PW" + B({2}) + "DK"; }},
      {"strong box 36 empty", [](auto& s) { return s.SendStrongBoxRequest36(""); }, [](auto&) { return B({153, 36, 0}); }},
      {"strong box 44", [](auto& s) { return s.SendStrongBoxRequest44("ab"); }, [](auto&) { return B({153, 44, 2}) + "ab"; }},
      {"strong box item", [](auto& s) { return s.SendStrongBoxItem(1, 2, 3); }, [](auto&) { return B({153, 39, 1, 0, 2, 0, 3}); }},
  };
  using Fn = bool (Tgk_MsgSender::*)(const std::string&);
  // Requests that add nothing of their own: the sub-code, then the caller's data as given. A row
  // with the wrong method or number fails in the loop that turns these pairs into layout cases.
  const std::pair<Fn, int> dataOps[] = {
      {&Tgk_MsgSender::SendApprenticeRequest6, 6},  {&Tgk_MsgSender::SendApprenticeRequest7, 7},
      {&Tgk_MsgSender::SendApprenticeRequest8, 8},  {&Tgk_MsgSender::SendApprenticeRequest9, 9},
      {&Tgk_MsgSender::SendApprenticeRequest10, 10}, {&Tgk_MsgSender::SendApprenticeRequest11, 11},
      {&Tgk_MsgSender::SendArtTrainRequest12, 12},  {&Tgk_MsgSender::SendArtTrainRequest13, 13},
      {&Tgk_MsgSender::SendLearnRestriction, 14},   {&Tgk_MsgSender::SendApprenticeRequest16, 16},
      {&Tgk_MsgSender::SendArtTrainInfo, 17},       {&Tgk_MsgSender::SendApprenticeRequest20, 20},
      {&Tgk_MsgSender::SendPorterStore, 37},        {&Tgk_MsgSender::SendStrongBoxRequest38, 38},
      {&Tgk_MsgSender::SendStrongBoxRent, 40}};
  // Copies are captured so that each case keeps its own method and sub-code after the loop has
  // moved on.
  for (const auto& [fn, sub] : dataOps)
    cases.push_back({"data", [fn = fn](auto& s) { return (s.*fn)("d"); }, [sub = sub](auto&) { return B({153, sub}) + "d"; }});
  RunLayouts(cases);
}

// What a teleport request sends depends on the kind and on whether the role has a pending place,
// where 0 means none. A pending place blocks kinds 30, 31, 32 and 43. Kind 33 sends the place and
// clears it, while kind 34 sends 0 and the place and keeps it.
TEST_F(TeleportRequestTest, TeleportRule) {
  struct Case {
    const char* name;
    // The place before the call and the two arguments. Value is ignored by kinds 31, 32, 33 and
    // 43: 31 with value 4 sends 0.
    uint8_t pendingBefore, kind, value;
    // An empty list stands for a request that is held back, and the expected return value is
    // derived from it.
    std::vector<std::string> sent;
    uint8_t pendingAfter;
  } cases[] = {
      {"30 adds value and the bar's place", 0, 30, 4, {B({153, 30, 4, 9})}, 0},
      {"31 adds 0", 0, 31, 4, {B({153, 31, 0})}, 0},
      {"32 adds 0", 0, 32, 4, {B({153, 32, 0})}, 0},
      {"33 with none pending adds 0", 0, 33, 4, {B({153, 33, 0})}, 0},
      {"34 with none pending adds value", 0, 34, 2, {B({153, 34, 2})}, 0},
      {"43 adds nothing", 0, 43, 2, {B({153, 43})}, 0},
      {"33 sends the pending place and clears it", 5, 33, 1, {B({0x99, 0x21, 0x05})}, 0},
      {"34 sends 0 and the pending place, keeps it", 7, 34, 2, {B({0x99, 0x22, 0x00, 0x07})}, 7},
      {"43 with a pending place sends nothing", 7, 43, 2, {}, 7},
      {"30 with a pending place sends nothing", 7, 30, 2, {}, 7},
      {"31 with a pending place sends nothing", 7, 31, 2, {}, 7},
      {"32 with a pending place sends nothing", 7, 32, 2, {}, 7},
  };
  // Kind 30 takes this in as its last byte: value 4 with place 9 gives 153, 30, 4, 9. None of the
  // other kinds sends it.
  commands.TeleportPlace = 9;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Set anew for each row, as kind 33 changes it and would otherwise decide the outcome of the
    // row after it.
    role.PendingMemoryPoint = c.pendingBefore;
    EXPECT_EQ(sender->SendTeleportCommand(c.kind, c.value), !c.sent.empty());
    EXPECT_EQ(Drain(), c.sent);
    EXPECT_EQ(role.PendingMemoryPoint, c.pendingAfter);
  }
  // Two recalls in a row: the first sends place 5 and clears it, so the second finds none and
  // sends 0. The value alone could not tell these apart, as both calls pass 0.
  role.PendingMemoryPoint = 5;
  ASSERT_TRUE(sender->SendTeleportCommand(33, 0));
  ASSERT_TRUE(sender->SendTeleportCommand(33, 0));
  EXPECT_EQ(Drain(), (std::vector<std::string>{B({153, 33, 5}), B({153, 33, 0})}));
}

// With a place pending, only the recall kinds 33 and 34 send; every other
// kind sends nothing and shows nothing.
TEST_F(TeleportRequestTest, TeleportWithAPendingPlaceSendsOnlyKinds33And34) {
  commands.TeleportPlace = 9;
  for (uint8_t kind : {30, 31, 32, 43}) {
    // The cast makes the trace print a number; a uint8_t would be printed as a character.
    SCOPED_TRACE(static_cast<int>(kind));
    // Renewed on each pass, so that a kind which cleared the place could not unblock the next one.
    role.PendingMemoryPoint = 7;
    EXPECT_FALSE(sender->SendTeleportCommand(kind, 2));
    EXPECT_EQ(Drain(), std::vector<std::string>{});
    EXPECT_EQ(role.PendingMemoryPoint, 7);
    EXPECT_TRUE(log.Notices.empty());
  }
}

// Without the study window the request returns false. The serial stays at its starting 0, so the
// window must be looked at before a serial is drawn.
TEST_F(TeleportRequestTest, StudyArtNeedsItsWindow) {
  StudyWugonForm = nullptr;
  EXPECT_FALSE(sender->SendStudyArt(1, 2, 3));
  EXPECT_EQ(QueuedCount(), 0u);
  EXPECT_EQ(sender->GetSerial(), 0);
}

TEST_F(TeleportRequestTest, Refusals) {
  // One value past each limit: ids may not be negative, words end at 65535, and texts with a
  // length byte end at 255 characters.
  RunRefusals({
      {"study id negative", [](auto& s) { return s.SendStudyArt(-1, 1, 1); }},
      {"study art above 65535", [](auto& s) { return s.SendStudyArt(1, 65536, 1); }},
      {"study count above 65535", [](auto& s) { return s.SendStudyArt(1, 1, 65536); }},
      {"strong box text of 256", [](auto& s) { return s.SendStrongBoxRequest36(std::string(256, 'x')); }},
      {"password of 256", [](auto& s) { return s.SendPasswordConfirm153(std::string(256, 'x'), ""); }},
      {"item above 65535", [](auto& s) { return s.SendStrongBoxItem(65536, 1, 1); }},
  });
}
