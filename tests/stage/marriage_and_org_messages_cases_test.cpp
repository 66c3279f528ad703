// Cases for the family, marriage, love, organisation-diplomacy, headquarters
// and lottery-word messages: notices byte for byte, the answers they send,
// the values they store, and the messages that are cut short or refused.
#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "features/family/mir_childmanager.h"
#include "features/orgs/gk_orgmanager.h"
#include "platform/errors.h"
#include "res/item_table.h"
#include "ui/gk_okcancelform.h"
#include "ui/gk_textinputform.h"
#include "ui/mir_billboard.h"
#include "ui/mir_okcancelform.h"
#include "windows/vrn_gmform.h"
#include "world/gk_scenectrl.h"
#include "world_message_fixture.h"

namespace {

// Fixture that puts real dialog forms behind the shared dialog pointers. A handler that asks
// something fills in a form the test can read, and the test answers by calling the form's stored
// callback or the stage's entry method. Player 77 is the own character, which is why cases compare
// OwnRole with Player(77).
class MarriageOrgCasesTest : public WorldMessageTest {
 protected:
  MarriageOrgCasesTest() {
    SharedTextPrompt = &prompt;
    SharedCountdownConfirmBox = &countdown;
    SharedConfirmBox = &confirm;
    AddPlayer(77, "hero");
  }
  // The pointers are cleared in the destructor body because the forms are members and die right
  // after it. Left set, they would dangle while the base fixture is torn down.
  ~MarriageOrgCasesTest() override {
    SharedConfirmBox = nullptr;
    SharedCountdownConfirmBox = nullptr;
    SharedTextPrompt = nullptr;
  }
  // The first payload byte picks the sub-message; the message number itself goes to Send
  // separately.
  static std::string Sub(int sub, const std::string& data = std::string()) { return Byte(sub) + data; }
  // The cast lets tests send negative ids: -1 goes out as four FF bytes, which the handlers are
  // expected to refuse.
  static std::string L(int32_t v) { return Le32(static_cast<uint32_t>(v)); }
  // Copies the double's own eight bytes, so the byte order is the host's and the value comes back
  // bit for bit. That is what lets the date checks use exact equality.
  static std::string F64(double d) {
    std::string s(8, '\0');
    std::memcpy(s.data(), &d, 8);
    return s;
  }
  // Needed for the cases that expect silence: LastNotice would still return the text of an earlier
  // message, while an unchanged count shows that nothing was added.
  size_t NoticeCount() const { return log.Notices.size(); }

