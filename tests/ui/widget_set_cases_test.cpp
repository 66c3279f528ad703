// Cases for the shared dialogs, the mail widgets, the item scroll bar and the
// item grid, written from what each must do: answers and refusals, edge
// values of the text layout and the countdown, memo editing at its limits,
// the track layout of the scroll bar and the grid's fill operations.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "items.h"
#include "platform/code_page.h"
#include "res/item_table.h"
#include "res/frame_now.h"
#include "ui/b_animation.h"
#include "ui/b_image.h"
#include "ui/b_label.h"
#include "ui/b_listbox.h"
#include "ui/b_selectform.h"
#include "ui/b_sgame.h"
#include "ui/dialog_text.h"
#include "ui/gk_closebutton.h"
#include "ui/gk_datepop.h"
#include "ui/gk_messageform.h"
#include "ui/gk_monthpop.h"
#include "ui/gk_okcancelform.h"
#include "ui/gk_textinputform.h"
#include "ui/mir_form.h"
#include "ui/mir_grid.h"
#include "ui/mir_memo.h"
#include "ui/scroll_listbox.h"
#include "ui/mir_okcancelform.h"
#include "ui/qel_floatform.h"
#include "ui/mir_scrollbar.h"
#include "ui/shared_dialogs.h"
#include "ui/tev_editor.h"
#include "ui/tev_listbox.h"
#include "ui/tev_memo.h"
#include "ui/vy_textinputform.h"
#include "ui/wyl_scroll.h"
#include "ui/wyl_selectform.h"
#include "ui_fixture.h"
#include "windows/gk_noteform.h"

namespace widget_set_cases {

// ---------------------------------------------------------------- dialogs

class DialogCases : public UiFixture {
 protected:
  // The base SetUp runs first because the lines after it use what it prepares. The pictures go in
  // before CreateSharedDialogs, and their sizes are the ones DialogsStandWhereTheyBelong expects
  // of the boxes, 196x144 for the message box for example. Each picture has its own solid colour,
  // so a pixel tells which one was painted; the confirm and countdown boxes share 0x3333.
  void SetUp() override {
    UiFixture::SetUp();
    pics.Add("add004", 196, 144, Solid(196, 144, 0x1111));
    pics.Add("add001", 194, 195, Solid(194, 195, 0x2222));
    pics.Add("add009", 194, 133, Solid(194, 133, 0x3333));
    CreateSharedDialogs();
    MessageLog = &log;
    // Collects each reported text draw in order. The lambda holds this, so it may only be called
    // while the fixture lives. Tests clear draws just before the frame they want to examine.
    WidgetTextObserver = [this](const WidgetTextDraw& d) { draws.push_back(d); };
  }
  // MessageLog is cleared first because log is a member and dies with the fixture. The base
  // TearDown comes last, since the loop still needs M() to take the dialogs out.
  void TearDown() override {
    MessageLog = nullptr;
    // The list holds the addresses of the global pointers, not copies of them, so setting *f to
    // null resets the global itself and no later test finds a deleted dialog.
    for (Tgk_Form** f : {reinterpret_cast<Tgk_Form**>(&SharedLineChooser),
                         reinterpret_cast<Tgk_Form**>(&NameEntryPrompt),
                         reinterpret_cast<Tgk_Form**>(&SharedCountdownConfirmBox),
                         reinterpret_cast<Tgk_Form**>(&OptionListForm),
                         reinterpret_cast<Tgk_Form**>(&SharedConfirmBox),
                         reinterpret_cast<Tgk_Form**>(&SharedTextPrompt),
                         reinterpret_cast<Tgk_Form**>(&SharedMessageBox)}) {
      // The form leaves the menu handler before it is deleted, so the handler is not left with a
      // pointer to freed memory.
      M().RemoveForm(*f);
      delete *f;
      *f = nullptr;
    }
    UiFixture::TearDown();
  }
  // Matches the whole text, not a part of it: asking for "7" does not find "17". The result is a
  // copy and stays valid after draws is cleared.
  std::vector<WidgetTextDraw> DrawsOf(const std::string& text) const {
    std::vector<WidgetTextDraw> out;
    for (const auto& d : draws) {
      if (d.Text == text) out.push_back(d);
    }
    return out;
  }
  // Runs 14 frames of 20 ms, 280 ms in all, after a button press. A press answers at once, but the
  // box is checked as hidden, and its button as no longer pressed, only after this wait.
  void Release() {
    for (int i = 0; i < 14; ++i) Frame();
  }

