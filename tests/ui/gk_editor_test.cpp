// The one-line editor: GBK-aware caret and deletion, length limit, digits
// mode, item links, scrolling of the visible window, and the password editor.
#include "ui/gk_editor.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/code_page.h"
#include "res/frame_now.h"
#include "res/item_table.h"
#include "text/code_tables.h"
#include "ui/widget_pics.h"
#include "ui/widget_text.h"

namespace {

constexpr uint16_t kBack = 8, kTab = 9, kEnter = 13, kEsc = 27, kPgUp = 33, kPgDn = 34, kEnd = 35,
                   kHome = 36, kLeft = 37, kRight = 39, kIns = 45, kDel = 46;

// Two items with names, restored at the end.
class EditorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_[0] = ItemTable[1];
    saved_[1] = ItemTable[2];
    ItemTable[1] = ItemRecord{};
    ItemTable[1].SetName("剑");
    ItemTable[1].SetId(500);
    ItemTable[2] = ItemRecord{};
    ItemTable[2].SetName("宝刀");
    ItemTable[2].SetId(0x0102);
    ItemIdIndex[500] = 1;
    ItemIdIndex[0x0102] = 2;
    FrameNow = 100000;
  }
  void TearDown() override {
    ItemTable[1] = saved_[0];
    ItemTable[2] = saved_[1];
    ItemIdIndex[500] = 0;
    ItemIdIndex[0x0102] = 0;
    WidgetTextObserver = nullptr;
  }
  // An editor 100 pixels wide without caption: VisibleChars (100 - 6) / 8 = 11.
  static void Place(Tgk_Editor& e, int32_t width = 100) { e.SetBounds(0, 0, width, 20); }
  static void Type(Tgk_Editor& e, const std::string& bytes) {
    for (char c : bytes) e.CharInput(static_cast<uint8_t>(c));
  }
  static void Key(Tgk_Editor& e, uint16_t k, int times = 1) {
    for (int i = 0; i < times; ++i) {
      uint16_t key = k;
      e.KeyDown(key, 0);
    }
  }
  // A link marker for an item id.
  static std::string Marker(uint16_t id, uint16_t key2 = 7, uint8_t extra = 9) {
    return std::string{'\0', static_cast<char>(id & 0xFF), static_cast<char>(id >> 8),
                       static_cast<char>(key2 & 0xFF), static_cast<char>(key2 >> 8), static_cast<char>(extra)};
  }
  ScopedLocaleName locale_{"zh_CN.GBK"};

 private:
  ItemRecord saved_[2];
};

TEST_F(EditorTest, DoubleByteCharacterTypedInTwoEventsIsInsertedWhole) {
  Tgk_Editor e;
  Place(e);
  e.CharInput(0xCD);
  EXPECT_EQ(e.Text, "");
  EXPECT_TRUE(e.LeadPending);
  e.CharInput(0xAC);
  EXPECT_EQ(e.Text, "同");
  EXPECT_EQ(e.Caret, 2);
  Type(e, "a意");
  ASSERT_EQ(e.Text, "同a意");
  // Left, Right, Backspace and Delete step over two bytes.
  struct Step {
    uint16_t key;
    int32_t caret;
    std::string text;
  };
  const Step steps[] = {{kLeft, 3, "同a意"}, {kLeft, 2, "同a意"}, {kLeft, 0, "同a意"},  {kRight, 2, "同a意"},
                        {kDel, 2, "同意"},   {kBack, 0, "意"},     {kDel, 0, ""},         {kBack, 0, ""},
                        {kLeft, 0, ""},      {kRight, 0, ""}};
  for (const auto& s : steps) {
    Key(e, s.key);
    EXPECT_EQ(e.Caret, s.caret) << s.key;
    EXPECT_EQ(e.RawCaret, s.caret) << s.key;
    EXPECT_EQ(e.Text, s.text) << s.key;
  }
}

