// Request rows checked field by field with values that tell the fields apart:
// the order of the fields, the fields the check bytes cover, sub-codes at the
// edges of their ranges, texts and counts at their limits, and the state the
// game-master requests remember.
#include <array>
#include <filesystem>
#include <fstream>

#include "battle/bx.h"
#include "msg_sender_families_fixture.h"
#include "platform/errors.h"
#include "res/gk_file.h"
#include "support/temp_dir.h"
#include "ui/gk_menuhandler.h"
#include "windows/vrn_gmform.h"

namespace {

using RequestRowsTest = FamilySenderTest;

}  // namespace

// Two-byte values such as 0x0102 and 0x0A0B have different high and low bytes, so swapped fields
// or a swapped byte order change the row: 0x0A0B goes out as 0B 0A. The all-zero drop is its type
// byte plus nine zeros, because the fields take 2 + 2 + 1 + 2 + 2 bytes. It also shows that zero
// arguments are sent, not refused.
TEST_F(RequestRowsTest, ItemRowsWithDistinctValues) {
  RunLayouts({
      // The check byte covers item and amount, not the flag.
      {"use item: check over item and amount", [](auto& s) { return s.SendUseItem(500, 7, 2, 3, 0); },
       [](auto& s) {
         // The last argument follows the check as a four-byte number, so a 0 still takes four
         // bytes here.
         return Bt(11) + W(500) + W(7) + Bt(2) + Bt(3) + S(s) + Check(11, {500, 3}, s.GetSerial()) + I(0);
       }},
      {"drop with all zeros", [](auto& s) { return s.SendDropItem(0, 0, 0, 0, 0); },
       [](auto&) { return Bt(13) + std::string(9, '\0'); }},
      {"store item from an item box (kind 0)", [](auto& s) { return s.SendStoreItem(0, 0x0102, 0x0304, 5, 2); },
       [](auto& s) {
         // The check takes its inputs in a different order from the row: the closing amount 2
         // comes first, then the kind 0. The two item numbers and the byte 5 are left out of it.
         return Bt(34) + Bt(0) + W(0x0102) + W(0x0304) + Bt(5) + W(2) + S(s) + Check(34, {2, 0}, s.GetSerial());
       }},
      {"bank withdraw (kind 1), the largest amount", [](auto& s) { return s.SendBankMoney(1, 4294967295LL); },
       [](auto& s) {
         // 4294967295 is FF FF FF FF, the highest amount four bytes can hold. The next test covers
         // the value one above it.
         return Bt(33) + Bt(1) + B({0xFF, 0xFF, 0xFF, 0xFF}) + S(s) + Check(33, {4294967295u, 1}, s.GetSerial());
       }},
      {"bank transfer: the name's bytes unchanged", [](auto& s) { return s.SendBankTransfer(2, 5, "张三"); },
       [](auto& s) { return Bt(33) + Bt(2) + I(5) + S(s) + Check(33, {5, 2}, s.GetSerial()) + std::string("张三"); }},
      {"second trade item action (kind 2)", [](auto& s) { return s.SendTradeItem(2, 0x0A0B, 0x0C0D, 3, 4); },
       [](auto&) { return B({28, 1, 3, 2, 4, 0, 0x0B, 0x0A, 0x0D, 0x0C, 3, 4}); }},
      {"open service from the talk window (36)", [](auto& s) { return s.SendOpenService(36); },
       [](auto& s) { return Bt(9) + W(36) + S(s) + Check(9, {36}, s.GetSerial()); }},
  });
}

// The parameters are wider than the four-byte fields, so 4294967296 reaches the methods intact.
// Cut to four bytes it would become 0 and look like an ordinary request, so the range has to be
// tested before the value is narrowed.
TEST_F(RequestRowsTest, FourByteFieldsAboveTheUnsignedRangeQueueNothing) {
  RunRefusals({
      {"bank money", [](auto& s) { return s.SendBankMoney(0, 4294967296LL); }},
      {"bank transfer", [](auto& s) { return s.SendBankTransfer(2, 4294967296LL, "a"); }},
      {"auction offer price", [](auto& s) { return s.SendAuctionOffer(1, 2, 3, 4, 5, 4294967296LL); }},
      {"trade request partner", [](auto& s) { return s.SendTradeRequest(4294967296LL); }},
  });
}

