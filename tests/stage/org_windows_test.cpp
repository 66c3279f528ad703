// The organisation windows opened by messages 84, 88, 89 and 92 and by the
// command bar: what they show, their buttons and the requests they send.
#include <gtest/gtest.h>

#include "chars/gk_role.h"
#include "features/orgs/gk_orgmanager.h"
#include "features/orgs/org_windows.h"
#include "demo_org_party.h"
#include "world_message_fixture.h"

namespace {

// Opens the organisation windows with messages or calls, presses their buttons through the window
// globals and compares the requests taken with Drain. OwnRank comes first where rights matter,
// because what a button does depends on the own rank.
class OrgWindowsTest : public WorldMessageTest {
 protected:
  // The windows are reached through globals, and a rank view or invitation is dropped while one is
  // open, so a window left behind would spoil the next test.
  ~OrgWindowsTest() override { CloseOrgWindows(); }
  static std::string I(uint32_t v) { return Le32(v); }
  static std::string Str(const std::string& s) { return Byte(static_cast<int>(s.size())) + s; }
  // The own character at the rank (1..4 in its slot) of organisation 12.
  Tgk_Organization& OwnRank(int32_t rank) {
    Tgk_Organization& o = *OrgTable->GetByIndex(OrgTable->AddOrg(12));
    o.SetName("iron");
    // The first slot of each rank: 1, 2, 4 and 8. A slot of another rank would contradict the Rank
    // value written with it.
    const size_t slot = rank == 1 ? 1 : rank == 2 ? 2 : rank == 3 ? 4 : 8;
    o.Members[slot] = {Own().Id, rank};
    Player(Own().Id)->OrgId = 12;
    OwnRole->SetOrganisationId(12);
    return o;
  }
  static std::string RankEntry(const std::string& name, int kind, const std::string& title) {
    return Str(name) + Byte(kind) + Str(title);
  }
};

TEST_F(OrgWindowsTest, TheRankViewCentresNamesAndShowsNoThirdRankTwo) {
  OwnRank(2);
  Send(88, W(3) + I(500) + I(0) + W(7) + RankEntry("leader", 1, "t1") + RankEntry("a", 2, "") + RankEntry("b", 2, "") +
               RankEntry("c", 2, "") + RankEntry("d", 4, "x"));
  ASSERT_TRUE(OrgRankWindow);
  EXPECT_EQ(OrgRankWindow->A, 3);
  EXPECT_EQ(OrgRankWindow->B, 500);
  EXPECT_EQ(OrgRankWindow->C, 7);
  const auto labels = OrgRankWindow->Labels();
  ASSERT_NE(labels[1], nullptr);
  // The blanks in front are half of 17 less the name's length, rounded down: "leader" gives 11 / 2
  // = 5 and "a" gives 16 / 2 = 8. A name of 17 bytes gets none.
  EXPECT_EQ(labels[1]->Name, std::string(5, ' ') + "leader");
  EXPECT_EQ(labels[2]->Name, std::string(8, ' ') + "a");
  EXPECT_EQ(labels[3]->Name, std::string(8, ' ') + "b");
  // Labels are indexed by slot: entry d is of rank 4, whose slots begin at 8.
  EXPECT_EQ(labels[8]->Title, "x");
  for (size_t l = 4; l <= 7; ++l) EXPECT_EQ(labels[l], nullptr) << "the third rank-2 entry shows nowhere";
  EXPECT_EQ(Tgk_ViewOrgRankForm::CentredName(std::string(17, 'n')), std::string(17, 'n'));
  // A second rank view while one is open is dropped.
  Send(88, W(9) + I(0) + I(0) + W(0));
  EXPECT_EQ(OrgRankWindow->A, 3);
}

TEST_F(OrgWindowsTest, TheRankViewsButtonsAnswerAndCloseTheWindow) {
  OwnRank(2);
  Send(88, W(0) + I(0) + I(0) + W(0));
  Drain();
  OrgRankWindow->RanksPress();
  EXPECT_FALSE(OrgRankWindow);
  // The refusal still closes the window and sends the 36, 5, 1 request; the rules button further
  // down sends only its own request, 81, 3.
  EXPECT_EQ(LastNotice(), "第一位阶才能修改");
  EXPECT_EQ(Drain(), std::vector<std::string>{Byte(36) + Byte(5) + Byte(1)});
  Send(88, W(0) + I(0) + I(0) + W(0));
  // The rules button, pressed where it is drawn.
  OrgRankWindow->MouseDown(0, OrgRankWindow->Left + 190, OrgRankWindow->Top + 430);
  EXPECT_FALSE(OrgRankWindow);
  EXPECT_EQ(Drain(), std::vector<std::string>{Byte(81) + Byte(3)});
}

TEST_F(OrgWindowsTest, ARankTwoMemberCannotEditTheRules) {
  OwnRank(2);
  Send(89, Byte(1) + Str("no fighting"));
  ASSERT_TRUE(OrgRuleWindow);
  EXPECT_FALSE(OrgRuleWindow->RowButtonsShown());
  // Rules are indexed from 1 and show their number even when empty, as rule 2 does.
  EXPECT_EQ(OrgRuleWindow->Lines[1][0], "1.no fighting");
  EXPECT_EQ(OrgRuleWindow->Lines[2][0], "2.");
  Drain();
  OrgRuleWindow->EditPress();
  EXPECT_EQ(LastNotice(), "第一位阶才能修改");
  EXPECT_FALSE(OrgRuleWindow);
  EXPECT_EQ(Drain(), std::vector<std::string>{Byte(36) + Byte(5) + Byte(1)});
}

TEST_F(OrgWindowsTest, ClosingAfterAnEditSendsTheRulesEvenPastTheRateLimit) {
  OwnRank(1);
  Send(89, Byte(2) + Str("old"));
  ASSERT_TRUE(OrgRuleWindow->RowButtonsShown());
  OrgRuleWindow->RowPress(2);
  ASSERT_NE(OrgRuleWindow->Editor, nullptr);
  EXPECT_EQ(OrgRuleWindow->Editor->Number, "2");
  OrgRuleWindow->Editor->Lines = {"new rule"};
  OrgRuleWindow->Editor->OkPress();
  EXPECT_TRUE(OrgRuleWindow->Modified);
  EXPECT_EQ(OrgRuleWindow->Lines[2][0], "2.new rule");
  // Asking uses up the allowance, so the empty loop runs until the next request would be refused.
  // The rules must go out all the same, or the edit would be lost.
  while (OwnRole->CanSendRequest()) {
  }
  Drain();
  OrgRuleWindow->ClosePress();
  const auto sent = Drain();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(static_cast<uint8_t>(sent[0][0]), 70);
  // A rule is its number, its length and its text. Rule 1 is empty, so its length 0 is followed at
  // once by rule 2 with the 8 bytes of "new rule".
  EXPECT_EQ(sent[0].substr(1, 2 + 0 + 2), Byte(1) + Byte(0) + Byte(2) + Byte(8));
  // The type byte, two bytes for each of the fifteen rules and the 8 bytes of text: 39.
  EXPECT_EQ(sent[0].size(), 1u + 15 * 2 + 8);
  EXPECT_EQ(sent[1], Byte(36) + Byte(5) + Byte(1));
}

TEST_F(OrgWindowsTest, RuleLinesAndTheEditorKeepWholeCharacters) {
  std::string l1, l2;
  Tgk_OrgRuleForm::SplitRule(std::string(49, 'a'), l1, l2);
  EXPECT_EQ(l1.size(), 49u);
  EXPECT_TRUE(l2.empty());
  // 48 single bytes then a two-byte character across byte 49.
  Tgk_OrgRuleForm::SplitRule(std::string(48, 'a') + "规则" + "bb", l1, l2);
  EXPECT_EQ(l1, std::string(48, 'a') + "规");
  EXPECT_EQ(l2, "则bb");
  Tgk_EditOrgRule editor(0);
  // The text is 3 + 120 = 123 bytes; the editor keeps 100 of them, thus 97 of the x, and breaks
  // its first line at 29.
  editor.Open("12." + std::string(120, 'x'), nullptr);
  EXPECT_EQ(editor.Lines.front().size(), 29u);
  EXPECT_EQ(editor.Result().size(), 100u) << "number and full stop included";
}

TEST_F(OrgWindowsTest, TheRankChoosersThirdEntryWritesFour) {
  OpenOrgRankForm(2);
  ASSERT_TRUE(OrgRankFormWindow);
  EXPECT_EQ(OrgRankFormWindow->SecondMax, 1u);
  OrgRankFormWindow->Pop->Choose(2);
  EXPECT_EQ(OrgRankFormWindow->SecondText, "4");
  OrgRankFormWindow->NameText = " five ";
  // The blanks around the name are dropped before its length is taken: 4 for "five", then the
  // mark, the name and the chosen rank. OnAppointRank reads this layout.
  EXPECT_EQ(OrgRankFormWindow->RankFormText(), "4@#@five4");
}

TEST_F(OrgWindowsTest, OnlineMembersPageByNine) {
  std::string nine, ten;
  for (int i = 0; i < 10; ++i) {
    const std::string r = Str("m" + std::to_string(i)) + Byte(5) + Str("t");
    if (i < 9) nine += r;
    ten += r;
  }
  Send(92, nine);
  ASSERT_TRUE(OrgOnlineWindow);
  // Nine entries fill one page exactly and must not open an empty second one; the tenth does.
  EXPECT_EQ(OrgOnlineWindow->PageCount, 1);
  EXPECT_FALSE(OrgOnlineWindow->PreviousShown);
  EXPECT_FALSE(OrgOnlineWindow->NextShown);
  OrgOnlineWindow->ClosePress();
  EXPECT_FALSE(OrgOnlineWindow);
  Send(92, ten);
  EXPECT_EQ(OrgOnlineWindow->PageCount, 2);
  EXPECT_TRUE(OrgOnlineWindow->NextShown);
  OrgOnlineWindow->NextPress();
  EXPECT_EQ(OrgOnlineWindow->Page, 1);
  EXPECT_TRUE(OrgOnlineWindow->PreviousShown);
  EXPECT_FALSE(OrgOnlineWindow->NextShown);
  EXPECT_EQ(OrgOnlineWindow->Ranks[9], "5");
  // The own name does nothing and leaves the window open.
  OrgOnlineWindow->Names[9] = "hero";
  // Rows count from 1 on the page shown, and pages from 0. On page 1, row 1 is therefore entry 9,
  // where the own name was put.
  OrgOnlineWindow->RowPress(1);
  EXPECT_TRUE(OrgOnlineWindow);
}

TEST_F(OrgWindowsTest, ExpellingChecksTheMember) {
  OwnRank(2);
  AddPlayer(5, "holder").OrgId = 12;
  // Expelling is for members without a rank: the holder of slot 9 is refused, while plain, in the
  // same organisation but in no slot, goes through.
  OrgTable->Find(12)->Members[9] = {5, 4};
  AddPlayer(6, "plain").OrgId = 12;
  AddPlayer(7, "other").OrgId = 40;
  OpenExpelWindow();
  Drain();
  ExpelWindow->NameText = "holder";
  ExpelWindow->Expel();
  EXPECT_EQ(LastNotice(), "此人不是帮众");
  ExpelWindow->NameText = "other";
  ExpelWindow->Expel();
  EXPECT_EQ(LastNotice(), "此人不是帮内人");
  ASSERT_TRUE(ExpelWindow);
  EXPECT_TRUE(Drain().empty());
  ExpelWindow->NameText = "plain";
  ExpelWindow->Expel();
  EXPECT_FALSE(ExpelWindow);
  OpenExpelWindow();
  ExpelWindow->NameText = "faraway";
  ExpelWindow->Expel();
  // A member in the roster goes out by id alone; one who is not goes out as id 0 with the name.
  EXPECT_EQ(Drain(), (std::vector<std::string>{Byte(80) + I(6), Byte(80) + I(0) + "faraway"}));
  EXPECT_EQ(stage.OrgTargetName, "faraway");
}

TEST_F(OrgWindowsTest, TheInvitationShowsTheRecordAndAnswersTheInviterId) {
  AddPlayer(33, "白鹤");
  // The record has a fixed size and fixed offsets. Each piece replaces as many bytes as it has, 1
  // + 6 = 7 for the organisation's name and 1 + 4 = 5 for the holder's, so the fields behind it do
  // not shift.
  std::string record(Tgk_AskJoinOrgForm::RecordSize, '\0');
  record.replace(0, 7, Str("白鹤帮"));
  record.replace(21, 5, Str("白鹤"));
  record.replace(276, 4, I(12));
  Send(84, I(33) + record);
  ASSERT_TRUE(AskJoinOrgWindow);
  EXPECT_EQ(AskJoinOrgWindow->InviterName, "白鹤");
  EXPECT_EQ(AskJoinOrgWindow->OrgName(), "白鹤帮");
  EXPECT_EQ(AskJoinOrgWindow->HolderName(1), "白鹤");
  EXPECT_EQ(AskJoinOrgWindow->FirstNumber(), 12);
  EXPECT_EQ(AskJoinOrgWindow->RuleText(1), "1.");
  AskJoinOrgWindow->PreviousRule();
  EXPECT_EQ(AskJoinOrgWindow->RuleShown, 1);
  // Twenty steps are more than the fifteen rules, so the counter must stop at 15, as it stopped at
  // 1 going back.
  for (int i = 0; i < 20; ++i) AskJoinOrgWindow->NextRule();
  EXPECT_EQ(AskJoinOrgWindow->RuleShown, 15);
  // A second invitation while one is open is dropped.
  Send(84, I(34) + record);
  EXPECT_EQ(AskJoinOrgWindow->InviterId, 33);
  Drain();
  AskJoinOrgWindow->RefusePress();
  EXPECT_FALSE(AskJoinOrgWindow);
  EXPECT_EQ(Drain(), std::vector<std::string>{Byte(79) + Byte(0) + I(33)});
  // An inviter outside the roster is still answered by id; a cut record
  // counts as zeros.
  Send(84, I(35) + Str("x"));
  ASSERT_TRUE(AskJoinOrgWindow);
  EXPECT_EQ(AskJoinOrgWindow->InviterName, "");
  stage.AnswerOrgInvitation(true);
  EXPECT_EQ(Drain(), std::vector<std::string>{Byte(79) + Byte(1) + I(35)});
}

// The payloads come from the test server's own builders, so this test fails when a builder and the
// reader of the same message no longer agree on the layout.
TEST_F(OrgWindowsTest, TheDemoServersOrganisationAndPartyReachTheWindows) {
  AddOther(2001, "柳青");
  Send(68, testserver::DemoOrgRecordPayload());
  ASSERT_NE(OrgTable->Find(12), nullptr);
  EXPECT_EQ(OrgTable->Find(12)->Members[2].Id, 2001);
  EXPECT_EQ(OrgTable->Find(12)->Members[2].Rank, 2);
  Send(69, testserver::DemoPartyListPayload());
  Send(88, testserver::DemoRankViewPayload());
  ASSERT_TRUE(OrgRankWindow);
  EXPECT_EQ(OrgRankWindow->Entries.size(), 2u);
  EXPECT_EQ(OrgRankWindow->B, 1500000);
  Send(89, testserver::DemoRulesPayload());
  ASSERT_TRUE(OrgRuleWindow);
  EXPECT_EQ(OrgRuleWindow->Lines[2][0], "2.每月捐献一次");
  Send(92, testserver::DemoMembersOnlinePayload());
  ASSERT_TRUE(OrgOnlineWindow);
  EXPECT_EQ(OrgOnlineWindow->Names.size(), 3u);
  AddPlayer(2003, "白鹤");
  Send(84, testserver::DemoInvitationPayload());
  ASSERT_TRUE(AskJoinOrgWindow);
  EXPECT_EQ(AskJoinOrgWindow->OrgName(), "白鹤帮");
  EXPECT_EQ(AskJoinOrgWindow->RuleText(2), "2.互相扶持");
  // Each of the fifteen rules the arrows step through says something.
  for (int32_t n = 1; n <= 15; ++n) EXPECT_GT(AskJoinOrgWindow->RuleText(n).size(), std::to_string(n).size() + 1) << n;
  Drain();
  AskJoinOrgWindow->AcceptPress();
  EXPECT_EQ(Drain(), std::vector<std::string>{Byte(79) + Byte(1) + I(2003)});
}

}  // namespace