TEST_F(EditorTest, MaxLengthRefusesWhatDoesNotFit) {
  struct Case {
    std::string typed;
    std::string want;
  };
  const std::string fifteen(15, 'x');
  const Case cases[] = {
      {"同", fifteen},          // a double-byte character is refused at 15 of 16
      {"b", fifteen + "b"},     // a single byte is taken
      {"bc", fifteen + "b"},    // and nothing after the 16th
      {"b同", fifteen + "b"},
  };
  for (const auto& c : cases) {
    Tgk_Editor e;
    Place(e);
    e.SetMaxLength(16);
    e.SetText(fifteen);
    Type(e, c.typed);
    EXPECT_EQ(e.Text, c.want) << c.typed;
    EXPECT_EQ(e.Caret, static_cast<int32_t>(c.want.size()));
    EXPECT_FALSE(e.LeadPending);
  }
}

TEST_F(EditorTest, SetMaxLengthSwitchesTheLimit) {
  Tgk_Editor e;
  e.SetMaxLength(5);
  EXPECT_TRUE(e.LimitOn);
  e.SetMaxLength(0);
  EXPECT_FALSE(e.LimitOn);
  e.SetMaxLength(5);
  e.SetMaxLength(-1);  // a negative length keeps the switch
  EXPECT_TRUE(e.LimitOn);
}

TEST_F(EditorTest, DigitsModeClampsToMinAndMax) {
  struct Case {
    int32_t min, max;
    std::string typed, want;
  };
  const Case cases[] = {
      {0, 100, "500", "100"},
      {0, 100, "99", "99"},
      {0, 50, "99", "50"},
      {10, 0, "5", "10"},
      {0, 0, "12a3", "123"},                          // non-digits are dropped
      {0, 0, "同4", "4"},                             // so are double-byte characters
      {0, 1000, "99999999999999999999", "1000"},      // a run past 32 bits counts as huge
  };
  for (const auto& c : cases) {
    Tgk_Editor e;
    Place(e);
    e.SetInputKind(1);
    e.Min = c.min;
    e.Max = c.max;
    Type(e, c.typed);
    EXPECT_EQ(e.Text, c.want) << c.typed;
    EXPECT_EQ(e.Caret, static_cast<int32_t>(c.want.size())) << c.typed;
  }
}

TEST_F(EditorTest, ControlBytesNeverEnterTheText) {
  Tgk_Editor e;
  Place(e);
  const std::string typed{'a', '\0', 1, 8, 9, 13, 27, 31, 'b', static_cast<char>(0xCD), '\0', 'c',
                          static_cast<char>(0xCD), 5, 'd'};
  Type(e, typed);
  EXPECT_EQ(e.Text, "abcd");
  EXPECT_EQ(e.LinkCount, 0);
}

TEST_F(EditorTest, TwoLinksShowAsNamesAndBackspaceRemovesAWholeLink) {
  Tgk_Editor e;
  Place(e, 300);
  e.SetText("a" + Marker(500) + Marker(0x0102) + "z");
  EXPECT_EQ(e.DisplayText, "a【剑】【宝刀】z");
  EXPECT_EQ(e.LinkCount, 2);
  EXPECT_TRUE(e.HasLinks);
  EXPECT_EQ(e.Links[0].position, 1);
  EXPECT_EQ(e.Links[1].position, 7);
  EXPECT_EQ(e.Links[1].payload[0], 0x02);
  EXPECT_EQ(e.DisplayLength, 16);
  EXPECT_EQ(e.RawLength, 14);
  EXPECT_EQ(e.Caret, 16);
  EXPECT_EQ(e.RawCaret, 14);
  Key(e, kLeft);  // over "z"
  EXPECT_EQ(e.Caret, 15);
  EXPECT_EQ(e.RawCaret, 13);
  Key(e, kBack);  // the whole second name and its six bytes
  EXPECT_EQ(e.Text, "a" + Marker(500) + "z");
  EXPECT_EQ(e.DisplayText, "a【剑】z");
  EXPECT_EQ(e.Caret, 7);
  EXPECT_EQ(e.RawCaret, 7);
  Key(e, kLeft);  // the caret steps over a name as over one character
  EXPECT_EQ(e.Caret, 1);
  EXPECT_EQ(e.RawCaret, 1);
  Key(e, kRight);
  EXPECT_EQ(e.Caret, 7);
  Key(e, kLeft);
  Key(e, kDel);
  EXPECT_EQ(e.Text, "az");
  EXPECT_FALSE(e.HasLinks);
  EXPECT_TRUE(e.CanAddLink);
}