  Tgk_TextInputForm prompt;
  TMir_OKCancelForm countdown;
  Tgk_OKCancelForm confirm;
};

// ---- children and pregnancy ----

TEST_F(MarriageOrgCasesTest, BirthNoticeBySexAndWhoseFlagIsCleared) {
  // The wife must exist as a player as well as in the spouse fields, because the third case
  // expects her flag, not the own one, to be cleared.
  AddPlayer(55, "wife");
  OwnRole->SpouseId = 55;
  OwnRole->SpouseName = "wife";
  struct Case {
    int sex;
    bool ownDue;
    const char* notice;
  };
  const Case cases[] = {
      {1, true, "恭喜你生了一个胖嘟嘟的儿子"},
      {2, true, "恭喜你生了一个漂亮的女儿"},
      {1, false, "恭喜你生了一个胖嘟嘟的儿子"},
  };
  for (const Case& c : cases) {
    // Gives the three cases different trace numbers: 11, 21 and 10.
    SCOPED_TRACE(c.sex * 10 + c.ownDue);
    // Both flags are raised again in each round, since the round before cleared one of them.
    // Exactly one may fall per birth.
    Player(77)->PregnancyFlag = 1;
    Player(55)->PregnancyFlag = 1;
    // A non-zero start date marks the own character as the one giving birth. With 46000.0 flag 77
    // drops and 55 stays; with 0.0 it is the other way round. The start date ends at zero in both
    // cases.
    OwnRole->PregnancyStart = c.ownDue ? 46000.0 : 0.0;
    Send(191, Sub(61, Byte(c.sex)));
    EXPECT_EQ(LastNotice(), c.notice);
    EXPECT_EQ(OwnRole->PregnancyStart, 0.0);
    EXPECT_EQ(Player(77)->PregnancyFlag, c.ownDue ? 0 : 1);
    EXPECT_EQ(Player(55)->PregnancyFlag, c.ownDue ? 1 : 0);
  }
}

TEST_F(MarriageOrgCasesTest, NextPregnancyDateAndBothDates) {
  Player(77)->PregnancyFlag = 1;
  OwnRole->PregnancyStart = 45000.0;
  Send(191, Sub(62, F64(46100.0)));
  // The notice begins with a formatted date, so only the fixed ending is compared. The size
  // assertion comes first because an unsigned size would wrap in the subtraction below if the
  // notice were shorter than the tail.
  const std::string tail = "之后,才能再怀孕";
  const std::string got = LastNotice();
  ASSERT_GT(got.size(), tail.size());
  EXPECT_EQ(got.substr(got.size() - tail.size()), tail);
  EXPECT_EQ(OwnRole->NextPregnancy, 46100.0);
  EXPECT_EQ(OwnRole->PregnancyStart, 0.0);
  EXPECT_EQ(Player(77)->PregnancyFlag, 0);

  // Sub-code 95 carries two dates, the next allowed pregnancy first and the current start second.
  // The start was just zeroed by sub-code 62, so 46300.0 can only come from the second date.
  Send(191, Sub(95, F64(46200.0) + F64(46300.0)));
  EXPECT_EQ(OwnRole->NextPregnancy, 46200.0);
  EXPECT_EQ(OwnRole->PregnancyStart, 46300.0);
  // A cut date ends the message without storing half of it.
  EXPECT_THROW(Send(191, Sub(95, F64(1.0))), RangeError);
}

TEST_F(MarriageOrgCasesTest, PregnancyListsMarkAndUnmarkPlayers) {
  AddPlayer(5, "a");
  AddPlayer(6, "b");
  // The list is a 16-bit count followed by that many 32-bit ids. Sub-code 99 raises the flag and
  // 100 lowers it, leaving players outside the list as they were.
  Send(191, Sub(99, W(2) + L(5) + L(6)));
  EXPECT_EQ(Player(5)->PregnancyFlag, 1);
  EXPECT_EQ(Player(6)->PregnancyFlag, 1);
  Send(191, Sub(100, W(1) + L(6)));
  EXPECT_EQ(Player(5)->PregnancyFlag, 1);
  EXPECT_EQ(Player(6)->PregnancyFlag, 0);
  // An unknown id is skipped, the rest of the list still handled.
  Send(191, Sub(100, W(2) + L(999) + L(5)));
  EXPECT_EQ(Player(5)->PregnancyFlag, 0);
}

TEST_F(MarriageOrgCasesTest, ChildNoticesWithoutData) {
  struct Case {
    std::string payload;
    const char* notice;
  };
  const Case cases[] = {
      {Sub(86), "设定技能要保留的资源 完成"},
      {Sub(87), "设定战斗时要捡的物品 完成"},
      {Sub(97), "小孩空间或负重不足"},
      {Sub(102), "输入密码或暗码错误"},
      {Sub(103, Byte(0)), "设定资源放置小孩身上 完成"},
      {Sub(103, Byte(1)), "设定资源放置钱庄 完成"},
      {Sub(103, Byte(2)), "设定资源放置保险箱 完成"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.notice);
    // Clearing the log ties the notice to this payload; a handler that stayed silent would
    // otherwise pass on the text of the case before.
    log.Notices.clear();
    Send(191, c.payload);
    EXPECT_EQ(LastNotice(), c.notice);
    ASSERT_FALSE(log.Notices.empty());
    EXPECT_EQ(log.Notices.back().Kind, 0);
  }
}

TEST_F(MarriageOrgCasesTest, IgnoredChildSubCodesAndEmptyItemLists) {
  for (int sub : {52, 55, 60, 88, 89}) {
    SCOPED_TRACE(sub);
    const size_t before = NoticeCount();
    // The three extra bytes show that trailing data does not disturb an ignored sub-code: no
    // exception, no notice and no reply.
    EXPECT_NO_THROW(Send(191, Sub(sub, Byte(1) + Byte(2) + Byte(3))));
    EXPECT_EQ(NoticeCount(), before);
    EXPECT_TRUE(Drain().empty());
  }
  // Putting in or taking out nothing shows no notice.
  const size_t before = NoticeCount();
  Send(191, Sub(69));
  Send(191, Sub(70));
  EXPECT_EQ(NoticeCount(), before);
}

TEST_F(MarriageOrgCasesTest, ChildNamePromptCancelAndInvalidName) {
  Send(191, Sub(85, W(0x0102)));
  EXPECT_EQ(prompt.Prompt, "请为小孩取名");
  EXPECT_FALSE(prompt.CancelButton->Visible);
  // Throws away whatever was queued so far, so that the next check sees just what the cancelled
  // answer sends.
  Drain();
  // A cancelled answer sends nothing even though a usable name comes with it. It must also bring
  // the Cancel button back, because the form is shared and the naming question had hidden it.
  stage.OnChildNameEntered(false, "kid");
  EXPECT_TRUE(Drain().empty());
  EXPECT_TRUE(prompt.CancelButton->Visible);
  // An invalid name asks again with Cancel hidden.
  prompt.Prompt.clear();
  // The prompt text was emptied just before, so finding the question there again proves that the
  // form was opened a second time. Nothing may be sent for the refused name.
  stage.OnChildNameEntered(true, "系统");
  EXPECT_EQ(LastNotice(), "请输入适当的名字");
  EXPECT_EQ(prompt.Prompt, "请为小孩取名");
  EXPECT_FALSE(prompt.CancelButton->Visible);
  EXPECT_TRUE(Drain().empty());
}

// ---- marriage and weddings ----

TEST_F(MarriageOrgCasesTest, WeddingGiftResults) {
  const char* notices[] = {"设定抽奖礼品成功", "设定抽奖礼品失败", "没预约", "婚礼已经结束"};
  for (int r = 1; r <= 4; ++r) {
    // Results run from 1 to 4 while the array starts at 0, so result 3 is checked against
    // notices[2].
    Send(174, Sub(3, Byte(r)));
    EXPECT_EQ(LastNotice(), notices[r - 1]);
  }
}

TEST_F(MarriageOrgCasesTest, ProposalRefusalInvitationNotices) {
  AddPlayer(5, "groom");
  AddPlayer(6, "bride");
  // Two player ids come first and the rest of the payload is free text, which is appended to the
  // notice as the reason.
  Send(174, Sub(7, L(5) + L(6) + "too soon"));
  EXPECT_EQ(LastNotice(), "groom与bride拒绝结成连理，too soon");
  Send(174, Sub(8, L(5) + W(1) + W(2)));
  EXPECT_EQ(LastNotice(), "groom寄喜帖给你");
  // One of the two unknown: no notice.
  const size_t before = NoticeCount();
  Send(174, Sub(7, L(5) + L(999) + "x"));
  EXPECT_EQ(NoticeCount(), before);
  // An invitation update with no window open.
  Send(174, Sub(4, Byte(2) + "data"));
  EXPECT_EQ(LastNotice(), "发送喜帖失败");
}

TEST_F(MarriageOrgCasesTest, DivorceRequestAsksAndAnswersWithTheSpouseId) {
  AddPlayer(55, "wife");
  // The asking spouse's id travels as the dialog's tag, so the answer can name the spouse without
  // the stage having to remember the request.
  Send(174, Sub(11, L(55)));
  EXPECT_EQ(confirm.Question, "wife提出离婚的要求，你答应吗？");
  EXPECT_EQ(confirm.AnswerTag, 55);
  ASSERT_TRUE(confirm.TagCallback);
  for (bool ok : {true, false}) {
    Drain();
    // Calls the callback as the form would on a click, with its own context and tag. The queue is
    // drained first, so the size check counts this answer alone.
    confirm.TagCallback(confirm.Context, ok, confirm.AnswerTag);
    const std::vector<std::string> sent = Drain();
    ASSERT_EQ(sent.size(), 1u);
    // The cast matters where char is signed: byte 138 would otherwise compare as -118.
    EXPECT_EQ(static_cast<uint8_t>(sent[0][0]), 138);
    EXPECT_NE(sent[0].find(L(55)), std::string::npos);
    EXPECT_EQ(static_cast<uint8_t>(sent[0].back()), ok ? 1 : 2);
  }
}

TEST_F(MarriageOrgCasesTest, DivorceAnswerEmptiesTheSpouseNameAndKeepsTheId) {
  OwnRole->SpouseName = "wife";
  OwnRole->SpouseId = 55;
  // Neither player known: the name is emptied all the same, no notice.
  const size_t before = NoticeCount();
  // Answer 1 empties the stored name without any look at the ids: 60 and 61 are unknown here and
  // neither is the stored spouse 55. The players are needed just for the wording of the notice.
  Send(174, Sub(12, L(60) + L(61) + Byte(1)));
  EXPECT_EQ(OwnRole->SpouseName, "");
  EXPECT_EQ(OwnRole->SpouseId, 55);
  EXPECT_EQ(NoticeCount(), before);

  AddPlayer(60, "man");
  AddPlayer(61, "woman");
  struct Case {
    int answer;
    const char* notice;
  };
  // Only 1 counts as consent in these cases; 0 is treated like 2, with the refusal text and the
  // name kept.
  for (const Case& c : {Case{1, "man与woman同意离婚"}, Case{2, "man与woman不同意离婚"}, Case{0, "man与woman不同意离婚"}}) {
    OwnRole->SpouseName = "wife";
    Send(174, Sub(12, L(60) + L(61) + Byte(c.answer)));
    EXPECT_EQ(LastNotice(), c.notice);
    EXPECT_EQ(OwnRole->SpouseName, c.answer == 1 ? "" : "wife");
  }
  // A negative id ends the message before the name is touched.
  OwnRole->SpouseName = "wife";
  EXPECT_THROW(Send(174, Sub(12, L(-1) + L(61) + Byte(1))), RangeError);
  EXPECT_EQ(OwnRole->SpouseName, "wife");
  // Without the answer byte the message is refused, rather than read as a refusal of the divorce.
  EXPECT_THROW(Send(174, Sub(12, L(60) + L(61))), RangeError);
}

TEST_F(MarriageOrgCasesTest, SpouseNameIsCutToSixteen) {
  // Twenty letters are sent; the first sixteen, a to p, are kept and q to t are dropped without an
  // error.
  Send(174, Sub(14, "abcdefghijklmnopqrst"));
  EXPECT_EQ(OwnRole->SpouseName, "abcdefghijklmnop");
}

TEST_F(MarriageOrgCasesTest, DieForLoveQuestionOnlyForAKnownPlayer) {
  // The form is new for this test, so an empty question shows that it was never asked.
  Send(174, Sub(17, L(999)));
  EXPECT_TRUE(confirm.Question.empty());
  AddPlayer(5, "lover");
  Send(174, Sub(17, L(5)));
  EXPECT_EQ(confirm.Question, "你是否肯为了爱你眼前的人而死？");
  // Unknown sub-codes are ignored.
  const size_t before = NoticeCount();
  EXPECT_NO_THROW(Send(174, Sub(18, L(5))));
  EXPECT_NO_THROW(Send(174, Sub(0)));
  EXPECT_EQ(NoticeCount(), before);
}

// ---- love requests and the child question ----

TEST_F(MarriageOrgCasesTest, LoveAnswersAndChildQuestion) {
  AddPlayer(55, "wife");
  Send(190, Sub(12, L(55) + Byte(2)));
  EXPECT_EQ(LastNotice(), "wife感到很抱歉，无法接受你的请求");
  EXPECT_THROW(Send(190, Sub(12, L(-5) + Byte(2))), RangeError);

  // This question uses the countdown form, not the plain one. Its tag is 0 because the reply needs
  // no id: it is just 163, 12 and then 1 for yes or 2 for no.
  Send(190, Sub(13));
  EXPECT_EQ(countdown.Question, "是否要小孩？");
  EXPECT_EQ(countdown.AnswerTag, 0);
  for (bool ok : {true, false}) {
    Drain();
    ASSERT_TRUE(countdown.TagCallback);
    countdown.TagCallback(countdown.Context, ok, countdown.AnswerTag);
    EXPECT_EQ(Drain(), std::vector<std::string>{Byte(163) + Byte(12) + Byte(ok ? 1 : 2)});
  }

  struct Case {
    int answer;
    const char* notice;
  };
  for (const Case& c : {Case{1, "wife回答要小孩"}, Case{2, "wife回答不要小孩"}, Case{0, "wife回答不要小孩"}}) {
    // The notice names the player whose id is in the message, and an answer of 0 is worded like 2.
    // With an unknown id there is no name to show, so the last send adds no notice.
    Send(190, Sub(14, L(55) + Byte(c.answer)));
    EXPECT_EQ(LastNotice(), c.notice);
  }
  const size_t before = NoticeCount();
  Send(190, Sub(14, L(999) + Byte(1)));
  EXPECT_EQ(NoticeCount(), before);
}

TEST_F(MarriageOrgCasesTest, LoveRequestAsksAKnownRequesterWithTheCountdown) {
  AddPlayer(55, "wife");
  Drain();
  Send(190, Sub(11, L(55)));
  EXPECT_EQ(countdown.Question, "是否答应wife恩爱请求");
  EXPECT_EQ(countdown.AnswerTag, 55);
  for (bool ok : {true, false}) {
    Drain();
    ASSERT_TRUE(countdown.TagCallback);
    countdown.TagCallback(countdown.Context, ok, countdown.AnswerTag);
    // The tag holds the requester's id, yet the reply leaves it out: it is exactly 163, 10 and the
    // answer byte.
    EXPECT_EQ(Drain(), std::vector<std::string>{Byte(163) + Byte(10) + Byte(ok ? 1 : 2)});
  }
}

TEST_F(MarriageOrgCasesTest, LoveActionEndPressesCancelOfTheOpenRequest) {
  AddPlayer(55, "wife");
  AddOther(55, "wife");
  int cancelled = 0;
  // Stands in for a request still on screen, tagged with player 55. The lambda counts calls with
  // ok false, so a count of 1 proves that Cancel was pressed exactly once.
  confirm.AskWithTag(55, "q", [&cancelled](DialogContext, bool ok, int32_t) { cancelled += ok ? 0 : 1; }, nullptr);
  confirm.Visible = true;
  // A record is two ids and an action byte, and action 3 ends the request. It has to close the
  // open question too, or the player could still answer a request that is over.
  Send(190, Sub(15, L(55) + L(77) + Byte(3)));
  EXPECT_EQ(LastNotice(), "对方结束爱的请求");
  EXPECT_EQ(cancelled, 1);
  // A negative id ends the list.
  EXPECT_THROW(Send(190, Sub(15, L(-2) + L(77) + Byte(1))), RangeError);
}

TEST_F(MarriageOrgCasesTest, LoveAcceptedPairsAndTheActionsShowHeartsPairAndEnd) {
  AddPlayer(55, "wife");
  Tgk_Man& wife = AddOther(55, "wife");
  // Acceptance pairs the own character with 55 and changes the cursor mode. Both partner fields
  // and the hold are then reset, so that the checks further down can only be met by the action
  // list.
  Send(190, Sub(12, L(55) + Byte(1)));
  EXPECT_EQ(GameCursor->Mode, 54);
  EXPECT_EQ(Own().LovePartner, 55);

  Own().LovePartner = 0;
  wife.LovePartner = 0;
  GameCursor->LoveHold = 0;
  // Hearts over A; pairing of A and B with the own character holds the love.
  Send(190, Sub(15, L(55) + L(77) + Byte(1) + L(55) + L(77) + Byte(2)));
  // The message held two records of nine bytes with no count in front: action 1 put the hearts
  // over 55, action 2 paired 55 with 77 and set the hold.
  EXPECT_EQ(wife.ShowsHearts, 1);
  EXPECT_EQ(wife.LovePartner, 77);
  EXPECT_EQ(GameCursor->LoveHold, 1);
  // Action 1 by the own character takes the love shape for the next click.
  Send(190, Sub(15, L(77) + L(55) + Byte(1)));
  EXPECT_EQ(GameCursor->Mode, 61);
  // The end clears the hold and the pairing.
  Send(190, Sub(15, L(55) + L(77) + Byte(3)));
  EXPECT_EQ(GameCursor->LoveHold, 0);
  EXPECT_EQ(wife.LovePartner, 0);
  // A cut record ends the list.
  EXPECT_THROW(Send(190, Sub(15, L(55) + L(77))), RangeError);
}

TEST_F(MarriageOrgCasesTest, ChildSwitchesFollowTheirFlags) {
  ASSERT_NE(ChildTable, nullptr);
  struct Case {
    int sub;
    int flag;
    bool keep;
    bool pick;
  };
  const Case cases[] = {{90, 1, true, false}, {90, 2, false, false}, {91, 1, false, true}, {91, 0, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sub * 10 + c.flag);
    // The switch under test starts at the opposite of its expected value, so the message has to
    // change it. The other one is then set to its expected value to prove it is left alone. For
    // sub-code 90 with flag 1, KeepResources goes from false to true while PickUpAll stays false.
    ChildTable->KeepResources = !c.keep;
    ChildTable->PickUpAll = !c.pick;
    if (c.sub == 90) {
      ChildTable->PickUpAll = c.pick;
    } else {
      ChildTable->KeepResources = c.keep;
    }
    log.Notices.clear();
    Send(191, Sub(c.sub, Byte(c.flag)));
    EXPECT_EQ(ChildTable->KeepResources, c.keep);
    EXPECT_EQ(ChildTable->PickUpAll, c.pick);
    // Only switching the resource setting on is announced. In the other three cases the log stays
    // empty and LastNotice gives an empty text.
    EXPECT_EQ(LastNotice(), (c.sub == 90 && c.flag == 1) ? "设定技能要保留的资源 完成" : "");
  }
}

// ---- organisation mail, diplomacy and headquarters ----

TEST_F(MarriageOrgCasesTest, OrgMailCostNotices) {
  // The first byte picks the wording, 2 for too little money and 1 for mail sent, and the amount
  // follows as 32 bits.
  Send(152, Byte(2) + L(3000));
  EXPECT_EQ(LastNotice(), "组织里的钱不够，需花费：3000");
  Send(152, Byte(1) + L(1500));
  EXPECT_EQ(LastNotice(), "寄信给全组织人员，共需花费：1500");
}

TEST_F(MarriageOrgCasesTest, DiplomacyProposalsAskWithTheirTagAndAnswerWithIt) {
  struct Case {
    int sub;
    int tag;
    const char* question;
  };
  // The tag is not always the sub-code: the alliance proposal arrives as 8 but is asked and
  // answered as 4. Sending 8 back in the reply would not match.
  const Case cases[] = {
      {1, 1, "iron向我方宣战，是否接受？"},
      {2, 2, "iron向我方求援，是否接受？"},
      {3, 3, "iron向我方谈和，是否接受？"},
      {8, 4, "iron向我方要求结盟，是否接受？"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sub);
    confirm.Question.clear();
    Send(173, Sub(c.sub, "iron"));
    EXPECT_EQ(confirm.Question, c.question);
    EXPECT_EQ(confirm.AnswerTag, c.tag);
    // The tag is a number, so the organisation's name has to wait in the stage until the answer.
    // The reply ends with it: 137, tag, 2 for no, then "iron".
    EXPECT_EQ(stage.DiplomacyOrgName, "iron");
    ASSERT_TRUE(confirm.TagCallback);
    Drain();
    confirm.TagCallback(confirm.Context, false, confirm.AnswerTag);
    EXPECT_EQ(Drain(), std::vector<std::string>{Byte(137) + Byte(c.tag) + Byte(2) + "iron"});
  }
}

TEST_F(MarriageOrgCasesTest, DiplomacyAnswersByWhoProposed) {
  struct Case {
    int sub;
    uint8_t state;
    int answer;
    const char* notice;
  };
  // State 1 means that our side proposed, so the notice tells what iron answered; with state 0 it
  // tells what our side answered. An answer turns state 1 into 2 whether it is yes or no, and
  // state 0 stays 0.
  const Case cases[] = {
      {5, 0, 1, "我方接受iron求援"},
      {5, 1, 1, "iron接受我方求援"},
      {6, 0, 2, "我方不接受iron谈和"},
      {6, 1, 1, "iron接受我方谈和"},
      {7, 0, 1, "我方接受iron结盟"},
      {7, 1, 0, "iron不接受和我方结盟"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.notice);
    // Set again for every case because handling an answer may change it.
    stage.DiplomacyState = c.state;
    Send(173, Sub(c.sub, Byte(c.answer) + "iron"));
    EXPECT_EQ(LastNotice(), c.notice);
    EXPECT_EQ(stage.DiplomacyState, c.state == 1 ? 2 : c.state);
  }
}

TEST_F(MarriageOrgCasesTest, AllianceEndsOnlyWithTheOwnOrganisationKnown) {
  const size_t before = NoticeCount();
  Send(173, Sub(9, "iron"));
  EXPECT_EQ(NoticeCount(), before);
  // The notice needs the own organisation's name, so the organisation must be in the table and the
  // own role must belong to it. Before that the same message showed nothing.
  OrgTable->AddOrg(12);
  OrgTable->Find(12)->SetName("gold");
  OwnRole->SetOrganisationId(12);
  Send(173, Sub(9, "iron"));
  EXPECT_EQ(LastNotice(), "iron与gold解除同盟");
}

TEST_F(MarriageOrgCasesTest, HeadquartersNoticesAndIgnoredSubCodes) {
  struct Case {
    std::string payload;
    const char* notice;
  };
  const Case cases[] = {
      {Sub(6, Byte(1)), "布置总坛成功"},
      {Sub(9, Byte(0) + Byte(1)), "你无权使用此柜"},
      {Sub(12), "您已经成功提出"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.notice);
    Send(180, c.payload);
    EXPECT_EQ(LastNotice(), c.notice);
  }
  // A failed arrangement is told before the build mode is asked for.
  log.Notices.clear();
  Send(180, Sub(6, Byte(2)));
  ASSERT_FALSE(log.Notices.empty());
  // Looks at the first notice, not the last, because the build mode asked for afterwards may add
  // one of its own.
  EXPECT_EQ(log.Notices.front().Text, "布置总坛失败");
  const size_t before = NoticeCount();
  EXPECT_NO_THROW(Send(180, Sub(0)));
  EXPECT_NO_THROW(Send(180, Sub(13, Byte(1))));
  EXPECT_EQ(NoticeCount(), before);
}

TEST_F(MarriageOrgCasesTest, BiddingNoticesNameTheCityAndThePrice) {
  // Builds the 64-bit price with the lowest byte first, so 900 (0x384) starts with 84 03 and is
  // filled up with zeros.
  auto price = [](uint64_t v) {
    std::string s;
    for (int i = 0; i < 8; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
    return s;
  };
  // Larger than 32 bits can hold: a reader keeping just the low half would show 705032704 instead.
  const uint64_t big = 5000000000ULL;
  Send(180, Sub(2, Byte(1) + Byte(1) + price(big)));
  const std::string won = LastNotice();
  // rfind with position 0 tests whether the text starts this way. The city's name sits between
  // this opening and the closing bracket, so the two ends are checked apart.
  EXPECT_EQ(won.rfind("竞标「", 0), 0u) << won;
  EXPECT_NE(won.find("」成功，目前最高标价：5000000000"), std::string::npos) << won;
  Send(180, Sub(2, Byte(8) + Byte(0) + price(7)));
  EXPECT_NE(LastNotice().find("」失败，目前最高标价：7"), std::string::npos) << LastNotice();
  Send(180, Sub(3, Byte(3) + price(900)));
  EXPECT_EQ(LastNotice().rfind("组织竞标「", 0), 0u);
  EXPECT_NE(LastNotice().find("」被取代，退回标价钱：900"), std::string::npos) << LastNotice();
  // City numbers outside 1..8 end the message.
  for (int city : {0, 9}) {
    EXPECT_THROW(Send(180, Sub(3, Byte(city) + price(1))), RangeError);
  }
  // Five of the eight price bytes are a cut price, which must end the message rather than be read
  // as a smaller number.
  EXPECT_THROW(Send(180, Sub(2, Byte(1) + Byte(1) + price(1).substr(0, 5))), RangeError);
}

TEST_F(MarriageOrgCasesTest, DiplomacyNameIsStoredForOtherSubCodesButNotForTheWarRange) {
  struct Case {
    std::string payload;
    const char* stored;
  };
  // With sub-code 0 the name follows at once, while 18 and 255 have one byte in front of it that
  // must not end up in the stored name. All three also move the state from 1 to 2 without a
  // notice.
  const Case cases[] = {
      {Sub(0, "gold"), "gold"},
      {Sub(18, Byte(1) + "jade"), "jade"},
      {Sub(255, Byte(0) + "iron"), "iron"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    stage.DiplomacyOrgName.clear();
    stage.DiplomacyState = 1;
    const size_t before = NoticeCount();
    Send(173, c.payload);
    EXPECT_EQ(stage.DiplomacyOrgName, c.stored);
    EXPECT_EQ(stage.DiplomacyState, 2);
    EXPECT_EQ(NoticeCount(), before);
  }
  // The war range hands the payload on and leaves the stored name alone.
  stage.DiplomacyOrgName = "kept";
  stage.DiplomacyState = 1;
  try {
    Send(173, Sub(11, Byte(0) + Byte(0) + Byte(0) + Byte(0)));
  } catch (const RangeError&) {
    // the war handler may refuse this short record; the name stays either way
  }
  EXPECT_EQ(stage.DiplomacyOrgName, "kept");
  EXPECT_EQ(stage.DiplomacyState, 1);
}

TEST_F(MarriageOrgCasesTest, AnotherMemberArrangesTheHeadquarters) {
  AddPlayer(5, "builder");
  // Starts from a kind other than 6, so the change to 6 proves that the message switched the
  // scene.
  GameScene->SceneKind = 0;
  Send(180, Sub(5, Byte(2) + L(5)));
  EXPECT_EQ(LastNotice(), "builder正在布置总坛");
  EXPECT_EQ(GameScene->SceneKind, 6);
  // A negative or unknown arranger ends the message.
  GameScene->SceneKind = 0;
  EXPECT_THROW(Send(180, Sub(5, Byte(2) + L(-5))), RangeError);
  EXPECT_EQ(GameScene->SceneKind, 0);
  const size_t before = NoticeCount();
  try {
    Send(180, Sub(5, Byte(2) + L(999)));
  } catch (const RangeError&) {
    // ending the message by an error is as good as ending it quietly
  }
  EXPECT_EQ(NoticeCount(), before);
  EXPECT_EQ(GameScene->SceneKind, 0);
}

TEST_F(MarriageOrgCasesTest, LockedAccountListRefusesTooManyReasonsOrABadAccount) {
  // A reason list is a count byte followed by texts with a length byte each, here 42 texts of one
  // letter. The list is refused although every text in it is complete.
  std::string many = Byte(42);
  for (int i = 0; i < 42; ++i) {
    many += Byte(1) + "r";
  }
  EXPECT_THROW(Send(154, Byte(4) + many + L(1) + Byte(1) + W(1) + W(0)), RangeError);
  // The refusal may come before or after the window is made, so both are accepted as long as no
  // line was added.
  if (GmLockList != nullptr) {
    EXPECT_TRUE(GmLockList->Lines.empty());
  }
  const std::string reasons = Byte(1) + Byte(1) + "r";
  // Account records follow the reasons without a count. The first, account 7 with reason 1 and
  // value 3, becomes the line "7 r 3"; reasons are thus numbered from 1. The second has account -1
  // and ends the message, but the line already added stays.
  EXPECT_THROW(Send(154, Byte(4) + reasons + L(7) + Byte(1) + W(3) + W(0) + L(-1) + Byte(1) + W(1) + W(0)),
               RangeError);
  ASSERT_NE(GmLockList, nullptr);
  EXPECT_EQ(GmLockList->Lines, std::vector<std::string>{"7 r 3"});
  // The list window is reached through a global pointer and outlives the message, so it is freed
  // here to keep it from leaking into other tests.
  FreeGmWindows();
}

// ---- lottery words and the ranking board ----

TEST_F(MarriageOrgCasesTest, LotteryWordLineFollowsTheChannelSwitch) {
  settings.LotteryWordChannel = 0;
  // With the switch at 0 the line must not be written at all, so the row count is compared rather
  // than the last text.
  const size_t rows = log.RawLines.size();
  Send(166, "drawn");
  EXPECT_EQ(log.RawLines.size(), rows);
  settings.LotteryWordChannel = 1;
  Send(166, "drawn");
  EXPECT_EQ(LastRow(), "<字花>: drawn");
}

TEST_F(MarriageOrgCasesTest, TopTenBoardWithThreeEntriesLeavesSevenEmpty) {
  // An entry is a length byte, the name and a signed 64-bit value, lowest byte first. The value is
  // made unsigned before shifting, so -2 goes out as FE followed by seven FF bytes.
  auto entry = [](const std::string& name, int64_t v) {
    std::string s = std::string(1, static_cast<char>(name.size())) + name;
    for (int i = 0; i < 8; ++i) s += static_cast<char>((static_cast<uint64_t>(v) >> (8 * i)) & 0xFF);
    return s;
  };
  Send(57, Byte(1) + entry("a", 30) + entry("bb", -2) + entry("ccc", 1));
  ASSERT_NE(RankingBoardWindow, nullptr);
  EXPECT_EQ(RankingBoardWindow->Entries[0].Name, "a");
  EXPECT_EQ(RankingBoardWindow->Entries[1].Value, -2);
  EXPECT_EQ(RankingBoardWindow->Entries[2].Name, "ccc");
  // The board has ten places and the message gives no count, so the places after the last entry
  // must be empty, not filled with leftovers.
  for (int i = 3; i < 10; ++i) {
    EXPECT_EQ(RankingBoardWindow->Entries[i].Name, "");
    EXPECT_EQ(RankingBoardWindow->Entries[i].Value, 0);
  }
  // While a board is open another is ignored.
  TMir_TenBoard* open = RankingBoardWindow;
  Send(57, Byte(2) + entry("z", 9));
  EXPECT_EQ(RankingBoardWindow, open);
  EXPECT_EQ(RankingBoardWindow->Entries[0].Name, "a");
  // The board stays open after the message, and an open board blocks the next one, so the test
  // destroys it itself.
  delete RankingBoardWindow;
}

TEST_F(MarriageOrgCasesTest, HouseThrowWithoutATableDoesNothing) {
  OwnRole->Money = 500;
  // With no table open, the amount of 900 must not reach the own money in either message.
  EXPECT_NO_THROW(Send(155, Byte(1) + Byte(2) + Byte(3) + L(900)));
  EXPECT_EQ(OwnRole->Money, 500u);
  EXPECT_NO_THROW(Send(171, Sub(5, L(900))));
  EXPECT_EQ(OwnRole->Money, 500u);
}

// ---- rest, lantern riddles, auction queries and renaming ----

TEST_F(MarriageOrgCasesTest, SmallFeatureNotices) {
  struct Case {
    std::string payload;
    const char* notice;
  };
  const Case cases[] = {
      {Sub(5, Byte(2)), "要隔30分钟"},
      {Sub(7, Byte(2)), "休息失败"},
      {Sub(8, Byte(2)), "休息失败"},
      {Sub(24, Byte(0)), "你猜错了！"},
      {Sub(27, Byte(2)), "设定查询拍卖物品失败"},
      {Sub(28), "更名成功"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.notice);
    log.Notices.clear();
    Send(181, c.payload);
    EXPECT_EQ(LastNotice(), c.notice);
  }
}

TEST_F(MarriageOrgCasesTest, RestEndTellsOfAChillAndOfBothChanges) {
  // Fields in order: two status values around a 32-bit one, then poison and coma. Poison is sent
  // with 20000 added, so 20003 stores 3 in StatusCounters[5] and 20000 stands for none.
  auto rest = [](uint16_t poison, uint16_t coma) { return Sub(6, W(10) + Le32(20) + W(30) + W(poison) + W(coma)); };
  log.Notices.clear();
  Send(181, rest(20000, 35));
  ASSERT_EQ(log.Notices.size(), 2u);
  EXPECT_EQ(log.Notices[0].Text, "休息结束，目前的精：10  气：20  神：30");
  EXPECT_EQ(LastNotice(), "刚刚睡觉时受到风寒现在昏迷中");
  EXPECT_EQ(OwnRole->StatusCounters[9], 35);
  log.Notices.clear();
  Send(181, rest(20003, 40));
  ASSERT_EQ(log.Notices.size(), 2u);
  EXPECT_EQ(LastNotice(), "");
  EXPECT_EQ(OwnRole->StatusCounters[5], 3);
  // 32768 is one more than a signed 16-bit counter can hold, so it is refused instead of turning
  // negative.
  EXPECT_THROW(Send(181, rest(20000, 32768)), RangeError);
  EXPECT_THROW(Send(181, Sub(6, W(10) + Le32(20) + W(30) + W(20000))), RangeError);
}

TEST_F(MarriageOrgCasesTest, AuctionQueriesAndTheLanternAnswer) {
  Send(181, Sub(26, Byte(3) + "sword"));
  ASSERT_FALSE(log.Rows.empty());
  EXPECT_EQ(LastRow(), "拍卖讯息：你所查询的「sword」物品，目前在第三频道拍卖");
  EXPECT_EQ(log.Rows.back().Kind, 14);
  Send(181, Sub(26, Byte(10) + "bow"));
  EXPECT_EQ(LastRow(), "拍卖讯息：你所查询的「bow」物品，目前在第十频道拍卖");

  OwnRole->Money = 100;
  // The amount is the new balance, not a change: 100 becomes 4321, not 4421.
  Send(181, Sub(27, Byte(1) + L(4321)));
  EXPECT_EQ(OwnRole->Money, 4321u);
  EXPECT_EQ(LastNotice(), "设定查询拍卖物品成功，等候系统佳音");
  // No auction window: the item lists change nothing.
  EXPECT_NO_THROW(Send(181, Sub(32, Byte(1) + W(1) + Byte(2))));

  Send(181, Sub(16, Byte(1)));
  EXPECT_EQ(stage.LanternAnswered, 1);
  EXPECT_EQ(LastNotice(), "成功");
  Send(181, Sub(16, Byte(2)));
  EXPECT_EQ(stage.LanternAnswered, 0);
}

// ---- role events ----

// Item-table rows for the role events' items, restored afterwards.
class RoleEventItemsTest : public MarriageOrgCasesTest {
 protected:
  // The first ten ids are those the faction loss takes away. 58195 and 33553 lie right next to
  // listed ids and must survive it, and 40001 is for the item-giving event.
  static constexpr uint16_t kIds[] = {58184, 58194, 57901, 57950, 33550, 33552, 33620,
                                      33622, 33727, 33728, 58195, 33553, 40001};
  RoleEventItemsTest() {
    for (size_t i = 0; i < std::size(kIds); ++i) {
      // Rows start at 1 because an index entry of 0 is used for an id without a row. The old row
      // is saved before it is blanked, so saved_[i] belongs to row i + 1.
      saved_.push_back(ItemTable[i + 1]);
      ItemTable[i + 1] = ItemRecord{};
      ItemTable[i + 1].SetId(kIds[i]);
      ItemTable[i + 1].SetKind(21);
      ItemTable[i + 1].SetName("item");
      // Row and index must agree for an id to lead to its record: 58184 points to row 1, 58194 to
      // row 2.
      ItemIdIndex[kIds[i]] = static_cast<uint16_t>(i + 1);
    }
  }
  ~RoleEventItemsTest() override {
    for (size_t i = 0; i < saved_.size(); ++i) {
      // The index entry has to be cleared first, while the row still holds the test's id. After
      // the row is put back, Id() would give another item's id and the wrong entry would be
      // cleared.
      ItemIdIndex[ItemTable[i + 1].Id()] = 0;
      ItemTable[i + 1] = saved_[i];
    }
  }
  std::vector<ItemRecord> saved_;
};

TEST_F(RoleEventItemsTest, FactionLossRemovesEveryUnitOfTheListedItems) {
  const uint16_t lost[] = {58184, 58194, 57901, 57950, 33550, 33552, 33620, 33622, 33727, 33728};
  for (uint16_t id : lost) {
    OwnRole->AddItem(id, 0, 1, 0);
  }
  // A second unit of the same item, so that removing just one per id would leave a count of 1 and
  // fail.
  OwnRole->AddItem(58184, 0, 1, 0);
  OwnRole->AddItem(58195, 0, 1, 0);  // just outside the list
  OwnRole->AddItem(33553, 0, 1, 0);
  // Checks the setup first; if the items had never been added, the zero counts after the message
  // would prove nothing.
  ASSERT_EQ(OwnRole->CountItem(58184), 2);
  ASSERT_EQ(OwnRole->CountItem(58195), 1);
  Send(190, Sub(2));
  for (uint16_t id : lost) {
    EXPECT_EQ(OwnRole->CountItem(id), 0) << id;
  }
  EXPECT_EQ(OwnRole->CountItem(58195), 1);
  EXPECT_EQ(OwnRole->CountItem(33553), 1);
}

TEST_F(RoleEventItemsTest, RoleEventsIgnoredOrOutsideBattleDoNothing) {
  for (int sub : {0, 6, 7, 8, 30, 40, 49, 18}) {
    SCOPED_TRACE(sub);
    const size_t before = NoticeCount();
    EXPECT_NO_THROW(Send(190, Sub(sub, W(1) + W(2) + Byte(3))));
    EXPECT_EQ(NoticeCount(), before);
    EXPECT_TRUE(Drain().empty());
  }
  // The record is an item id, a 16-bit value and a closing byte, and it adds one item. Without the
  // closing byte the message is refused.
  Send(190, Sub(51, W(40001) + W(7) + Byte(2)));
  EXPECT_EQ(OwnRole->CountItem(40001), 1);
  EXPECT_THROW(Send(190, Sub(51, W(40001) + W(7))), RangeError);
}

}  // namespace
