// The program-wide dialogs: creation order, text layout, answers of the
// message box, the prompt and the two OK/cancel boxes, the countdown, the
// date pickers, the close button and the line chooser.
#include "ui/shared_dialogs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/code_page.h"
#include "ui/gk_closebutton.h"
#include "ui/gk_datepop.h"
#include "ui/gk_messageform.h"
#include "ui/gk_monthpop.h"
#include "ui/gk_okcancelform.h"
#include "ui/gk_textinputform.h"
#include "ui/mir_okcancelform.h"
#include "ui/wyl_selectform.h"
#include "ui_fixture.h"
#include "windows/gk_noteform.h"
#include "ui/mir_form.h"
#include "ui/vy_textinputform.h"

namespace {

// Both globals must be null at the start, so that the call makes the manager and the cursor
// itself. The expected list follows the order in which the forms are registered, and a second call
// must neither replace the manager nor add to its eight forms.
TEST(SharedDialogsCreation, CreatesEverythingInOrderAllHidden) {
  ASSERT_EQ(GameMenuHandler, nullptr);
  ASSERT_EQ(GameCursor, nullptr);
  CreateSharedDialogs();
  ASSERT_NE(GameCursor, nullptr);
  ASSERT_NE(GameMenuHandler, nullptr);
  // The option list registers its description pop as it is made.
  ASSERT_NE(OptionListForm, nullptr);
  const std::vector<Tgk_Form*> want = {SharedMessageBox,          SharedTextPrompt, SharedConfirmBox,
                                       OptionListForm->TextPop,   OptionListForm,   SharedCountdownConfirmBox,
                                       NameEntryPrompt,            SharedLineChooser};
  ASSERT_EQ(GameMenuHandler->FormCount(), static_cast<int32_t>(want.size()));
  for (size_t i = 0; i < want.size(); ++i) {
    ASSERT_NE(want[i], nullptr) << i;
    EXPECT_EQ(GameMenuHandler->Forms.Items(static_cast<int32_t>(i)), want[i]) << i;
    EXPECT_FALSE(want[i]->Visible) << i;
  }
  Tgk_MenuHandler* first = GameMenuHandler;
  CreateSharedDialogs();  // once only
  EXPECT_EQ(GameMenuHandler, first);
  EXPECT_EQ(GameMenuHandler->FormCount(), 8);
  FreeSharedDialogs();
  EXPECT_EQ(GameMenuHandler, nullptr);
  EXPECT_EQ(GameCursor, nullptr);
  EXPECT_EQ(SharedMessageBox, nullptr);
  EXPECT_EQ(SharedLineChooser, nullptr);
  EXPECT_EQ(OptionListForm, nullptr);
}

// What a dialog told its callback. The call count matters as much as the values, because a dialog
// that answers twice would otherwise go unnoticed.
struct Answer {
  bool ok = false;
  int32_t number = 0;
  std::string text;
  int calls = 0;
};

// The fixture already has a manager and a cursor, so only the dialogs are made here. TearDown
// therefore takes the forms out one by one and leaves the manager to the base fixture.
class DialogTest : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    CreateSharedDialogs();  // uses the fixture's manager and cursor
    MessageLog = &log;
    WidgetTextObserver = [this](const WidgetTextDraw& d) { draws.push_back(d); };
  }
  void TearDown() override {
    MessageLog = nullptr;
    for (Tgk_Form** f : {reinterpret_cast<Tgk_Form**>(&SharedLineChooser), reinterpret_cast<Tgk_Form**>(&NameEntryPrompt),
                         reinterpret_cast<Tgk_Form**>(&SharedCountdownConfirmBox),
                         reinterpret_cast<Tgk_Form**>(&OptionListForm), reinterpret_cast<Tgk_Form**>(&SharedConfirmBox),
                         reinterpret_cast<Tgk_Form**>(&SharedTextPrompt),
                         reinterpret_cast<Tgk_Form**>(&SharedMessageBox)}) {
      // The form leaves the manager before it is deleted, so the manager never holds a dead
      // pointer. This has to happen before the base TearDown, while the manager can still be used.
      M().RemoveForm(*f);
      delete *f;
      *f = nullptr;
    }
    UiFixture::TearDown();
  }
  // The draws of one frame whose text is the given one.
  std::vector<WidgetTextDraw> DrawsOf(const std::string& text) {
    std::vector<WidgetTextDraw> out;
    for (const auto& d : draws)
      if (d.Text == text) out.push_back(d);
    return out;
  }
  void FrameOnly(uint32_t ms = 20) {
    // Draws pile up over frames; clearing them first makes the counts from DrawsOf apply to a
    // single frame.
    draws.clear();
    Frame(ms);
  }
  void Type(Tgk_Editor& e, const std::string& bytes) {
    // The cast keeps bytes from 0x80 up positive where char is signed.
    for (char c : bytes) e.CharInput(static_cast<uint8_t>(c));
  }
  // Waits out a button's 250 ms pressed look.
  void Release() {
    // The frames must add up to more than the button's 250 ms: at 20 ms each, fourteen make 280.
    for (int i = 0; i < 14; ++i) Frame();
  }

  Tgk_NoteForm log;
  std::vector<WidgetTextDraw> draws;
  ScopedLocaleName locale_{"zh_CN.GBK"};
};

