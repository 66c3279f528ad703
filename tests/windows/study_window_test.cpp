// The study window: the basic skills 14 and 15 exchanged on the way out and
// back, the points energy pays for, the quick point state's wait, the
// refusals, the server's answer and the close guard.
#include "windows/mir_studywugon.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bank_fixture.h"
#include "stage/gk_stagectrl.h"
#include "ui/gk_cursor.h"
#include "ui/widget_text.h"
#include "windows/vrn_kfmanager.h"

namespace {

class StudyWindowTest : public ItemServicesTest {
 protected:
  StudyWindowTest() {
    KFData = &arts_;
    role.Essence = 100;
    role.EssenceMax = 500;
    role.LearningPoints = 50;
    role.Insight = 10;  // 15 energy a point
    role.Experience = 1000000;
  }
  ~StudyWindowTest() override {
    if (StudyWugonForm != nullptr) {
      StudyWugonForm->Idle = 1;
      StudyWugonForm->CloseButtonClick();
    }
    KFData = nullptr;
  }
  // A window of the mode offering (id, max level) pairs, learnt list shown.
  TMir_StudyWugon& Open(uint8_t mode, std::vector<std::pair<uint16_t, int32_t>> offers) {
    StudyWugonForm = new TMir_StudyWugon();
    handler.AddForm(StudyWugonForm);
    for (const auto& [id, max] : offers) StudyWugonForm->AddArt("art" + std::to_string(id), id, max);
    StudyWugonForm->TeacherId = 39001;
    StudyWugonForm->Mode = mode == 2 ? 2 : 0;
    StudyWugonForm->ShowLearned(mode == 1 ? 1 : 0);
    Drain();
    return *StudyWugonForm;
  }
  // Choose offered row i the way a press does, inside the learning area.
  static void Choose(TMir_StudyWugon& w, int32_t i) { w.MouseDown(1, w.Left + 150, w.Top + 185 + 21 * i); }
  // The study requests to the NPC teacher: type, teacher, skill, points.
  std::vector<std::string> Study() { return Sent(0x5E, 7); }
  static std::string Req(uint16_t skill, uint16_t points) { return Bt(0x5E) + W(39001) + W(skill) + W(points); }