TEST_F(EditorTest, NeverMoreThanFiveLinkRecords) {
  std::string text;
  for (int i = 0; i < 7; ++i) text += Marker(500);
  Tgk_Editor e;
  Place(e, 400);
  e.SetText(text);
  EXPECT_EQ(e.LinkCount, 5);
  EXPECT_FALSE(e.CanAddLink);
  EXPECT_EQ(Tgk_Editor::CountMarkers(e.Text), 5);
  EXPECT_EQ(e.Text.size(), 30u);
  // A sixth link inserted later is refused; the caret still moves on.
  InsertEditorText(e, Marker(0x0102));
  EXPECT_EQ(e.LinkCount, 5);
  EXPECT_EQ(BuildItemLinkPayload(e).size(), 26u);
  // ParseLinks alone never writes a sixth record either.
  EXPECT_EQ(e.ParseLinks(text + Marker(500)).find('\0'), 30u);
  EXPECT_EQ(e.LinkCount, 5);
}

TEST_F(EditorTest, CutMarkerEndsTheParsing) {
  Tgk_Editor e;
  Place(e, 300);
  const std::string cut = std::string("x") + Marker(500) + std::string("\0\x01\x02", 3);
  e.SetText(cut);
  EXPECT_EQ(e.LinkCount, 1);
  EXPECT_EQ(e.DisplayText, std::string("x【剑】") + std::string("\0\x01\x02", 3));
  Key(e, kHome);
  Key(e, kRight, 10);
  EXPECT_EQ(e.Caret, e.DisplayLength);
  Key(e, kBack, 10);
  EXPECT_EQ(e.Text, "");
}

TEST_F(EditorTest, LinkPayloadAndInsertion) {
  Tgk_Editor e;
  Place(e, 300);
  EXPECT_EQ(BuildItemLinkPayload(e), std::string(1, '\0'));
  Type(e, "ab");
  Key(e, kLeft);
  InsertEditorText(e, Marker(500, 0x0304, 0x05));
  EXPECT_EQ(e.DisplayText, "a【剑】b");
  EXPECT_EQ(e.Caret, 7);  // Right over the new name
  InsertEditorText(e, Marker(0x0102, 0x0A0B, 0x0C));
  EXPECT_EQ(BuildItemLinkPayload(e), std::string("\x02\xF4\x01\x04\x03\x05\x02\x01\x0B\x0A\x0C", 11));

  // A link that would pass MaxLength is not inserted, but the caret moves on.
  Tgk_Editor f;
  Place(f, 300);
  f.SetMaxLength(8);
  Type(f, "abcd");
  Key(f, kHome);
  InsertEditorText(f, Marker(500));
  EXPECT_EQ(f.Text, "abcd");
  EXPECT_EQ(f.Caret, 1);
  Key(f, kEnd);
  InsertEditorText(f, Marker(500));
  EXPECT_EQ(f.Caret, 4);  // stays at the end
}

TEST_F(EditorTest, KeysThatOnlyFireEvents) {
  Tgk_Editor e;
  Place(e);
  std::vector<std::string> fired;
  e.OnEnter = [&](uint16_t k, uint8_t s) { fired.push_back("enter " + std::to_string(k) + "/" + std::to_string(s)); };
  e.OnTab = [&](uint16_t k, uint8_t) { fired.push_back("tab " + std::to_string(k)); };
  e.OnPageUp = [&](uint16_t k, uint8_t) { fired.push_back("pgup " + std::to_string(k)); };
  e.OnPageDown = [&](uint16_t k, uint8_t) { fired.push_back("pgdn " + std::to_string(k)); };
  Type(e, "abc");
  uint16_t key = kEnter;
  e.KeyDown(key, 4);
  Key(e, kTab);
  Key(e, kPgUp);
  Key(e, kPgDn);
  Key(e, 38);  // arrow up: nothing
  EXPECT_EQ(fired, (std::vector<std::string>{"enter 13/4", "tab 9", "pgup 33", "pgdn 34"}));
  EXPECT_EQ(e.Text, "abc");
  EXPECT_EQ(e.Caret, 3);
  Key(e, kEsc);
  EXPECT_EQ(e.Text, "");
  EXPECT_EQ(e.Caret, 0);
  // Without input the editor ignores keys and characters.
  e.InputEnabled = 0;
  Type(e, "x");
  Key(e, kEnter);
  EXPECT_EQ(e.Text, "");
  EXPECT_EQ(fired.size(), 4u);
}