TEST_F(DialogTest, MessageShowsAtTheNextFrameAndOkRunsTheCallbackAfterHiding) {
  int thens = 0;
  SharedMessageBox->ShowMessageThen("0123456789", [&] { ++thens; });
  EXPECT_FALSE(SharedMessageBox->Visible);
  // The box is modal from the call on, although it is drawn only from the next frame.
  EXPECT_EQ(M().ModalForm, SharedMessageBox);
  FrameOnly();
  EXPECT_TRUE(SharedMessageBox->Visible);
  const auto d = DrawsOf("0123456789");
  ASSERT_EQ(d.size(), 1u);
  // Short text is centred: ten letters of 8 pixels are 80 wide, so in the 160 pixels of text width
  // they start at 18 + (160 - 80) / 2 = 58.
  EXPECT_EQ(d[0].X, 300 + 58);
  EXPECT_EQ(d[0].Y, 200 + 24);
  EXPECT_EQ(d[0].TextColor, 0x0841);
  EXPECT_EQ(d[0].Width, 160);
  EXPECT_EQ(d[0].LineHeight, 18);
  // OK: the callback runs at the release, and a message it shows stays up.
  SharedMessageBox->OkButton->MouseDown(0, 0, 0);
  EXPECT_EQ(thens, 0);
  // Replaced between the press and the release, so it is this version that runs. The box is hidden
  // before the callback is called; in the other order, hiding would take away the message that the
  // callback shows.
  SharedMessageBox->ThenCallback = [&] {
    ++thens;
    SharedMessageBox->ShowMessage("again");
  };
  Release();
  EXPECT_EQ(thens, 1);
  EXPECT_TRUE(SharedMessageBox->Visible);
  EXPECT_EQ(SharedMessageBox->Caption, "again");
  // A plain ShowMessage clears the callback.
  SharedMessageBox->OkButton->MouseDown(0, 0, 0);
  Release();
  // The count stays at 1 because the message shown from inside the callback had cleared
  // ThenCallback.
  EXPECT_EQ(thens, 1);
  EXPECT_FALSE(SharedMessageBox->Visible);
  EXPECT_FALSE(M().ModalActive);
}

TEST_F(DialogTest, LongTextsStartAt18AndWrapAt160InEveryDialog) {
  // Thirty letters need 240 pixels, more than the 160 available, so the text starts at the left
  // margin instead of being centred.
  const std::string text(30, 'x');
  struct Case {
    const char* name;
    std::function<void()> open;
    Tgk_Form* form;
  };
  const Case cases[] = {
      {"message", [&] { SharedMessageBox->ShowMessage(text); }, SharedMessageBox},
      {"prompt", [&] { SharedTextPrompt->AskText(text, nullptr, nullptr); }, SharedTextPrompt},
      {"confirm", [&] { SharedConfirmBox->AskWithTag(1, text, nullptr, nullptr); }, SharedConfirmBox},
      {"countdown", [&] { SharedCountdownConfirmBox->AskWithCountdown(1, text, nullptr, 0); },
       SharedCountdownConfirmBox},
  };
  // Each dialog opens while the one before it is still modal, so the cases also run through the
  // change from one to the next.
  for (const auto& c : cases) {
    c.open();
    FrameOnly();
    const auto d = DrawsOf(text);
    ASSERT_EQ(d.size(), 1u) << c.name;
    EXPECT_EQ(d[0].X, c.form->Left + 18) << c.name;
    EXPECT_EQ(d[0].Y, c.form->Top + 24) << c.name;
    EXPECT_EQ(d[0].Width, 160) << c.name;
  }
}