  VRN_KFManager arts_;
};

TEST_F(StudyWindowTest, BasicSkills14And15AreExchangedOutAndBack) {
  role.BasicSkills[13] = BasicSkillEntry{3, 30};  // slot 14, shown as 8015
  TMir_StudyWugon& w = Open(0, {{8014, 100}});
  ASSERT_EQ(w.LearntIds.size(), 1u);
  EXPECT_EQ(w.LearntIds[0], 8015);
  Choose(w, 0);
  At(FrameNow + 1000);
  w.DblClick();
  EXPECT_EQ(Study(), (std::vector<std::string>{Req(8015, 1)}));
  EXPECT_EQ(w.Idle, 0);
  // The answer for 8015 writes basic slot 15 and lists it as 8014.
  w.ApplyStudyResult("8015@4@40@49@85@");
  EXPECT_EQ(role.BasicSkills[14].Level, 4);
  EXPECT_EQ(role.BasicSkills[14].Exp, 40);
  EXPECT_EQ(role.LearningPoints, 49);
  EXPECT_EQ(role.Essence, 85);
  ASSERT_EQ(w.LearntIds.size(), 2u);
  EXPECT_EQ(w.LearntIds[1], 8014);
  EXPECT_EQ(w.LearntNames[1], "art8014");
  EXPECT_EQ(w.Idle, 1);
  // An answer for a listed skill updates it in place and selects it.
  w.ApplyStudyResult("8014@5@0@48@70@");
  EXPECT_EQ(w.LearntLevels[0], 5);
  EXPECT_EQ(w.LearntSelection, 0);
  EXPECT_EQ(role.BasicSkills[13].Level, 5);
}

TEST_F(StudyWindowTest, TypedPointsAreCutToWhatTheEnergyPays) {
  // 100 energy at 15 a point: the first point, then five more while 15 is left.
  const struct {
    uint16_t energy;
    int32_t typed;
    uint16_t sent;
  } cases[] = {{100, 10, 6}, {45, 10, 3}, {10, 10, 1}, {100, 2, 2}};
  for (const auto& c : cases) {
    role.Essence = c.energy;
    TMir_StudyWugon& w = Open(0, {{8003, 100}});
    w.RightMouseDown(2, w.Left + 150, w.Top + 185);
    AnswerNumber(true, c.typed);
    if (c.energy < 15) {
      EXPECT_TRUE(Study().empty()) << c.energy;
      EXPECT_TRUE(Noticed("精不足无法学习"));
    } else {
      EXPECT_EQ(Study(), (std::vector<std::string>{Req(8003, c.sent)})) << c.energy << " " << c.typed;
    }
    w.Idle = 1;
    w.CloseButtonClick();
    handler.ApplyDeferred();
  }
}

TEST_F(StudyWindowTest, QuickStateWaitsForTheStartSignalAndTheRate) {
  command.QuickPointRemoval = 1;
  command.QuickPointRate = 250;
  role.LearningPoints = 5000;
  TMir_StudyWugon& w = Open(0, {{8003, 100}});
  w.RightMouseDown(2, w.Left + 150, w.Top + 185);
  AnswerNumber(true, 999);
  EXPECT_TRUE(Noticed("在快速消点状态下 至少要1000点才能消"));
  EXPECT_TRUE(Drain().empty());
  w.RightMouseDown(2, w.Left + 150, w.Top + 185);
  AnswerNumber(true, 1000);
  EXPECT_EQ(Sent(0x98, 2), (std::vector<std::string>{Bt(0x98) + Bt(0xAA)}));
  EXPECT_EQ(role.Essence, 0);
  EXPECT_EQ(role.Spirit, 0);
  EXPECT_EQ(role.InnerForce, 0);
  // Nothing before the server's start signal, then 1000 div 250 = 4 s.
  w.RunStudyTimers();
  EXPECT_TRUE(Drain().empty());
  command.StudyStartTick = FrameNow;
  At(FrameNow + 4000);
  w.RunStudyTimers();
  EXPECT_TRUE(Drain().empty());
  At(FrameNow + 1);
  w.RunStudyTimers();
  EXPECT_EQ(Study(), (std::vector<std::string>{Req(8003, 1000)}));
  EXPECT_EQ(command.StudyStartTick, 0u);
  // A double click is refused in the quick state.
  w.DblClick();
  EXPECT_TRUE(Drain().empty());
}

TEST_F(StudyWindowTest, QuickStateEndsAfterEightMinutes) {
  command.QuickPointRemoval = 1;
  command.QuickStateStart = FrameNow;
  TMir_StudyWugon& w = Open(0, {});
  At(FrameNow + 480000);
  w.RunStudyTimers();
  EXPECT_EQ(command.QuickPointRemoval, 1);
  At(FrameNow + 1);
  w.RunStudyTimers();
  EXPECT_EQ(command.QuickPointRemoval, 0);
  EXPECT_EQ(command.QuickStateStart, 0u);
  EXPECT_TRUE(Noticed("你的快速消点状态 已经结束了"));
}

TEST_F(StudyWindowTest, RefusalsSendNothing) {
  // A new art with every slot used; a learnt skill at its maximum; the
  // experience a level of 216 asks (216^4 div 300 is past 32 bits).
  for (MartialArtSlot& s : role.MartialArts) s = MartialArtSlot{0, 1, 1, 1000};
  role.MartialArts[0] = MartialArtSlot{0, 216, 1, 3000};
  role.BasicSkills[2] = BasicSkillEntry{100, 1};
  role.Experience = 7255941;  // 216^4 div 300 = 7,255,941 (passes), one less refused
  TMir_StudyWugon& w = Open(0, {{2001, 100}, {8003, 100}, {3000, 300}, {55555, 100}});
  const struct {
    int32_t row;
    uint32_t experience;
    const char* notice;
  } cases[] = {{0, 7255941, "学习项目已满"},
               {1, 7255941, "学习的技能等级已达极限"},
               {2, 7255940, "实战经验不足"}};
  for (const auto& c : cases) {
    role.Experience = c.experience;
    Choose(w, c.row);
    At(FrameNow + 1000);
    w.DblClick();
    EXPECT_TRUE(Noticed(c.notice)) << c.notice;
    EXPECT_TRUE(Study().empty()) << c.notice;
  }
  role.Experience = 7255941;
  Choose(w, 2);
  At(FrameNow + 1000);
  w.DblClick();
  EXPECT_EQ(Study(), (std::vector<std::string>{Req(3000, 1)}));
  // Reading is no art: it needs no free slot.
  w.Idle = 1;
  Choose(w, 3);
  At(FrameNow + 1000);
  w.DblClick();
  EXPECT_EQ(Study(), (std::vector<std::string>{Req(55555, 1)}));
  // No study points.
  role.LearningPoints = 0;
  At(FrameNow + 1000);
  w.DblClick();
  EXPECT_TRUE(Noticed("没有学习点数不能学"));
  EXPECT_TRUE(Study().empty());
}

TEST_F(StudyWindowTest, TranscriptModeRefusesLearntArtsAndRightClicks) {
  role.MartialArts[0] = MartialArtSlot{0, 5, 1, 2001};
  TMir_StudyWugon& w = Open(2, {{2001, 100}, {2002, 100}});
  EXPECT_EQ(w.Mode, 2);
  w.RightMouseDown(2, w.Left + 150, w.Top + 185);
  EXPECT_FALSE(prompt.NumberCallback);
  Choose(w, 0);
  At(FrameNow + 1000);
  w.DblClick();
  EXPECT_TRUE(Noticed("已学到该武功"));
  Choose(w, 1);
  w.DblClick();
  EXPECT_EQ(Sent(163, 4), (std::vector<std::string>{Bt(163) + Bt(2) + W(2002)}));
}

TEST_F(StudyWindowTest, ClosingWaitsForAnAnswerUpTo5Seconds) {
  TMir_StudyWugon& w = Open(0, {{8003, 100}});
  Choose(w, 0);
  At(FrameNow + 1000);
  w.DblClick();
  ASSERT_EQ(w.Idle, 0);
  Drain();
  At(FrameNow + 4999);
  w.CloseButtonClick();
  EXPECT_EQ(StudyWugonForm, &w);
  At(FrameNow + 1);
  w.CloseButtonClick();
  EXPECT_EQ(StudyWugonForm, nullptr);
  EXPECT_EQ(Sent(0x24, 3), (std::vector<std::string>{Bt(0x24) + Bt(5) + Bt(1)}));
}

TEST_F(StudyWindowTest, AnAnswerWithoutFiveNumbersIsDropped) {
  TMir_StudyWugon& w = Open(0, {});
  for (const char* bad : {"", "1@2@3@4@", "1@2@3@4@5", "a@2@3@4@5@", "1@2@3@4@5@6@", "70000@1@1@1@1@"}) {
    EXPECT_NO_THROW(w.ApplyStudyResult(bad)) << bad;
    EXPECT_TRUE(w.LearntIds.empty()) << bad;
  }
  EXPECT_EQ(role.LearningPoints, 50);
}

}  // namespace

