// The wandering figure and the two attribute windows: page skips by the
// craft entries, the status lines, proficiency texts, sect colours, the
// special-point request and the merchant window's status line.
#include <gtest/gtest.h>

#include "ui/gk_addbutton.h"
#include "ui/mir_scrollbar.h"

#include "chars/gk_role.h"
#include "platform/random.h"
#include "requests/msg_sender_fixture.h"
#include "res/const_texts.h"
#include "ui/gk_button.h"
#include "ui/gk_label.h"
#include "ui/gk_okcancelform.h"
#include "windows/gk_infoform.h"
#include "windows/gk_randompath.h"

namespace {

// ---- the figure ----

TEST(RandomPathTest, ASegmentTakesItsLengthOverTheSpeed) {
  // The points lie 18 pixels apart, so at 0.004 pixels per millisecond the walk takes 18 / 0.004 =
  // 4500 ms. After 4499 ms the figure has gone 17.996 pixels, which already rounds to the end
  // position. Only the elapsed time decides the arrival, not the rounded position.
  Tgk_RandomPath path;
  path.Speed = 0.004f;
  path.FromPoint = 0;
  path.ToPoint = 1;  // 18 pixels straight down, x stays 43
  path.SegmentStart = 1000;
  path.LastStepFlip = 1000;
  path.Update(1000 + 4499);
  EXPECT_EQ(path.PosX, 43);
  EXPECT_EQ(path.PosY, 33);  // rounded, but still under way
  EXPECT_EQ(path.ToPoint, 1);
  path.Update(1000 + 4500);
  EXPECT_EQ(path.FromPoint, 1);  // arrived, heading on
  EXPECT_EQ(path.SegmentStart, 5500u);
  EXPECT_EQ(path.PosX, 43);
  EXPECT_EQ(path.PosY, 33);
}

// The elapsed time would cover many segments, yet one update finishes just the current one and
// sets the figure on its end point. The next segment starts at the time of the update, so the
// surplus time is dropped and not carried over.
TEST(RandomPathTest, ALongPauseEndsTheSegmentAtOnceWithoutSkippingPoints) {
  Tgk_RandomPath path;
  path.Speed = 0.004f;
  path.FromPoint = 3;
  path.ToPoint = 7;
  path.SegmentStart = 0;
  path.Update(1000000);
  EXPECT_EQ(path.PosX, 44);
  EXPECT_EQ(path.PosY, 58);
  EXPECT_EQ(path.FromPoint, 7);
  EXPECT_EQ(path.SegmentStart, 1000000u);
}

// The twenty seeds show that chance has no say where a single way is left. Arriving at 0 from 1
// leaves only the way back to 1, and arriving at 2 from 1 leaves only 6.
TEST(RandomPathTest, DeadEndsWalkBackAndTwoWayPointsGoOn) {
  struct Case {
    int32_t from, to, next;
  };
  // Point 0's only neighbour is 1; points 2, 5, 11, 12 and 15 have two.
  const Case cases[] = {{1, 0, 1}, {1, 2, 6}, {6, 2, 1}, {3, 5, 6}, {9, 11, 14}, {10, 12, 9}, {14, 15, 13}};
  for (uint32_t seed = 1; seed <= 20; ++seed) {
    for (const Case& c : cases) {
      // The generator is global, so the seed is set again before each pick to make the case
      // repeatable on its own.
      RandSeed = seed;
      Tgk_RandomPath path;
      path.FromPoint = c.from;
      path.ToPoint = c.to;
      path.PickNextTarget(0);
      EXPECT_EQ(path.FromPoint, c.to);
      EXPECT_EQ(path.ToPoint, c.next) << c.from << "->" << c.to;
    }
  }
  // On three or four neighbours it never turns back.
  for (uint32_t seed = 1; seed <= 50; ++seed) {
    RandSeed = seed;
    Tgk_RandomPath path;
    path.FromPoint = 7;
    path.ToPoint = 9;
    // PickNextTarget makes the reached point the new FromPoint before it draws the next ToPoint.
    // The draw depends on the seed here, so the check only rules out the point the figure came
    // from.
    path.PickNextTarget(0);
    EXPECT_NE(path.ToPoint, 7);
  }
}

// The limit is strict: 250 ms after the last flip the frame stays, at 251 ms it changes. The
// update at 1000 comes 749 ms later, time for more than two flips, but it makes one and takes its
// own time as the new LastStepFlip.
TEST(RandomPathTest, TheStepFrameFlipsOnlyAfterMoreThan250Ms) {
  Tgk_RandomPath path;
  path.Speed = 0.004f;
  path.FromPoint = 0;
  path.ToPoint = 1;
  path.SegmentStart = 0;
  path.LastStepFlip = 0;
  path.Update(250);
  EXPECT_EQ(path.StepFrame, 0);
  path.Update(251);
  EXPECT_EQ(path.StepFrame, 1);
  path.Update(1000);  // one flip per update
  EXPECT_EQ(path.StepFrame, 0);
  EXPECT_EQ(path.LastStepFlip, 1000u);
}

// ---- the windows ----

class AttributeWindowTest : public MsgSenderTest {
 protected:
  // The shared box and the condition names are globals, so both are kept for the destructor.
  // Numbered names let the tests tell from a caption which condition it shows. Entry 0 keeps its
  // old name.
  AttributeWindowTest() {
    savedConfirm_ = SharedConfirmBox;
    SharedConfirmBox = &confirm;
    savedConditions_ = ConditionNames;
    for (size_t n = 1; n < ConditionNames.size(); ++n) ConditionNames[n] = "状态" + std::to_string(n);
  }
  // The shared pointer has to be put back here, since the confirm member it points to is destroyed
  // right after this body.
  ~AttributeWindowTest() override {
    ConditionNames = savedConditions_;
    SharedConfirmBox = savedConfirm_;
  }
  // Fills the first n entries and leaves the others alone, so a smaller n needs a fresh role
  // first. The second field runs from 1 to 11 and starts over, so the twelfth entry has 1 again.
  // The last two fields, 6 and 500, give the 50 % checked further down.
  void Crafts(int n) {
    for (int i = 0; i < n; ++i) role.CraftSkills[i] = CraftSkillEntry{1, static_cast<uint8_t>(i % 11 + 1), 6, 500};
  }
  // Follows the next button as a player would and records each page reached. The limit of 20 ends
  // the loop if the button never hides, so the test fails on the comparison and does not hang.
  std::vector<int32_t> PagesForward() {
    std::vector<int32_t> pages{window.CurrentPage};
    while (window.NextButton->Visible && pages.size() < 20) {
      window.NextPage();
      pages.push_back(window.CurrentPage);
    }
    return pages;
  }
  // Stops at page 0 by the page number and does not look at the previous button.
  std::vector<int32_t> PagesBack() {
    std::vector<int32_t> pages{window.CurrentPage};
    while (window.CurrentPage > 0 && pages.size() < 20) {
      window.PrevPage();
      pages.push_back(window.CurrentPage);
    }
    return pages;
  }
  std::string Line(int i) const { return window.StatusLines[static_cast<size_t>(i)]->Caption; }