TEST_F(DialogTest, NumberPromptClampsAndAnswers) {
  struct Case {
    int32_t maximum;
    std::string typed;
    bool pressOk;
    bool ok;
    int32_t number;
  };
  // A maximum of 50 pulls 99 down to 50, while a maximum of 0 means no upper limit. The number -1
  // stands both for a cancel and for an OK with nothing typed, so a caller has to look at ok as
  // well.
  const Case cases[] = {
      {50, "99", true, true, 50},
      {0, "1234", true, true, 1234},
      {0, "", true, true, -1},  // nothing typed: OK still answers ok, with -1
      {50, "7", false, false, -1},
  };
  for (const auto& c : cases) {
    Answer a;
    // Only its address matters: the callback must get back the same context pointer that was
    // passed in.
    int ctx = 0;
    SharedTextPrompt->AskNumber("how many", c.maximum,
                                [&](DialogContext context, bool ok, int32_t n) {
                                  EXPECT_EQ(context, &ctx);
                                  a = {ok, n, "", a.calls + 1};
                                },
                                &ctx);
    Frame();
    EXPECT_TRUE(SharedTextPrompt->Visible);
    EXPECT_EQ(M().Focus, SharedTextPrompt->TextEditor);
    EXPECT_EQ(SharedTextPrompt->TextEditor->Alignment, 2);
    Type(*SharedTextPrompt->TextEditor, c.typed);
    (c.pressOk ? SharedTextPrompt->OkButton : SharedTextPrompt->CancelButton)->MouseDown(0, 0, 0);
    // The prompt answers on the press, and the modal state ends with it. The form itself stays
    // visible until the button's pressed look has run out.
    EXPECT_EQ(a.calls, 1) << c.typed;
    EXPECT_EQ(a.ok, c.ok) << c.typed;
    EXPECT_EQ(a.number, c.number) << c.typed;
    EXPECT_FALSE(M().ModalActive);
    Release();
    EXPECT_FALSE(SharedTextPrompt->Visible);
  }
}

TEST_F(DialogTest, TextPromptAnswersAndTaggedPromptsCarryTheirTag) {
  Answer a, tagged;
  int32_t gotTag = 0;
  SharedTextPrompt->AskText("name?", [&](DialogContext, bool ok, const std::string& t) { a = {ok, 0, t, a.calls + 1}; },
                            nullptr);
  Type(*SharedTextPrompt->TextEditor, "abc");
  SharedTextPrompt->OkButton->MouseDown(0, 0, 0);
  EXPECT_TRUE(a.ok);
  EXPECT_EQ(a.text, "abc");
  Release();
  SharedTextPrompt->AskText("name?", [&](DialogContext, bool ok, const std::string& t) { a = {ok, 0, t, a.calls + 1}; },
                            nullptr);
  Type(*SharedTextPrompt->TextEditor, "abc");
  SharedTextPrompt->CancelButton->MouseDown(0, 0, 0);
  EXPECT_FALSE(a.ok);
  // A cancel hands over an empty text even though "abc" was typed.
  EXPECT_EQ(a.text, "");
  Release();

  // The arguments after the caption are the minimum 3 and the maximum 9; the 7 in front is the tag
  // that comes back with the answer.
  SharedTextPrompt->AskNumberWithTag(
      7, "count", 3, 9,
      [&](DialogContext, bool ok, int32_t n, int32_t tag) {
        tagged = {ok, n, "", tagged.calls + 1};
        gotTag = tag;
      },
      nullptr);
  // The plain callback of an earlier question has to be gone, or OK could answer that one too.
  EXPECT_FALSE(SharedTextPrompt->NumberCallback);
  Type(*SharedTextPrompt->TextEditor, "1");  // below the minimum
  // The minimum applies while typing: the editor already shows 3 before OK is pressed.
  EXPECT_EQ(SharedTextPrompt->TextEditor->Text, "3");
  SharedTextPrompt->OkButton->MouseDown(0, 0, 0);
  EXPECT_EQ(tagged.calls, 1);
  EXPECT_EQ(tagged.number, 3);
  EXPECT_EQ(gotTag, 7);
  Release();
  // The tagged callbacks are not told a cancel.
  SharedTextPrompt->AskTextWithTag(
      8, "word", [&](DialogContext, bool, const std::string&, int32_t) { ++tagged.calls; }, nullptr);
  SharedTextPrompt->CancelButton->MouseDown(0, 0, 0);
  // The count is still 1 from the number prompt, so the cancel called nothing.
  EXPECT_EQ(tagged.calls, 1);
}

