// The special-skill point exchange and the feature confirm form: when the
// NPC opens the exchange, the refusals of a point, the form's three kinds
// with what OK sends and what cancel undoes.
#include "features/growth/dov_exchangepoint.h"
#include "features/growth/dov_okcancelform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "bank_fixture.h"
#include "features/events/dov_laba.h"
#include "ui/gk_addbutton.h"
#include "ui/gk_closebutton.h"
#include "ui/gk_cursor.h"
#include "world/map/tev_eventpack.h"

namespace {

// The fixture puts its own cursor in GameCursor and gives the role 20000 study points. That is
// above the 16300 that suffice for a point, so a test that does not set them is not refused for
// lack of them.
class SpecialPointsTest : public ItemServicesTest {
 protected:
  SpecialPointsTest() {
    savedCursor_ = GameCursor;
    GameCursor = &cursor;
    role.LearningPoints = 20000;
  }
  // Cancelling a gamble form makes the slot machine visible again, so the form goes before
  // ChosenPrizeMachine is released. GameCursor points at a member of this object and must be put
  // back before that member is destroyed.
  ~SpecialPointsTest() override {
    if (FeatureConfirmForm != nullptr) FeatureConfirmForm->Cancel();
    if (ExchangePointForm != nullptr) ExchangePointForm->Close();
    handler.ApplyDeferred();
    ChosenPrizeMachine.reset();
    GameCursor = savedCursor_;
  }
  // The special-skill NPC's service, as its dialogue effect runs it.
  void TalkToTheSkillMaster() { scene.RunService(130, TTev_Context{}); }
  void SetSkills(uint8_t a, uint8_t b, uint8_t c, uint8_t d, uint8_t e) {
    const uint8_t v[5] = {a, b, c, d, e};
    for (int i = 0; i < 5; ++i) role.SpecialSkillPoints[i] = v[i];
  }

  Tgk_Cursor cursor;
  Tgk_Cursor* savedCursor_ = nullptr;
};

// The limit is on the sum of the five skills: 80 + 80 + 49 = 209 still opens the exchange, 210
// does not. With ThirdRebirthDone set the limit lies 40 higher, so 249 opens and 250 is refused.
TEST_F(SpecialPointsTest, TheSkillMasterOpensTheExchangeBelowTheCap) {
  const struct {
    uint8_t thirdTurn;
    uint8_t points[5];
    bool opens;
  } cases[] = {{0, {80, 80, 49, 0, 0}, true},   // 209
               {0, {80, 80, 50, 0, 0}, false},  // 210
               {1, {80, 80, 80, 9, 0}, true},   // 249
               {1, {80, 80, 80, 10, 0}, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.thirdTurn) << " " << static_cast<int>(c.points[3]));
    role.ThirdRebirthDone = c.thirdTurn;
    SetSkills(c.points[0], c.points[1], c.points[2], c.points[3], c.points[4]);
    // Notices pile up in the log, so a refusal left from one case would make the next one look
    // refused as well.
    log.Notices.clear();
    TalkToTheSkillMaster();
    EXPECT_EQ(ExchangePointForm != nullptr, c.opens);
    EXPECT_EQ(Noticed("无剩余绝技点数"), !c.opens);
    if (ExchangePointForm != nullptr) {
      EXPECT_EQ(handler.ModalForm, ExchangePointForm);
      // The next case reads ExchangePointForm as its result, so a window left open here would
      // count as opened by that case.
      ExchangePointForm->Close();
      handler.ApplyDeferred();
    }
  }
}