TEST_F(RequestRowsTest, CombatRowsWithDistinctValues) {
  RunLayouts({
      {"attack: every field in its place", [](auto& s) { return s.SendAttack(1234, 1, 2, 3, 4, 5, 6, 7, 8, 0, 10); },
       [](auto& s) {
         // Six single bytes are followed by two four-byte and two two-byte fields. The check
         // covers 1234, 1, 2 and 4 and skips the 3 between them, so the inputs cannot be taken as
         // the first four arguments.
         return Bt(48) + I(1234) + B({1, 2, 3, 4, 5, 6}) + I(7) + I(8) + W(0) + W(10) + S(s) +
                Check(48, {1234, 1, 2, 4}, s.GetSerial());
       }},
      {"skill command, lowest sub-code", [](auto& s) { return s.SendSkillCommand(4, "a"); },
       [](auto&) { return Bt(150) + Bt(4) + "a"; }},
      {"skill command, highest sub-code", [](auto& s) { return s.SendSkillCommand(13, "b"); },
       [](auto&) { return Bt(150) + Bt(13) + "b"; }},
      {"inner force kind 10 with a byte value", [](auto& s) { return s.SendUseInnerForce(10, 3); },
       [](auto& s) { return Bt(98) + Bt(10) + S(s) + Check(98, {10}, s.GetSerial()) + I(3); }},
  });
}

// With a known id and an empty name, the row simply ends after its last number; no length or
// terminator stands in for the name. The id 300 in the partner answer does not fit in one byte,
// which shows that the field is wider.
TEST_F(RequestRowsTest, SocialRowsWithAKnownId) {
  RunLayouts({
      {"member rank for a known id, no name", [](auto& s) { return s.SendSetMemberRank(0x01020304, 5, ""); },
       [](auto&) { return B({72, 4, 3, 2, 1, 5}); }},
      {"expel a known id, no name", [](auto& s) { return s.SendExpelOrgMember(9, ""); },
       [](auto&) { return Bt(80) + I(9); }},
      {"org member command kind 1", [](auto& s) { return s.SendOrgMemberCommand(1, 0x0A0B0C0D); },
       [](auto&) { return B({73, 1, 0x0D, 0x0C, 0x0B, 0x0A}); }},
      {"partner answer refused", [](auto& s) { return s.SendPartnerAnswer(2, 300, 2); },
       [](auto&) { return Bt(144) + Bt(2) + I(300) + Bt(2); }},
  });
  // As four bytes, -1 would read the same as 4294967295, so negative ids must be refused before
  // narrowing. The expel row passes a name as well, which shows that a name does not make up for a
  // bad id.
  RunRefusals({
      {"partner set negative id", [](auto& s) { return s.SendPartnerSet(1, -1); }},
      {"org decision negative", [](auto& s) { return s.SendOrgDecision(1, -1); }},
      {"expel negative id", [](auto& s) { return s.SendExpelOrgMember(-1, "x"); }},
  });
}

TEST_F(RequestRowsTest, WorkAndEscortTextCounts) {
  // 255 is the longest name that the single length byte in front of it can describe. The lambdas
  // below capture this string by reference, so it has to outlive the RunLayouts call.
  const std::string n255(255, 'n');
  RunLayouts({
      {"consignment with a 255-byte name", [&](auto& s) { return s.SendConsignment(n255, 1, 2, 3, 4); },
       [&](auto&) { return Bt(61) + Bt(255) + n255 + W(1) + W(2) + Bt(3) + Bt(4); }},
      {"receive goods with no text: the check over length 0", [](auto& s) { return s.SendReceiveGoods(""); },
       [](auto&) { return Bt(63) + Check(63, {0}); }},
  });
}