  Tgk_NoteForm log;
  std::vector<WidgetTextDraw> draws;
  // As a member it is built before SetUp runs, so the dialogs are created under this locale name
  // and it lasts until the fixture is destroyed.
  ScopedLocaleName locale_{"zh_CN.GBK"};
};

// Below 20 bytes the text moves right by 4 pixels for each missing byte: 10 bytes give 18 + (20 -
// 10) * 4 = 58, and the empty text gives 18 + 80 = 98. From 20 bytes on, x stays at 18.
TEST(DialogTextCases, ShortTextsCentreLongTextsStartAt18) {
  struct Case {
    size_t bytes;
    int32_t x;
  };
  const Case cases[] = {{0, 98}, {1, 94}, {10, 58}, {19, 22}, {20, 18}, {21, 18}, {30, 18}};
  for (const auto& c : cases) {
    const DialogTextPlace p = LayoutDialogText(std::string(c.bytes, 'a'), 20);
    EXPECT_EQ(p.x, c.x) << c.bytes;
    EXPECT_EQ(p.y, 24) << c.bytes;
  }
}

// Boxes are checked in screen coordinates and their buttons and editors relative to the box. The
// prompt's two editors share the corner (20, 107), so a prompt must hide the one it does not use.
TEST_F(DialogCases, DialogsStandWhereTheyBelong) {
  struct Case {
    const char* name;
    Tgk_GrBasic* widget;
    int32_t left, top, width, height;
  };
  Tgk_MonthPop month;
  Tgk_DatePop day;
  const Case cases[] = {
      {"message", SharedMessageBox, 300, 200, 196, 144},
      {"message ok", SharedMessageBox->OkButton, 64, 98, 48, 20},
      {"prompt", SharedTextPrompt, 300, 200, 194, 195},
      {"prompt editor", SharedTextPrompt->TextEditor, 20, 107, 140, 32},
      {"prompt password", SharedTextPrompt->PasswordEditor, 20, 107, 140, 26},
      {"prompt ok", SharedTextPrompt->OkButton, 30, 149, 48, 20},
      {"prompt cancel", SharedTextPrompt->CancelButton, 112, 149, 48, 20},
      {"confirm", SharedConfirmBox, 300, 200, 194, 133},
      {"confirm ok", SharedConfirmBox->OkButton, 30, 89, 48, 20},
      {"confirm cancel", SharedConfirmBox->CancelButton, 112, 89, 48, 20},
      {"countdown", SharedCountdownConfirmBox, 300, 200, 194, 133},
      {"countdown ok", SharedCountdownConfirmBox->OkButton, 25, 85, 48, 20},
      {"countdown cancel", SharedCountdownConfirmBox->CancelButton, 107, 85, 48, 20},
      {"month", &month, 194, 187, 40, 220},
      {"day", &day, 313, 187, 130, 150},
  };
  for (const auto& c : cases) {
    // ASSERT stops the test here on a null widget, because the lines below dereference it.
    ASSERT_NE(c.widget, nullptr) << c.name;
    EXPECT_EQ(c.widget->Left, c.left) << c.name;
    EXPECT_EQ(c.widget->Top, c.top) << c.name;
    EXPECT_EQ(c.widget->Width, c.width) << c.name;
    EXPECT_EQ(c.widget->Height, c.height) << c.name;
  }
  EXPECT_EQ(SharedTextPrompt->TextEditor->MaxLength, 16);
  EXPECT_EQ(SharedTextPrompt->PasswordEditor->MaxLength, 10);
  EXPECT_EQ(month.Tag, 1);
  EXPECT_EQ(day.Tag, 1);
  Tgk_CloseButton close(nullptr);
  EXPECT_EQ(close.CursorMode, 9);
}

// The number prompt and the text prompt share one TextEditor, so each has to set the alignment and
// input kind itself. The test opens a number prompt first and then checks that AskText undoes its
// settings.
TEST_F(DialogCases, PromptsSetTheirEditorAndKeepTheMinimum) {
  Tgk_Editor& e = *SharedTextPrompt->TextEditor;
  // Min gets a value that AskNumber is not given, so finding 5 afterwards proves that the call did
  // not write it. Max does come from the call's second argument.
  e.Min = 5;
  SharedTextPrompt->AskNumber("n", 50, [](DialogContext, bool, int32_t) {}, nullptr);
  EXPECT_EQ(e.Alignment, 2);
  EXPECT_EQ(e.InputKind, 1);
  EXPECT_EQ(e.Max, 50);
  EXPECT_EQ(e.Min, 5);  // a plain number prompt leaves the minimum alone
  EXPECT_FALSE(SharedTextPrompt->PasswordEditor->Visible);
  // The untagged AskNumber must leave the tagged callback empty, or an answer could also reach the
  // owner of an earlier tagged prompt.
  EXPECT_FALSE(SharedTextPrompt->TaggedNumberCallback);
  EXPECT_EQ(M().ModalForm, SharedTextPrompt);
  EXPECT_EQ(SharedTextPrompt->Prompt, "n");
  SharedTextPrompt->CancelButton->MouseDown(0, 0, 0);
  // Lets the cancelled prompt finish closing, so the AskText below opens it afresh and the check
  // on OkButton->Pressed does not see a press still being shown.
  Release();
  SharedTextPrompt->AskText("t", [](DialogContext, bool, const std::string&) {}, nullptr);
  EXPECT_EQ(e.Alignment, 0);
  EXPECT_EQ(e.InputKind, 0);
  EXPECT_EQ(e.Text, "");
  EXPECT_FALSE(SharedTextPrompt->OkButton->Pressed);
  EXPECT_FALSE(SharedTextPrompt->TaggedTextCallback);
}

// A number prompt whose text is empty or no number answers -1 with ok = true.
TEST_F(DialogCases, NumberPromptWithoutANumberAnswersMinusOneWithOk) {
  for (const std::string text : {"", "x1"}) {
    // ok and n start at values that the expected answer does not have, so true and -1 can only
    // come from the callback.
    bool ok = false;
    int32_t n = 0;
    int calls = 0;
    SharedTextPrompt->AskNumber("n", 0, [&](DialogContext, bool k, int32_t v) {
      ok = k;
      n = v;
      ++calls;
    }, nullptr);
    // The text is written straight into the field instead of being typed, so no input handling can
    // stop "x1" from reaching the OK button.
    SharedTextPrompt->TextEditor->Text = text;
    SharedTextPrompt->OkButton->MouseDown(0, 0, 0);
    EXPECT_EQ(calls, 1) << text;
    EXPECT_TRUE(ok) << "'" << text << "'";
    EXPECT_EQ(n, -1) << text;
    Release();
  }
}

// During scene kind 3 the OK button is turned into a refusal: the owner is told false and one
// notice appears. Cancel in the same scene gives the same answer without a notice, so a caller
// cannot tell the two apart by ok alone.
TEST_F(DialogCases, CountdownBoxAnswersAndRefusesDuringAMiniGame) {
  struct Case {
    int32_t sceneKind;
    bool pressOk;
    bool ok;
    size_t notices;
  };
  const Case cases[] = {{0, true, true, 0}, {0, false, false, 0}, {3, true, false, 1}, {3, false, false, 0}};
  for (const auto& c : cases) {
    log.Notices.clear();
    GameScene->SceneKind = c.sceneKind;
    int calls = 0;
    // Starts as the opposite of the expected answer, so a callback that never ran would fail the
    // check below.
    bool ok = !c.ok;
    int32_t tag = 0;
    SharedCountdownConfirmBox->AskWithCountdown(17, "?", [&](DialogContext, bool k, int32_t t) {
      ok = k;
      tag = t;
      ++calls;
    }, 30);
    (c.pressOk ? SharedCountdownConfirmBox->OkButton : SharedCountdownConfirmBox->CancelButton)->MouseDown(0, 0, 0);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(ok, c.ok) << c.sceneKind << c.pressOk;
    EXPECT_EQ(tag, 17);
    // The modal state ends within the press itself; the box's Visible flag is checked only after
    // Release.
    EXPECT_FALSE(M().ModalActive);
    // Must be an ASSERT, since the next check reads Notices[0].
    ASSERT_EQ(log.Notices.size(), c.notices) << c.sceneKind << c.pressOk;
    if (c.notices != 0) {
      EXPECT_EQ(log.Notices[0].Text, "请先离开小游戏");
    }
    Release();
    EXPECT_FALSE(SharedCountdownConfirmBox->Visible);
  }
  // The last cases leave the scene at kind 3, in which the box refuses OK, so the scene is put
  // back to 0.
  GameScene->SceneKind = 0;
}

// The remaining time comes from elapsed time rather than from a count of frames. Opening the box
// again restarts the countdown, and a null callback is allowed for an owner that wants no answer.
TEST_F(DialogCases, CountdownCountsWholeSecondsFromTheOpening) {
  SharedCountdownConfirmBox->AskWithCountdown(1, "?", nullptr, 10);
  EXPECT_EQ(SharedCountdownConfirmBox->Seconds, 10);
  EXPECT_EQ(SharedCountdownConfirmBox->Remaining, 10);
  EXPECT_EQ(SharedCountdownConfirmBox->TicksDone, 0);
  EXPECT_EQ(SharedCountdownConfirmBox->ShowCountdown, 0);  // left to the caller
  // 175 frames of 20 ms are 3500 ms. Only the 3 full seconds count, so 10 - 3 = 7 remain.
  for (int i = 0; i < 175; ++i) Frame();  // 3.5 s
  EXPECT_EQ(SharedCountdownConfirmBox->Remaining, 7);
  // With the flag on, the remaining seconds are drawn as a text of their own. The draws are
  // cleared first, so exactly one "7" must come from the single frame that follows.
  SharedCountdownConfirmBox->ShowCountdown = 1;
  draws.clear();
  Frame();
  EXPECT_EQ(DrawsOf("7").size(), 1u);
  // A long frame counts the seconds that passed, not the frames.
  SharedCountdownConfirmBox->AskWithCountdown(2, "?", nullptr, 10);
  // 4500 ms in one frame hold 4 whole seconds, so 10 - 4 = 6 remain.
  Frame(4500);
  EXPECT_EQ(SharedCountdownConfirmBox->Remaining, 6);
  // Past the end in one step: 0, and the box answers cancel.
  bool ok = true;
  int calls = 0;
  SharedCountdownConfirmBox->AskWithCountdown(3, "?", [&](DialogContext, bool k, int32_t) {
    ok = k;
    ++calls;
  }, 2);
  // Switched on so that the check at the end can show that running out switches it off again.
  SharedCountdownConfirmBox->ShowCountdown = 1;
  // 5 seconds pass on a countdown of 2. The rest must stop at 0 instead of becoming -3, and the
  // callback must run once although several seconds are handled in one step.
  Frame(5000);
  EXPECT_EQ(SharedCountdownConfirmBox->Remaining, 0);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(ok);
  EXPECT_EQ(SharedCountdownConfirmBox->ShowCountdown, 0);
}

// When another dialog takes its place, the countdown box answers false with its own tag inside
// that other dialog's Ask call, before a further frame runs. Its owner is therefore not left
// waiting for an answer.
TEST_F(DialogCases, ReplacedCountdownBoxTellsItsOwnerCancelWithTheTag) {
  std::vector<std::string> told;
  SharedCountdownConfirmBox->AskWithCountdown(23, "wait", [&](DialogContext, bool ok, int32_t tag) {
    // to_string turns the bool into 0 or 1, so a cancel with tag 23 is recorded as "0 23".
    told.push_back(std::to_string(ok) + " " + std::to_string(tag));
  }, 30);
  Frame();
  SharedTextPrompt->AskText("t", nullptr, nullptr);
  EXPECT_EQ(told, std::vector<std::string>{"0 23"});
  EXPECT_EQ(M().ModalForm, SharedTextPrompt);
  Frame();
  // The replaced box is hidden after one further frame, without a wait as long as Release.
  EXPECT_FALSE(SharedCountdownConfirmBox->Visible);
  // Its countdown does not answer again later.
  for (int i = 0; i < 40; ++i) Frame(1000);
  // The 40 frames of 1000 ms above run past the 30 second countdown, so a box that still counted
  // would have answered a second time.
  EXPECT_EQ(told.size(), 1u);
}

// Each dialog is opened over the one before it without closing that one first, so the check also
// covers a background drawn straight after a replacement.
TEST_F(DialogCases, EachDialogPaintsItsBackground) {
  struct Case {
    const char* name;
    std::function<void()> open;
    uint16_t colour;
  };
  const Case cases[] = {
      {"message", [] { SharedMessageBox->ShowMessage("m"); }, 0x1111},
      {"prompt", [] { SharedTextPrompt->AskText("t", nullptr, nullptr); }, 0x2222},
      {"confirm", [] { SharedConfirmBox->AskWithTag(1, "q", nullptr, nullptr); }, 0x3333},
      {"countdown", [] { SharedCountdownConfirmBox->AskWithCountdown(1, "q", nullptr, 0); }, 0x3333},
  };
  for (const auto& c : cases) {
    c.open();
    // Clears the pixels of the previous dialog; the countdown box would otherwise pass on the
    // 0x3333 that the confirm box left behind.
    screen.Fill(0);
    Frame();
    // Inside the box, clear of its text, buttons and editor.
    EXPECT_EQ(screen.Pixel(300 + 20, 200 + 70), c.colour) << c.name;
    // A second point near the right edge, at 180 of a width of 194 or 196, shows that the picture
    // fills the box across its width.
    EXPECT_EQ(screen.Pixel(300 + 180, 200 + 70), c.colour) << c.name;
  }
}

// Unlike the countdown box, a message box that is replaced drops its follow-up call. Code that
// must run in any case cannot rely on ShowMessageThen.
TEST_F(DialogCases, MessageBoxReplacedByAPromptIsNotTold) {
  int thens = 0;
  SharedMessageBox->ShowMessageThen("hi", [&] { ++thens; });
  Frame();
  SharedTextPrompt->AskText("t", nullptr, nullptr);
  Frame();
  EXPECT_FALSE(SharedMessageBox->Visible);
  EXPECT_EQ(thens, 0);
  EXPECT_EQ(M().ModalForm, SharedTextPrompt);
}

// ---------------------------------------------------------------- mail widgets

class MemoCases : public ::testing::Test {
 protected:
  // This fixture has no frame loop, so the clock is set by hand and stands still during a test.
  void SetUp() override {
    FrameNow = 100000;
    // The size is 200 x 88. With 8-pixel cells and 18-pixel lines that gives (200 - 8) / 8 = 24
    // bytes and (88 - 8) / (18 + 2) = 4 rows.
    m.SetBounds(0, 0, 8 + 24 * 8, 8 + 4 * 20);  // 24 bytes a line, 4 rows
  }
  // Sends one byte per call, so a double-byte character arrives in two halves that the memo has to
  // join. The cast keeps bytes from 0x80 up positive where char is signed.
  void Type(const std::string& bytes) {
    for (char c : bytes) m.CharInput(static_cast<uint8_t>(c));
  }
  // The codes are Windows virtual keys: 8 Backspace, 13 Enter, 35 End, 36 Home, 37 to 40 the
  // arrows left, up, right and down, 45 Insert, 46 Delete. Each repeat gets a fresh copy, so a
  // handler that changes its key cannot affect the next one.
  void Key(uint16_t k, int times = 1) {
    for (int i = 0; i < times; ++i) {
      uint16_t key = k;
      m.KeyDown(key, 0);
    }
  }
  TTev_Memo m;
  ScopedLocaleName locale_{"zh_CN.GBK"};
};

// End comes before Backspace and Home before Delete, so each of these keys has a character it
// could remove. Home also leaves the caret at 0, which is why one step right ends at column 1.
TEST_F(MemoCases, ReadOnlyMemoTakesNoInputButMoves) {
  m.SetText("abc ");
  m.ReadOnly = 1;
  const auto before = m.Lines;
  Type("x");
  Key(13);
  Key(35);
  Key(8);
  Key(36);
  Key(46);
  EXPECT_EQ(m.Lines, before);
  // SetText counts just the four bytes given to it, the trailing space included.
  EXPECT_EQ(m.TotalLength, 4);
  Key(39);
  EXPECT_EQ(m.CaretCol, 1);
}

TEST_F(MemoCases, IgnoredBytesAndDigitsOnly) {
  // Control bytes that arrive as characters are dropped; Backspace and Enter work through KeyDown
  // instead. Without this a key reported both ways would act twice.
  for (uint8_t b : {8, 9, 13, 27}) m.CharInput(b);
  // An empty memo still has one line holding its terminator, and the terminator counts in
  // TotalLength. That is why the total here is 1 and not 0.
  EXPECT_EQ(m.Lines, std::vector<std::string>{"\r"});
  EXPECT_EQ(m.TotalLength, 1);
  // Input kind 1 drops each byte that is not a digit and keeps the rest: "1a2 3-" leaves 123,
  // three digits and the terminator, so the total is 4.
  m.InputKind = 1;
  Type("1a2 3-");
  EXPECT_EQ(m.Lines, std::vector<std::string>{"123\r"});
  EXPECT_EQ(m.CaretCol, 3);
  EXPECT_EQ(m.TotalLength, 4);
}

// Insert switches InsertMode between 1 and 0. Overwriting works on characters rather than bytes,
// so the line can get shorter while the user types.
TEST_F(MemoCases, OverwriteReplacesTheCharacterAfterTheCaret) {
  Type("a同c");
  Key(36);
  Key(45);
  EXPECT_EQ(m.InsertMode, 0);
  Type("X");
  EXPECT_EQ(m.Lines[0], "X同c\r");
  Type("Y");  // replaces the whole double-byte character
  EXPECT_EQ(m.Lines[0], "XYc\r");
  // "X同c" with its terminator was 5 bytes. Putting one byte in place of a two-byte character
  // leaves 4, so the total has to follow the size difference.
  EXPECT_EQ(m.TotalLength, 4);
  Key(35);
  Type("Z");  // at the end it inserts
  EXPECT_EQ(m.Lines[0], "XYcZ\r");
  Key(45);
  EXPECT_EQ(m.InsertMode, 1);
}

TEST_F(MemoCases, CaretStepsOverWholeCharacters) {
  Type("同a");
  EXPECT_EQ(m.CaretCol, 3);
  struct Step {
    uint16_t key;
    int32_t col;
  };
  // The line is three bytes long: 同 covers columns 0 and 1, and a is column 2. The caret never
  // stops at column 1, in the middle of the character, and extra steps at either end leave it
  // where it is.
  const Step steps[] = {{37, 2}, {37, 0}, {37, 0}, {39, 2}, {39, 3}, {39, 3}, {36, 0}, {35, 3}};
  for (const auto& s : steps) {
    Key(s.key);
    EXPECT_EQ(m.CaretCol, s.col) << s.key;
  }
  Key(8);  // the single-byte 'a'
  EXPECT_EQ(m.Lines[0], "同\r");
  // Both bytes go with one press. Removing just one would leave a lone half that joins with
  // whatever byte follows it.
  Key(8);  // the whole double-byte character
  EXPECT_EQ(m.Lines[0], "\r");
  EXPECT_EQ(m.CaretCol, 0);
  EXPECT_EQ(m.TotalLength, 1);
  // Delete removes the whole character after the caret too.
  Type("同b");
  Key(36);
  Key(46);
  EXPECT_EQ(m.Lines[0], "b\r");
  EXPECT_EQ(m.TotalLength, 2);
}

// Enter in the empty memo makes a second line, and the text goes there. Backspace at its start
// removes the empty line above along with its terminator, so the total falls from 4 to 3 and the
// caret moves up to row 0.
TEST_F(MemoCases, BackspaceIntoAnEmptyLineAboveDeletesIt) {
  Key(13);
  Type("ab");
  ASSERT_EQ(m.Lines, (std::vector<std::string>{"\r", "ab\r"}));
  Key(36);
  Key(8);
  EXPECT_EQ(m.Lines, std::vector<std::string>{"ab\r"});
  EXPECT_EQ(m.LineCount, 1);
  EXPECT_EQ(m.CaretRow, 0);
  EXPECT_EQ(m.TotalLength, 3);
}

TEST_F(MemoCases, EnterAndTypingStopAtTheTotal) {
  // The limit includes line terminators, so a total of 5 has room for four typed bytes on a single
  // line.
  m.MaxTotal = 5;
  Type("abcd");
  EXPECT_EQ(m.TotalLength, 5);
  // Enter is refused because the new line would need another terminator, a sixth byte.
  Key(13);
  EXPECT_EQ(m.LineCount, 1);
  Type("e");
  EXPECT_EQ(m.Lines, std::vector<std::string>{"abcd\r"});
  Key(8);
  // After the Backspace the total is 4, so one byte would still fit. The character is refused as a
  // whole, and no half of it is stored.
  Type("同");  // two bytes would pass the total
  EXPECT_EQ(m.Lines, std::vector<std::string>{"abc\r"});
  EXPECT_EQ(m.TotalLength, 4);
}

TEST_F(MemoCases, FontSizesGiveTheirCells) {
  struct Case {
    uint8_t size;
    int32_t cell, line, rows, bytes;
  };
  // 208 x 88: rows (88 - 8) / (line + 2), bytes (208 - 8) / cell.
  const Case cases[] = {{0, 8, 18, 4, 25}, {1, 10, 22, 3, 20}, {2, 12, 27, 2, 16}};
  for (const auto& c : cases) {
    TTev_Memo memo;
    // The size is set before the bounds, so the rows and bytes are worked out with the new cell.
    // For size 2 that is 80 / 29 = 2 rows and 200 / 12 = 16 bytes, both rounded down.
    memo.SetFontSize(c.size);
    memo.SetBounds(10, 20, 208, 88);
    // The cast makes a failure print a number; a uint8_t would be printed as a character.
    EXPECT_EQ(memo.CellWidth, c.cell) << int(c.size);
    EXPECT_EQ(memo.LineHeight, c.line) << int(c.size);
    EXPECT_EQ(memo.VisibleRows, c.rows) << int(c.size);
    EXPECT_EQ(memo.LineBytes, c.bytes) << int(c.size);
    // The text starts 4 pixels right of the memo's left edge and 8 below its top, whatever the
    // font size: 10 + 4 and 20 + 8.
    EXPECT_EQ(memo.TextLeft, 14);
    EXPECT_EQ(memo.TextTop, 28);
    EXPECT_TRUE(memo.WrapOn);
  }
}

class MemoDrawCases : public UiFixture {};

// A line ends in a carriage return or, where it was wrapped, in a space, and that last byte is not
// drawn. So "cd " is reported as "cd".
TEST_F(MemoDrawCases, RowsStandFromTheTextCornerWithoutTheirTerminator) {
  TestForm* form = AddForm(100, 100, 400, 300);
  auto* m = new TTev_Memo(form);
  m->SetBounds(10, 20, 208, 48);  // 2 rows of 25 bytes
  m->SetVisible(true);
  m->Lines = {"ab\r", "cd ", "ef\r"};
  // Assigning Lines directly does not update the count, so the two must be set together.
  m->LineCount = 3;
  std::vector<WidgetTextDraw> draws;
  WidgetTextObserver = [&](const WidgetTextDraw& d) { draws.push_back(d); };
  Frame();
  // (48 - 8) / 20 = 2 rows fit, so the third line is not drawn. ASSERT guards the indexing below.
  ASSERT_EQ(draws.size(), 2u);  // only the visible rows
  EXPECT_EQ(draws[0].Text, "ab");
  EXPECT_EQ(draws[1].Text, "cd");
  EXPECT_EQ(draws[0].X, 100 + 14);
  EXPECT_EQ(draws[0].Y, 100 + 28);
  // The row pitch is the line height of 18 plus a gap of 2.
  EXPECT_EQ(draws[1].Y, 100 + 28 + 20);
  EXPECT_EQ(draws[0].TextColor, 0xFFFF);
  EXPECT_EQ(draws[0].Width, 208);
  EXPECT_EQ(draws[0].LineHeight, 18);
}

// The list starts at 20 x 20. Each item adds its line height plus 5, and the width follows the
// longest item, 8 pixels a byte plus 16.
TEST(MailListCases, AddItemGrowsAndClearForgets) {
  TTev_ListBox list;
  EXPECT_EQ(list.Width, 20);
  EXPECT_EQ(list.Height, 20);
  list.AddItem("abcd");
  EXPECT_EQ(list.Height, 20 + list.LineHeight + 5);
  EXPECT_EQ(list.Width, 4 * 8 + 16);
  list.AddItem("a");
  EXPECT_EQ(list.Height, 20 + 2 * (list.LineHeight + 5));
  // A shorter item does not shrink the list; the width stays at the 48 that "abcd" needed.
  EXPECT_EQ(list.Width, 48);
  EXPECT_TRUE(list.Marks.empty());  // the owner fills the marks
  // With growing off, the 20-byte item would need 176 pixels but the width stays at 48. The item
  // itself is still stored.
  list.SetAutoGrow(false);
  list.AddItem(std::string(20, 'x'));
  EXPECT_EQ(list.Width, 48);
  EXPECT_EQ(list.Lines.size(), 3u);
  list.Marks = {"1", "0", "0"};
  list.Selected = 2;
  list.Clear();
  EXPECT_TRUE(list.Lines.empty());
  EXPECT_TRUE(list.Marks.empty());
  // Clear must also drop the selection, because an index of 2 would point past the end of the
  // emptied list.
  EXPECT_EQ(list.Selected, -1);
}

TEST(MailEditorCases, EscapeClearsTheText) {
  TTev_Editor e;
  e.SetBounds(0, 0, 100, 20);
  for (char c : std::string("abc")) e.CharInput(static_cast<uint8_t>(c));
  ASSERT_EQ(e.Text, "abc");
  uint16_t key = 27;
  e.KeyDown(key, 0);
  EXPECT_EQ(e.Text, "");
}

// ---------------------------------------------------------------- item scroll bar

class ScrollBarCases : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    form = AddForm(0, 0, 800, 600, "window");
    // Create builds the two arrow buttons and the thumb as children of the form beside the bar,
    // not inside it. SetAllVisible is therefore needed to show or hide the four together.
    bar = TMir_ScrollBar::Create(form);
    bar->SetAllVisible(true);
  }
  TestForm* form = nullptr;
  TMir_ScrollBar* bar = nullptr;
};