  Tgk_OKCancelForm confirm;
  Tgk_OKCancelForm* savedConfirm_ = nullptr;
  TextTable<28> savedConditions_;
  Tgk_InfoForm window;
};

// Pages 6 and 7 depend on the number of craft entries: none skips both, 1 to 11 bring page 6, and
// the twelfth brings page 7. The cases 11 and 12 stand on either side of that limit.
TEST_F(AttributeWindowTest, TheCraftEntriesDecideWhichAdvancedPagesExist) {
  struct Case {
    int crafts;
    std::vector<int32_t> forward;
  };
  const Case cases[] = {{0, {0, 1, 2, 3, 4, 5, 8, 9}},
                        {1, {0, 1, 2, 3, 4, 5, 6, 8, 9}},
                        {11, {0, 1, 2, 3, 4, 5, 6, 8, 9}},
                        {12, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.crafts);
    role = Tgk_Role{};
    Crafts(c.crafts);
    window.CurrentPage = 0;
    window.Refresh();
    EXPECT_FALSE(window.PrevButton->Visible);
    EXPECT_EQ(PagesForward(), c.forward);
    EXPECT_FALSE(window.NextButton->Visible);
    // The way back must skip the same pages as the way forward: without crafts, page 8 is followed
    // by 5.
    std::vector<int32_t> back(c.forward.rbegin(), c.forward.rend());
    EXPECT_EQ(PagesBack(), back);
  }
}

// One entry in MasterySkills is enough to move the last page from 9 to 10. The status lines are
// then blank although a condition is set, without even the text for none.
TEST_F(AttributeWindowTest, ThirdTierSkillsAddPageTenAndEmptyTheStatusLines) {
  role.StatusCounters[3] = 1;
  role.MasterySkills[2] = CommonSkillEntry{4, 1234};
  window.Refresh();
  EXPECT_EQ(window.LastPage, 10);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(Line(i), "");
  EXPECT_EQ(window.ThirdTierRows[2].caption->Caption, LifeSkillNames2[2]);
  EXPECT_EQ(window.ThirdTierRows[2].level->Caption, "4");
  // The proficiency of this tier is shown as the bare number, not as a percentage.
  EXPECT_EQ(window.ThirdTierRows[2].proficiency->Caption, "1234");
  EXPECT_EQ(window.ThirdTierRows[0].caption->Caption, "");
  window.CurrentPage = 9;
  window.NextPage();
  EXPECT_EQ(window.CurrentPage, 10);
}

TEST_F(AttributeWindowTest, StatusLinesShowTheFirstFourOrNone) {
  window.Refresh();
  EXPECT_EQ(window.LastPage, 9);
  EXPECT_EQ(Line(0), "无");
  role.StatusCounters[1] = 1;
  role.StatusCounters[9] = 2;
  role.StatusCounters[27] = 3;
  role.StatusCounters[13] = 40;
  role.StatusCounters[14] = 5;
  window.Refresh();
  // Conditions 14 and 13 come after the others and in this order, not by number. With four lines,
  // 13 finds no place, but its text can still be asked for.
  EXPECT_EQ(window.StatusList, (std::vector<int32_t>{1, 9, 27, 14, 13}));
  EXPECT_EQ(Line(0), "状态1");
  EXPECT_EQ(Line(1), "状态9");
  EXPECT_EQ(Line(2), "状态27");
  EXPECT_EQ(Line(3), "中了物品毒 5 单");
  EXPECT_EQ(window.StatusText(13), "中毒程度 40");
  // The value counts days, and its fraction is the time of day, so .5 gives 12:00.
  role.PregnancyStart = 45000.5;  // 2023-03-15 12:00
  window.Refresh();
  EXPECT_EQ(window.StatusText(104), "(2023/3/15,12:00,开始怀孕)");
}

TEST_F(AttributeWindowTest, ValuesProficienciesAndSectColours) {
  EXPECT_EQ(Tgk_InfoForm::ProficiencyPercent(500, 6), "50 %");
  // The points exceed the signed 32-bit range and must stay unsigned on the way, and the result is
  // not capped at 100.
  EXPECT_EQ(Tgk_InfoForm::ProficiencyPercent(4000000000u, 100), "3698224 %");
  struct Case {
    int32_t sect, rule;
    int64_t value;
    bool broken;
  };
  // The limits differ by sect: 2000 breaks rule 1 of sect 10 but not of sect 25, where it takes
  // 2001. Sect 5 has no limit under rule 1 that 99999 would reach.
  const Case cases[] = {{19, 4, -1, true}, {19, 4, 0, false}, {10, 1, 2000, true}, {10, 1, 1999, false},
                        {25, 1, 2000, false}, {25, 1, 2001, true}, {11, 4, -100, true}, {23, 3, 11, true},
                        {15, 3, 1, false}, {5, 1, 99999, false}, {10, 2, 99999, false}};
  for (const Case& c : cases)
    EXPECT_EQ(Tgk_InfoForm::IsAgainstSectRule(c.sect, c.rule, c.value), c.broken) << c.sect << "/" << c.rule;
  Crafts(1);
  role.KillingAura = 5000;
  role.Morality = -400;
  role.Money = 4000000000u;
  role.Sex = 2;
  // The month lies in the byte from bit 32 and the day in the byte from bit 40, so 7 and 21 read
  // as 7月21日.
  role.DateValue = static_cast<int64_t>(uint64_t{7} << 32 | uint64_t{21} << 40);
  window.Refresh();
  EXPECT_EQ(window.AdvancedRows[1].caption->Caption, "(日)伐木");
  EXPECT_EQ(window.AdvancedRows[1].proficiency->Caption, "50 %");
  EXPECT_EQ(window.ValueOf("金钱")->Caption, "4000000000");
  EXPECT_EQ(window.ValueOf("性别")->Caption, "女");
  EXPECT_EQ(window.ValueOf("生日")->Caption, "7月21日");
  EXPECT_EQ(window.ValueOf("门派")->Caption, "无");  // no sect: nothing is against its rules
  EXPECT_EQ(window.ValueOf("杀气")->FontColor, 0xFFFF);
  EXPECT_EQ(window.ValueOf("善恶度")->FontColor, 0xFFFF);
  EXPECT_EQ(window.ValueOf("善恶度")->Caption, "-400");
  EXPECT_EQ(window.ValueOf("组织")->Caption, "无");
}

TEST_F(AttributeWindowTest, GivingBackSpecialPointsAsksThenSends) {
  EXPECT_STREQ(Tgk_InfoForm::SpecialPointsCap(1), "/250");
  EXPECT_STREQ(Tgk_InfoForm::SpecialPointsCap(0), "/210");
  // The click counts from 1 while the points and names count from 0, so click 2 reads entry 1. The
  // message at the end carries the 2 unchanged.
  window.SpecialPointClick(2);
  EXPECT_FALSE(confirm.Visible);  // no points in the entry
  role.SpecialSkillPoints[1] = 3;
  window.SpecialPointClick(2);
  EXPECT_EQ(confirm.Question, "确定扣除「" + ResistanceNames[1] + "」属性的点数");
  EXPECT_EQ(confirm.AnswerTag, 2);
  // Emptying the queue first makes sure that what is drained after the refusal comes from the
  // refusal alone.
  Drain();
  window.SpecialPointConfirm(false, 2);
  EXPECT_TRUE(Drain().empty());
  window.SpecialPointConfirm(true, 2);
  const auto sent = Drain();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0], std::string("\x31\x1D\x02", 3));
}