// Without a window manager (nothing focuses the editor) the prompt shows
// itself with its plain editor, even after a password prompt hid that
// editor, and OK answers what was typed there.
TEST(TextPromptAlone, ShowsItselfAndAnswersThePlainEditor) {
  ASSERT_EQ(GameMenuHandler, nullptr);
  Tgk_TextInputForm prompt;
  // These two lines leave the editors as a password prompt would, and AskText must swap them back.
  prompt.TextEditor->SetVisible(false);
  prompt.PasswordEditor->SetVisible(true);
  std::string got = "none";
  prompt.AskText("?", [&](DialogContext, bool, const std::string& t) { got = t; }, nullptr);
  EXPECT_TRUE(prompt.Visible);
  EXPECT_TRUE(prompt.TextEditor->Visible);
  EXPECT_FALSE(prompt.PasswordEditor->Visible);
  // Written straight into the field, because without a manager no key reaches the editor.
  prompt.TextEditor->Text = "123";
  prompt.OkClick();
  EXPECT_EQ(got, "123");
}

TEST_F(DialogTest, EnterInThePromptActsAsOk) {
  Answer a;
  SharedTextPrompt->AskText("?", [&](DialogContext, bool ok, const std::string& t) { a = {ok, 0, t, a.calls + 1}; },
                            nullptr);
  Frame();
  Type(*SharedTextPrompt->TextEditor, "hi");
  // A variable is needed because KeyDown takes the key by reference.
  uint16_t key = 13;
  M().KeyDown(key, 0);
  EXPECT_EQ(a.calls, 1);
  EXPECT_EQ(a.text, "hi");
  // Enter presses the button as the mouse would, so the prompt hides only after the same 250 ms.
  EXPECT_TRUE(SharedTextPrompt->OkButton->Pressed);
  Release();
  EXPECT_FALSE(SharedTextPrompt->Visible);
}

TEST_F(DialogTest, PasswordIsWipedWhenThePromptAnswers) {
  std::string seen;
  SharedTextPrompt->AskText("password", [&](DialogContext, bool, const std::string& t) { seen = t; }, nullptr);
  // The editors are swapped after AskText, since AskText shows the plain one again each time.
  SharedTextPrompt->TextEditor->SetVisible(false);
  SharedTextPrompt->PasswordEditor->SetVisible(true);
  Type(*SharedTextPrompt->PasswordEditor, "hunter2");
  SharedTextPrompt->OkButton->MouseDown(0, 0, 0);
  EXPECT_EQ(seen, "hunter2");
  // The callback has its copy of the password by now, and the editor must not keep another for the
  // next prompt.
  EXPECT_EQ(SharedTextPrompt->PasswordEditor->Text, "");
  // A cancel wipes it too.
  SharedTextPrompt->AskText("password", nullptr, nullptr);
  SharedTextPrompt->PasswordEditor->SetVisible(true);
  Type(*SharedTextPrompt->PasswordEditor, "abc");
  SharedTextPrompt->CancelButton->MouseDown(0, 0, 0);
  EXPECT_EQ(SharedTextPrompt->PasswordEditor->Text, "");
}

TEST_F(DialogTest, OpeningAnotherDialogCancelsTheModalPrompt) {
  std::vector<std::string> order;
  SharedTextPrompt->AskNumber("n", 0, [&](DialogContext, bool ok, int32_t n) {
    order.push_back("prompt " + std::to_string(ok) + " " + std::to_string(n));
  }, nullptr);
  Frame();
  SharedConfirmBox->AskWithTag(5, "sure?", [&](DialogContext, bool ok, int32_t tag) {
    order.push_back("confirm " + std::to_string(ok) + " " + std::to_string(tag));
  }, nullptr);
  // The old prompt gets its cancel inside the call that opens the new dialog, before any frame and
  // before the new one has answered anything.
  EXPECT_EQ(order, std::vector<std::string>{"prompt 0 -1"});
  EXPECT_EQ(M().ModalForm, SharedConfirmBox);
  Frame();
  EXPECT_FALSE(SharedTextPrompt->Visible);
  EXPECT_TRUE(SharedConfirmBox->Visible);
  // And a countdown box over the confirm box tells it cancel (data mode: empty data).
  std::string data = "x";
  SharedConfirmBox->AskWithData("payload", "sure?", [&](DialogContext, bool ok, const std::string& d) {
    order.push_back("data " + std::to_string(ok));
    data = d;
  }, nullptr);
  SharedCountdownConfirmBox->AskWithCountdown(1, "wait", nullptr, 0);
  EXPECT_EQ(order.back(), "data 0");
  EXPECT_EQ(data, "");
  // The message box is only hidden.
  SharedMessageBox->ShowMessage("note");
  Frame();
  SharedConfirmBox->AskWithTag(6, "again?", nullptr, nullptr);
  Frame();
  EXPECT_FALSE(SharedMessageBox->Visible);
}