TEST_F(ScrollBarCases, CreatedPartsStandWhereTheyBelong) {
  EXPECT_EQ(bar->UpButton->Left, 230);
  EXPECT_EQ(bar->UpButton->Top, 60);
  EXPECT_EQ(bar->UpButton->Width, 15);
  EXPECT_EQ(bar->UpButton->Height, 15);
  EXPECT_EQ(bar->Thumb->Left, 231);
  EXPECT_EQ(bar->Thumb->Top, 78);
  EXPECT_EQ(bar->Thumb->Width, 13);
  EXPECT_EQ(bar->Thumb->Height, 13);
  EXPECT_EQ(bar->DownButton->Width, 15);
  EXPECT_EQ(bar->RepeatInterval, 60);
  EXPECT_EQ(bar->LinePitch, 20);
  EXPECT_EQ(bar->VisibleCount, 0);
  EXPECT_EQ(bar->FirstRow, 0);
  // The buttons and the thumb join the parent before the bar.
  const int32_t n = form->Children.Count();
  ASSERT_GE(n, 4);
  // The bar comes last in the form's children, after its own three parts, hence the minimum of 4
  // above.
  EXPECT_EQ(form->Children.Items(n - 1), bar);
  bar->SetAllVisible(false);
  EXPECT_FALSE(bar->Visible);
  EXPECT_FALSE(bar->UpButton->Visible);
  EXPECT_FALSE(bar->DownButton->Visible);
  EXPECT_FALSE(bar->Thumb->Visible);
}