// Page 4's scroll bar (five items, at the top) shows with its page only.
TEST_F(AttributeWindowTest, ThePointsScrollBarShowsOnPageFourOnly) {
  ASSERT_NE(window.PointsScrollBar, nullptr);
  EXPECT_EQ(window.PointsScrollBar->Left, 420);
  EXPECT_EQ(window.PointsScrollBar->Top, 166);
  EXPECT_EQ(window.PointsScrollBar->ItemCount, 5);
  EXPECT_EQ(window.PointsScrollBar->FirstRow, 0);
  for (int32_t page : {0, 3, 4, 5, 9}) {
    window.CurrentPage = page;
    // Setting CurrentPage alone changes nothing on screen; ShowPage applies it. Pages 3 and 5 are
    // tried as the direct neighbours of page 4.
    window.ShowPage();
    EXPECT_EQ(window.PointsScrollBar->Visible != 0, page == 4) << page;
    EXPECT_EQ(window.PointsScrollBar->UpButton->Visible != 0, page == 4) << page;
    EXPECT_EQ(SpecialPointButtons[1]->Visible != 0, page == 4) << page;
  }
}

TEST_F(AttributeWindowTest, TheMerchantWindowShowsTheLastConditionOnFourPages) {
  Tgk_InfoForm2 merchant;
  role.StatusCounters[1] = 1;
  role.StatusCounters[9] = 1;
  role.BusinessLevel = 12;
  role.AlchemyExp = 345;
  merchant.Refresh();
  // This window has a single status line, and of conditions 1 and 9 the later one takes it.
  EXPECT_EQ(merchant.StatusLine->Caption, "状态9");
  EXPECT_EQ(merchant.ValueOf("经商之道")->Caption, "12");
  EXPECT_EQ(merchant.ValueOf("组织")->Caption, "无");
  EXPECT_EQ(merchant.ValueOf("组织头衔")->Caption, "无");
  std::vector<int32_t> pages{merchant.CurrentPage};
  while (merchant.NextButton->Visible && pages.size() < 10) {
    merchant.NextPage();
    pages.push_back(merchant.CurrentPage);
  }
  EXPECT_EQ(pages, (std::vector<int32_t>{0, 1, 2, 3}));
  // On the last page the call leaves the page as it is, so the limit does not rest on the hidden
  // button alone.
  merchant.NextPage();
  EXPECT_EQ(merchant.CurrentPage, 3);
}

// The bonus is written behind the level as 40+3 and not added up to 43, and the colour changes
// with it. The first refresh without the pet gives the plain state to compare with.
TEST_F(AttributeWindowTest, TheFollowingPet52008AddsThreeToTheLightFootSkill) {
  role.BasicSkills[7].Level = 40;
  window.Refresh();
  EXPECT_EQ(window.BasicRows[7].level->Caption, "40");
  EXPECT_EQ(window.BasicRows[7].level->FontColor, 0xFFFF);
  roster.OwnCharacter().ShowPet(52008, "");
  window.Refresh();
  EXPECT_EQ(window.BasicRows[7].level->Caption, "40+3");
  EXPECT_EQ(window.BasicRows[7].level->FontColor, 0xFFE0);
  roster.OwnCharacter().HidePet();
}

}  // namespace