TEST_F(DialogTest, ConfirmAnswersAndRefusesDuringAMiniGame) {
  struct Case {
    int32_t sceneKind;
    bool pressOk;
    bool ok;
    size_t notices;
  };
  // With scene kind 3 an OK is turned into a cancel answer and leaves one notice. A real cancel
  // there gives no notice, because nothing was refused.
  const Case cases[] = {{0, true, true, 0}, {0, false, false, 0}, {3, true, false, 1}, {3, false, false, 0}};
  for (const auto& c : cases) {
    log.Notices.clear();
    GameScene->SceneKind = c.sceneKind;
    Answer a;
    int32_t tag = 0;
    SharedConfirmBox->AskWithTag(42, "?", [&](DialogContext, bool ok, int32_t t) {
      a = {ok, 0, "", a.calls + 1};
      tag = t;
    }, nullptr);
    (c.pressOk ? SharedConfirmBox->OkButton : SharedConfirmBox->CancelButton)->MouseDown(0, 0, 0);
    // Even the refused OK answers exactly once and with its tag, so the asker is not left waiting.
    EXPECT_EQ(a.calls, 1);
    EXPECT_EQ(a.ok, c.ok) << c.sceneKind << c.pressOk;
    EXPECT_EQ(tag, 42);
    ASSERT_EQ(log.Notices.size(), c.notices);
    if (c.notices) {
      EXPECT_EQ(log.Notices[0].Text, "请先离开小游戏");
    }
    Release();
  }
  // Back to 0 first, or the OK below would be refused as well.
  GameScene->SceneKind = 0;
  // Data mode answers the data on OK.
  std::string got;
  SharedConfirmBox->AskWithData("abc", "?", [&](DialogContext, bool, const std::string& d) { got = d; }, nullptr);
  SharedConfirmBox->OkButton->MouseDown(0, 0, 0);
  EXPECT_EQ(got, "abc");
}

TEST_F(DialogTest, ReopeningFromTheCallbackKeepsTheBoxUp) {
  int asked = 0;
  TagAnswer next = [&](DialogContext, bool, int32_t) {
    // Only the first answer asks again; the counter stops the callback from reopening the box
    // without end.
    if (++asked == 1) SharedConfirmBox->AskWithTag(2, "second", nullptr, nullptr);
  };
  SharedConfirmBox->AskWithTag(1, "first", next, nullptr);
  Frame();
  SharedConfirmBox->OkButton->MouseDown(0, 0, 0);
  // The first press still has its release pending when the second question opens in the same box.
  // That release must not hide the new question.
  Release();
  EXPECT_TRUE(SharedConfirmBox->Visible);
  EXPECT_EQ(SharedConfirmBox->Question, "second");
  EXPECT_EQ(M().ModalForm, SharedConfirmBox);
}