// Moving the bar has to work out the track again. A height of 184 puts the down button at 229 and
// leaves 229 - 60 - 15 - 4 = 150 pixels of track, which hold 150 / 20 = 7 rows.
TEST_F(ScrollBarCases, TrackCutAndRowsByTrackLength) {
  struct Case {
    int32_t height;
    uint16_t length, topPart, bottomStart;
    int32_t rows;
  };
  // Down button at 60 + height - 15; track = down top - 60 - 15 - 4.
  const Case cases[] = {
      {184, 150, 130, 180, 7},   // fits inside the picture: top and its last 20 rows
      {250, 216, 180, 164, 10},  // longer than the picture
      {50, 16, 180, 364, 0},     // 20 pixels or less
      {239, 205, 180, 175, 10},
  };
  for (const auto& c : cases) {
    bar->SetBounds(230, 60, 15, c.height);
    EXPECT_EQ(bar->DownButton->Top, 60 + c.height - 15) << c.height;
    EXPECT_EQ(bar->TrackLength, c.length) << c.height;
    // The top part is the track length less 20, as in 150 - 20 = 130. In the other three cases it
    // is 180, and the bottom part starts at 380 less the length: 380 - 216 = 164.
    EXPECT_EQ(bar->TrackTopPart, c.topPart) << c.height;
    EXPECT_EQ(bar->TrackBottomStart, c.bottomStart) << c.height;
    EXPECT_EQ(bar->RowsShown, c.rows) << c.height;
    // The track starts 2 pixels below the 15-pixel up button, 60 + 15 + 2, and does not depend on
    // the height.
    EXPECT_EQ(bar->TrackTop, 77) << c.height;
    EXPECT_EQ(bar->TrackLeft, 230) << c.height;
  }
}

// In each case the result is the smaller of the 7 rows and the item count. Ten items at position 5
// still give 7.
TEST_F(ScrollBarCases, VisibleCountFollowsCountAndPosition) {
  bar->SetBounds(230, 60, 15, 184);  // 7 rows
  struct Case {
    int32_t position, count, visible;
  };
  const Case cases[] = {{0, 0, 0}, {0, 3, 3}, {0, 7, 7}, {0, 20, 7}, {5, 10, 7}, {5, 6, 6}};
  for (const auto& c : cases) {
    // Position is written first because SetItemCount is the call that works out VisibleCount
    // again.
    bar->Position = c.position;
    bar->SetItemCount(c.count);
    EXPECT_EQ(bar->VisibleCount, c.visible) << c.position << "/" << c.count;
    EXPECT_EQ(bar->Position, c.position);  // the count never moves the position
  }
}

TEST_F(ScrollBarCases, DraggedThumbChoosesAPositionAndSnaps) {
  bar->SetBounds(230, 60, 15, 184);  // thumb track 78 .. 214
  bar->SetItemCount(20);             // 13 positions past the first
  // 146 is 68 pixels down a range of 136. Half of 13 positions is 6.5, which is cut to 6.
  bar->Thumb->Top = 146;
  bar->ThumbMoved();
  EXPECT_EQ(bar->Position, 6);  // 13 * 68 / 136
  // ThumbMoved only chooses the position, and UpdateThumb then moves the thumb to fit it: 136 * 6
  // / 13 is 62, so the thumb goes from 146 back to 140.
  bar->UpdateThumb();
  EXPECT_EQ(bar->Thumb->Top, 78 + 136 * 6 / 13);
  bar->Thumb->Top = 214;
  bar->ThumbMoved();
  EXPECT_EQ(bar->Position, 13);
}

// A press on the track above the thumb acts like a held up arrow: one step at once, then one more
// each time the repeat interval has passed.
TEST_F(ScrollBarCases, PressAboveTheThumbStepsUpAndHolds) {
  bar->SetBounds(230, 60, 15, 184);
  bar->SetItemCount(40);
  for (int i = 0; i < 10; ++i) bar->StepDown();
  ASSERT_EQ(bar->Position, 10);
  const int32_t y = bar->TrackTop + 3;
  // Makes sure the press really lands above the thumb; a press on the thumb would start a drag
  // instead of a step.
  ASSERT_LT(y + 2, bar->Thumb->Top);
  Point(235, y);
  EXPECT_EQ(M().Hover(), bar);
  M().MouseDown(0, 0, 235, y);
  EXPECT_EQ(bar->Position, 9);
  EXPECT_TRUE(bar->UpHeld);
  EXPECT_FALSE(bar->DownHeld);
  EXPECT_EQ(bar->LastStepTime, FrameNow);
  // Four frames are 80 ms, enough for one repeat at 60 ms but not for a second at 120 ms.
  for (int i = 0; i < 4; ++i) Frame();  // 60 ms interval: one more step by the fourth frame
  EXPECT_EQ(bar->Position, 8);
  M().MouseUp(0, 0, 235, y);
  EXPECT_FALSE(bar->UpHeld);
  // 200 ms without the button would be enough for several repeats, so an unchanged position shows
  // that the hold has ended.
  for (int i = 0; i < 10; ++i) Frame();
  EXPECT_EQ(bar->Position, 8);
  // A press outside both areas clears the holds and does nothing.
  bar->DownHeld = 1;
  // x = 100 lies left of the bar, which starts at 230. DownHeld was set by hand to show that such
  // a press clears a hold left over from before.
  bar->MouseDown(0, 100, 100);
  EXPECT_FALSE(bar->DownHeld);
  EXPECT_FALSE(bar->UpHeld);
  EXPECT_EQ(bar->Position, 8);
}

// ---------------------------------------------------------------- item grid

struct ItemKind {
  uint16_t id;
  uint8_t kind;
};
// 3, 5 and 9 lie on inventory page 1, 700 on page 2, 800 on page 3; 1234 (kind 40)
// on none of the four.
constexpr ItemKind kItems[] = {{3, 1}, {5, 2}, {9, 3}, {700, 12}, {800, 20}, {1234, 40}};

class GridCases : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    std::vector<ItemRecord> records;
    for (const ItemKind& k : kItems) {
      ItemRecord r;
      r.SetId(k.id);
      r.SetKind(k.kind);
      r.SetName("item" + std::to_string(k.id));
      records.push_back(r);
    }
    // The records go through the real file format and loader, so the grid looks up item kinds just
    // as it does with a loaded table. The other two inputs are left out.
    LoadItemTableFrom({databuilder::BuildItem3File(records), std::nullopt, std::nullopt});
    window = AddForm(100, 100, 600, 400, "window");
  }
  // The two hooks are globals and a test may have put its own lambda there, so they are emptied
  // here. Loading three absent files then keeps these items from reaching later tests.
  void TearDown() override {
    GridOwnInventoryPage = nullptr;
    GridChildBag = nullptr;
    UiFixture::TearDown();
    LoadItemTableFrom({std::nullopt, std::nullopt, std::nullopt});
  }
  TMir_Grid* Grid(int32_t rows, int32_t cols, int32_t pages, uint8_t kind) {
    auto* g = new TMir_Grid(window);
    // The bounds are set before Build because Build places the tabs and cell pictures from the
    // grid's position. A cell is 40 x 40 pixels.
    g->SetBounds(20, 30, cols * 40, rows * 40);
    g->Build(rows, cols, pages, kind);
    return g;
  }
  // page0 counts from 0, while the grid's fill calls count pages from 1: what PutItem(4, ...)
  // stores is read with Ids(g, 3). An empty cell reads as 0.
  static std::vector<int> Ids(const TMir_Grid& g, int page0 = 0) {
    std::vector<int> ids;
    for (const GridCell& c : g.Cells[static_cast<size_t>(page0)]) ids.push_back(static_cast<uint16_t>(c.ItemId));
    return ids;
  }
  TestForm* window = nullptr;
};

TEST_F(GridCases, FillOperationsRefusePagesTheGridDoesNotKeep) {
  // Zero pages still means one page, number 1, so 0 and 2 are both refused. It starts with three
  // empty cells, one for each column.
  TMir_Grid* flat = Grid(2, 3, 0, 1);
  EXPECT_FALSE(flat->PutItem(0, 3, 0, 0, 0));
  EXPECT_FALSE(flat->PutItem(2, 3, 0, 0, 0));
  EXPECT_FALSE(flat->AddItemToPage(0, 3, 0, 0, 1));
  EXPECT_FALSE(flat->AddItemToPage(2, 3, 0, 0, 1));
  EXPECT_EQ(Ids(*flat), (std::vector<int>{0, 0, 0}));
  EXPECT_TRUE(flat->PutItem(1, 3, 0, 0, 0));
  EXPECT_EQ(Ids(*flat), (std::vector<int>{3, 0, 0}));
  TMir_Grid* paged = Grid(2, 3, 4, 2);
  EXPECT_FALSE(paged->PutItem(5, 3, 0, 0, 0));
  EXPECT_TRUE(paged->PutItem(4, 3, 0, 0, 0));
  // A page of this kind 2 grid starts without cells, so the first item is appended and there are
  // no zeros after it.
  EXPECT_EQ(Ids(*paged, 3), std::vector<int>{3});
  EXPECT_EQ(paged->Cells[3][0].OriginKind, 2);
}

