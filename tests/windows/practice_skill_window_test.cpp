// The choice of the system of a crafting skill to practise: the lines the
// role's systems give, their widths, the refusal at level 100 and the
// composing window a choice opens.
#include <gtest/gtest.h>

#include "chars/role_items_fixture.h"
#include "ui/gk_closebutton.h"
#include "ui/gk_menuhandler.h"
#include "windows/compose_kind_form.h"
#include "windows/compose_window_form.h"
#include "windows/gk_commandform.h"
#include "windows/tb_practiceskillform.h"
#include "windows/tev_comchooseform2.h"

namespace {

class PracticeSkillWindowTest : public RoleItemsTest {
 protected:
  PracticeSkillWindowTest() { GameMenuHandler = &handler; }
  ~PracticeSkillWindowTest() override {
    TB_PracticeSKillForm::CloseForm();
    handler.ApplyDeferred();
    // A choice opens the composing windows on this handler, which does not
    // own its forms.
    for (Tgk_Form* f : {static_cast<Tgk_Form*>(ComposeKindForm), static_cast<Tgk_Form*>(ComposeWindowForm)}) {
      if (f == nullptr) continue;
      handler.RemoveForm(f);
      delete f;
    }
    ComposeKindForm = nullptr;
    ComposeWindowForm = nullptr;
    GameMenuHandler = nullptr;
  }
  std::string LastNotice() const { return log.Notices.empty() ? std::string() : log.Notices.back().Text; }
  Tgk_MenuHandler handler;
};

TEST_F(PracticeSkillWindowTest, OnlyTheRolesSystemsGetLines) {
  role.CraftSkills[0] = CraftSkillEntry{2, 3, 12, 0};  // weaving, moon
  TB_PracticeSKillForm::OpenForSkill(3);
  ASSERT_NE(PracticeSkillWindow, nullptr);
  const auto& lines = PracticeSkillWindow->Lines;
  EXPECT_TRUE(lines[0].Text.empty());
  EXPECT_EQ(lines[0].Width, 0);
  EXPECT_TRUE(lines[2].Text.empty());
  EXPECT_EQ(lines[1].Text, "练习月系进阶织布");
  EXPECT_EQ(lines[1].Top, 100 + 80);
  EXPECT_EQ(lines[1].Left, 250 + 55);
  ASSERT_NE(PracticeSkillWindow->CloseButton, nullptr);
  EXPECT_EQ(PracticeSkillWindow->CloseButton->CursorMode, 9) << "the close button's hover cursor";
  // A press where the empty sun line would be hits nothing.
  PracticeSkillWindow->MouseDown(0, 310, 152);
  EXPECT_NE(PracticeSkillWindow, nullptr);
}

TEST_F(PracticeSkillWindowTest, LineWidthsFollowTheSkill) {
  role.CraftSkills[0] = CraftSkillEntry{1, 2, 5, 0};  // craftsman, sun
  role.CraftSkills[1] = CraftSkillEntry{1, 4, 5, 0};  // tailoring, sun
  TB_PracticeSKillForm craftsman(2);
  TB_PracticeSKillForm tailoring(4);
  EXPECT_EQ(craftsman.Lines[0].Width, 264);
  EXPECT_EQ(tailoring.Lines[0].Width, 136);
}

TEST_F(PracticeSkillWindowTest, ASkillTheRoleLacksIsRefused) {
  TB_PracticeSKillForm::OpenForSkill(8);
  EXPECT_EQ(PracticeSkillWindow, nullptr);
  EXPECT_EQ(LastNotice(), "职业不符");
}

TEST_F(PracticeSkillWindowTest, LevelHundredKeepsTheWindowAndAChoiceOpensComposing) {
  role.CraftSkills[0] = CraftSkillEntry{1, 7, 100, 0};  // smelting, sun
  role.CraftSkills[1] = CraftSkillEntry{3, 7, 40, 0};   // smelting, star
  TB_PracticeSKillForm::OpenForSkill(7);
  ASSERT_NE(PracticeSkillWindow, nullptr);
  const auto sun = PracticeSkillWindow->Lines[0];
  PracticeSkillWindow->MouseDown(0, sun.Left + 1, sun.Top + 1);
  EXPECT_EQ(LastNotice(), "技能等级已是最高级，无需再练习");
  ASSERT_NE(PracticeSkillWindow, nullptr);
  const auto star = PracticeSkillWindow->Lines[2];
  PracticeSkillWindow->MouseDown(0, star.Left + 1, star.Top + 1);
  EXPECT_EQ(PracticeSkillWindow, nullptr);
  EXPECT_EQ(ComposeWindow().ListKey, 61604);
}

}  // namespace