TEST_F(DialogTest, CountdownAnswersCancelWhenLeftAlone) {
  Answer a;
  SharedCountdownConfirmBox->AskWithCountdown(9, "go?", [&](DialogContext, bool ok, int32_t t) {
    a = {ok, t, "", a.calls + 1};
  }, 10);
  // Showing the number is a separate switch from counting, and it is set after the question has
  // been opened. The answer turns it off again.
  SharedCountdownConfirmBox->ShowCountdown = 1;
  FrameOnly();
  auto d = DrawsOf("10");
  ASSERT_EQ(d.size(), 1u);
  EXPECT_EQ(d[0].X, 300 + 166);
  EXPECT_EQ(d[0].Y, 200 + 10);
  EXPECT_EQ(d[0].TextColor, 0xF800);
  uint32_t elapsed = 20;
  // The limit of 20000 ms ends the loop if the countdown never answers, so a failure shows up in
  // the checks and not as a hang.
  while (a.calls == 0 && elapsed < 20000) {
    FrameOnly(100);
    elapsed += 100;
  }
  EXPECT_EQ(a.calls, 1);
  EXPECT_FALSE(a.ok);
  EXPECT_EQ(a.number, 9);
  // Ten seconds are 10000 ms; time moves in steps of 100, which is why the answer may come up to
  // 200 ms late.
  EXPECT_GE(elapsed, 10000u);
  EXPECT_LE(elapsed, 10200u);
  EXPECT_FALSE(SharedCountdownConfirmBox->ShowCountdown);
  Release();
  EXPECT_FALSE(SharedCountdownConfirmBox->Visible);
  // The frames run by Release must not make the finished countdown answer a second time.
  EXPECT_EQ(a.calls, 1);

  // OK before the end answers ok with the tag.
  SharedCountdownConfirmBox->AskWithCountdown(4, "go?", [&](DialogContext, bool ok, int32_t t) {
    a = {ok, t, "", a.calls + 1};
  }, 10);
  // Two of the ten seconds pass, so the OK comes well before the countdown ends.
  for (int i = 0; i < 20; ++i) Frame(100);
  SharedCountdownConfirmBox->OkButton->MouseDown(0, 0, 0);
  EXPECT_EQ(a.calls, 2);
  EXPECT_TRUE(a.ok);
  EXPECT_EQ(a.number, 4);
  // A countdown of 0 never ends by itself.
  SharedCountdownConfirmBox->AskWithCountdown(4, "wait", nullptr, 0);
  // Twenty seconds go by, twice the countdown used above.
  for (int i = 0; i < 200; ++i) Frame(100);
  EXPECT_TRUE(SharedCountdownConfirmBox->Visible);
  EXPECT_EQ(M().ModalForm, SharedCountdownConfirmBox);
}

TEST_F(DialogTest, DayAndMonthPickersTakeTheCellUnderThePress) {
  Tgk_DatePop day;
  Tgk_MonthPop month;
  struct Case {
    int32_t x, y, tag;
  };
  // Day d at column (d-1)%5, row (d-1)/5: cell (313 + 20c + 15, 187 + 20r + 17) 16x13.
  const Case days[] = {
      {313 + 15, 187 + 17, 1},
      {313 + 20 * 4 + 30, 187 + 20 * 5 + 29, 30},
      {313 + 20 * 0 + 15, 187 + 20 * 6 + 17, 30},  // day 31's place: unchanged
      {313 + 20 * 1 + 14, 187 + 17, 30},           // between cells
      {313 + 20 * 1 + 15, 187 + 20 * 1 + 17, 7},
  };
  for (const auto& c : days) {
    // The second case hits the last pixel of a cell: 30 = 15 + 15 across and 29 = 17 + 12 down, at
    // column 4 and row 5, so 5 * 5 + 4 + 1 = 30. The last case is column 1, row 1: 5 + 1 + 1 = 7.
    day.MouseDown(0, c.x, c.y);
    EXPECT_EQ(day.Tag, c.tag) << c.x << "," << c.y;
  }
  // Months stand in one column with 18 pixels to a row. A cell reaches from 12 to 27 across and
  // from 4 to 18 down; the press at 28 is one pixel too far and leaves 12 in place.
  const Case months[] = {
      {194 + 12, 187 + 4, 1}, {194 + 27, 187 + 18 * 11 + 18, 12}, {194 + 28, 187 + 4, 12}, {194 + 20, 187 + 18 * 5 + 10, 6}};
  for (const auto& c : months) {
    month.MouseDown(0, c.x, c.y);
    EXPECT_EQ(month.Tag, c.tag) << c.x << "," << c.y;
  }
}