// The points go out as seven single bytes in array order, and the mode byte closes the row. The
// falling values 9 to 3 make any reordering visible.
TEST_F(RequestRowsTest, RebirthModeBytesOfTheMiddleKinds) {
  const std::array<int32_t, 7> points = {9, 8, 7, 6, 5, 4, 3};
  const std::string seven = B({141, 9, 8, 7, 6, 5, 4, 3});
  // Kinds 7 to 11 are sent as the kind minus one, so 7 becomes 6 and 11 becomes 10, while 200 goes
  // out unchanged. A single subtraction for every kind would break the last pair.
  const std::pair<int32_t, int> cases[] = {{7, 6}, {8, 7}, {9, 8}, {10, 9}, {11, 10}, {200, 200}};
  for (const auto& [kind, mode] : cases) {
    ASSERT_TRUE(sender->SendRebirth(kind, points)) << kind;
    // Draining on each pass leaves the queue empty for the next kind, so the comparison expects
    // exactly one row.
    EXPECT_EQ(Drain(), std::vector<std::string>{seven + Bt(mode)}) << kind;
  }
}

TEST_F(RequestRowsTest, FriendsChatWithNoKnownMarkedFriendShowsNothing) {
  // Names and marks are parallel lists, so the entries pushed here belong together. No player
  // called "away" is added, which leaves the marked friend without a match.
  settings.FriendNames.push_back("away");
  settings.FriendMarks.push_back(FriendChatMark);
  // The log sizes are taken before the call, so the test measures what the call adds and does not
  // depend on the log starting empty.
  const size_t notices = log.Notices.size();
  const size_t lines = log.RawLines.size();
  EXPECT_FALSE(sender->SendFriendsChat("hello"));
  EXPECT_EQ(QueuedCount(), 0u);
  EXPECT_EQ(log.Notices.size(), notices);
  EXPECT_EQ(log.RawLines.size(), lines);
}

namespace {

// Points the global menu handler, panel, battle screen and scene at objects owned by the fixture,
// so a test can set the panel's input and read back what the menu handler remembers. The program
// folder is redirected as well, which keeps files written there inside the temporary folder.
class RequestRowsGmTest : public MsgSenderTest {
 protected:
  // Members are constructed before this body runs, so their addresses and the temporary path are
  // ready. The old ProgramDir must be saved before it is overwritten, or the destructor could not
  // put it back.
  RequestRowsGmTest() {
    GameMenuHandler = &menu;
    GmPanel = &panel;
    BattleScreen = &screen;
    GameScene = &scene;
    savedDir = ProgramDir;
    ProgramDir = dir.path().string() + "/";
  }
  // This body runs before the members are destroyed, so the globals are cleared while their
  // objects still exist. It also runs after a failed ASSERT, so later tests do not inherit
  // dangling pointers or the temporary folder.
  ~RequestRowsGmTest() override {
    GameMenuHandler = nullptr;
    GmPanel = nullptr;
    BattleScreen = nullptr;
    GameScene = nullptr;
    ProgramDir = savedDir;
  }
  Tgk_MenuHandler menu;
  VRN_GMForm panel;
  TBX screen;
  Tgk_SceneCtrl scene;
  TempDir dir;
  std::string savedDir;
};

}  // namespace

TEST_F(RequestRowsGmTest, CommandWithAnEmptyPanelTextRemembersTheEmptyText) {
  // Fills the remembered text first. Without this, an empty GmText at the end would not show that
  // the second request had overwritten it.
  ASSERT_TRUE(sender->SendGmCommandText(7, 13, "xy"));
  EXPECT_EQ(menu.GmText, "xy");
  // SendGmCommand has no text parameter; its text comes from the panel.
  panel.CommandText = "";
  ASSERT_TRUE(sender->SendGmCommand(8, 3));
  const auto got = Drain();
  ASSERT_EQ(got.size(), 2u);
  // Index 1 is the second request, since both rows are drained together. An empty text adds no
  // bytes, which leaves 1 + 4 + 1 = 6.
  EXPECT_EQ(got[1], Bt(115) + I(8) + Bt(3));
  EXPECT_EQ(got[1].size(), 6u);
  EXPECT_EQ(menu.GmText, "");
  EXPECT_EQ(menu.GmTarget, 8);
  EXPECT_EQ(menu.GmCommand, 3);
}

