/*
 * Feeds family and faction messages of types 174, 190 and 191 through Send and checks what they
 * leave in the own role, the player and faction tables, the windows, the map view and the notice
 * log. A body is one sub-code byte followed by its fields, put together with Sub. Where a message
 * opens a name prompt, the test calls the stage's callback itself and reads the packets sent since
 * the last look from Drain. Values out of range have to come out of Send as a RangeError.
 */
#include <gtest/gtest.h>

#include "features/family/family_windows.h"
#include "features/orgs/gk_factionmanager.h"
#include "features/orgs/org_windows.h"
#include "platform/errors.h"
#include "ui/gk_textinputform.h"
#include "ui/mir_okcancelform.h"
#include "world/map/gk_mapctrl.h"
#include "world_message_fixture.h"

namespace {

class FamilyMessageTest : public WorldMessageTest {
 protected:
  FamilyMessageTest() {
    SharedTextPrompt = &prompt;
    SharedCountdownConfirmBox = &countdown;
    AddPlayer(77, "hero");
  }
  // This body runs before prompt and countdown are destroyed and before the base destructor, so
  // nothing in the base teardown can reach the two forms through the shared pointers.
  ~FamilyMessageTest() override {
    SharedCountdownConfirmBox = nullptr;
    SharedTextPrompt = nullptr;
  }
  static std::string Sub(int sub, const std::string& data = std::string()) { return Byte(sub) + data; }

