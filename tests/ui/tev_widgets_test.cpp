// The mail windows' widgets: the memo with terminated lines and its 225-byte
// limit, the sky-lantern memo, the mail editor, the mail list and its marks,
// and the picture.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "net/gk_commute.h"
#include "requests/gk_msgsender.h"
#include "platform/code_page.h"
#include "ui/tev_editor.h"
#include "ui/tev_image.h"
#include "ui/tev_listbox.h"
#include "ui/tev_memo.h"
#include "ui/vy_generalmemo.h"
#include "ui_fixture.h"

namespace {

// These tests call the memo and editor methods directly on objects without the window manager, so
// they derive from plain ::testing::Test rather than UiFixture. Columns and lengths are in bytes:
// 同 counts as two.
class TevMemoTest : public ::testing::Test {
 protected:
  void SetUp() override { FrameNow = 100000; }
  // 24 bytes per line, 4 rows.
  static void Place(TTev_Memo& m) { m.SetBounds(0, 0, 8 + 24 * 8, 8 + 4 * 20); }
  // CharInput takes one byte per call, so a double-byte character arrives as two calls, lead byte
  // first.
  static void Type(TTev_Memo& m, const std::string& bytes) {
    for (char c : bytes) m.CharInput(static_cast<uint8_t>(c));
  }
  // KeyDown takes the key by reference and may change it, so every repeat passes a fresh copy.
  static void Key(TTev_Memo& m, uint16_t k, int times = 1) {
    for (int i = 0; i < times; ++i) {
      uint16_t key = k;
      m.KeyDown(key, 0);
    }
  }
  ScopedLocaleName locale_{"zh_CN.GBK"};
};

// The line's terminator counts in TotalLength, which is why an empty memo has length 1. Backspace,
// Up, Down and Delete must all leave that last line in place.
TEST_F(TevMemoTest, NewMemoHoldsOneEmptyLine) {
  TTev_Memo m;
  Place(m);
  EXPECT_EQ(m.LineBytes, 24);
  EXPECT_EQ(m.VisibleRows, 4);
  EXPECT_EQ(m.Lines, std::vector<std::string>{"\r"});
  EXPECT_EQ(m.TotalLength, 1);
  Key(m, 8);
  Key(m, 38);
  Key(m, 40);
  Key(m, 46);
  EXPECT_EQ(m.Lines, std::vector<std::string>{"\r"});
  EXPECT_EQ(m.CaretRow, 0);
  EXPECT_EQ(m.FirstLine, 0);
}

// A cut adds one byte to the piece before it, so the stored total can exceed the input: 60 bytes
// become 25 + 25 + 12 = 62. In the second case the piece is 23 + 2 bytes plus the added one, 26,
// and "bc " remains.
TEST_F(TevMemoTest, SetTextCutsPiecesOf24Bytes) {
  struct Case {
    std::string text;
    std::vector<size_t> lengths;
  };
  const std::string sixty = std::string(59, 'a') + " ";
  const Case cases[] = {
      {sixty, {25, 25, 12}},                             // 24 + space, 24 + space, the rest unchanged
      {std::string(23, 'a') + "同" + "bc ", {26, 3}},  // a character across byte 24 makes 25
      {"", {1}},                                         // nothing: the single empty line
      {std::string(24, 'x'), {25}},
  };
  for (const auto& c : cases) {
    TTev_Memo m;
    Place(m);
    m.SetText(c.text);
    std::vector<size_t> lengths;
    for (const auto& l : m.Lines) lengths.push_back(l.size());
    EXPECT_EQ(lengths, c.lengths) << c.text.size();
    size_t total = 0;
    for (size_t n : c.lengths) total += n;
    EXPECT_EQ(m.TotalLength, static_cast<int32_t>(total));
  }
  TTev_Memo m;
  Place(m);
  m.SetText(sixty);
  EXPECT_EQ(m.CurrentLine, std::string(24, 'a'));
  std::vector<std::string> shown;
  // The observer is global and captures a local vector by reference. This fixture has no TearDown
  // to clear it, so it is reset right after painting.
  WidgetTextObserver = [&](const WidgetTextDraw& d) { shown.push_back(d.Text); };
  Surface s(800, 600);
  m.Paint(s);
  WidgetTextObserver = nullptr;
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[0].size(), 24u);
  EXPECT_EQ(shown[1].size(), 24u);
  // The last byte of a line is taken as its terminator and not drawn, even when it came from the
  // text: the 12-byte rest shows 11 characters.
  EXPECT_EQ(shown[2].size(), 11u);
}