TEST_F(RequestRowsGmTest, JailRemembersTargetCommandAndDaysAndKeepsTheRest) {
  // The first two requests give the remembered fields known values: 300 and 4 from this one,
  // "keep" from the next. The jail request must then replace 300 with 9 and leave 4 and "keep"
  // alone.
  ASSERT_TRUE(sender->SendGmCommandExt(1, 12, 300, 4));
  ASSERT_TRUE(sender->SendGmCommandText(1, 13, "keep"));
  roster.OwnCharacter().Id = 1;
  // Emptying the list fixes its state, so the own id 1 is not in it when the jail request runs.
  sender->JailLogIds.clear();
  ASSERT_TRUE(sender->SendGmJail(0x01020304, 6, 9));
  const auto got = Drain();
  ASSERT_EQ(got.size(), 3u);
  // The two setup rows are still queued, so the jail row is at index 2. The days go out as a
  // single byte after the command.
  EXPECT_EQ(got[2], B({115, 4, 3, 2, 1, 6, 9}));
  EXPECT_EQ(menu.GmTarget, 0x01020304);
  EXPECT_EQ(menu.GmCommand, 6);
  EXPECT_EQ(menu.GmValue, 9);
  EXPECT_EQ(menu.GmByte, 4);
  EXPECT_EQ(menu.GmText, "keep");
}

// The jail log is "DOV_GM_Prison.txt" in the program folder.
TEST_F(RequestRowsGmTest, JailLogDefaults) {
  // A new sender is used so that nothing the fixture sets can hide the default. The field holds a
  // bare file name without a folder.
  Tgk_MsgSender fresh;
  EXPECT_EQ(fresh.JailLogFileName, "DOV_GM_Prison.txt");
}

// Some arguments do not reach the row: the 0 of the pet bank calls has no byte, and neither does
// the 9 of life skill 2. The texts follow the sub-code directly, without a length.
TEST_F(RequestRowsTest, PetRowsNotYetCheckedByteForByte) {
  RunLayouts({
      {"pet bank 28 with its text", [](auto& s) { return s.SendPetBankCommand(28, "put", 0); },
       [](auto&) { return B({151, 28}) + "put"; }},
      {"pet bank 29 with its text", [](auto& s) { return s.SendPetBankCommand(29, "take", 0); },
       [](auto&) { return B({151, 29}) + "take"; }},
      {"imp name with sub-code 40", [](auto& s) { return s.SendImpName(40, "imp"); },
       [](auto&) { return B({151, 40}) + "imp"; }},
      {"life skill 2", [](auto& s) { return s.SendPetLifeSkill(2, 9, "x"); }, [](auto&) { return B({151, 30, 2}) + "x"; }},
  });
}

TEST_F(RequestRowsTest, LotteryFieldRanges) {
  // 65536 cut to two bytes would be 0, a value the range request accepts, so it must be refused
  // and not shortened. The range request is tried with one bad field at a time, so both fields
  // need their own test.
  RunRefusals({
      {"lottery 22 above 65535", [](auto& s) { return s.SendLotteryRequest22(65536); }},
      {"lottery range number above 65535", [](auto& s) { return s.SendLotteryRange(65536, 1); }},
      {"lottery range value above 65535", [](auto& s) { return s.SendLotteryRange(1, 65536); }},
      {"lottery number negative", [](auto& s) { return s.SendLotteryNumber(-1); }},
      {"lottery period negative", [](auto& s) { return s.SendLotteryPeriod(-1); }},
  });
  // Number and value use opposite limits, 65535 and 0, so exchanging them would show. The lottery
  // number is a four-byte field and accepts values up to 4294967295.
  RunLayouts({
      {"lottery range at its limits", [](auto& s) { return s.SendLotteryRange(65535, 0); },
       [](auto&) { return B({162, 26, 0xFF, 0xFF, 0, 0}); }},
      {"lottery number, largest", [](auto& s) { return s.SendLotteryNumber(4294967295LL); },
       [](auto&) { return B({162, 11, 0xFF, 0xFF, 0xFF, 0xFF}); }},
  });
}

// Both rows are the type, the kind and the raw text, with no length, serial or check bytes.
TEST_F(RequestRowsTest, StallKindsAroundThePortableStall) {
  RunLayouts({
      {"stall 40", [](auto& s) { return s.SendStallCommand(40, "d"); }, [](auto&) { return B({160, 40}) + "d"; }},
      {"stall 41", [](auto& s) { return s.SendStallCommand(41, "e"); }, [](auto&) { return B({160, 41}) + "e"; }},
  });
}

