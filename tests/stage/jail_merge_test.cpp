// The jail (175), organisations dissolved and merged (133, 173/11..17) and
// the small messages of the stage machine (158, 199, 190) with its helpers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "features/orgs/gk_orgmanager.h"
#include "res/const_texts.h"
#include "service_message_fixture.h"
#include "stage/gk_gameset.h"
#include "ui/gk_editor.h"
#include "ui/gk_messageform.h"
#include "ui/gk_okcancelform.h"
#include "ui/gk_textinputform.h"
#include "windows/org_name_entry.h"
#include "windows/vy_purelistform.h"

namespace {

// Put in the roster by the jail fixture, while the id 4444 never is, so a test can pair a known
// prisoner with an unknown one.
constexpr int32_t kPrisoner = 80001;

// Points the shared message box at its own member and opens the list window through OpenJailList.
// Both are reached through globals, so the destructor body resets them before the members are
// destroyed.
class JailTest : public ServiceMessageTest {
 protected:
  JailTest() {
    SharedMessageBox = &box;
    handler.AddForm(&box);
    // The bracketed prefix is colour markup. The tests expect plain "thief", so they also cover
    // its removal.
    players.GetByIndex(players.AddPlayer(kPrisoner))->SetName("[[[x]]]thief");
    // 1203 is the value that must come back at the end of the list request sent after a rescue
    // result.
    OpenJailList(0, 1203);
    // Appended to the success notice after the name. As a global it is cleared again in the
    // destructor.
    JailRescueTexts[0] = "，已送往记录点";
  }
  ~JailTest() override {
    handler.ApplyDeferred();
    // The rescue test deletes the window itself and nulls the pointer, so the window may already
    // be gone here.
    if (PureListWindow != nullptr) {
      handler.RemoveForm(PureListWindow);
      delete PureListWindow;
      PureListWindow = nullptr;
    }
    handler.RemoveForm(&box);
    SharedMessageBox = nullptr;
    JailRescueTexts[0].clear();
  }
  // The sub-code travels as one byte ahead of the body. The result is false when the handler gives
  // up on a message, as with a negative prisoner id.
  bool Send175(int sub, const std::string& body) { return Send(175, Bt(sub) + body); }