TEST_F(EditorTest, OverwriteModeReplacesTheNextCharacter) {
  Tgk_Editor e;
  Place(e);
  e.SetText("a同b");
  Key(e, kHome);
  Key(e, kIns);
  EXPECT_FALSE(e.InsertMode);
  Type(e, "x");
  EXPECT_EQ(e.Text, "x同b");
  Type(e, "y");  // a double-byte character is replaced whole
  EXPECT_EQ(e.Text, "xyb");
  Type(e, "意");
  EXPECT_EQ(e.Text, "xy意");
  Type(e, "z");  // at the end: appended
  EXPECT_EQ(e.Text, "xy意z");
  EXPECT_EQ(e.Caret, 5);
}

// The shown slice, through the text drawer.
std::vector<std::string> DrawnTexts(Tgk_Editor& e, Surface& s) {
  std::vector<std::string> out;
  WidgetTextObserver = [&](const WidgetTextDraw& d) { out.push_back(d.Text); };
  e.Paint(s);
  WidgetTextObserver = nullptr;
  return out;
}

TEST_F(EditorTest, WindowScrollsToKeepTheCaretVisible) {
  Surface s(800, 600);
  Tgk_Editor e;
  e.SetBounds(0, 0, 86, 20);  // (86 - 6) / 8 = 10 cells
  ASSERT_EQ(e.VisibleChars, 10);
  std::string text;
  for (int i = 0; i < 30; ++i) text.push_back(static_cast<char>('A' + i % 26));
  e.SetText(text);
  EXPECT_EQ(e.Column, 10);
  EXPECT_EQ(DrawnTexts(e, s), std::vector<std::string>{text.substr(20)});
  Key(e, kLeft, 9);
  EXPECT_EQ(e.Column, 1);
  EXPECT_EQ(e.Caret, 21);
  Key(e, kLeft);  // at the left edge: four characters stay before the caret
  EXPECT_EQ(e.Caret, 20);
  EXPECT_EQ(e.Column, 4);
  EXPECT_EQ(DrawnTexts(e, s), std::vector<std::string>{text.substr(16, 10)});
  Key(e, kHome);
  EXPECT_EQ(e.Column, 0);
  EXPECT_EQ(DrawnTexts(e, s), std::vector<std::string>{text.substr(0, 10)});
  Key(e, kRight, 10);
  EXPECT_EQ(e.Column, 10);
  Key(e, kRight);  // past the right edge: four cells stay after the caret
  EXPECT_EQ(e.Caret, 11);
  EXPECT_EQ(e.Column, 6);

  // Three before a double-byte character: four would start inside it.
  e.SetText("abcdefgh同ijklmnopqrstu");  // 23 bytes
  EXPECT_EQ(e.Column, 10);
  Key(e, kLeft, 9);
  ASSERT_EQ(e.Caret, 14);
  ASSERT_EQ(e.Column, 1);
  Key(e, kLeft);
  EXPECT_EQ(e.Caret, 13);
  EXPECT_EQ(e.Column, 3);
  EXPECT_EQ(DrawnTexts(e, s), std::vector<std::string>{"ijklmnopqr"});
}

TEST_F(EditorTest, EndShowsTheLastCellsWithoutSplittingACharacter) {
  Surface s(800, 600);
  Tgk_Editor e;
  e.SetBounds(0, 0, 86, 20);
  e.SetText("abcdefghijklmnopqrs同");  // 21 bytes; the window would start at byte 12
  EXPECT_EQ(e.Column, 10);
  EXPECT_EQ(DrawnTexts(e, s), std::vector<std::string>{"lmnopqrs同"});
  e.SetText("abcdefghijk同lmnopqrs");  // 21 bytes, byte 11 ends "k"
  EXPECT_EQ(e.Column, 10);
  e.SetText("abcdefghij同lmnopqrst");  // position 11 is inside 同: one cell less
  EXPECT_EQ(e.Column, 9);
  const auto drawn = DrawnTexts(e, s);
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0], "lmnopqrst");
}