TEST_F(RequestRowsTest, ServiceRowsOfTypeOneFiftyEight) {
  using DataFn = bool (Tgk_MsgSender::*)(const std::string&);
  using BareFn = bool (Tgk_MsgSender::*)();
  using ByteFn = bool (Tgk_MsgSender::*)(uint8_t);
  // The sub-code is written beside each method because some names do not carry it, such as
  // SendWishText with 62. A new request with a text payload can be covered by adding a pair here.
  const std::pair<DataFn, int> dataRows[] = {
      {&Tgk_MsgSender::SendServiceRequest45, 45}, {&Tgk_MsgSender::SendServiceRequest58, 58},
      {&Tgk_MsgSender::SendServiceRequest59, 59}, {&Tgk_MsgSender::SendServiceRequest60, 60},
      {&Tgk_MsgSender::SendWishText, 62},         {&Tgk_MsgSender::SendJewelBoxRequest65, 65},
      {&Tgk_MsgSender::SendJewelBoxRequest66, 66}, {&Tgk_MsgSender::SendServiceRequest67, 67},
      {&Tgk_MsgSender::SendServiceRequest68, 68}, {&Tgk_MsgSender::SendServiceRequest69, 69},
      {&Tgk_MsgSender::SendServiceRequest73, 73}, {&Tgk_MsgSender::SendServiceRequest74, 74},
      {&Tgk_MsgSender::SendServiceRequest75, 75}, {&Tgk_MsgSender::SendServiceRequest79, 79},
      {&Tgk_MsgSender::SendServiceRequest80, 80}, {&Tgk_MsgSender::SendServiceRequest81, 81},
      {&Tgk_MsgSender::SendServiceRequest82, 82}, {&Tgk_MsgSender::SendServiceRequest83, 83},
      {&Tgk_MsgSender::SendServiceRequest84, 84},
  };
  const std::pair<BareFn, int> bareRows[] = {
      {&Tgk_MsgSender::SendLogisticsRequest40, 40}, {&Tgk_MsgSender::SendLogisticsRequest42, 42},
      {&Tgk_MsgSender::SendLogisticsRequest44, 44}, {&Tgk_MsgSender::SendServiceRequest50, 50},
      {&Tgk_MsgSender::SendHireServant, 52},        {&Tgk_MsgSender::SendServiceRequest53, 53},
      {&Tgk_MsgSender::SendServiceRequest56, 56},   {&Tgk_MsgSender::SendServiceRequest57, 57},
      {&Tgk_MsgSender::SendServiceRequest61, 61},   {&Tgk_MsgSender::SendServiceRequest64, 64},
      {&Tgk_MsgSender::SendServiceRequest72, 72},
  };
  std::vector<LayoutCase> cases;
  // The init captures copy the method pointer and sub-code into the lambda. Structured bindings
  // cannot be captured by plain name before C++20, and a reference to the loop's own names would
  // not outlive the pass.
  for (const auto& [fn, sub] : dataRows)
    cases.push_back({"data", [fn = fn](auto& s) { return (s.*fn)("pq"); },
                     [sub = sub](auto&) { return B({158, sub}) + "pq"; }});
  for (const auto& [fn, sub] : bareRows)
    cases.push_back({"bare", [fn = fn](auto& s) { return (s.*fn)(); }, [sub = sub](auto&) { return B({158, sub}); }});
  const std::pair<ByteFn, int> byteRows[] = {{&Tgk_MsgSender::SendServiceRequest54, 54}};
  for (const auto& [fn, sub] : byteRows)
    cases.push_back({"byte", [fn = fn](auto& s) { return (s.*fn)(3); }, [sub = sub](auto&) { return B({158, sub, 3}); }});
  // Rows in a group share one label, so the traced index identifies a failure: 0 to 18 are data
  // rows, 19 to 29 bare rows and 30 the byte row. Index 20, for example, is the second bare row,
  // sub-code 42.
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(i);
    RunLayouts({cases[i]});
  }
}

