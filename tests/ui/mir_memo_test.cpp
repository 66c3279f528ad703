// The small multi-line editor: line breaks while typing, row limit, joins,
// rewrapping and overwrite.
#include "ui/mir_memo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/code_page.h"
#include "text/code_tables.h"

namespace {

// Holds one memo with a GBK locale around it. The locale is declared first, so it is in force
// before the memo is built and until after it is destroyed.
class MemoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    memo.SetBounds(0, 0, 300, 200);  // RowLimit 200 / 17 - 1 = 10
    memo.SetMaxLength(100);
  }
  void Type(const std::string& bytes) {
    // Feeds single bytes, so a double-byte character reaches the memo as two separate calls.
    for (char c : bytes) memo.CharInput(static_cast<uint8_t>(c));
  }
  void Key(uint16_t k, int times = 1) {
    for (int i = 0; i < times; ++i) {
      // A new copy for each press keeps k unchanged for the repeats.
      uint16_t key = k;
      memo.KeyDown(key, 0);
    }
  }
  // Loads a text the way the owning windows do.
  void Load(std::vector<std::string> lines, int32_t index, int32_t caret) {
    // SetText gets the line that LineIndex points to, so the edited text and Lines agree. The
    // caret is set last.
    memo.Lines = std::move(lines);
    memo.LineIndex = index;
    memo.SetText(memo.Lines[static_cast<size_t>(index)]);
    memo.Caret = caret;
  }
  ScopedLocaleName locale_{"zh_CN.GBK"};
  TMir_Memo memo;
};

TEST_F(MemoTest, TypingPastTheLineMovesOnToTheNextLine) {
  EXPECT_EQ(memo.RowLimit, 10);
  Type(std::string(40, 'a'));
  ASSERT_EQ(memo.Lines.size(), 2u);
  // The break comes after 29 single bytes, and the caret follows the typing onto the second line:
  // 40 - 29 = 11.
  EXPECT_EQ(memo.Lines[0], std::string(29, 'a'));
  EXPECT_EQ(memo.Lines[1], std::string(11, 'a'));
  EXPECT_EQ(memo.LineIndex, 1);
  EXPECT_EQ(memo.Caret, 11);
}