TEST_F(DialogTest, PickerHighlightsTheNumberUnderTheMouse) {
  auto* month = new Tgk_MonthPop();
  M().AddForm(month);
  owned_.push_back(month);
  Tgk_PopForm::PopupAt(month, 0, 0);
  // Row 2 counted from 0 is the third month.
  MoveTo(194 + 15, 187 + 18 * 2 + 6);  // on March
  FrameOnly();
  // One-digit numbers are drawn with a leading space, so the search text needs it too.
  const auto march = DrawsOf(" 3");
  ASSERT_EQ(march.size(), 1u);
  EXPECT_EQ(march[0].TextColor, 0x07E0);
  EXPECT_EQ(march[0].BackColor, 0xF800);
  EXPECT_FALSE(march[0].Transparent);
  EXPECT_EQ(DrawsOf("12").size(), 1u);
  EXPECT_EQ(DrawsOf("12")[0].TextColor, 0x0841);
  EXPECT_EQ(M().Hover(), month);
}

TEST_F(DialogTest, CloseButtonHidesItsWindowButNotTheOptionList) {
  TestForm* window = AddForm(10, 10, 100, 100);
  auto* close = new Tgk_CloseButton(window);
  EXPECT_EQ(close->CursorMode, 9);
  int clicks = 0;
  close->OnClick = [&] { ++clicks; };
  close->SetVisible(true);
  close->MouseDown(0, 0, 0);
  // The click is reported on the press, while the window is hidden only after the button's
  // release.
  EXPECT_EQ(clicks, 1);
  Release();
  EXPECT_FALSE(window->Visible);

  auto* listClose = new Tgk_CloseButton(OptionListForm);
  OptionListForm->SetVisible(true);
  listClose->MouseDown(0, 0, 0);
  Release();
  // The same press and wait as above, but the option list stays: for this form the button does not
  // do the hiding.
  EXPECT_TRUE(OptionListForm->Visible);
}

// A window whose close click hides it at once (before the button's
// release) stays open when shown again: the release left pending by the
// earlier press does not hide it a second time.
TEST_F(DialogTest, AWindowItsCloseClickHidAtOnceStaysOpenWhenShownAgain) {
  TestForm* window = AddForm(10, 10, 100, 100);
  auto* close = new Tgk_CloseButton(window);
  // This hides the window at the next frame, long before the button's own 250 ms are over.
  close->OnClick = [&] { M().QueueHide(window); };
  close->SetVisible(true);
  close->MouseDown(0, 0, 0);
  Frame();
  ASSERT_FALSE(window->Visible);
  // Shown again after a single frame, while the earlier press is still waiting for its release.
  M().ShowForm(window, true);
  Release();
  EXPECT_TRUE(window->Visible);
}

TEST_F(DialogTest, LineChooserAnswersTheChosenLine) {
  std::vector<int32_t> chosen;
  SharedLineChooser->ShowChoices({"title", "one", std::string(30, 'w'), "three"},
                                 [&](DialogContext, bool ok, int32_t i) {
                                   EXPECT_TRUE(ok);
                                   chosen.push_back(i);
                                 },
                                 nullptr);
  const auto& e = SharedLineChooser->Entries;
  ASSERT_EQ(e.size(), 4u);
  // Entry 0 is the title, with a colour of its own.
  EXPECT_EQ(e[0].Color, 0x001F);
  // Three letters are 24 pixels wide and are centred in 194, which gives 85. The 30 letters below
  // need 240, so that entry starts at the margin of 12 and takes two lines of 20.
  EXPECT_EQ(e[1].X, (194 - 24) / 2);
  EXPECT_EQ(e[2].X, 12);
  EXPECT_EQ(e[2].Height, 40);
  // The title starts at 40. Title and "one" take 20 each and the long entry 40, so the last one
  // starts at 120.
  EXPECT_EQ(e[3].Y, 40 + 60 + 20);  // after a two-line entry
  // A press with nothing chosen keeps it open.
  Point(300 + 5, 200 + 5);
  SharedLineChooser->MouseDown(0, 0, 0);
  EXPECT_TRUE(SharedLineChooser->Shown);
  // The title cannot be chosen.
  Point(300 + 97, 200 + 45);
  // The title's own index also stands for nothing chosen, which is why pointing at it cannot
  // select it.
  EXPECT_EQ(SharedLineChooser->Chosen, 0);
  Point(300 + 97, 200 + 125);
  EXPECT_EQ(SharedLineChooser->Chosen, 3);
  // The press coordinates are 0, 0 and play no part; the answer is the line chosen by the earlier
  // mouse move.
  SharedLineChooser->MouseDown(0, 0, 0);
  EXPECT_EQ(chosen, std::vector<int32_t>{3});
  EXPECT_FALSE(SharedLineChooser->Shown);
  EXPECT_FALSE(M().ModalActive);
}

}  // namespace