TEST_F(RequestRowsTest, HomeStorageRowsOfTypeOneFiftySeven) {
  // The house input payload brings its own sub-code: 20 is the first payload byte, and the method
  // only puts the type in front. The mail notice is the exception to the test's name, as it goes
  // out under type 49.
  RunLayouts({
      {"storage view kind 5 with an index", [](auto& s) { return s.SendStorageView(5, 12); },
       [](auto&) { return B({157, 5, 12}); }},
      {"storage item kind 8", [](auto& s) { return s.SendStorageItem(8, 2, 65535, 0x0102, 4); },
       [](auto&) { return B({157, 8, 2, 0xFF, 0xFF, 2, 1, 4}); }},
      {"house input payload", [](auto& s) { return s.SendStorageData157d(B({20, 1})); }, [](auto&) { return B({157, 20, 1}); }},
      {"mail notice value 1", [](auto& s) { return s.SendMailNotice(1); }, [](auto&) { return B({49, 170, 1}); }},
  });
  RunRefusals({
      {"storage item y above 65535", [](auto& s) { return s.SendStorageItem(7, 1, 1, 65536, 1); }},
      {"storage open kind 0", [](auto& s) { return s.SendHomeBuildRequest(0); }},
      {"storage open kind 5", [](auto& s) { return s.SendHomeBuildRequest(5); }},
  });
}

TEST_F(RequestRowsTest, JailHorseAndSeaRowsAndRanges) {
  // The horse call passes 1, yet the row holds 2 before it, so the sender supplies that sub-code
  // itself. Merge kind 4 is given 0x01020304 because those bytes would be easy to spot if the
  // ignored value reached the row.
  RunLayouts({
      {"jail 2 at the field limits", [](auto& s) { return s.SendJailRequest2(65535, 4294967295LL); },
       [](auto&) { return B({139, 2, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}); }},
      {"horse from the horse object", [](auto& s) { return s.SendHorseCommand(1); }, [](auto&) { return B({159, 2, 1}); }},
      {"sea base kind 3 alone", [](auto& s) { return s.SendSeaBaseCommand(3, ""); }, [](auto&) { return B({166, 3}); }},
      {"sea base kind 9 with a text", [](auto& s) { return s.SendSeaBaseCommand(9, "t"); },
       [](auto&) { return B({166, 9}) + "t"; }},
      {"merge 4 ignores the value", [](auto& s) { return s.SendOrgRequest(4, "org", 0x01020304); },
       [](auto&) { return B({79, 4}) + "org"; }},
  });
  // Merge kind 6 uses its value and so refuses -1, unlike kind 4 above, which drops the value. The
  // leap row sets only its third argument out of range.
  RunRefusals({
      {"jail 2 index above 65535", [](auto& s) { return s.SendJailRequest2(65536, 1); }},
      {"jail 2 value negative", [](auto& s) { return s.SendJailRequest2(1, -1); }},
      {"jail 3 negative", [](auto& s) { return s.SendJailRequest3(-1); }},
      {"rescue negative", [](auto& s) { return s.SendJailRescue(-1); }},
      {"merge 6 negative", [](auto& s) { return s.SendOrgRequest(6, "", -1); }},
      {"leap target above 65535", [](auto& s) { return s.SendLeap(0, 0, 65536, 0); }},
  });
}

TEST_F(RequestRowsTest, FaceOffKindsOneAndThreeAreAppended) {
  // The kind follows the check and is not among its inputs, so the check is computed the same way
  // for 1 and 3.
  for (int kind : {1, 3}) {
    SCOPED_TRACE(kind);
    ASSERT_TRUE(sender->SendFaceOff(5, 6, kind));
    // The serial is read after the send and before another one, so that it is the number the
    // queued row carries.
    const int32_t s = sender->GetSerial();
    EXPECT_EQ(Drain(), std::vector<std::string>{B({145, 5, 6}) + I(s) + Check(145, {5, 6}, s) + Bt(kind)});
  }
  // With -1 the row ends at the check; no byte stands for the missing kind.
  ASSERT_TRUE(sender->SendFaceOff(5, 6, -1));
  const int32_t s = sender->GetSerial();
  EXPECT_EQ(Drain(), std::vector<std::string>{B({145, 5, 6}) + I(s) + Check(145, {5, 6}, s)});
}