// The wrap gives both lines a terminator: 24 + 1 and 1 + 1 bytes make 27. In the second memo 同
// would need bytes 24 and 25 of a 24-byte line, so both bytes move down and the caret lands at
// column 2.
TEST_F(TevMemoTest, TypingPastTheLineMovesTheCharacterDown) {
  TTev_Memo m;
  Place(m);
  Type(m, std::string(24, 'a'));
  EXPECT_EQ(m.Lines.size(), 1u);
  Type(m, "b");
  ASSERT_EQ(m.Lines, (std::vector<std::string>{std::string(24, 'a') + "\r", "b\r"}));
  EXPECT_EQ(m.CaretRow, 1);
  EXPECT_EQ(m.CaretCol, 1);
  EXPECT_EQ(m.CurrentLine, "b");
  EXPECT_EQ(m.TotalLength, 27);
  // A double-byte character that would straddle the end goes down whole.
  TTev_Memo g;
  Place(g);
  Type(g, std::string(23, 'a') + "同");
  ASSERT_EQ(g.Lines, (std::vector<std::string>{std::string(23, 'a') + "\r", "同\r"}));
  EXPECT_EQ(g.CaretCol, 2);
}

TEST_F(TevMemoTest, TotalLimitOf225) {
  TTev_Memo m;
  m.SetBounds(0, 0, 8 + 300 * 8, 8 + 4 * 20);  // one long line
  Type(m, std::string(224, 'a'));
  EXPECT_EQ(m.TotalLength, 225);
  // 224 characters and one terminator fill the limit exactly. A further character and a line break
  // each need one more byte, so both are refused and nothing already typed is lost.
  Type(m, "b");
  Key(m, 13);
  EXPECT_EQ(m.TotalLength, 225);
  EXPECT_EQ(m.Lines.size(), 1u);
  // With wrapping, the line a wrap would add counts too.
  TTev_Memo w;
  Place(w);
  for (int i = 0; i < 8; ++i) Type(w, std::string(24, 'a'));  // 8 lines of 25 = 200, then a 1-byte line
  EXPECT_LE(w.TotalLength, 225);
}

TEST_F(TevMemoTest, EnterSplitsAndDeleteStaysOnTheLine) {
  TTev_Memo m;
  Place(m);
  Type(m, "abcdef");
  Key(m, 37, 2);
  Key(m, 13);
  EXPECT_EQ(m.Lines, (std::vector<std::string>{"abcd\r", "ef\r"}));
  EXPECT_EQ(m.CaretRow, 1);
  EXPECT_EQ(m.CaretCol, 0);
  // Enter adds just a terminator: "abcdef" with its own is 7 bytes, and the two lines are 5 + 3 =
  // 8.
  EXPECT_EQ(m.TotalLength, 8);
  Key(m, 35);
  Key(m, 46);  // at the line's end: nothing, never joins
  EXPECT_EQ(m.Lines.size(), 2u);
  Key(m, 36);
  Key(m, 46);
  EXPECT_EQ(m.Lines[1], "f\r");
  // Backspace at column 0 takes the last character of the line above.
  Key(m, 36);
  // The lines stay separate: "d" goes from the upper line, and the caret moves up to that line's
  // new end, column 3.
  Key(m, 8);
  EXPECT_EQ(m.Lines, (std::vector<std::string>{"abc\r", "f\r"}));
  EXPECT_EQ(m.CaretRow, 0);
  EXPECT_EQ(m.CaretCol, 3);
}

TEST_F(TevMemoTest, UpAndDownKeepTheCaretOnACharacterBoundary) {
  TTev_Memo m;
  Place(m);
  Type(m, "同a");
  Key(m, 13);
  Type(m, "abcd");
  Key(m, 37);  // column 3 on "abcd"
  Key(m, 38);  // onto "同a": column 3 is the end of it
  EXPECT_EQ(m.CaretCol, 3);
  Key(m, 40);
  Key(m, 36);
  Key(m, 39);  // column 1
  Key(m, 38);  // inside 同: back to its start
  EXPECT_EQ(m.CaretCol, 0);
  // AlignColumn moves a column inside a double-byte character back to its lead byte and leaves
  // boundaries unchanged.
  EXPECT_EQ(TTev_Memo::AlignColumn(2, "同a"), 2);  // after 同 is a boundary
  EXPECT_EQ(TTev_Memo::AlignColumn(1, "同a"), 0);
}