// One study point short of 16300 is refused, and so is a skill already at 80; 16300 with a skill
// of 79 gets through. The accepted row stands last because it leaves the form open, while the
// refused rows expect no form at all.
TEST_F(SpecialPointsTest, APointNeedsStudyPointsAndRoomInTheSkill) {
  TalkToTheSkillMaster();
  ASSERT_NE(ExchangePointForm, nullptr);
  Tdov_ExchangePoint& w = *ExchangePointForm;
  const struct {
    uint16_t study;
    uint8_t skill;
    const char* notice;
  } cases[] = {{16299, 0, "学点不足"}, {16300, 80, "此绝技点数已达上限！"}, {16300, 79, nullptr}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.study);
    role.LearningPoints = c.study;
    // Plus buttons count from 1 and the skill array from 0, so button 3 belongs to index 2.
    role.SpecialSkillPoints[2] = c.skill;
    log.Notices.clear();
    w.PlusButtons[3]->OnAdd(3);
    if (c.notice != nullptr) {
      EXPECT_TRUE(Noticed(c.notice));
      EXPECT_EQ(FeatureConfirmForm, nullptr);
      continue;
    }
    ASSERT_NE(FeatureConfirmForm, nullptr);
    EXPECT_EQ(FeatureConfirmForm->Kind, 0);
    // The form carries the button number 3, not the array index 2.
    EXPECT_EQ(FeatureConfirmForm->Value, 3u);
    EXPECT_EQ(FeatureConfirmForm->QuestionText(), "确定增加「抗麻痹」属性的点数？");
    EXPECT_EQ(handler.ModalForm, FeatureConfirmForm) << "the exchange yields while the form asks";
    // Activating the exchange must not take the modality from the form that is still asking.
    w.Activate();
    EXPECT_EQ(handler.ModalForm, FeatureConfirmForm);
    // A second plus opens no second form.
    Tdov_OkCancelForm* form = FeatureConfirmForm;
    w.PlusButtons[1]->OnAdd(1);
    EXPECT_EQ(FeatureConfirmForm, form);
    // The value stays 3 after the press on button 1, so OK would still send the point that was
    // asked about first.
    EXPECT_EQ(form->Value, 3u);
  }
}

TEST_F(SpecialPointsTest, OkAddsThePointAndShowsTheStudyingCursorForTenSeconds) {
  TalkToTheSkillMaster();
  ExchangePointForm->AddPointClick(5);
  ASSERT_NE(FeatureConfirmForm, nullptr);
  // Whatever was sent while opening is thrown away, so the comparison below sees just what OK
  // sends.
  Drain();
  FeatureConfirmForm->OkClick();
  // The last byte is the skill number given to AddPointClick, again counted from 1.
  EXPECT_EQ(Drain(), std::vector<std::string>{Bt(0x31) + Bt(0x1E) + Bt(5)});
  EXPECT_EQ(FeatureConfirmForm, nullptr);
  EXPECT_EQ(cursor.Mode, Tdov_OkCancelForm::kPointCursor);
  EXPECT_EQ(scene.WorkRunning, 1);
  // The ten seconds run from the frame of the OK press, so WorkStart has to equal the current
  // FrameNow.
  EXPECT_EQ(scene.WorkStart, FrameNow);
  EXPECT_EQ(scene.TimedWorkDuration(), 10000u);
  // The exchange stays open and takes the focus back.
  handler.ApplyDeferred();
  ASSERT_NE(ExchangePointForm, nullptr);
  ExchangePointForm->Activate();
  EXPECT_EQ(handler.ModalForm, ExchangePointForm);
}