TEST_F(GridCases, AddItemToPageUsesTheMovableFlagOnlyForNewCells) {
  TMir_Grid* g = Grid(1, 2, 0, 1);
  g->AddItemToPage(1, 3, 7, 1, 0);  // into an empty cell: movable whatever is given
  g->AddItemToPage(1, 5, 0, 0, 0);
  g->AddItemToPage(1, 9, 0, 0, 0);  // appended: the given flag
  ASSERT_EQ(Ids(*g), (std::vector<int>{3, 5, 9}));
  EXPECT_EQ(g->Cells[0][0].Movable, 1);
  EXPECT_EQ(g->Cells[0][0].CellState, 1);
  // The call passed 1 as the state, but the cell keeps 0. The second key 7 is stored as given.
  EXPECT_EQ(g->Cells[0][0].State, 0);
  EXPECT_EQ(g->Cells[0][0].SecondKey, 7);
  EXPECT_EQ(g->Cells[0][1].Movable, 1);
  // Both starting cells were taken, so the third item had to be appended, and there the flag 0
  // does count.
  EXPECT_EQ(g->Cells[0][2].Movable, 0);
  EXPECT_EQ(g->Cells[0][2].CellState, 1);
}

// The item's kind from the loaded table picks the page, and the caller names none. Item 700 has
// kind 12 and goes to page 2, which is Cells[1].
TEST_F(GridCases, AddItemByClassGoesToTheItemsPage) {
  TMir_Grid* g = Grid(1, 2, 4, 2);
  EXPECT_TRUE(g->AddItemByClass(700, 1, 0, 5, 1));
  EXPECT_TRUE(g->AddItemByClass(3, 1, 0, 5, 1));
  EXPECT_TRUE(g->AddItemByClass(800, 1, 0, 0, 1));
  EXPECT_FALSE(g->AddItemByClass(1234, 1, 0, 0, 1));  // of no page's kind
  EXPECT_EQ(Ids(*g, 0), std::vector<int>{3});
  EXPECT_EQ(Ids(*g, 1), std::vector<int>{700});
  EXPECT_EQ(Ids(*g, 2), std::vector<int>{800});
  // The refused item must not end up on the last page either.
  EXPECT_TRUE(Ids(*g, 3).empty());
  EXPECT_EQ(g->Cells[1][0].State, 0);  // the state is not stored
}

TEST_F(GridCases, PutItemAtOverwritesOrAppendsOneCell) {
  TMir_Grid* g = Grid(1, 3, 0, 1);
  // With exact 0 the index 2 is ignored and the item lands in cell 0.
  g->PutItemAt(3, 0, 0, 0, 1, 2, 0);  // exact 0: the first empty cell
  EXPECT_EQ(Ids(*g), (std::vector<int>{3, 0, 0}));
  g->PutItemAt(5, 0, 0, 0, 1, 0, 1);  // exact 1: overwrites
  EXPECT_EQ(Ids(*g), (std::vector<int>{5, 0, 0}));
  // Index 10 makes one new cell at the end, here cell 3; the gap up to 10 is not filled with empty
  // cells.
  g->PutItemAt(9, 0, 0, 0, 1, 10, 1);  // past the end: one new last cell
  EXPECT_EQ(Ids(*g), (std::vector<int>{5, 0, 0, 9}));
  // These two puts use up the empty cells 1 and 2, so the next call has nowhere to go but the end.
  g->PutItem(1, 3, 0, 0, 0);
  g->PutItem(1, 3, 0, 0, 0);
  g->PutItemAt(700, 0, 0, 0, 0, 8, 0);  // no empty cell: appended
  EXPECT_EQ(Ids(*g), (std::vector<int>{5, 3, 3, 9, 700}));
  EXPECT_EQ(g->Cells[0][4].Movable, 0);
}

// A removed item leaves an empty cell behind, so the others keep their places. Items are matched
// by id and second key together: three have key 2 and one has key 9.
TEST_F(GridCases, RemovingClearsButKeepsTheCell) {
  TMir_Grid* g = Grid(1, 4, 4, 1);
  for (int i = 0; i < 3; ++i) g->PutItem(1, 5, 2, 1, 0);
  g->PutItem(1, 5, 9, 1, 0);
  // Takes matching cells from the front, here cells 0 and 1, and returns how many were removed,
  // which can be fewer than were asked for.
  EXPECT_EQ(g->RemoveItemsByClass(5, 2, 1, 2), 2);
  EXPECT_EQ(Ids(*g), (std::vector<int>{0, 0, 5, 5}));
  EXPECT_EQ(g->Cells[0][0].CellState, 0);
  EXPECT_EQ(g->Cells[0][0].Movable, 0);
  EXPECT_EQ(g->RemoveItemsByClass(5, 2, 1, 5), 1);  // only what matches
  EXPECT_EQ(Ids(*g), (std::vector<int>{0, 0, 0, 5}));
  // No item with key 2 is left. The remaining 5 has key 9 and must not be taken in its place.
  EXPECT_FALSE(g->RemoveItem(5, 2, 1, 1, -1));
  EXPECT_TRUE(g->RemoveItem(5, 9, 1, 1, -1));
  EXPECT_EQ(g->Cells[0].size(), 4u);
}

// Each item is placed by its kind, so one source page can spread over several target pages. The
// second key goes along, and the source keeps its three cells, now empty.
TEST_F(GridCases, MoveAllToEmptiesThePageIntoTheOtherGridByClass) {
  TMir_Grid* from = Grid(1, 3, 0, 1);
  TMir_Grid* to = Grid(1, 2, 4, 2);
  from->PutItem(1, 700, 4, 0, 0);
  from->PutItem(1, 3, 1, 0, 0);
  from->MoveAllTo(1, *to);
  EXPECT_EQ(Ids(*from), (std::vector<int>{0, 0, 0}));
  EXPECT_EQ(Ids(*to, 0), std::vector<int>{3});
  EXPECT_EQ(Ids(*to, 1), std::vector<int>{700});
  EXPECT_EQ(to->Cells[1][0].SecondKey, 4);
  EXPECT_EQ(to->Cells[1][0].Movable, 1);
}

TEST_F(GridCases, StandardGridBarStandsBesideItAndCountsRows) {
  // Build asks this hook for the contents of each page, numbered from 1. Only page 2 gets items,
  // 30 of them, so the row counts below differ from those of an empty page.
  GridOwnInventoryPage = [](int32_t page) {
    std::vector<GridEntry> e;
    if (page == 2) {
      for (int i = 0; i < 30; ++i) e.push_back({700, static_cast<uint16_t>(i), 0, 0});
    }
    return e;
  };
  auto* g = new TMir_Grid(window);
  g->SetBounds(20, 30, 200, 160);
  // With all four arguments 0, Build makes the standard grid: 4 rows, 5 columns, 4 pages and a
  // scroll bar of its own. The grid must be 200 x 160 to suit cells of 40.
  g->Build(0, 0, 0, 0);
  // The items were copied into the cells during Build, so the hook is not needed for the page
  // change and the counting below.
  GridOwnInventoryPage = nullptr;
  ASSERT_NE(g->ScrollBar, nullptr);
  const TMir_ScrollBar& bar = *g->ScrollBar;
  // The bar stands 5 pixels right of the grid, 20 + 200 + 5, and its up button 4 further in.
  EXPECT_EQ(bar.Left, 225);
  EXPECT_EQ(bar.Top, 30);
  EXPECT_EQ(bar.UpButton->Left, 229);
  EXPECT_EQ(bar.UpButton->Top, 35);
  EXPECT_EQ(bar.UpButton->Width, 18);
  EXPECT_EQ(bar.UpButton->Height, 20);
  EXPECT_EQ(bar.DownButton->Left, 229);
  EXPECT_EQ(bar.DownButton->Top, 174);
  EXPECT_EQ(bar.Thumb->Left, 226);
  EXPECT_EQ(bar.Thumb->Top, 58);
  EXPECT_EQ(bar.Thumb->Width, 24);
  EXPECT_EQ(bar.Thumb->Height, 20);
  EXPECT_EQ(bar.Thumb->TrackEnd, 150);
  EXPECT_EQ(bar.TrackWidth, 26);
  EXPECT_EQ(bar.BackgroundPictureHeight, 112);
  EXPECT_EQ(bar.RowsShown, 4);
  EXPECT_EQ(g->Rows, 4);
  EXPECT_EQ(g->Columns, 5);
  EXPECT_EQ(g->PageCount, 4);
  ASSERT_EQ(g->Tabs.size(), 4u);
  EXPECT_EQ(g->Tabs[3]->Left, 170);
  EXPECT_EQ(g->Tabs[3]->Top, 10);
  // Choosing a page counts its rows plus four; storing an item counts again.
  g->Tabs[1]->MouseDown(0, 0, 0);
  EXPECT_EQ(g->Page(), 1);
  EXPECT_TRUE(g->Tabs[1]->Selected);
  EXPECT_FALSE(g->Tabs[0]->Selected);
  // 30 items in 5 columns are 6 rows, plus 4 makes 10. The five items stored below add one row and
  // bring it to 11.
  EXPECT_EQ(bar.ItemCount, 30 / 5 + 4);
  for (int i = 0; i < 5; ++i) g->PutItem(2, 700, 0, 0, 0);
  EXPECT_EQ(g->CellCount(1), 35);
  EXPECT_EQ(bar.ItemCount, 35 / 5 + 4);
}