namespace {

// Each text of the window fits its width on one line: the rows and their
// headings are plain, the window's own texts (points, gauges) outlined. An
// outlined "30" (9 pixels a byte) in its 16-pixel width wrapped its "0"
// into the row below, so 30 read "3" and the values stood a row off.
TEST_F(StudyWindowTest, EveryTextFitsItsWidthAndTheRowsArePlain) {
  role.BasicSkills[0].Level = 30;
  role.BasicSkills[0].Exp = 1234;
  TMir_StudyWugon& w = Open(0, {{8001, 100}, {8002, 120}});
  Surface back(800, 600);
  handler.Target = &back;
  std::vector<WidgetTextDraw> draws;
  WidgetTextObserver = [&draws](const WidgetTextDraw& d) { draws.push_back(d); };
  w.Render(handler);
  WidgetTextObserver = nullptr;
  handler.Target = nullptr;
  bool level = false, points = false;
  for (const WidgetTextDraw& d : draws) {
    EXPECT_GE(d.Width, MeasureWidgetText(d.Text, d.Size, d.Style)) << d.Text;
    if (d.Y >= w.Top + 155) { EXPECT_EQ(d.Style, 0) << d.Text << ": a row or heading"; }
    level = level || (d.Text == "30" && d.X + 16 == w.Left + 524);
    points = points || (d.Text == "50" && d.Style == 1);
  }
  EXPECT_TRUE(level) << "the learnt level ends at x 524";
  EXPECT_TRUE(points) << "the study points are outlined";
}

}  // namespace