TEST_F(MemoTest, PiecesKeepDoubleByteCharactersWhole) {
  struct Case {
    std::string text;
    size_t piece;
  };
  const Case cases[] = {
      {std::string(40, 'a'), 29},
      {std::string(29, 'a') + "同" + "b", 29},  // starts at byte 30: next piece
      {std::string(28, 'a') + "同" + "b", 30},  // starts at byte 29: stays
      {"同同同同同同同同同同同同同同同同", 30},
  };
  // Sixteen double-byte characters are 32 bytes; the cut falls after the fifteenth, at 30, and
  // never inside a pair.
  for (const auto& c : cases) EXPECT_EQ(memo.PieceLength(c.text), c.piece) << c.text.size();
  memo.Lines = {std::string(20, 'a'), std::string(12, 'b') + "同同" + std::string(12, 'c')};
  // The lines are treated as running text: nine of the twelve "b" move up to fill the first line
  // to 29, and the other three start the second.
  memo.RewrapAll();
  ASSERT_EQ(memo.Lines.size(), 2u);
  EXPECT_EQ(memo.Lines[0], std::string(20, 'a') + std::string(9, 'b'));
  EXPECT_EQ(memo.Lines[1], std::string(3, 'b') + "同同" + std::string(12, 'c'));
  // A line length of 1 still cuts one character per piece.
  memo.MaxLineBytes = 1;
  memo.Lines = {"abc"};
  memo.RewrapAll();
  EXPECT_EQ(memo.Lines, (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(MemoTest, RowLimitStopsEnterAndTypingOnTheLastRow) {
  memo.RowLimit = 4;
  for (int i = 0; i < 5; ++i) {
    Type("x");
    Key(13);
  }
  EXPECT_EQ(memo.Lines.size(), 4u);
  EXPECT_EQ(memo.LineIndex, 3);
  Type(std::string(40, 'y'));
  // Enter did nothing on line 3, so both last "x" are there; the caret stops at byte 28.
  EXPECT_EQ(memo.Lines[3], "xx" + std::string(26, 'y'));
  EXPECT_EQ(memo.Lines.size(), 4u);
}

TEST_F(MemoTest, EnterSplitsTheLineAtTheCaret) {
  std::vector<std::string> fired;
  memo.OnEnter = [&](uint16_t k, uint8_t) { fired.push_back(std::to_string(k)); };
  Type("abcdef");
  // Two steps left take the caret from 6 to 4, between "d" and "e".
  Key(37, 2);
  Key(13);
  EXPECT_EQ(memo.Lines, (std::vector<std::string>{"abcd", "ef"}));
  EXPECT_EQ(memo.LineIndex, 1);
  EXPECT_EQ(memo.Caret, 0);
  Key(13);  // at 0: an empty line after the current one
  EXPECT_EQ(memo.Lines, (std::vector<std::string>{"abcd", "ef", ""}));
  EXPECT_EQ(memo.LineIndex, 2);
  // The handler fires for both Enters, the split as well as the empty line.
  EXPECT_EQ(fired.size(), 2u);
}

TEST_F(MemoTest, BackspaceJoinsOnlyOntoAShortPreviousLine) {
  struct Case {
    std::vector<std::string> lines;
    std::vector<std::string> after;
    int32_t index, caret;
  };
  const Case cases[] = {
      {{std::string(30, 'a'), "bbb"}, {std::string(30, 'a'), "bbb"}, 1, 0},  // full line: nothing
      {{"ab", "cd"}, {"abcd"}, 0, 2},
      {{"ab", "", "cd"}, {"ab", "cd"}, 0, 2},  // an empty line is removed
      {{""}, {""}, 0, 0},
  };
  for (const auto& c : cases) {
    // The three-line case starts on its empty middle line, the others on their last line, each
    // with the caret at 0.
    Load(c.lines, static_cast<int32_t>(c.lines.size() == 3 ? 1 : c.lines.size() - 1), 0);
    Key(8);
    EXPECT_EQ(memo.Lines, c.after);
    EXPECT_EQ(memo.LineIndex, c.index);
    // After a join the caret stands where the two lines met, at the end of "ab".
    EXPECT_EQ(memo.Caret, c.caret);
  }
  // Inside a line Backspace removes one character, two bytes for GBK.
  Load({"a同b"}, 0, 3);
  Key(8);
  EXPECT_EQ(memo.Lines[0], "ab");
  EXPECT_EQ(memo.Caret, 1);
}

TEST_F(MemoTest, DeleteRemovesTheCharacterOrAnEmptyLine) {
  Load({"a同b", "", "cd"}, 0, 1);
  Key(46);
  EXPECT_EQ(memo.Lines[0], "ab");
  Key(40);
  EXPECT_EQ(memo.LineIndex, 1);
  Key(46);
  // On an empty line Delete takes away the line itself. "cd" moves up to index 1 and the caret
  // goes to its end.
  EXPECT_EQ(memo.Lines, (std::vector<std::string>{"ab", "cd"}));
  EXPECT_EQ(memo.LineIndex, 1);
  EXPECT_EQ(memo.Caret, 2);
  Key(38);
  EXPECT_EQ(memo.LineIndex, 0);
  EXPECT_EQ(memo.Caret, 2);
}

TEST_F(MemoTest, OverwriteReplacesWholeCharacters) {
  Load({"a同b"}, 0, 1);
  // Insert switches to overwriting. The single "x" then replaces both bytes of the character under
  // the caret, so the text shrinks from 4 bytes to 3.
  Key(45);
  Type("x");
  EXPECT_EQ(memo.Lines[0], "axb");
  EXPECT_EQ(memo.CurrentLength, 3);
  Type("意");
  EXPECT_EQ(memo.Lines[0], "ax意");
}

TEST_F(MemoTest, RefusedInput) {
  memo.ReadOnly = 1;
  Type("ab");
  EXPECT_EQ(memo.Lines[0], "");
  memo.ReadOnly = 0;
  memo.DigitsOnly = 1;
  Type("a1\r2");
  // The letter and the carriage return are dropped without stopping the digits around them.
  EXPECT_EQ(memo.Lines[0], "12");
  memo.DigitsOnly = 0;
  memo.SetMaxLength(3);
  Type("34");
  // There is room for one more byte, so "3" is taken and "4" is refused.
  EXPECT_EQ(memo.Lines[0], "123");
}

TEST_F(MemoTest, Big5PairIsStoredAsGbOutsideASimplifiedLocale) {
  ScopedLocaleName other("en_US.UTF-8");
  const std::string pair("\xA4\x40", 2);
  Type(pair);
  // The two bytes arrive one by one but are converted as a pair.
  EXPECT_EQ(memo.Lines[0], Big5ToGb(pair));
}

}  // namespace