TEST_F(GridCases, PagedBuildMakesTabsAboveTheGrid) {
  TMir_Grid* g = Grid(2, 3, 3, 1);
  ASSERT_EQ(g->Tabs.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    // The tabs are 56 wide but stand 50 apart, so neighbours overlap by 6 pixels. They are
    // children of the window and sit 20 pixels above the grid's top.
    EXPECT_EQ(g->Tabs[i]->Left, 20 + 50 * i) << i;
    EXPECT_EQ(g->Tabs[i]->Top, 10) << i;
    EXPECT_EQ(g->Tabs[i]->Width, 56) << i;
    EXPECT_EQ(g->Tabs[i]->Height, 20) << i;
    EXPECT_EQ(g->Tabs[i]->Tag, i) << i;
    EXPECT_EQ(g->Tabs[i]->Parent, window) << i;
  }
  EXPECT_TRUE(g->Tabs[0]->Selected);
  EXPECT_FALSE(g->Tabs[1]->Selected);
  EXPECT_EQ(g->Cells.size(), 3u);
  EXPECT_EQ(g->Page(), 0);
  ASSERT_EQ(g->Images.size(), 3u);
  // Images is indexed by column first, then row: 3 columns of 2. Images[2][1] is the third column
  // of the second row, at 20 + 2 * 40 + 4 = 104 across.
  ASSERT_EQ(g->Images[2].size(), 2u);
  EXPECT_EQ(g->Images[2][1]->Left, 20 + 80 + 4);
  EXPECT_EQ(g->Images[2][1]->Top, 30 + 40 + 4);
  // Rows or columns of 0 build nothing more.
  TMir_Grid* none = Grid(0, 3, 0, 1);
  EXPECT_TRUE(none->Images.empty());
  // The kind is stored even when nothing is built.
  EXPECT_EQ(none->GridKind, 1);
}


// ---------------------------------------------------------------- short-line memo

class ShortMemoCases : public ::testing::Test {
 protected:
  void SetUp() override { FrameNow = 100000; }
  static void Type(TMir_Memo& m, const std::string& bytes) {
    for (char c : bytes) m.CharInput(static_cast<uint8_t>(c));
  }
  static void Key(TMir_Memo& m, uint16_t k, int times = 1) {
    for (int i = 0; i < times; ++i) {
      uint16_t key = k;
      m.KeyDown(key, 0);
    }
  }
  ScopedLocaleName locale_{"zh_CN.GBK"};
};

// Unlike the mail memo, this one starts with a line that has no terminator. The caption takes room
// on the left, so the text starts at 10 + 2 * 8 + 4 = 30 for the smallest font.
TEST_F(ShortMemoCases, FontSizeAndBoundsSetTheLayout) {
  struct Case {
    uint8_t size;
    int32_t cell, line, rowLimit;
  };
  // 240 x 68 with the caption "ab": rows 68 / (line + 2) - 1.
  const Case cases[] = {{0, 8, 15, 3}, {1, 10, 19, 2}, {2, 12, 24, 1}};
  for (const auto& c : cases) {
    TMir_Memo m;
    EXPECT_EQ(m.Lines, std::vector<std::string>{""});
    EXPECT_EQ(m.MaxLineBytes, 30);
    EXPECT_EQ(m.LengthLimitOn, 0);
    m.Caption = "ab";
    m.SetFontSize(c.size);
    m.SetBounds(10, 20, 240, 68);
    EXPECT_EQ(m.CellWidth, c.cell) << int(c.size);
    EXPECT_EQ(m.LineHeight, c.line) << int(c.size);
    // RowLimit is the number of the last row, counted from 0, so one more row than its value is
    // drawn: 68 / 17 - 1 = 3 means rows 0 to 3.
    EXPECT_EQ(m.RowLimit, c.rowLimit) << int(c.size);
    EXPECT_EQ(m.MaxLength, 240 / c.cell) << int(c.size);
    // SetBounds turns the limit on and sets MaxLength from the width, so a limit of one's own has
    // to be set after the bounds.
    EXPECT_EQ(m.LengthLimitOn, 1);
    EXPECT_EQ(m.TextX, 10 + 2 * c.cell + 4) << int(c.size);
    EXPECT_EQ(m.TextY, 22);
  }
}

TEST_F(ShortMemoCases, LengthLimitAndSetText) {
  TMir_Memo m;
  m.SetBounds(0, 0, 400, 100);
  // Replaces the 400 / 8 = 50 that SetBounds has just set.
  m.SetMaxLength(3);
  Type(m, "abcd");
  EXPECT_EQ(m.Lines[0], "abc");
  m.SetMaxLength(-1);  // a negative limit leaves the switch alone
  EXPECT_EQ(m.LengthLimitOn, 1);
  // Zero switches the limit off, which is why "d" now fits behind "abc".
  m.SetMaxLength(0);
  EXPECT_EQ(m.LengthLimitOn, 0);
  Type(m, "d");
  EXPECT_EQ(m.Lines[0], "abcd");
  // SetText takes the working line and puts the caret at its end; the lines stay.
  m.SetText("xyz12");
  EXPECT_EQ(m.CurrentText, "xyz12");
  EXPECT_EQ(m.CurrentLength, 5);
  EXPECT_EQ(m.Caret, 5);
  EXPECT_EQ(m.Lines[0], "abcd");
}

TEST_F(ShortMemoCases, UpAndDownStayInsideTheLinesAndLimitTheCaret) {
  TMir_Memo m;
  m.SetBounds(0, 0, 400, 100);  // rows 0..4
  // Raised so that the length limit cannot interfere with the typing.
  m.SetMaxLength(100);
  Type(m, "abcdef");
  Key(m, 13);
  Type(m, "ab");
  Key(m, 40);  // on the last line: stays
  EXPECT_EQ(m.LineIndex, 1);
  Key(m, 38);
  EXPECT_EQ(m.LineIndex, 0);
  // The column is kept on the way up because the line above is longer. On the way down from column
  // 6 it is cut to 2, the length of "ab".
  EXPECT_EQ(m.Caret, 2);
  Key(m, 35);
  Key(m, 40);
  EXPECT_EQ(m.LineIndex, 1);
  EXPECT_EQ(m.Caret, 2);  // limited to "ab"
  // Two more presses than there are lines above; the line index and the top line must stop at 0.
  Key(m, 38, 3);
  EXPECT_EQ(m.LineIndex, 0);
  EXPECT_EQ(m.TopLine, 0);
}

TEST_F(ShortMemoCases, BlankJoinRemovesBothLines) {
  TMir_Memo m;
  m.Lines = {"x", " ", "\t", "y"};
  // Joins the line with the one after it. Two lines that hold nothing but blanks vanish altogether
  // instead of leaving an empty one.
  m.RewrapPair(1);
  EXPECT_EQ(m.Lines, (std::vector<std::string>{"x", "y"}));
  m.Lines = {"ab", "cd"};
  m.RewrapPair(0);
  EXPECT_EQ(m.Lines, std::vector<std::string>{"abcd"});
  m.Lines = {std::string(20, 'a'), std::string(15, 'b')};  // 35 bytes: a 29-byte piece and the rest
  m.RewrapPair(0);
  EXPECT_EQ(m.Lines, (std::vector<std::string>{std::string(20, 'a') + std::string(9, 'b'), std::string(6, 'b')}));
}

// The clock does not move in this loop, so the blinking depends on the number of Paint calls and
// not on time.
TEST_F(ShortMemoCases, CaretBlinksThreeFramesOnThreeOff) {
  TMir_Memo m;
  m.SetBounds(0, 0, 400, 100);
  m.SetVisible(true);
  m.Focused = 1;
  Surface s(800, 600);
  std::vector<int> on;
  for (int i = 0; i < 12; ++i) {
    m.Paint(s);
    on.push_back(m.BlinkOn);
  }
  // Every third frame flips it.
  EXPECT_EQ(on, (std::vector<int>{0, 0, 1, 1, 1, 0, 0, 0, 1, 1, 1, 0}));
}

class ShortMemoDrawCases : public UiFixture {};

TEST_F(ShortMemoDrawCases, DrawsRowsUpToTheRowLimitFromTheTopLine) {
  TestForm* form = AddForm(100, 100, 400, 300);
  auto* m = new TMir_Memo(form);
  m->Caption = "ab";
  m->SetBounds(10, 20, 240, 68);  // rows 0..3, text at (30, 22)
  m->SetVisible(true);
  m->Lines = {"l0", "l1", "l2", "l3", "l4", "l5"};
  m->TopLine = 1;
  std::vector<WidgetTextDraw> draws;
  WidgetTextObserver = [&](const WidgetTextDraw& d) { draws.push_back(d); };
  Frame();
  std::vector<std::string> texts;
  for (const auto& d : draws) texts.push_back(d.Text);
  // The caption is not among the reported texts. Row 0 shows Lines[TopLine], so l0 is skipped and
  // l5 falls below the last row.
  EXPECT_EQ(texts, (std::vector<std::string>{"l1", "l2", "l3", "l4"}));
  ASSERT_EQ(draws.size(), 4u);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(draws[static_cast<size_t>(i)].X, 100 + 30) << i;
    EXPECT_EQ(draws[static_cast<size_t>(i)].Y, 100 + 22 + i * 17) << i;
    EXPECT_EQ(draws[static_cast<size_t>(i)].Width, 240) << i;
    EXPECT_EQ(draws[static_cast<size_t>(i)].LineHeight, 15) << i;
  }
  // It stops after the last line.
  m->TopLine = 4;
  draws.clear();
  Frame();
  EXPECT_EQ(draws.size(), 2u);
}

// ---------------------------------------------------------------- list box with its bar

class ScrollListCases : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    window = AddForm(100, 100, 400, 300, "window");
    box = new TScrollListBox(window);
    // Growing is switched off so that added items do not change the 200 x 100 size.
    box->AutoGrow = 0;
    box->SetBounds(10, 10, 200, 100);
    box->SetVisible(true);
  }
  TestForm* window = nullptr;
  TScrollListBox* box = nullptr;
};

TEST_F(ScrollListCases, StartsWithItsColoursAndCountsLinesMinusOne) {
  EXPECT_EQ(box->HoverHighlight, 1);
  EXPECT_EQ(box->Selectable, 1);
  EXPECT_EQ(box->NormalColor, 0xF800);
  EXPECT_EQ(box->HoverTextColor, 0x07E0);
  EXPECT_EQ(box->HoverBackColor, 0xF800);
  EXPECT_EQ(box->SelectedTextColor, 0xFFE0);
  EXPECT_EQ(box->SelectedBackColor, 0x001F);
  EXPECT_EQ(box->RowSpacing, 0);
  for (int i = 0; i < 3; ++i) box->AddItem("line" + std::to_string(i));
  // Three lines give the bar a count of 2, the index of the last line.
  EXPECT_EQ(box->ScrollBar->ItemCount, 2);
}