// The form edits the live flags of the command bar, so it must remember their values from its
// opening for cancel to restore. Both runs start from A on and B off.
TEST_F(SpecialPointsTest, TheBattleOptionsFlipOnThePressAndCancelPutsThemBack) {
  for (const bool ok : {false, true}) {
    SCOPED_TRACE(ok);
    bar.ItemOptionA = true;
    bar.ItemOptionB = false;
    OpenFeatureConfirm(1, 0);
    ASSERT_NE(FeatureConfirmForm, nullptr);
    Tdov_OkCancelForm& f = *FeatureConfirmForm;
    EXPECT_EQ(Tdov_OkCancelForm::OptionLineText(0), "战斗中(增援)");
    EXPECT_EQ(Tdov_OkCancelForm::OptionLineText(1), "行动状态(被动)");
    f.MouseDown(1, f.Left + 30, f.Top + 30);
    f.MouseDown(1, f.Left + 30, f.Top + 50);
    f.MouseDown(1, f.Left + 30, f.Top + 90);  // below both lines
    EXPECT_FALSE(bar.ItemOptionA) << "flipped at once";
    EXPECT_TRUE(bar.ItemOptionB);
    EXPECT_EQ(Tdov_OkCancelForm::OptionLineText(0), "战斗中(不增援)");
    Drain();
    if (ok) {
      f.OkClick();
      // The two last bytes are the flags after the flips: A off gives 0, B on gives 1.
      EXPECT_EQ(Drain(), std::vector<std::string>{Bt(0x9B) + Bt(0x3F) + Bt(0) + Bt(1)});
      EXPECT_FALSE(bar.ItemOptionA);
    } else {
      f.Cancel();
      EXPECT_TRUE(Drain().empty());
      EXPECT_TRUE(bar.ItemOptionA) << "restored";
      EXPECT_FALSE(bar.ItemOptionB);
    }
    EXPECT_EQ(FeatureConfirmForm, nullptr);
    handler.ApplyDeferred();
  }
}

TEST_F(SpecialPointsTest, TheDiceGambleHidesTheSlotMachineWhileItAsks) {
  for (const bool ok : {false, true}) {
    SCOPED_TRACE(ok);
    ChosenPrizeMachine = std::make_unique<TDov_Laba>();
    // The machine starts visible, so the hiding on open and the return on cancel can both be seen.
    ChosenPrizeMachine->Visible = 1;
    OpenFeatureConfirm(2, 2);
    ASSERT_NE(FeatureConfirmForm, nullptr);
    EXPECT_EQ(ChosenPrizeMachine->Visible, 0);
    EXPECT_EQ(FeatureConfirmForm->QuestionText(), "赌大小输了将没收奖励！是否愿意「赌大小」？");
    Drain();
    if (ok) {
      FeatureConfirmForm->OkClick();
      EXPECT_EQ(Drain(), std::vector<std::string>{Bt(0x31) + Bt(0x41) + Bt(2)});
      EXPECT_EQ(ChosenPrizeMachine->Visible, 0) << "the machine decides when it shows again";
    } else {
      // This run goes through the close button instead of calling Cancel, so the button has to
      // undo the hiding too.
      FeatureConfirmForm->CloseButton->OnClick();
      EXPECT_TRUE(Drain().empty());
      EXPECT_EQ(ChosenPrizeMachine->Visible, 1);
    }
    handler.ApplyDeferred();
  }
}

// With no counter set the figure is 2, or 3 when Castrated is set. Counter 3 lowers it to 1 and
// counter 5 to 0, and counter 20 gives 0 even with Castrated set.
TEST_F(SpecialPointsTest, TheHealthFigureFollowsTheStatusCounters) {
  const struct {
    int counter;
    uint8_t castrated;
    int32_t figure;
  } cases[] = {{0, 0, 2}, {0, 1, 3}, {3, 0, 1}, {5, 0, 0}, {20, 1, 0}};
  for (const auto& c : cases) {
    // A counter left from the case before would decide the figure of this one, so they are all
    // cleared first.
    std::fill(std::begin(role.StatusCounters), std::end(role.StatusCounters), 0);
    // Index 0 in the table means that no counter is set.
    if (c.counter != 0) role.StatusCounters[c.counter] = 1;
    role.Castrated = c.castrated;
    EXPECT_EQ(Tdov_ExchangePoint::HealthFigure(), c.figure) << c.counter << " " << static_cast<int>(c.castrated);
  }
  role.StatusCounters[3] = role.StatusCounters[12] = 1;
  EXPECT_EQ(Tdov_ExchangePoint::HealthFigure(), 0) << "wounded over unwell";
}

}  // namespace
