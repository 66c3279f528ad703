// The TB_ combo box and the shared modal chooser.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/b_combobox.h"
#include "ui/b_image.h"
#include "ui/b_selectform.h"
#include "ui/gk_button.h"
#include "ui/gk_editor.h"
#include "ui/gk_label.h"
#include "ui_fixture.h"

namespace {

// Drives the shared modal chooser and a combo box on a plain window. AskThree opens the chooser
// with context 7 and three lines, and its callback stores what comes back as a record in answers.
// OK and Cancel both report where the editor's text stands in the list and clear SharedChooser at
// once, while the form itself is freed later by the window manager. Tests therefore run a Frame
// after a click before going on.
struct ChooserAnswerSeen {
  int32_t context = 0;
  int32_t ok = -1;
  int32_t index = -2;
};

class TBChooserTest : public UiFixture {
 protected:
  // Closes a chooser the test left open, and the Frame lets the window manager free it before the
  // base fixture is torn down. The order matters, because the callback from AskThree points at
  // this fixture.
  void TearDown() override {
    TB_ChooseForm::Close();
    Frame();
    UiFixture::TearDown();
  }
  void AskThree(std::string_view title = "门派") {
    TB_ChooseForm::Ask(title, [this](int32_t c, int32_t ok, int32_t i) { answers.push_back({c, ok, i}); }, 7);
    for (const char* s : {"甲", "乙", "丙"}) TB_ChooseForm::AddItem(s);
  }
  std::vector<ChooserAnswerSeen> answers;
};

TEST_F(TBChooserTest, OkAndCancelAnswerThePositionOfTheEditorText) {
  struct Case {
    const char* text;
    bool ok;
    // The index is -1 when the text is not one of the lines, as for 丁 or an empty editor. Cancel
    // reports the index too: 丙 gives 2 with ok 0.
    int32_t index;
  } cases[] = {{"乙", true, 1}, {"丙", false, 2}, {"丁", true, -1}, {"", true, -1}};
  for (const auto& c : cases) {
    answers.clear();
    AskThree();
    ASSERT_NE(SharedChooser, nullptr);
    TB_ChooseForm* chooser = SharedChooser;
    chooser->Combo->SetText(c.text);
    (c.ok ? chooser->OkButton : chooser->CancelButton)->OnClick();
    // Exactly one answer per click; a second would mean that closing the form answers again.
    ASSERT_EQ(answers.size(), 1u) << c.text;
    EXPECT_EQ(answers[0].context, 7);
    EXPECT_EQ(answers[0].ok, c.ok ? 1 : 0);
    EXPECT_EQ(answers[0].index, c.index) << c.text;
    EXPECT_EQ(SharedChooser, nullptr);
    EXPECT_FALSE(M().ModalActive);
    Frame();  // freed by the window manager, not inside its own button
  }
}

TEST_F(TBChooserTest, AskIsModalAndStartsFromAnEmptyList) {
  AskThree();
  TB_ChooseForm::Close();
  AskThree();
  EXPECT_EQ(M().ModalForm, SharedChooser);
  // Two openings added three lines each, so 3 rather than 6 shows that nothing is left over from
  // the first.
  EXPECT_EQ(SharedChooser->Combo->List->Items.size(), 3u);
}

TEST_F(TBChooserTest, TitleIsCentredAndAnEmptyTitleIs32Wide) {
  struct Case {
    const char* title;
    int32_t width;
  } cases[] = {{"", 32}, {"abcd", 64}};
  for (const auto& c : cases) {
    AskThree(c.title);
    EXPECT_EQ(SharedChooser->TitleLabel->Width, c.width) << c.title;
    // A width of 64 puts the label at (254 - 64) / 2 = 95, and a width of 32 at 111.
    EXPECT_EQ(SharedChooser->TitleLabel->Left, (254 - c.width) / 2) << c.title;
    EXPECT_EQ(SharedChooser->TitleLabel->Top, 25);
    TB_ChooseForm::Close();
  }
}

TEST_F(TBChooserTest, PickingALineFillsTheEditorAndRecordKindPicksTheFirstHold) {
  AskThree();
  // This pointer is used again after AskRecord, so the test also relies on the open chooser and
  // its list being reused, not rebuilt.
  TB_SelectForm* list = SharedChooser->Combo->List;
  list->SelectIndex(2);
  EXPECT_EQ(SharedChooser->Combo->GetText(), "丙");
  std::vector<int32_t> picks;
  TB_ChooseForm::AskRecord(1, [&](int32_t, int32_t i) { picks.push_back(i); }, 3);
  // The pick arrives before AskRecord returns, with no click: it selects the first hold itself and
  // reports index 0.
  EXPECT_EQ(picks, std::vector<int32_t>{0});
  EXPECT_FALSE(SharedChooser->Combo->GetText().empty());
  // The five holds follow the lines already listed.
  ASSERT_GE(list->Items.size(), 5u);
  EXPECT_EQ(list->Items[list->Items.size() - 5], "第1舱");
  EXPECT_EQ(list->Items.back(), "第5舱");
  EXPECT_TRUE(SharedChooser->NameEditor->Visible);
  EXPECT_FALSE(SharedChooser->NoteLabel->Visible);
  EXPECT_EQ(SharedChooser->TitleLabel->Top, 35);
  EXPECT_EQ(SharedChooser->OkButton->Top, 179);
  EXPECT_FALSE(list->Thumb->OnPress);
}

TEST_F(TBChooserTest, ComboListOpensAsPopupAndHidesWithTheCombo) {
  auto* window = AddForm(10, 10, 300, 300, "window");
  auto* combo = new TB_ComboBox(window);
  combo->AddItem("one");
  // The list becomes the manager's popup at once; its visibility is read after a Frame, both here
  // and after hiding.
  combo->ToggleList();
  EXPECT_EQ(M().Popup, combo->List);
  Frame();
  EXPECT_TRUE(combo->List->Visible);
  combo->List->SelectIndex(0);
  EXPECT_EQ(combo->GetText(), "one");
  // Hiding the combo has to take down the list as well, although the list is a separate popup.
  combo->SetShown(false);
  Frame();
  EXPECT_FALSE(combo->List->Visible);
  EXPECT_FALSE(combo->Editor->Visible);
}

}  // namespace