TEST_F(ScrollListCases, PressOffEveryRowStillTellsTheSelection) {
  box->AddItem("one");
  box->AddItem("two");
  std::vector<int32_t> told;
  box->OnSelect = [&](int32_t i) { told.push_back(i); };
  const WidgetPoint o = box->ScreenPos();
  box->MouseDown(0, o.x + 20 + 2, o.y + 10 + 15 + 3);  // on "two"
  EXPECT_EQ(box->Selected, 1);
  // Rows start 10 pixels down and are 15 high, so this point is in row 5 while only rows 0 and 1
  // exist. The selection stays, yet OnSelect runs again with the old index; a handler must cope
  // with being told the same line twice.
  box->MouseDown(0, o.x + 20 + 2, o.y + 10 + 15 * 5);  // below the last line
  EXPECT_EQ(box->Selected, 1);
  EXPECT_EQ(told, (std::vector<int32_t>{1, 1}));
}


// ---------------------------------------------------------------- second list family

class TBListCases : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    window = AddForm(0, 0, 400, 400, "window");
    list = new TB_ListBox(window);
  }
  void Fill(int n) {
    for (int i = 0; i < n; ++i) list->AddItem("line" + std::to_string(i));
  }
  // Gives a screen position 4 pixels inside line i: 10 for the frame plus 16 a line.
  int32_t LineY(int i) const { return window->ScreenPos().y + list->Top + 10 + 16 * i + 4; }
  int32_t LineX() const { return window->ScreenPos().x + list->Left + 20; }
  TestForm* window = nullptr;
  TB_ListBox* list = nullptr;
};

// The 16-pixel lines use the frame less 10 pixels at each end: 292 / 16 = 18, and the 4 pixels
// left over stay empty.
TEST_F(TBListCases, LinesFillTheFrameUpToTheTrack) {
  ASSERT_EQ(list->VisibleLines(), 18);  // (312 - 20) / 16
  ASSERT_GE(list->LineRects.size(), 18u);
  for (int i : {0, 17}) {
    const Rect r = list->LineRects[static_cast<size_t>(i)];
    EXPECT_EQ(r.left, 10) << i;
    EXPECT_EQ(r.top, 10 + 16 * i) << i;
    EXPECT_EQ(r.right, 246 - 10) << i;
    EXPECT_EQ(r.bottom, 10 + 16 * (i + 1)) << i;
  }
}

// A right press tells OnRightPress wherever it lands and OnLineRightClick only on a line.
TEST_F(TBListCases, RightPressAndDoubleClick) {
  Fill(5);
  std::vector<int> right;
  int rightPresses = 0, doubles = 0;
  list->OnLineRightClick = [&](int32_t i) { right.push_back(i); };
  list->OnRightPress = [&] { ++rightPresses; };
  list->OnDblClick = [&] { ++doubles; };
  list->MouseDown(0, LineX(), LineY(1));
  list->RightMouseDown(0, LineX(), LineY(3));
  list->RightMouseDown(0, LineX(), LineY(9));  // below the last line: only the press
  EXPECT_EQ(right, std::vector<int>{3});
  EXPECT_EQ(rightPresses, 2);
  EXPECT_EQ(list->GetLine(1).Selected, 1);  // a right press changes no selection
  EXPECT_EQ(list->GetLine(3).Selected, 0);
  list->MouseDown(0, LineX(), LineY(2));
  // DblClick gets no position, so it depends on the line that the last press found. A press below
  // the lines must therefore clear that line.
  list->DblClick();
  EXPECT_EQ(doubles, 1);
  list->MouseDown(0, LineX(), LineY(8));
  list->DblClick();  // the last press hit no line
  EXPECT_EQ(doubles, 1);
}

TEST_F(TBListCases, RemoveAtMovesTheRestUp) {
  Fill(3);
  list->RemoveAt(1);
  EXPECT_EQ(list->Count, 2);
  EXPECT_EQ(list->GetLine(0).Text, "line0");
  EXPECT_EQ(list->GetLine(1).Text, "line2");
  // After the first removal the valid indexes are 0 and 1, so 2 and -1 are both out of range and
  // change nothing.
  list->RemoveAt(2);
  list->RemoveAt(-1);
  EXPECT_EQ(list->Count, 2);
  // AddItem returns the index of the new line, which is the count from before the call.
  EXPECT_EQ(list->AddItem("x"), 2);
}

TEST_F(TBListCases, ThumbFollowsTheTopIndex) {
  Fill(100);
  // Up at 7 (12 high), down at 293 (12 high), thumb 10 high: 264 pixels for 82 steps.
  struct Case {
    int32_t top, thumb;
  };
  // 100 lines less the 18 shown make 82 steps. The thumb runs from 7 + 12 = 19 to 293 - 10 = 283,
  // so top index 10 gives 264 * 10 / 82 = 32 pixels, rounded down.
  const Case cases[] = {{0, 19}, {10, 19 + 32}, {41, 19 + 132}, {82, 19 + 264}};
  for (const auto& c : cases) {
    list->SetTopIndex(c.top);
    EXPECT_EQ(list->Thumb->Top, c.thumb) << c.top;
  }
}

TEST(TBLabelCases, PressTellsTheTagOnlyWhenEnabled) {
  TB_Label label;
  label.Tag = 12;
  std::vector<int32_t> got;
  label.OnClick = [&](int32_t t) { got.push_back(t); };
  label.MouseDown(0, 0, 0);
  label.SetEnabled(false);
  label.MouseDown(0, 0, 0);
  EXPECT_EQ(got, std::vector<int32_t>{12});
}

TEST_F(TBListCases, DropDownListHeightMovesItsParts) {
  auto* pop = new TB_SelectForm();
  M().AddForm(pop);
  owned_.push_back(pop);
  EXPECT_EQ(pop->Left, 0);
  EXPECT_EQ(pop->Top, 32);
  EXPECT_EQ(pop->Width, 140);
  EXPECT_EQ(pop->Height, 199);
  EXPECT_EQ(pop->DownButton->Top, 185);
  // The list height also moves the down button and sets the lowest thumb place to 91. The thumb
  // starts at 15, so it has 76 pixels to travel.
  pop->SetListHeight(106);
  EXPECT_EQ(pop->ThumbMax, 106 + 15 - 30);
  EXPECT_EQ(pop->DownButton->Top, 106);
  EXPECT_EQ(pop->Track->Height, 106);
  // Scrolling places the thumb by the rounded share of the new range.
  for (int i = 0; i < 13; ++i) pop->AddItem("i" + std::to_string(i));
  pop->ScrollDown();  // 1 of 4: 15 + round(76 / 4) = 34
  EXPECT_EQ(pop->Thumb->Top, 34);
  pop->ScrollDown();  // 2 of 4: 15 + 38
  EXPECT_EQ(pop->Thumb->Top, 53);
}


// ---------------------------------------------------------------- path animation

TEST(PathAnimationCases, SegmentDirectionGivesItsQuadrant) {
  struct Case {
    int32_t tx, ty;
    uint8_t quadrant;
    int32_t length;
  };
  // From (100, 100).
  const Case cases[] = {{100, 50, 1, 50}, {150, 100, 1, 50}, {150, 150, 2, 71}, {100, 150, 2, 50},
                        {50, 150, 3, 71}, {50, 100, 3, 50},  {50, 50, 4, 71}};
  for (const auto& c : cases) {
    FrameNow = 100000;
    TB_Animation a;
    a.SetX(100);
    a.SetY(100);
    a.SetPath({WidgetPoint{c.tx, c.ty}});
    a.StartMoving();
    EXPECT_EQ(a.Quadrant, c.quadrant) << c.tx << "," << c.ty;
    // The length is rounded to a whole pixel: 50 across and 50 down are 70.7, so 71.
    EXPECT_EQ(a.SegmentLength, c.length) << c.tx << "," << c.ty;
    // The rounded length makes the product slightly inexact, so a difference of up to one pixel is
    // allowed.
    EXPECT_NEAR(a.DirX * c.length, c.tx - 100, 1.0) << c.tx << "," << c.ty;
    EXPECT_NEAR(a.DirY * c.length, c.ty - 100, 1.0) << c.tx << "," << c.ty;
    // It ends exactly on the target whatever the direction.
    FrameNow = 100000 + 20000;
    // One update after 20 seconds covers the whole way. The position must stop at the target
    // instead of running past it.
    a.Update();
    EXPECT_EQ(a.X, c.tx) << c.tx << "," << c.ty;
    EXPECT_EQ(a.Y, c.ty) << c.tx << "," << c.ty;
    EXPECT_FALSE(a.Moving);
  }
}

TEST(PathAnimationCases, BackwardFramesEndAtZeroOrLoopToTheLast) {
  for (const bool loop : {false, true}) {
    FrameNow = 100000;
    TB_Animation a;
    std::vector<std::string> log;
    a.OnLoop = [&](int32_t) { log.push_back("loop"); };
    a.OnFramesEnd = [&](int32_t) { log.push_back("end"); };
    a.SetFrames(1, 4, 100, {5});
    EXPECT_FALSE(a.Playing);
    // Backward and Loop are set before Rewind because Rewind picks the starting frame from the
    // direction: the last of four frames, number 3, when going backward. It also starts the
    // playing, which SetFrames does not.
    a.Backward = 1;
    a.Loop = loop ? 1 : 0;
    a.Rewind();
    EXPECT_EQ(a.FramePos, 3);
    EXPECT_TRUE(a.Playing);
    std::vector<int> seen;
    for (int i = 1; i <= 5; ++i) {
      // 101 ms is just over the frame time of 100, so each update moves one frame.
      FrameNow = 100000 + 101 * static_cast<uint32_t>(i);
      a.Update();
      seen.push_back(a.FramePos);
    }
    if (loop) {
      EXPECT_EQ(seen, (std::vector<int>{2, 1, 0, 3, 2}));
      EXPECT_EQ(log, std::vector<std::string>{"loop"});
      EXPECT_TRUE(a.Playing);
    } else {
      EXPECT_EQ(seen, (std::vector<int>{2, 1, 0, 0, 0}));
      // The end is told once, when a step is due at frame 0. Later updates do nothing because
      // playing has stopped.
      EXPECT_EQ(log, std::vector<std::string>{"end"});
      EXPECT_FALSE(a.Playing);
    }
  }
  TB_Animation a;
  a.SetFrameSequence({2, 0, 2});
  // The count is the length of the sequence, so a frame that appears twice counts twice.
  EXPECT_EQ(a.FrameCount, 3);
  EXPECT_EQ(a.Frames, (std::vector<uint16_t>{2, 0, 2}));
}