// RemoveLast keeps the terminator and returns the length of the text before it, which is the new
// caret column. With no character to remove it returns -1 and leaves the line empty, taking the
// terminator too. The last case shows that a pair can't be recognised by the high bit of its
// second byte.
TEST_F(TevMemoTest, RemoveLastTakesWholeCharacters) {
  struct Case {
    std::string line;
    std::string after;
    int32_t column;
  };
  const Case cases[] = {{"\r", "", -1}, {"", "", -1}, {"a\r", "\r", 0}, {"abc\r", "ab\r", 2},
                        {"a同\r", "a\r", 1}, {"a\xB0\x40\r", "a\r", 1}};  // a trail byte below 0x80
  for (const auto& c : cases) {
    std::string line = c.line;
    EXPECT_EQ(TTev_Memo::RemoveLast(line), c.column) << c.line;
    EXPECT_EQ(line, c.after) << c.line;
  }
}

TEST_F(TevMemoTest, ScrollingTellsTheParentForm) {
  struct CountingForm : TestForm {
    void UpdateScroll() override { ++updates; }
    int updates = 0;
  } form;
  auto* m = new TTev_Memo(&form);
  Place(*m);
  for (int i = 0; i < 5; ++i) {
    Type(*m, "x");
    Key(*m, 13);
  }
  EXPECT_EQ(m->FirstLine, 2);
  EXPECT_EQ(m->CaretRow, 3);
  EXPECT_EQ(form.updates, 2);
  // Three steps bring the caret to the top row; the fourth scrolls by one line and gives the third
  // update.
  Key(*m, 38, 4);
  EXPECT_EQ(m->FirstLine, 1);
  EXPECT_EQ(m->CaretRow, 0);
  EXPECT_EQ(form.updates, 3);
}

// Unlike TTev_Memo::SetText, this one adds nothing at a cut or to an unterminated last line: "cd"
// stays two bytes, so the total is 3 + 2 = 5.
TEST_F(TevMemoTest, GeneralMemoSetTextCutsAtCarriageReturns) {
  Tvy_GeneralMemo m;
  Place(m);
  m.SetText("ab\rcd");
  EXPECT_EQ(m.Lines, (std::vector<std::string>{"ab\r", "cd"}));
  EXPECT_EQ(m.CurrentLine, "ab");
  EXPECT_EQ(m.TotalLength, 5);
  EXPECT_EQ(m.LineCount, 2);
  m.CaretToEnd();
  EXPECT_EQ(m.CaretCol, 2);
  m.SetText("");
  EXPECT_EQ(m.Lines, std::vector<std::string>{"\r"});
  // A line longer than 24 bytes is cut after 25, never inside a character.
  m.SetText(std::string(30, 'a') + "\r");
  EXPECT_EQ(m.Lines[0].size(), 25u);
  // Byte 25 would be the first half of 同, so the cut falls back to 24 bytes.
  m.SetText(std::string(24, 'a') + "同" + "\r");
  EXPECT_EQ(m.Lines[0], std::string(24, 'a'));
  EXPECT_EQ(m.Lines[1], "同\r");
}

// Column is the caret's cell in the visible part, so the first visible character is Caret -
// Column. It stays at 10 while the caret moves from 20 to 10. The next Left jumps it to 5 (caret
// 9, column 4), and Backspace keeps it there (caret 8, column 3).
TEST_F(TevMemoTest, MailEditorScrollsOnlyFromColumnZero) {
  TTev_Editor e;
  e.SetBounds(0, 0, 86, 20);  // 10 cells
  std::string text;
  for (int i = 0; i < 20; ++i) text.push_back(static_cast<char>('a' + i));
  e.SetText(text);
  EXPECT_EQ(e.Column, 10);
  uint16_t key = 37;
  for (int i = 0; i < 10; ++i) {
    key = 37;
    e.KeyDown(key, 0);
  }
  EXPECT_EQ(e.Caret, 10);
  EXPECT_EQ(e.Column, 0);  // the editor's own rule would have scrolled at column 1
  key = 37;
  e.KeyDown(key, 0);
  EXPECT_EQ(e.Caret, 9);
  EXPECT_EQ(e.Column, 4);
  int tabs = 0;
  e.OnTab = [&](uint16_t, uint8_t) { ++tabs; };
  key = 9;
  e.KeyDown(key, 0);
  EXPECT_EQ(tabs, 0);
  key = 8;
  e.KeyDown(key, 0);
  EXPECT_EQ(e.Text.size(), 19u);
  EXPECT_EQ(e.Column, 3);
}

class TevListTest : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    GameLink = &link;
    GameSender = &sender;
    form = AddForm(100, 50, 400, 400);
  }
  // The globals point at members of this fixture, so they are cleared before the base class frees
  // the forms.
  void TearDown() override {
    GameSender = nullptr;
    GameLink = nullptr;
    UiFixture::TearDown();
  }
  Tgk_Commute link;
  Tgk_MsgSender sender;
  TestForm* form = nullptr;
};

