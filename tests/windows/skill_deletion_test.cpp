// The skill deletion window: its rows, the ticks, the level picker, the
// page switch and the requests sent after the password confirmation; the
// server's answer refreshing it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bank_fixture.h"
#include "stage/gk_stagectrl.h"
#include "windows/gk_deleteroleform.h"
#include "windows/vrn_delskillform.h"
#include "windows/vrn_kfmanager.h"

namespace {

// Plays the skill deletion window through from opening to the server's answer, using real clicks
// on rows, tabs and the level picker. The constructor gives the eleven common skills levels 10 to
// 20 and registers four art names, which the window's rows are built from. Open returns the global
// window, Click and PickLevels tick rows, and ConfirmWith passes the password step and returns the
// requests it caused. Confirming frees the window, so a reference from Open must not be used after
// ConfirmWith.
class SkillDeletionTest : public ItemServicesTest {
 protected:
  SkillDeletionTest() {
    for (int i = 0; i < 11; ++i) role.CommonSkills[i].Level = static_cast<uint8_t>(10 + i);
    Art(1002, "长拳");
    Art(1003, "太极剑法");
    Art(1004, "少林棍法");
    Art(1005, "八卦掌");
    KFData = &arts_;
  }
  ~SkillDeletionTest() override {
    // Still set when a test cancelled the password, since cancelling does not clear the pointer.
    if (ConfirmWindow != nullptr) {
      handler.RemoveForm(ConfirmWindow);
      delete ConfirmWindow;
      ConfirmWindow = nullptr;
    }
    if (DeleteSkillWindow != nullptr) DeleteSkillWindow->CloseWindow();
    // Runs after the close so that work the handler has put off is done while the fixture's
    // members still exist.
    handler.ApplyDeferred();
    // The global points at a member of this fixture, which is destroyed right after this body.
    KFData = nullptr;
  }
  void Art(int32_t id, const std::string& name) {
    KFNameRecord n;
    n.Id = id;
    n.Name = name;
    arts_.Names.push_back(n);
  }
  VRN_DelSKillForm& Open() {
    OpenSkillDeletion();
    EXPECT_NE(DeleteSkillWindow, nullptr);
    return *DeleteSkillWindow;
  }
  // A left click on list line `line` (shown from the top).
  // Lines past the eleventh are scrolled into view first.
  void Click(VRN_DelSKillForm& w, int32_t line) {
    w.List->FirstShown = line > 10 ? line - 10 : 0;
    const WidgetPoint p = w.List->ScreenPos();
    w.List->MouseDown(1, p.x + 40, p.y + 12 + 15 * (line - w.List->FirstShown));
  }
  // Choices 0 to 9 stand in two columns of five and mean 10 * (k + 1) levels. Choice 9 is in the
  // right column, row 4, at 47 + 80 = 127 below the picker's top.
  void PickLevels(int32_t k) {
    ASSERT_NE(SkillLevelPicker, nullptr);
    Tqel_PickSkillPtForm& pk = *SkillLevelPicker;
    const int32_t x = k < 5 ? pk.Left + 20 : pk.Left + 100;
    pk.MouseDown(1, x, pk.Top + 47 + 20 * (k % 5));
  }
  std::vector<std::string> ConfirmWith(const std::string& pw, const std::string& dc) {
    // Discards what was sent earlier, so the result holds the requests of this confirmation alone.
    Drain();
    DeleteSkillWindow->Confirm();
    EXPECT_NE(ConfirmWindow, nullptr);
    EXPECT_EQ(ConfirmWindow->Kind, 3);
    EXPECT_EQ(ConfirmWindow->Prompt, "删除技能");
    ConfirmWindow->Password->SetText(pw);
    ConfirmWindow->DarkCode->SetText(dc);
    ConfirmWindow->ConfirmClick();
    return Drain();
  }
  // Matches the texts pw and dc, which go out in upper case behind a length byte; other input to
  // ConfirmWith needs its own expectation.
  static std::string Secrets() { return Bt(2) + "PW" + Bt(2) + "DC"; }
  VRN_KFManager arts_;
};

TEST_F(SkillDeletionTest, LifeSkillRowsNameTheAdvancedSkillsByRank) {
  role.CraftSkills[0] = {2, 5, 33, 0};   // (月)猎人
  role.CraftSkills[3] = {0, 11, 7, 0};   // 厨师 alone
  role.CraftSkills[4] = {9, 2, 1, 0};    // a damaged rank: no row
  role.CraftSkills[5] = {1, 12, 1, 0};   // a damaged kind: no row
  role.CraftSkills[6] = {3, 1, 80, 0};   // (星)伐木
  VRN_DelSKillForm& w = Open();
  EXPECT_EQ(handler.ModalForm, &w);
  // Eleven common skills and three usable advanced entries; the two damaged ones add no row.
  ASSERT_EQ(w.List->LineCount, 14);
  EXPECT_EQ(w.List->Lines[0], "伐木技能" + std::string(25, ' ') + "10");
  EXPECT_EQ(w.List->Lines[10], "厨师技能" + std::string(25, ' ') + "20");
  EXPECT_EQ(w.List->Lines[11], "(月)猎人" + std::string(25, ' ') + "33");
  // The entry {2, 5, 33, 0} gives the rank prefix, the name and the level in that order. The gap
  // is 25 spaces whatever the name's length, as the next row shows.
  EXPECT_EQ(w.List->Lines[12], "厨师" + std::string(25, ' ') + "7");
  EXPECT_EQ(w.List->Lines[13], "(星)伐木" + std::string(25, ' ') + "80");
  // Maps advanced rows back to the role's slots: row 11 is slot 0, row 12 slot 3 and row 13 slot
  // 6. Without it the skipped slots would shift the deletion to a wrong skill.
  EXPECT_EQ(w.RowEntries, (std::vector<int32_t>{0, 3, 6}));
  EXPECT_EQ(w.ScrollBar->ItemCount, 14);
}

TEST_F(SkillDeletionTest, LevelsAndAdvancedSkillsGoOutAfterThePassword) {
  role.CraftSkills[2] = {1, 4, 50, 0};
  VRN_DelSKillForm& w = Open();
  Click(w, 4);
  EXPECT_EQ(w.Page, 3) << "the picker is open";
  EXPECT_EQ(handler.ModalForm, SkillLevelPicker);
  PickLevels(9);
  EXPECT_EQ(SkillLevelPicker, nullptr);
  EXPECT_EQ(w.Page, 1);
  EXPECT_EQ(handler.ModalForm, &w);
  EXPECT_TRUE(w.List->Ticked(4));
  EXPECT_EQ(w.List->LevelCount(4), 100);
  Click(w, 11);  // the advanced skill: no picker
  EXPECT_EQ(SkillLevelPicker, nullptr);
  EXPECT_TRUE(w.List->Ticked(11));
  const std::vector<std::string> sent = ConfirmWith("pw", "dc");
  ASSERT_EQ(sent.size(), 2u);
  // A common skill goes as its row number in a word and the levels to remove in a byte.
  EXPECT_EQ(sent[0], Bt(106) + Bt(3) + Secrets() + W(4) + Bt(100));
  // The last two bytes are the rank 1 and kind 4 of the entry set above.
  EXPECT_EQ(sent[1], Bt(160) + Bt(5) + Secrets() + Bt(1) + Bt(4)) << "the advanced skill on its own, after";
  EXPECT_EQ(DeleteSkillWindow, nullptr);
}

TEST_F(SkillDeletionTest, ACancelledPickerUnticksAndARightClickToo) {
  VRN_DelSKillForm& w = Open();
  Click(w, 2);
  ASSERT_NE(SkillLevelPicker, nullptr);
  SkillLevelPicker->CancelButton->OnClick();
  EXPECT_FALSE(w.List->Ticked(2));
  EXPECT_EQ(w.Page, 1);
  Click(w, 3);
  PickLevels(0);
  EXPECT_EQ(w.List->LevelCount(3), 10);
  const WidgetPoint p = w.List->ScreenPos();
  // Click left the list unscrolled, so row 3 lies at 12 + 45 from its top.
  w.List->RightMouseDown(1, p.x + 40, p.y + 12 + 15 * 3);
  EXPECT_FALSE(w.List->Ticked(3));
  // Below the last line nothing changes.
  Click(w, 11);
  // With no advanced skills the rows end at 10, so the click on 11 finds no line and the selection
  // stays.
  EXPECT_EQ(w.List->SelectedLine, 3);
  // Nothing ticked: the password is still asked for, nothing is sent.
  EXPECT_TRUE(ConfirmWith("pw", "dc").empty());
}

TEST_F(SkillDeletionTest, ArtsGoInOneRequestInRowOrderAndSwitchingDropsTheTicks) {
  // The arts fill slots 1 to 4 and slot 0 stays empty, so row numbers differ from slot numbers:
  // row 0 is slot 1.
  for (uint16_t id : {1002, 1003, 1004, 1005}) role.MartialArts[id - 1002 + 1] = MartialArtSlot{0, 7, 0, id};
  role.CraftSkills[0] = {1, 4, 50, 0};
  VRN_DelSKillForm& w = Open();
  Click(w, 11);
  EXPECT_TRUE(w.List->Ticked(11));
  w.ArtTab->OnClick();
  EXPECT_EQ(w.Page, 2);
  ASSERT_EQ(w.List->LineCount, 4);
  EXPECT_EQ(w.List->Lines[1], "太极剑法" + std::string(23, ' ') + "7");
  for (int32_t row = 0; row < 4; ++row) EXPECT_FALSE(w.List->Ticked(row));
  // Ticked out of order on purpose: rows 3, 0, 1 must later be sent as 1002, 1003, 1005.
  Click(w, 3);
  Click(w, 0);
  Click(w, 1);
  EXPECT_EQ(SkillLevelPicker, nullptr) << "no picker on the art page";
  w.SkillTab->OnClick();
  EXPECT_EQ(w.Page, 1);
  for (int32_t row = 0; row < w.List->LineCount; ++row) EXPECT_FALSE(w.List->Ticked(row)) << row;
  // The tick on the advanced skill must not survive in the held list either, or it would be sent
  // with a later confirmation.
  EXPECT_TRUE(w.HeldAdvanced.empty());
  w.ArtTab->OnClick();
  Click(w, 3);
  Click(w, 0);
  Click(w, 1);
  EXPECT_EQ(ConfirmWith("pw", "dc"), std::vector<std::string>{Bt(106) + Bt(2) + Secrets() + W(1002) + W(1003) +
                                                               W(1005)});
}

TEST_F(SkillDeletionTest, ACancelledPasswordLeavesTheWindowHiddenUntilTheNextOpening) {
  VRN_DelSKillForm& w = Open();
  Click(w, 4);
  PickLevels(9);
  w.Confirm();
  EXPECT_FALSE(w.Visible);
  EXPECT_EQ(handler.Forms.IndexOf(&w), -1) << "unregistered while the password is asked";
  ConfirmWindow->Password->SetText("pw");
  ConfirmWindow->DarkCode->SetText("dc");
  ConfirmWindow->CancelButton->MouseDown(1, 0, 0);
  // Lets any removal put off by the cancel happen first, so the checks below see the settled
  // state.
  handler.ApplyDeferred();
  EXPECT_EQ(DeleteSkillWindow, &w);
  EXPECT_FALSE(w.Visible);
  EXPECT_EQ(handler.Forms.IndexOf(&w), -1);
  EXPECT_TRUE(ConfirmWindow->Password->Text.empty());
  EXPECT_TRUE(ConfirmWindow->DarkCode->Text.empty());
  EXPECT_TRUE(Drain().empty());
  // The next opening is a fresh window on page 1.
  VRN_DelSKillForm& again = Open();
  // Row 4 had been ticked with 100 levels before the cancel, so leftovers would show here.
  EXPECT_EQ(again.Page, 1);
  EXPECT_FALSE(again.List->Ticked(4));
  EXPECT_TRUE(again.Visible);
  EXPECT_EQ(handler.ModalForm, &again);
}

TEST_F(SkillDeletionTest, TheAnswerCompactsTheArtsAndRebuildsPageOne) {
  role.MartialArts[0] = MartialArtSlot{0, 3, 0, 1002};
  role.MartialArts[1] = MartialArtSlot{0, 4, 0, 1003};
  // Slot 5 leaves a gap on purpose: once 1003 is forgotten, 1004 must move from slot 5 to slot 1.
  role.MartialArts[5] = MartialArtSlot{0, 5, 0, 1004};
  role.MartialArtCount = 3;
  Tgk_StageCtrl stage;
  VRN_DelSKillForm& w = Open();
  w.ArtTab->OnClick();
  Click(w, 1);
  // The answer names the forgotten art by id. The window stays open and is rebuilt in place, so w
  // remains valid although the art page was showing.
  stage.HandleForgetSkills(Bt(2) + W(1003));
  EXPECT_EQ(w.Page, 1);
  EXPECT_EQ(w.List->LineCount, 11);
  EXPECT_EQ(role.MartialArts[0].ArtId, 1002);
  EXPECT_EQ(role.MartialArts[1].ArtId, 1004);
  EXPECT_EQ(role.MartialArts[2].ArtId, 0);
  EXPECT_EQ(role.MartialArts[5].ArtId, 0);
  // Kind 3 carries a skill row and its new level: row 4 drops from 14 to 0.
  stage.HandleForgetSkills(Bt(3) + W(4) + Bt(0));
  EXPECT_EQ(w.List->Lines[4], "猎人技能" + std::string(25, ' ') + "0");
}

}  // namespace