  Tgk_TextInputForm prompt;
  TMir_OKCancelForm countdown;
};

// The fee is 5000000: 7000000 leaves 2000000, while 4000000 is too little and stops at 0. Without
// that floor, uint32_t arithmetic would wrap the second result to 4293967296.
TEST_F(FamilyMessageTest, FoundingOwnFactionTakesTheFeeDownToZero) {
  struct Case {
    uint32_t money;
    uint32_t left;
  };
  for (const Case& c : {Case{4000000, 0}, Case{7000000, 2000000}}) {
    // The window from the previous round has to go, or the ASSERT_TRUE below would pass without
    // the message opening one.
    CloseOrgWindows();
    OwnRole->Money = c.money;
    // Fields after the sub-code: founder id, faction number, template number, then the name up to
    // the end of the body. The template number counts from 1, so 3 selects
    // FactionFeatureTemplates[2].
    Send(191, Sub(1, Le32(77) + W(101) + Byte(3) + "blade"));
    EXPECT_EQ(OwnRole->Money, c.left);
    ASSERT_TRUE(FactionFeatureWindow);
    EXPECT_EQ(FactionFeatureWindow->Values, FactionFeatureTemplates[2]) << "template 3";
  }
  EXPECT_EQ(FactionTable->GetMaster(101), 77);
  EXPECT_EQ(Player(77)->FactionName, "blade");
  // Another founder is congratulated; a negative founder ends the message.
  AddPlayer(5, "lead");
  Send(191, Sub(1, Le32(5) + W(102) + Byte(0) + "fist"));
  EXPECT_EQ(LastNotice(), "恭贺lead创立了「fist」门派");
  // 0xFFFFFFFF is read as the signed id -1. The Find below shows that the refusal comes before
  // faction 103 is entered.
  EXPECT_THROW(Send(191, Sub(1, Le32(0xFFFFFFFF) + W(103) + Byte(0) + "x")), RangeError);
  EXPECT_EQ(FactionTable->Find(103), nullptr);
}

TEST_F(FamilyMessageTest, SupportVotesBelowTenRefuseAndTenAskForTheName) {
  Send(191, Sub(39, W(9)));
  EXPECT_EQ(LastNotice(), "同意你的票数不足，无法创派");
  EXPECT_FALSE(prompt.Visible);
  Send(191, Sub(39, W(10)));
  EXPECT_EQ(LastNotice(), "同意你的票数有10票，恭喜你可以创派了");
  EXPECT_EQ(prompt.Prompt, "请输入要创立门派的名字");
  EXPECT_EQ(prompt.TextEditor->MaxLength, 8);
}

// Spaces around a school's name do not get it through, and 系统 is refused without being in
// SchoolNames. An empty name has its own notice.
TEST_F(FamilyMessageTest, FactionNamePrompt) {
  FactionTable->SchoolNames = {"shaolin", "wudang"};
  struct Case {
    const char* name;
    const char* notice;  // null: the name is sent
  };
  const Case cases[] = {
      {"", "门派名称不能空白"},
      {" wudang ", "请输入适用名称"},
      {"wudang", "请输入适用名称"},
      {"系统", "请输入适用名称"},
      {"newblade", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Drain();
    // LastNotice would still return the text of an earlier case, so silence on the accepted name
    // is proved by an unchanged count.
    const size_t notices = log.Notices.size();
    stage.OnFactionNameEntered(true, c.name);
    EXPECT_EQ(prompt.TextEditor->MaxLength, 16);
    if (c.notice != nullptr) {
      EXPECT_EQ(LastNotice(), c.notice);
      EXPECT_TRUE(Drain().empty());
    } else {
      EXPECT_EQ(log.Notices.size(), notices);
      EXPECT_EQ(Drain(), std::vector<std::string>{Byte(161) + Byte(1) + std::string(c.name)});
    }
  }
}

TEST_F(FamilyMessageTest, FactionNoticesAndRangeChecks) {
  AddPlayer(5, "lead");
  Send(191, Sub(3, Byte(4) + Byte(7)));
  EXPECT_EQ(LastRow(), "门派公告: ");
  Send(191, Sub(3, Byte(2) + Byte(7)));
  EXPECT_EQ(LastRow(), "门派公告: 掌门人处罚你「无法学习武功」，处罚7分");
  Send(191, Sub(5, Le32(5) + Byte(15) + Byte(1)));
  EXPECT_EQ(LastNotice(), "lead被授权使用指令「并派投票_");
  Send(191, Sub(23, Byte(1) + Byte(30)));
  EXPECT_EQ(LastNotice(), "你被门派以违反规定处罚PK 值，尚余30分钟");
  // Table indexes outside their tables end the message.
  EXPECT_THROW(Send(191, Sub(5, Le32(5) + Byte(16) + Byte(1))), RangeError);
  // Order numbers count from 1: 15 was accepted above, 0 and 16 both throw.
  EXPECT_THROW(Send(191, Sub(5, Le32(5) + Byte(0) + Byte(1))), RangeError);
  EXPECT_THROW(Send(191, Sub(23, Byte(6) + Byte(1))), RangeError);
  FactionTable->FoundFaction(5, 101, "blade");
  Player(5)->FactionId = 101;
  AddPlayer(6, "six").FactionId = 101;
  std::string nine;
  // All nine entries repeat one known member of faction 101, so an unknown id cannot be what
  // raises the RangeError.
  for (int i = 0; i < 9; ++i) nine += Le32(6);
  EXPECT_THROW(Send(191, Sub(46, nine)), RangeError);
  // The body carries ids only. The position in the list is the duty, so player 5 in second place
  // ends up in Holders[1] and holds duty 1.
  Send(191, Sub(46, Le32(6) + Le32(5)));
  EXPECT_EQ(FactionTable->Find(101)->Holders[0], 6);
  EXPECT_EQ(FactionTable->Find(101)->Holders[1], 5);
  EXPECT_TRUE(FactionTable->HoldsDuty(101, 5, 1));
}

// The last byte is the reason. Reason 6 gives no notice and leaves the own faction id at 101;
// reason 2 tells the player, clears the id and removes the faction.
TEST_F(FamilyMessageTest, DissolvedOwnFaction) {
  FactionTable->FoundFaction(5, 101, "blade");
  OwnRole->SetFactionId(101);
  Send(191, Sub(21, W(101) + Byte(6)));
  EXPECT_EQ(LastNotice(), "");
  EXPECT_EQ(OwnRole->GetFactionId(), 101);
  EXPECT_EQ(FactionTable->GetMaster(101), 0);
  Send(191, Sub(21, W(101) + Byte(2)));
  EXPECT_EQ(LastNotice(), "门派被解散，因为门派缴不出钱");
  EXPECT_EQ(OwnRole->GetFactionId(), 0);
  EXPECT_EQ(FactionTable->Find(101), nullptr);
}

TEST_F(FamilyMessageTest, ChildGivenToTheSystemSetsFameMoneyAndMorality) {
  Send(191, Sub(66, Le32(70000) + Le32(1234)));
  EXPECT_EQ(OwnRole->Fame, 70000u);
  EXPECT_EQ(OwnRole->Money, 1234u);
  EXPECT_EQ(OwnRole->Morality, 2464);
  EXPECT_EQ(LastNotice(), "已成功将小孩送给系统");
  EXPECT_THROW(Send(191, Sub(66, Le32(0xFFFFFFFF) + Le32(1))), RangeError);
}

TEST_F(FamilyMessageTest, ChildNamePromptKeepsCancelHiddenUntilAValidName) {
  // The stage has to remember 0x0203 until the name is entered, because the answer below sends it
  // back in front of the name.
  Send(191, Sub(85, W(0x0203)));
  EXPECT_EQ(prompt.Prompt, "请为小孩取名");
  EXPECT_FALSE(prompt.CancelButton->Visible);
  Drain();
  stage.OnChildNameEntered(true, "");
  EXPECT_EQ(LastNotice(), "请输入适当的名字");
  EXPECT_FALSE(prompt.CancelButton->Visible);
  stage.OnChildNameEntered(true, "kid");
  // Comparing the whole list also proves that the empty name before it sent nothing.
  EXPECT_EQ(Drain(), std::vector<std::string>{Byte(164) + Byte(23) + W(0x0203) + "kid"});
  EXPECT_TRUE(prompt.CancelButton->Visible);
}

TEST_F(FamilyMessageTest, WeddingBookingAndSpouse) {
  OwnRole->Money = 5000;
  // With the gift window already open, a successful booking gives its notice but takes no money.
  // Once the windows are closed, the same message takes 2000 and opens the window.
  MakeFamilyWindow(WeddingGiftWindow);
  Send(174, Sub(2, W(1)));
  EXPECT_EQ(LastNotice(), "预约成功");
  EXPECT_EQ(OwnRole->Money, 5000u);
  CloseFamilyWindows();
  Send(174, Sub(2, W(1)));
  EXPECT_EQ(OwnRole->Money, 3000u);
  ASSERT_TRUE(WeddingGiftWindow);
  EXPECT_EQ(WeddingGiftWindow->Mode, 1);
  CloseFamilyWindows();
  Send(174, Sub(2, W(0)));
  EXPECT_EQ(LastNotice(), "预约失败");

  struct Case {
    const char* name;
    int32_t id;
  };
  for (const Case& c : {Case{"   ", 0}, Case{"", 0}, Case{"wife", 55}}) {
    // Set again in each round because a blank name clears the id to 0. A name of spaces counts as
    // blank for the id, yet is stored unchanged.
    OwnRole->SpouseId = 55;
    Send(174, Sub(14, c.name));
    EXPECT_EQ(OwnRole->SpouseId, c.id);
    EXPECT_EQ(OwnRole->SpouseName, c.name);
  }
}

TEST_F(FamilyMessageTest, AWeddingStartsTheMapViewsShowAndTheBirdsFlyForTheBirdPet) {
  ASSERT_NE(MapView, nullptr);
  Tgk_Man& groom = AddOther(89, "groom");
  AddPlayer(89, "groom");
  for (bool birdPet : {false, true}) {
    SCOPED_TRACE(birdPet);
    // Both rounds start from values the message must change, so a flag or counter left by the
    // first round cannot satisfy the checks of the second.
    MapView->ShowOn = MapView->WeddingFirst = MapView->FlightOn = 0;
    MapView->ShowCounter = 1000;
    groom.ShowPet(birdPet ? 52016 : 52001, "");
    Send(174, Sub(6, Le32(77) + Le32(89)));
    EXPECT_EQ(LastNotice(), "恭喜hero与groom结婚");
    EXPECT_EQ(MapView->ShowOn, 1);
    EXPECT_EQ(MapView->ShowCounter, 0);
    EXPECT_EQ(MapView->WeddingFirst, 1);
    EXPECT_EQ(MapView->FlightOn, birdPet ? 1 : 0);
  }
  // The short tail of a show.
  MapView->ShowOn = 0;
  Send(174, Sub(13));
  EXPECT_EQ(MapView->ShowOn, 1);
  EXPECT_EQ(MapView->ShowCounter, 65);
}

TEST_F(FamilyMessageTest, AnAgreedDivorceEmptiesTheSpouseNameAndKeepsItsId) {
  OwnRole->SpouseName = "wife";
  OwnRole->SpouseId = 55;
  const size_t notices = log.Notices.size();
  Send(174, Sub(12, Le32(77) + Le32(55) + Byte(2)));
  EXPECT_EQ(OwnRole->SpouseName, "wife");
  EXPECT_EQ(OwnRole->SpouseId, 55);
  Send(174, Sub(12, Le32(77) + Le32(55) + Byte(1)));
  EXPECT_EQ(OwnRole->SpouseName, "");
  EXPECT_EQ(OwnRole->SpouseId, 55);
  EXPECT_EQ(log.Notices.size(), notices);  // the spouse is not known
}

TEST_F(FamilyMessageTest, LoveRequestInAComaIsRefusedWithoutAsking) {
  AddPlayer(55, "wife");
  Drain();
  OwnRole->StatusCounters[9] = 31;
  Send(190, Sub(11, Le32(55)));
  EXPECT_EQ(Drain(), std::vector<std::string>{Byte(163) + Byte(10) + Byte(2)});
  EXPECT_EQ(LastNotice(), "wife邀你恩爱，但你昏迷中");
  EXPECT_TRUE(countdown.Question.empty());
  // The limit lies between the two values: 31 refuses at once with a packet, 30 still opens the
  // question and sends nothing until it is answered.
  OwnRole->StatusCounters[9] = 30;
  Send(190, Sub(11, Le32(55)));
  EXPECT_TRUE(Drain().empty());
  EXPECT_EQ(countdown.Question, "是否答应wife恩爱请求");
}

}  // namespace