  Tgk_MessageForm box;
};

TEST_F(JailTest, TheListNamesKnownPrisonersAndAnEmptyListHidesTheWindow) {
  // After a leading word come records of two integers, id then release time: 80001 with 96, 4444
  // with 200. The three bytes of "cut" cannot fill a third record.
  ASSERT_TRUE(Send175(1, W(0) + I(kPrisoner) + I(96) + I(4444) + I(200) + "cut"));
  Tvy_PureListForm& w = *PureListWindow;
  ASSERT_EQ(w.Prisoners.size(), 2u) << "a trailing piece shorter than a record is ignored";
  EXPECT_EQ(w.Prisoners[0].Name, "thief") << "drawn without colour markup";
  EXPECT_EQ(w.Prisoners[0].ReleaseTime, 96u);
  EXPECT_EQ(w.Prisoners[1].Name, "") << "not in the roster";
  EXPECT_TRUE(w.Visible);
  // Fewer than one record: hidden, and the notice.
  for (const std::string& rest : {std::string(), std::string(7, '\x01')}) {
    SCOPED_TRACE(rest.size());
    // Shown again before each pass, otherwise the second one would find the window already hidden
    // by the first and prove nothing.
    w.SetVisible(true);
    ASSERT_TRUE(Send175(1, W(0) + rest));
    handler.ApplyDeferred();
    EXPECT_FALSE(w.Visible);
    EXPECT_EQ(LastNotice(), "目前无任何人在监狱里...");
  }
  // A negative id ends the message; the records before it stay.
  EXPECT_FALSE(Send175(1, W(0) + I(kPrisoner) + I(1) + I(0xFFFFFFFF) + I(1)));
  // 0xFFFFFFFF reads as -1, so the second record stops the parsing after kPrisoner has been
  // stored.
  EXPECT_EQ(w.Prisoners.size(), 1u);
}

TEST_F(JailTest, ARescueResultIsToldAndTheListAskedAgain) {
  // The fallback name: id 4444 is not in the roster, so its notice says "chosen", while kPrisoner
  // still gives "thief".
  PureListWindow->RescuedName = "chosen";
  const struct {
    int result;
    int32_t id;
    const char* notice;
  } cases[] = {
      {1, kPrisoner, "救人成功_thief，已送往记录点"},
      {2, kPrisoner, "银两不足，救人失败！"},
      {3, kPrisoner, "thief不在线上，救人失败！"},  // the roster's name, not the chosen one
      {3, 4444, "chosen不在线上，救人失败！"},
      {9, kPrisoner, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.notice);
    // Empties the queue so that the comparison below sees just the request this result caused.
    Drain();
    ASSERT_TRUE(Send175(2, W(0) + I(static_cast<uint32_t>(c.id)) + Bt(c.result)));
    EXPECT_EQ(LastNotice(), c.notice);
    // The list is asked for again whatever the result, even for the unknown code 9 that gives no
    // notice.
    EXPECT_EQ(Drain(), std::vector<std::string>{Bt(139) + Bt(1) + W(1203)});
  }
  // Taken off the handler before the delete, so that the handler keeps no pointer to a freed form.
  handler.RemoveForm(PureListWindow);
  delete PureListWindow;
  PureListWindow = nullptr;
  ASSERT_TRUE(Send175(2, W(0) + I(kPrisoner) + Bt(1)));
  EXPECT_TRUE(Drain().empty()) << "no list window: no request";
}

TEST_F(JailTest, PublicEnemyRescueAndFigureMessages) {
  SectNames[2] = "峨嵋派";
  Tgk_Player* me = players.GetById(kOwnId);
  if (me == nullptr) me = players.GetByIndex(players.AddPlayer(kOwnId));
  // Faction 12 selects SectNames[2]. The values 9 and 42 below have no sect name, and the box
  // stays untouched.
  me->FactionId = 12;
  ASSERT_TRUE(Send175(3, I(0) + Bt(0)));
  EXPECT_EQ(box.Caption, "该玩家非峨嵋派公敌");
  // Cleared so that an empty caption after the next messages shows that nothing was written.
  box.SetCaption("");
  for (int faction : {9, 42}) {
    me->FactionId = static_cast<uint16_t>(faction);
    ASSERT_TRUE(Send175(3, I(0) + Bt(0)));
    EXPECT_EQ(box.Caption, "") << faction;
  }
  ASSERT_TRUE(Send175(4, I(kPrisoner)));
  EXPECT_EQ(box.Caption, "你被thief搭救出来了，好好谢谢他吧。");
  box.SetCaption("");
  ASSERT_TRUE(Send175(4, I(4444)));
  EXPECT_EQ(box.Caption, "") << "a rescuer not in the roster";
  // The figure: a character on the map, and the own role even when the own
  // character is not on the map.
  Man(kFriendId);
  ASSERT_TRUE(Send175(5, I(kFriendId) + Bt(6) + Bt(3)));
  EXPECT_EQ(Man(kFriendId).GetProfession(), 3);
  // No character on the map (the own one among them): the own role still
  // takes the codes.
  MapCharacters = nullptr;
  // The two bytes after the id are figure and profession, here 9 and 4. The roster pointer is null
  // just for this call and is put back before the checks.
  ASSERT_TRUE(Send175(5, I(kOwnId) + Bt(9) + Bt(4)));
  MapCharacters = &roster;
  EXPECT_EQ(role.Figure, 9);
  EXPECT_EQ(role.Profession, 4);
  SectNames[2].clear();
}

// ---- organisations ----

constexpr uint16_t kOldOrg = 31, kNewOrg = 32;
constexpr int32_t kMaster = 90001;

// Two members of kOldOrg, kMaster and kFriendId, stand against player 90002 in organisation 7, who
// must stay unaffected by a dissolution or merge.
class OrgMergeTest : public ServiceMessageTest {
 protected:
  OrgMergeTest() {
    OrgTable = &orgs;
    GameSettings = &settings;
    SharedConfirmBox = &confirm;
    SharedTextPrompt = &prompt;
    handler.AddForm(&confirm);
    handler.AddForm(&prompt);
    orgs.GetByIndex(orgs.AddOrg(kOldOrg))->SetName("Old");
    orgs.GetByIndex(orgs.AddOrg(kNewOrg))->SetName("New");
    players.GetByIndex(players.AddPlayer(kMaster))->SetName("boss");
    players.GetById(kMaster)->OrgId = kOldOrg;
    players.GetById(kFriendId)->OrgId = kOldOrg;
    players.GetByIndex(players.AddPlayer(90002))->OrgId = 7;
  }
  ~OrgMergeTest() override {
    // Frees the rank list window that the last test opens, while the handler and the other forms
    // are still in place.
    FreeOrgMemberList();
    handler.ApplyDeferred();
    handler.RemoveForm(&confirm);
    handler.RemoveForm(&prompt);
    SharedConfirmBox = nullptr;
    SharedTextPrompt = nullptr;
    GameSettings = nullptr;
    OrgTable = nullptr;
  }
  bool Send173(int sub, const std::string& body) { return Send(173, Bt(sub) + body); }
  // The word 12 is the member count shown in the question, and the name fills the rest of the
  // body. A failed ASSERT here leaves just this helper, and the calling test runs on.
  void Question(int32_t master, const std::string& org = "Far") { ASSERT_TRUE(Send173(11, W(12) + I(master) + org)); }
  void TypePassword(const std::string& text) {
    ASSERT_TRUE(prompt.PasswordEditor->Visible) << "the password goes into the masked editor";
    ASSERT_FALSE(prompt.TextEditor->Visible);
    prompt.PasswordEditor->Text = text;
    prompt.OkClick();
  }