TEST_F(EditorTest, RightAlignedNumbersAreDrawnFromTheRightEnd) {
  Surface s(800, 600);
  Tgk_Editor e;
  e.SetAlignment(2);
  e.SetBounds(10, 0, 90, 20);  // (90 - 6) / 8 = 10 cells, remainder 4
  ASSERT_EQ(e.TextStartX, 10 + 90 - 4 - 2);
  e.SetInputKind(1);
  Type(e, "123");
  std::vector<WidgetTextDraw> draws;
  WidgetTextObserver = [&](const WidgetTextDraw& d) { draws.push_back(d); };
  e.Paint(s);
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_EQ(draws[0].Text, "123");
  EXPECT_EQ(draws[0].X, 94 - 24);
  Key(e, kHome);
  EXPECT_EQ(e.Column, 7);
  Key(e, kEnd);
  EXPECT_EQ(e.Column, 10);
}

TEST_F(EditorTest, CaptionAndCaretPlaces) {
  Surface s(800, 600);
  Tgk_Editor e;
  e.SetCaption("名:");  // 3 bytes: 24 pixels
  e.SetBounds(20, 30, 130, 25);
  EXPECT_EQ(e.CaptionX, 22);
  EXPECT_EQ(e.VisibleChars, (130 - 24 - 6) / 8);
  EXPECT_EQ(e.TextStartX, 20 + 24 + 4);
  EXPECT_EQ(e.TextY, 30 + (25 - 15) / 2);
  std::vector<WidgetTextDraw> draws;
  WidgetTextObserver = [&](const WidgetTextDraw& d) { draws.push_back(d); };
  e.Paint(s);
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_EQ(draws[0].Text, "名:");
  EXPECT_EQ(draws[0].TextColor, 0x07E0);
}

TEST_F(EditorTest, LinkNamesAreDrawnOverTheTextInYellowCutToTheWindow) {
  Surface s(800, 600);
  Tgk_Editor e;
  e.SetBounds(0, 0, 86, 20);  // 10 cells
  e.SetText("abcdefgh" + Marker(0x0102) + "z");  // "abcdefgh【宝刀】z": 17 bytes
  Key(e, kHome);
  std::vector<WidgetTextDraw> draws;
  WidgetTextObserver = [&](const WidgetTextDraw& d) { draws.push_back(d); };
  e.Paint(s);
  ASSERT_EQ(draws.size(), 2u);
  EXPECT_EQ(draws[0].Text, "abcdefgh【");
  EXPECT_EQ(draws[1].Text, "【");  // the part of the name inside the window
  EXPECT_EQ(draws[1].TextColor, 0xFFE0);
  EXPECT_EQ(draws[1].X, draws[0].X + 8 * 8);
  draws.clear();
  Key(e, kEnd);
  e.Paint(s);
  ASSERT_EQ(draws.size(), 2u);
  EXPECT_EQ(draws[0].Text, "h【宝刀】z");
  EXPECT_EQ(draws[1].Text, "【宝刀】");
  EXPECT_EQ(draws[1].X, draws[0].X + 8);
  // A name that starts before the window shows its visible tail at the start.
  e.SetText("ab" + Marker(0x0102) + "cdefghij");
  draws.clear();
  e.Paint(s);
  ASSERT_EQ(draws.size(), 2u);
  EXPECT_EQ(draws[0].Text, "】cdefghij");
  EXPECT_EQ(draws[1].Text, "】");
  EXPECT_EQ(draws[1].X, draws[0].X);
}

TEST_F(EditorTest, BackgroundPictureDecidesTheHover) {
  MemoryPicSource pics;
  std::vector<uint16_t> px(30 * 20, 0x1234);
  px[0] = 0;  // a hole at the picture's corner
  pics.Add("yes003", 30, 20, px);
  WidgetPics = &pics;
  struct Probe : Tgk_Editor {
    using Tgk_Editor::HitTest;
  } e;
  e.SetBounds(50, 50, 20, 20);
  EXPECT_TRUE(e.HitTest(51, 51));   // no picture: the rectangle
  EXPECT_FALSE(e.HitTest(75, 51));
  e.SetBackPicture("yes003");
  EXPECT_FALSE(e.HitTest(40, 50));  // the hole, 10 pixels left of the editor
  EXPECT_TRUE(e.HitTest(41, 50));
  EXPECT_TRUE(e.HitTest(45, 51));   // left of the editor, on its picture
  EXPECT_FALSE(e.HitTest(72, 51));  // past the picture
  WidgetPics = nullptr;
}