TEST_F(TevListTest, MarkClickFlipsWithoutSendingAndTitleClickSends) {
  auto* list = new TTev_ListBox(form);
  list->SetBounds(10, 10, 300, 200);
  for (const char* t : {"one", "two", "three", "four"}) list->AddItem(t);
  list->Marks = {"0", "0", "0", "1"};
  list->TopIndex = 1;
  list->ShownCount = 3;
  // Box at (110, 60); the third shown line (line 3) is row 2: y 60 + 40 .. 60 + 55.
  list->MouseDown(0, 110 + 5, 60 + 42);
  EXPECT_EQ(list->Marks[3], "0");
  EXPECT_EQ(list->Selected, 3);
  EXPECT_TRUE(link.NormalQueue.empty() && link.UrgentQueue.empty());
  list->MouseDown(0, 110 + 41, 60 + 42);  // title area from x0 + 40 to x0 + 20 + 4 * 8
  // The message may land in either queue; what counts is that exactly one was sent. Its second
  // byte is the line index.
  ASSERT_EQ(link.NormalQueue.size() + link.UrgentQueue.size(), 1u);
  const std::string sent = link.NormalQueue.empty() ? link.UrgentQueue.front() : link.NormalQueue.front();
  EXPECT_EQ(sent, std::string("\x3A\x03", 2));
  // Between the mark and the title, and on a line not shown: nothing.
  list->Selected = -1;
  list->MouseDown(0, 110 + 30, 60 + 42);
  list->MouseDown(0, 110 + 5, 60 + 10 + 3 * 15 + 2);
  EXPECT_EQ(list->Selected, -1);
  list->Clear();
  EXPECT_TRUE(list->Lines.empty());
  EXPECT_TRUE(list->Marks.empty());
}

// The message has one byte for the line. 255 fits as 0xFF, but 256 would wrap to 0 and name the
// first line, so that click selects without sending.
TEST_F(TevListTest, LineBeyondOneByteIsNotSentAsAnother) {
  auto* list = new TTev_ListBox(form);
  list->SetBounds(10, 10, 300, 200);
  for (int i = 0; i < 300; ++i) list->AddItem("mail");
  list->ShownCount = 3;
  for (int32_t top : {255, 256}) {
    list->TopIndex = top;
    list->MouseDown(0, 110 + 41, 60 + 12);  // the first shown line's title
    EXPECT_EQ(list->Selected, top);
  }
  ASSERT_EQ(link.NormalQueue.size() + link.UrgentQueue.size(), 1u);
  const std::string sent = link.NormalQueue.empty() ? link.UrgentQueue.front() : link.NormalQueue.front();
  EXPECT_EQ(sent, std::string("\x3A\xFF", 2));
}

TEST_F(TevListTest, RenderDrawsTitlesMarksAndTheSelection) {
  auto* list = new TTev_ListBox(form);
  list->SetBounds(10, 10, 300, 200);
  list->SetVisible(true);
  for (const char* t : {"one", "two"}) list->AddItem(t);
  // Marks may be shorter than Lines: the second line has no entry, and a single "X" is drawn.
  list->Marks = {"1"};
  list->ShownCount = 2;
  list->Selected = 1;
  std::vector<WidgetTextDraw> draws;
  WidgetTextObserver = [&](const WidgetTextDraw& d) { draws.push_back(d); };
  // Point also draws one frame, which fills the draw list and finds the hovered widget.
  Point(115, 65);
  ASSERT_EQ(draws.size(), 4u);
  EXPECT_EQ(draws[0].Text, "one");
  EXPECT_EQ(draws[0].X, 100 + 10 + 20);  // from the parent's corner, not its client origin
  EXPECT_EQ(draws[1].Text, "two");
  EXPECT_EQ(draws[1].TextColor, 0xFFE0);
  EXPECT_EQ(draws[2].Text, "X");
  EXPECT_EQ(draws[3].Text, "_");
  EXPECT_EQ(M().Hover(), list);
}

// The form has no fill colour and paints nothing itself, so the pixel at its corner comes from the
// image.
TEST_F(TevListTest, ImageDrawsItsPictureEvenWhenEmpty) {
  pics.Add("p", 4, 4, Solid(4, 4, 0x0841));
  auto* img = new TTev_Image(form);
  img->SetBounds(0, 0, 4, 4);
  img->PicId = pics.IndexOfPic("p");
  img->SetEmpty(true);
  img->SetVisible(true);
  Frame();
  EXPECT_EQ(screen.Pixel(100, 50), 0x0841);
}

}  // namespace