  Tgk_OrgManager orgs;
  Tgk_GameSet settings;
  Tgk_OKCancelForm confirm;
  Tgk_TextInputForm prompt;
};

TEST_F(OrgMergeTest, ADissolvedOrganisationLeavesTheTableAndItsMembers) {
  // The body holds the master's id, the organisation's id and its name. Members of 31 drop to
  // organisation 0.
  ASSERT_TRUE(Send(133, I(kMaster) + W(kOldOrg) + "Old"));
  EXPECT_EQ(orgs.Find(kOldOrg), nullptr);
  EXPECT_EQ(players.GetById(kFriendId)->OrgId, 0);
  EXPECT_EQ(players.GetById(90002)->OrgId, 7);
  EXPECT_EQ(LastNotice(), "boss解散了Old组织");
}

TEST_F(OrgMergeTest, TheMergeQuestionIsAnsweredWithTheMaskedPassword) {
  settings.SpecialOptions[Tgk_GameSet::OrgMergeOption] = 0;
  Question(kMaster);
  EXPECT_EQ(confirm.Question, "");
  EXPECT_TRUE(Drain().empty()) << "off: nothing shown, nothing sent";
  settings.SpecialOptions[Tgk_GameSet::OrgMergeOption] = 1;
  Question(kMaster);
  EXPECT_EQ(confirm.Question, "Far组织(人数:12人)的帮主boss询问你是否愿意合并组织?(合并后你的组织会消失!!!)");
  // Accepting opens the password prompt and sends nothing yet. The answer goes out when the
  // password is confirmed.
  confirm.OkClick();
  EXPECT_EQ(prompt.Prompt, "欲合并组织请输入密码");
  EXPECT_TRUE(Drain().empty());
  TypePassword("sesame");
  // Sub-code 5 accepts and carries the asker's id and the password; sub-code 6 refuses and carries
  // the id alone.
  EXPECT_EQ(Drain(), std::vector<std::string>{Bt(79) + Bt(5) + I(kMaster) + "sesame"});
  EXPECT_EQ(prompt.PasswordEditor->Text, "") << "wiped once queued";
  // Cancelling the question or the password refuses.
  Question(kMaster);
  confirm.CancelClick();
  Question(kMaster);
  confirm.OkClick();
  prompt.CancelClick();
  EXPECT_EQ(Drain(), (std::vector<std::string>{Bt(79) + Bt(6) + I(kMaster), Bt(79) + Bt(6) + I(kMaster)}));
}

TEST_F(OrgMergeTest, ThePasswordGoesAsTypedWithoutAnyTest) {
  // Empty, with a control byte, and 16 characters long: each must arrive unchanged behind the
  // asker's id.
  for (const std::string& typed : {std::string(), std::string("ab\x01"), std::string(16, 'z')}) {
    SCOPED_TRACE(typed.size());
    Question(kMaster);
    confirm.OkClick();
    TypePassword(typed);
    EXPECT_EQ(Drain(), std::vector<std::string>{Bt(79) + Bt(5) + I(kMaster) + typed});
  }
}

TEST_F(OrgMergeTest, EachQuestionAnswersItsOwnAsker) {
  // Two questions open at once: the answers travel with their own asker.
  Tgk_StageCtrl::OnOrgMergeAnswer(&stage, false, kMaster);
  // Accepting queues nothing by itself, which is why four calls leave three messages.
  Tgk_StageCtrl::OnOrgMergeAnswer(&stage, true, 90002);
  Tgk_StageCtrl::OnOrgMergePassword(&stage, true, "pw", 90002);
  Tgk_StageCtrl::OnOrgMergePassword(&stage, false, "", kMaster);
  EXPECT_EQ(Drain(), (std::vector<std::string>{Bt(79) + Bt(6) + I(kMaster), Bt(79) + Bt(5) + I(90002) + "pw",
                                               Bt(79) + Bt(6) + I(kMaster)}));
}

TEST_F(OrgMergeTest, ResultsAndTheMergeMoveTheMembers) {
  const struct {
    int sub;
    std::string body;
    const char* notice;
  } cases[] = {
      {12, W(40) + "Far", "你的组织与Far(人数:40人)组织合并"},
      {13, "", "双方组织合并后的人数超过最大上限,合并失败!"},
      {14, "", "对方帮主不在线上,无法合并组织"},
      {15, "Far", "Far组织拒绝与你们合并"},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(Send173(c.sub, c.body));
    EXPECT_EQ(LastNotice(), c.notice);
  }
  // The surviving organisation comes first, the absorbed one second: 31 leaves the table and its
  // members move to 32.
  ASSERT_TRUE(Send173(17, W(kNewOrg) + W(kOldOrg)));
  EXPECT_EQ(LastNotice(), "New组织合并了Old组织");
  EXPECT_EQ(orgs.Find(kOldOrg), nullptr);
  EXPECT_EQ(players.GetById(kMaster)->OrgId, kNewOrg);
  EXPECT_EQ(players.GetById(kFriendId)->OrgId, kNewOrg);
  EXPECT_EQ(players.GetById(90002)->OrgId, 7) << "other organisations keep theirs";
}

// By the first digit of the rank only: rank 10 stays ahead of rank 1, which
// has the same first digit.
TEST_F(OrgMergeTest, TheRankListSortsByTheFirstDigit) {
  // Each record is a rank byte, a name length byte and the name. Ranks 10, 3, 1, 9 sort by 1, 3,
  // 1, 9, and the tie keeps arrival order, giving 10, 1, 3, 9.
  ASSERT_TRUE(Send173(16, Bt(10) + Bt(1) + "j" + Bt(3) + Bt(1) + "c" + Bt(1) + Bt(1) + "a" + Bt(9) + Bt(1) + "i"));
  ASSERT_NE(OrgMemberListWindow, nullptr);
  EXPECT_EQ(OrgMemberListWindow->Lines,
            (std::vector<std::string>{"第10位阶  j", "第1位阶  a", "第3位阶  c", "第9位阶  i"}));
  // An empty body clears the lines but leaves the window in existence.
  ASSERT_TRUE(Send173(16, ""));
  EXPECT_TRUE(OrgMemberListWindow->Lines.empty());
}

}  // namespace