// The second argument is 9 in every case and appears in none of the rows, so these kinds send just
// their sub-code and data.
TEST_F(RequestRowsTest, WorkCommandDataKindsNotYetChecked) {
  RunLayouts({
      {"10 list box payload", [](auto& s) { return s.SendWorkCommand(10, 9, B({1})); }, [](auto&) { return B({147, 10, 1}); }},
      {"13 data", [](auto& s) { return s.SendWorkCommand(13, 9, "d"); }, [](auto&) { return B({147, 13}) + "d"; }},
      {"14 data", [](auto& s) { return s.SendWorkCommand(14, 9, "d"); }, [](auto&) { return B({147, 14}) + "d"; }},
  });
}

TEST_F(RequestRowsTest, MapEventReportTakes255Conditions) {
  PlaceOwn(0, 0, 0x0102);
  // 255 is the highest count that fits the one-byte count field.
  const std::vector<int64_t> conditions(255, 0x0101);
  ASSERT_TRUE(sender->SendMapEventReport(1, 1, conditions, {}));
  const auto got = Drain();
  ASSERT_EQ(got.size(), 1u);
  // type, sum(4), map(2), serial(4), event(2), check, sign, total(4), count
  ASSERT_EQ(got[0].size(), 1u + 4 + 2 + 4 + 2 + 1 + 1 + 4 + 1 + 255 * 2);
  // The fields before the count take 1 + 4 + 2 + 4 + 2 + 1 + 1 + 4 = 19 bytes, so the count is at
  // index 19. The cast is needed because a signed char would read 255 as -1.
  EXPECT_EQ(static_cast<uint8_t>(got[0][19]), 255);
}

TEST_F(RequestRowsTest, FireworkCarries255Ids) {
  PlaceOwn(0, 0);
  const std::vector<int64_t> ids(255, 3);
  ASSERT_TRUE(sender->SendFirework(2, 37010, 1, 1, 5, 6, 2, ids, 255, "t"));
  const auto got = Drain();
  ASSERT_EQ(got.size(), 1u);
  // type, kind, item(2), slot(2), page, x(4), y(4), rnd, shape, check, n
  ASSERT_EQ(got[0].size(), 19u + 255 * 4 + 1);
  EXPECT_EQ(static_cast<uint8_t>(got[0][16]), 4);  // shape of 37010
  EXPECT_EQ(static_cast<uint8_t>(got[0][18]), 255);
  EXPECT_EQ(got[0].back(), 't');
}

TEST_F(RequestRowsTest, FriendsChatMarkIsTheOpeningQuote) {
  // Compares the characters and not the pointers, so a mark stored as a separate copy of the text
  // still matches.
  EXPECT_STREQ(FriendChatMark, "“");
}

// Type 4 goes to the urgent queue, the trade family (28) to the normal one.
TEST_F(RequestRowsTest, FriendsChatTakesTheUrgentQueue) {
  settings.FriendNames.push_back("Ann");
  settings.FriendMarks.push_back(FriendChatMark);
  // AddPlayer returns the index that GetByIndex needs. The player's name has to equal the marked
  // friend's name; without such a player the request returns false, as the earlier friends chat
  // test shows.
  players.GetByIndex(players.AddPlayer(5))->SetName("Ann");
  ASSERT_TRUE(sender->SendFriendsChat("hi"));
  EXPECT_EQ(link.UrgentQueue.size(), 1u);
  EXPECT_EQ(link.NormalQueue.size(), 0u);
  // Empties the urgent queue, so the counts below belong to the trade request alone.
  Drain();
  ASSERT_TRUE(sender->SendTradeAction(1));
  EXPECT_EQ(link.UrgentQueue.size(), 0u);
  EXPECT_EQ(link.NormalQueue.size(), 1u);
}

// A 2-byte field of these rows carries the low 16 bits of its value.
TEST_F(RequestRowsTest, DropPositionCarriesTheLowSixteenBits) {
  // 70000 - 65536 = 4464, so the first position goes out as 4464, and -1 becomes FF FF. Unlike the
  // lottery fields, positions out of range are shortened and still sent.
  ASSERT_TRUE(sender->SendDropItem(1, 2, 3, 70000, -1));
  EXPECT_EQ(Drain(), std::vector<std::string>{Bt(13) + W(1) + W(2) + Bt(3) + W(70000 & 0xFFFF) + W(0xFFFF)});
}