TEST_F(EditorTest, Big5PairsAreConvertedOutsideASimplifiedLocale) {
  ScopedLocaleName other("en_US.UTF-8");
  Tgk_Editor e;
  Place(e);
  const std::string pair("\xA4\x40", 2);
  Type(e, pair);
  EXPECT_EQ(e.Text, Big5ToGb(pair));
}

TEST_F(EditorTest, PasswordEditorShowsStarsAndIsWiped) {
  Surface s(800, 600);
  Tgk_PasswdEditor p;
  Place(p);
  Type(p, "secret");
  std::vector<std::string> drawn;
  WidgetTextObserver = [&](const WidgetTextDraw& d) { drawn.push_back(d.Text); };
  p.Paint(s);
  EXPECT_EQ(drawn, std::vector<std::string>{"******"});
  // The caret blinks every sixth frame.
  p.Focused = 1;
  std::vector<int> phases;
  for (int i = 0; i < 12; ++i) {
    p.Paint(s);
    phases.push_back(p.CaretPhase);
  }
  EXPECT_EQ(phases, (std::vector<int>{0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 0}));
  p.Wipe();
  EXPECT_EQ(p.Text, "");
  EXPECT_EQ(p.Caret, 0);
}

// Random typing, caret moves and deletions never leave the caret inside a
// character and keep the text valid GBK (links count as whole units).
TEST_F(EditorTest, RandomEditingKeepsCaretOnCharacterBoundaries) {
  std::mt19937 rng(12345);
  Surface s(800, 600);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  for (int round = 0; round < 40; ++round) {
    Tgk_Editor e;
    e.SetBounds(0, 0, pick(40, 200), 20);
    if (pick(0, 2) == 0) e.SetMaxLength(pick(1, 40));
    if (pick(0, 3) == 0) {
      e.SetAlignment(2);
      e.Relayout();
    }
    for (int op = 0; op < 300; ++op) {
      switch (pick(0, 9)) {
        case 0:
        case 1:
        case 2: {  // a double-byte character, typed as two bytes
          int trail = pick(0x40, 0xFE);
          if (trail == 0x7F) trail = 0x80;
          e.CharInput(static_cast<uint8_t>(pick(0x81, 0xFE)));
          e.CharInput(static_cast<uint8_t>(trail));
          break;
        }
        case 3:
          e.CharInput(static_cast<uint8_t>(pick(0x20, 0x7E)));
          break;
        case 4:
          if (e.CanAddLink) InsertEditorText(e, Marker(pick(0, 1) ? 500 : 0x0102));
          break;
        case 5: Key(e, kLeft); break;
        case 6: Key(e, kRight); break;
        case 7: Key(e, pick(0, 1) ? kBack : kDel); break;
        case 8: Key(e, pick(0, 1) ? kHome : kEnd); break;
        default: Key(e, pick(0, 4) == 0 ? kIns : kRight); break;
      }
      ASSERT_FALSE(e.LeadPending);
      ASSERT_GE(e.Caret, 0);
      ASSERT_LE(e.Caret, e.DisplayLength);
      ASSERT_TRUE(e.IsBoundary(e.Caret)) << "round " << round << " op " << op;
      ASSERT_LE(e.LinkCount, 5);
      for (int i = 0; i < e.LinkCount; ++i) {
        const int32_t start = e.Links[i].position;
        const int32_t end = start + static_cast<int32_t>(e.Links[i].name.size());
        ASSERT_FALSE(e.Caret > start && e.Caret < end);
      }
      ASSERT_EQ(e.RawCaret, e.RawOf(e.Caret));
      // The stored text: markers of six bytes, GBK pairs, printable bytes.
      const std::string& t = e.Text;
      for (size_t i = 0; i < t.size();) {
        const auto b = static_cast<uint8_t>(t[i]);
        if (b == 0) {
          ASSERT_LE(i + 6, t.size());
          i += 6;
        } else if (b >= 0x81) {
          ASSERT_LT(i + 1, t.size()) << "lead byte at the end";
          const auto tr = static_cast<uint8_t>(t[i + 1]);
          ASSERT_TRUE(tr >= 0x40 && tr <= 0xFE && tr != 0x7F);
          i += 2;
        } else {
          ASSERT_GE(b, 0x20);
          ++i;
        }
      }
      e.Paint(s);
    }
  }
}

}  // namespace