// ---------------------------------------------------------------- small-game elements

class SmallGameCases : public UiFixture {};

// For kind 2, frame 0 is the look under the mouse, 1 the normal look and 2 the pressed one. Draw
// chooses the frame, so it must run before Frame is read.
TEST_F(SmallGameCases, HighlightButtonFramesFollowHoverAndPress) {
  TB_SGameBtn button("", "none");
  button.Kind = 2;
  int clicks = 0;
  button.OnClick = [&](int32_t, int32_t) { ++clicks; };
  struct Look {
    uint8_t over;
    uint8_t frame;
  };
  for (const Look l : {Look{1, 0}, Look{0, 1}}) {
    button.MouseOver = l.over;
    button.Draw();
    EXPECT_EQ(button.Frame, l.frame) << int(l.over);
  }
  const uint32_t start = FrameNow;
  // The press shows at once, but OnClick is held back. Draw delivers it once the press has been
  // shown long enough: not yet at 200 ms, but at 251 ms. A button that is not drawn does not
  // deliver its click.
  button.Press(0, 0);
  EXPECT_EQ(button.Frame, 2);
  FrameNow = start + 200;
  button.Draw();
  EXPECT_EQ(button.Frame, 2);
  EXPECT_EQ(clicks, 0);
  FrameNow = start + 251;
  button.MouseOver = 0;
  button.Draw();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(button.Frame, 1);
  EXPECT_FALSE(button.Pressed);
  // A disabled highlight button shows its plain frame and takes no press.
  button.Enabled = 0;
  button.Draw();
  // The disabled look shares frame 0 with the hover look, although the mouse is not over the
  // button.
  EXPECT_EQ(button.Frame, 0);
  button.Press(0, 0);
  EXPECT_FALSE(button.Pressed);
  // A push button shows frame 1 while pressed.
  TB_SGameBtn push("", "none");
  push.Press(0, 0);
  EXPECT_EQ(push.Frame, 1);
}

TEST(SmallGameTimerCases, HundredthsSplitIntoParts) {
  struct Case {
    int32_t hundredths;
    uint8_t h, m, s, c;
  };
  // An hour is 360000 hundredths, a minute 6000 and a second 100: 738405 = 2 * 360000 + 3 * 6000 +
  // 4 * 100 + 5.
  const Case cases[] = {{738405, 2, 3, 4, 5}, {9000, 0, 1, 30, 0}, {99, 0, 0, 0, 99}, {360000, 1, 0, 0, 0}};
  for (const auto& c : cases) {
    TB_Timer t;
    t.SetRemaining(c.hundredths);
    EXPECT_EQ(t.Remaining, c.hundredths);
    EXPECT_EQ(t.Hours, c.h) << c.hundredths;
    EXPECT_EQ(t.Minutes, c.m) << c.hundredths;
    EXPECT_EQ(t.Seconds, c.s) << c.hundredths;
    EXPECT_EQ(t.Hundredths, c.c) << c.hundredths;
    EXPECT_EQ(t.ResetValue, 0);  // only SetTimeHundredths sets the restart value
    t.SetTimeHundredths(c.hundredths);
    EXPECT_EQ(t.ResetValue, c.hundredths);
  }
  TB_Timer t;
  t.SetTime(2, 3, 4, 5);
  EXPECT_EQ(t.Remaining, 738405);
  EXPECT_EQ(t.ResetValue, 738405);
}


// ---------------------------------------------------------------- paging scroller track

class PagingTrackCases : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    form = AddForm(0, 0, 800, 600, "window");
    // Each row of the track picture holds its row number + 1.
    std::vector<uint16_t> track(20 * 297);
    for (int y = 0; y < 297; ++y)
      for (int x = 0; x < 20; ++x) track[static_cast<size_t>(y * 20 + x)] = static_cast<uint16_t>(y + 1);
    // A drawn pixel's value less 1 is the picture row it came from, and 0 means that nothing was
    // drawn there.
    pics.Add("scr004", 20, 297, track);
  }
  TestForm* form = nullptr;
};

TEST_F(PagingTrackCases, ShortTrackGetsTheBottomEndOfThePicture) {
  TWyl_Scroll s(form, 1);
  Surface target(800, 600);
  target.Fill(0);
  s.DrawTrack(target);  // no picture yet: nothing
  EXPECT_EQ(target.Pixel(1, 110), 0);
  // The track starts 16 pixels below the top and is 31 shorter than the scroller: 85 + 16 = 101
  // and 137 - 31 = 106.
  s.SetLayout(0, 85, 20, 137);  // track at (1, 101), 20 x 106
  ASSERT_EQ(s.TrackX, 1);
  ASSERT_EQ(s.TrackY, 101);
  s.DrawTrack(target);
  EXPECT_EQ(target.Pixel(6, 101), 1);
  EXPECT_EQ(target.Pixel(6, 150), 50);
  // Rows 286..296 end the track from 10 pixels above its bottom.
  EXPECT_EQ(target.Pixel(6, 197), 287);
  EXPECT_EQ(target.Pixel(6, 206), 296);
  EXPECT_EQ(target.Pixel(16, 197), 97);  // the end piece is 10 wide
}

// The track of 309 is longer than the 297 rows of the picture, so the picture is drawn twice: once
// from the top and once set against the bottom, where it covers the first.
TEST_F(PagingTrackCases, LongTrackGetsRowsFromTen) {
  TWyl_Scroll s(form, 1);
  s.SetLayout(0, 0, 20, 340);  // track at (1, 16), 309 high
  ASSERT_EQ(s.TrackH, 309);
  Surface target(800, 600);
  target.Fill(0);
  s.DrawTrack(target);
  EXPECT_EQ(target.Pixel(6, 20), 5);
  // Rows 10..296 from 286 pixels above the bottom.
  EXPECT_EQ(target.Pixel(6, 16 + 309 - 286), 11);
  // The last track pixel is 285 rows into the second piece, which is picture row 10 + 285 = 295
  // with the value 296.
  EXPECT_EQ(target.Pixel(6, 16 + 309 - 1), 296);
}


// ---------------------------------------------------------------- picture widget and movable window

class PictureCases : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    form = AddForm(100, 100, 300, 300);
    std::vector<uint16_t> p(40 * 20);
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 40; ++x) p[static_cast<size_t>(y * 40 + x)] = static_cast<uint16_t>(1 + x + 64 * y);
    // The picture is 40 wide, less than the 64 that each row adds, so a value stands for exactly
    // one source pixel. No value is 0, which keeps the picture apart from the cleared screen.
    pics.Add("pic", 40, 20, p);
    WidgetTextObserver = [this](const WidgetTextDraw& d) { draws.push_back(d); };
  }
  TestForm* form = nullptr;
  std::vector<WidgetTextDraw> draws;
};

TEST_F(PictureCases, OnlyTheSourcePartIsDrawnAndTheCaptionInItsColours) {
  auto* img = new TB_Image(form);
  img->SetBounds(10, 10, 40, 20);
  EXPECT_TRUE(img->Enabled);
  EXPECT_EQ(img->SourceRect.right, 40);
  EXPECT_EQ(img->SourceRect.bottom, 20);
  img->SetPicture("pic");
  img->SetCaption("ab");
  img->SetVisible(true);
  // Set after SetBounds, which makes the source part the whole widget area. The 20 x 10 part is
  // drawn unscaled at the widget's corner, so source pixel (10, 5) lands on (110, 110).
  img->SourceRect = Rect{10, 5, 30, 15};
  screen.Fill(0);
  draws.clear();
  Point(5, 5);
  EXPECT_EQ(screen.Pixel(110, 110), 1 + 10 + 64 * 5);
  EXPECT_EQ(screen.Pixel(110 + 19, 110 + 9), 1 + 29 + 64 * 14);
  EXPECT_EQ(screen.Pixel(110 + 20, 110), 0);  // outside the source part
  EXPECT_EQ(screen.Pixel(110, 110 + 10), 0);
  // Point also runs the frame that draws, and the list was cleared just before, so exactly one
  // caption is expected.
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_EQ(draws[0].Text, "ab");
  // The caption is centred in the widget's full width of 40, not in the narrower source part: 110
  // + (40 - 16) / 2 = 122.
  EXPECT_EQ(draws[0].X, 100 + 10 + (40 - 16) / 2);
  EXPECT_EQ(draws[0].Y, 100 + 10 + 2);
  EXPECT_EQ(draws[0].TextColor, 0x0841);
  EXPECT_EQ(draws[0].Width, 16);
  EXPECT_EQ(draws[0].LineHeight, 16);
  EXPECT_TRUE(draws[0].Transparent);
}

TEST_F(PictureCases, MovableWindowIsGrabbedOnlyInsideItself) {
  Tqel_FloatForm f(1);
  f.SetBounds(100, 100, 50, 50);
  f.MouseDown(0, 300, 300);  // outside: no drag
  EXPECT_FALSE(f.Dragging);
  // Drag messages can arrive without a grab, and then they must not move the window.
  f.MouseDrag(0, 320, 320);
  EXPECT_EQ(f.Left, 100);
  f.MouseDown(0, 110, 120);
  EXPECT_TRUE(f.Dragging);
  // The grab keeps the pointer's distance from the corner, 110 - 100 and 120 - 100. Dragging
  // subtracts it again, so 210 - 10 puts the left edge at 200 and the window does not jump to the
  // pointer.
  EXPECT_EQ(f.GrabX, 10);
  EXPECT_EQ(f.GrabY, 20);
  f.MouseDrag(0, 210, 220);
  EXPECT_EQ(f.Left, 200);
  EXPECT_EQ(f.Top, 200);
  f.MouseUp(0, 210, 220);
  EXPECT_FALSE(f.Dragging);
  f.MouseDrag(0, 400, 400);
  EXPECT_EQ(f.Left, 200);
}

}  // namespace widget_set_cases
