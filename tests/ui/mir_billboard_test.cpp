// The ranking boards driven through the window manager: the menu's groups,
// the codes a click sends, the board message and its labels.
#include "ui/mir_billboard.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "res/const_texts.h"
#include "tables.h"
#include "ui_fixture.h"

namespace {

// Packs one board entry as the parser reads it: a length byte, the name's bytes, then the value in
// eight bytes, lowest first. Entry("n1", 1) gives 02 'n' '1' 01 and seven zero bytes, 11 in all.
// The length is a single byte, so a name must stay under 256 bytes.
std::string Entry(const std::string& name, uint64_t value) {
  std::string s(1, static_cast<char>(name.size()));
  s += name;
  for (int b = 0; b < 8; ++b) s += static_cast<char>((value >> (8 * b)) & 0xFF);
  return s;
}

class BoardTest : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    std::vector<databuilder::WorldTextEntry> sects;
    for (int i = 0; i < 16; ++i) sects.push_back({"SpacedSectNames", i, "派 " + std::to_string(i)});
    const std::vector<uint8_t> file = databuilder::WorldTextFile(sects);
    LoadWorldTextsFromBytes(file);
    BoardChoiceSender = [this](uint8_t code) { sent.push_back(code); };
  }
  void TearDown() override {
    // The sender captures this fixture, so it is cleared before the fixture goes away.
    BoardChoiceSender = nullptr;
    Frame();  // frees what the boards queued
    // The pointer is null once a board has closed, so these deletes only reach boards that a test
    // left open.
    delete BoardMenuWindow;
    delete RankingBoardWindow;
    UiFixture::TearDown();
    LoadWorldTextsFromBytes({});
  }
  // Clicks the middle of a shown entry of the open menu.
  void ClickEntry(int32_t i) {
    const Rect box = BoardMenuWindow->EntryBox(i);
    const int32_t x = (box.left + box.right) / 2, y = box.top + 8;
    Point(x, y);
    M().MouseDown(0, 0, x, y);
    M().MouseUp(0, 0, x, y);
  }
  std::vector<int> sent;
};

TEST_F(BoardTest, CommonBoardClicksSendTheirCodesAndCloseTheMenu) {
  struct Case {
    int32_t entry;
    const char* name;
    int code;
  };
  // The codes do not simply follow the entry number: entries 0 and 6 give entry + 2, entry 7 gives
  // 10, and entries 8 and 9 jump to 40 and 41.
  const Case cases[] = {{0, "十大恶人", 2}, {6, "十大组织", 8}, {7, "十大历练", 10},
                        {8, "十大金头脑", 40}, {9, "十大名官", 41}};
  for (const Case& c : cases) {
    ASSERT_TRUE(OpenBoardMenu(1));
    // The click sets BoardMenuWindow to null, so the menu is remembered here. The object itself
    // lives on until the next frame, which is why Visible can still be read after the click.
    TMir_billboard* menu = BoardMenuWindow;
    EXPECT_EQ(M().ModalForm, menu);
    EXPECT_EQ(menu->EntryNames[static_cast<size_t>(c.entry)], c.name);
    sent.clear();
    ClickEntry(c.entry);
    EXPECT_EQ(sent, std::vector<int>{c.code}) << c.name;
    EXPECT_EQ(BoardMenuWindow, nullptr);
    EXPECT_EQ(menu->Visible, 0);
    EXPECT_EQ(M().ModalForm, nullptr);
    Frame();
    // After the frame the pointer is only compared, never followed.
    EXPECT_EQ(M().Forms.IndexOf(menu), -1);
  }
}

TEST_F(BoardTest, GroupCodesAndAClickBesideTheEntries) {
  EXPECT_EQ(TMir_billboard::CodeOf(2, 0), 12);
  EXPECT_EQ(TMir_billboard::CodeOf(2, 10), 22);
  EXPECT_EQ(TMir_billboard::CodeOf(3, 16), 39);
  EXPECT_EQ(TMir_billboard::CodeOf(3, 17), -1);
  ASSERT_TRUE(OpenBoardMenu(2));
  EXPECT_EQ(BoardMenuWindow->EntryCount, 11);
  EXPECT_EQ(BoardMenuWindow->ThumbStep, 222);
  Point(300, 430);  // inside the window, beside every entry
  M().MouseDown(0, 0, 300, 430);
  EXPECT_TRUE(sent.empty());
  EXPECT_NE(BoardMenuWindow, nullptr);
  // Only one menu at a time, and none for an unknown group.
  EXPECT_FALSE(OpenBoardMenu(1));
  // The open menu has to go first; otherwise the refusal below would come from it and not from the
  // unknown group 4.
  BoardMenuWindow->Close();
  EXPECT_FALSE(OpenBoardMenu(4));
}

TEST_F(BoardTest, SectGroupShowsNineAndEightEntries) {
  ASSERT_TRUE(OpenBoardMenu(3));
  TMir_billboard& menu = *BoardMenuWindow;
  // The sixteen sect names loaded in SetUp plus one last entry for players without a sect.
  EXPECT_EQ(menu.ShownCount, 17);
  EXPECT_EQ(menu.EntryNames[16], "无 门 派");
  EXPECT_EQ(menu.ThumbStep, 222 / 5);
  int left = 0, right = 0;
  for (int32_t i = 0; i < menu.ShownCount; ++i) {
    const Rect box = menu.EntryBox(i);
    ((box.left + box.right) / 2 - menu.Left < 130 ? left : right) += 1;
  }
  EXPECT_EQ(left, 9);
  EXPECT_EQ(right, 8);
  // Entry 9 opens the second column at the same height as the first. Entry 16 is the eighth of
  // that column, seven steps of 22 further down: 55 + 154 = 209.
  EXPECT_EQ(menu.EntryBox(9).top, menu.Top + 55);
  EXPECT_EQ(menu.EntryBox(16).top, menu.Top + 55 + 22 * 7);
  ClickEntry(16);
  EXPECT_EQ(sent, std::vector<int>{39});
}

TEST_F(BoardTest, BoardMessageFillsTheLabels) {
  std::string payload(1, '\x28');  // code 40
  // The middle entry has the value 0 to show that its name still appears, but without a hint.
  payload += Entry("甲", 12345) + Entry("乙", 0) + Entry("丙", 7);
  ASSERT_TRUE(ShowRankingBoard(payload));
  TMir_TenBoard& board = *RankingBoardWindow;
  // Message codes are not the codes a click sends: this title arrives as 40, while its menu entry
  // sends 41.
  EXPECT_EQ(board.Title, "十大名官");
  EXPECT_EQ(M().ModalForm, &board);
  Frame();
  const char* names[] = {"甲", "乙", "丙"};
  for (size_t i = 0; i < 10; ++i) {
    const TMir_Label& l = *board.Labels[i];
    EXPECT_EQ(l.Caption, i < 3 ? names[i] : "") << i;
    const bool hinted = i == 0 || i == 2;
    EXPECT_EQ(l.HintEnabled, hinted ? 1 : 0) << i;
    EXPECT_EQ(l.Hint, i == 0 ? "12345" : i == 2 ? "7" : "") << i;
  }
  EXPECT_EQ(board.Labels[5]->Left, 297);
  EXPECT_EQ(board.Labels[5]->Top, 132);
  // A second board message is ignored while the board is open.
  EXPECT_FALSE(ShowRankingBoard(payload));
  EXPECT_FALSE(OpenBoardMenu(1));
  board.Close();
  // Closing clears the pointer and the modal form at once, without waiting for a frame.
  EXPECT_EQ(RankingBoardWindow, nullptr);
  EXPECT_EQ(M().ModalForm, nullptr);
}

TEST_F(BoardTest, BadCodesAndShortPayloads) {
  // The codes are 0, 38 and 41, next to an empty payload. 37 and 40 are accepted elsewhere in
  // these tests, so 38 and 41 lie just past valid ones.
  for (const std::string& p : {std::string(), std::string(1, '\0'), std::string(1, '\x26'), std::string(1, '\x29')}) {
    EXPECT_FALSE(ShowRankingBoard(p)) << p.size();
    EXPECT_EQ(RankingBoardWindow, nullptr);
  }
  std::string title;
  // Code 21 is the first sect, text index 0. Code 37 is sixteen further, past the loaded sects,
  // and gives the title for no sect.
  EXPECT_TRUE(RankingBoardTitle(21, title));
  EXPECT_EQ(title, "派 0");
  EXPECT_TRUE(RankingBoardTitle(37, title));
  EXPECT_EQ(title, "无 门 派");
  EXPECT_TRUE(RankingBoardTitle(9, title));
  EXPECT_EQ(title, "十大导师");
  // A name longer than the payload is cut; a value cut short counts missing bytes as 0.
  auto e = ParseRankingEntries(std::string("\x09" "abc", 4));
  EXPECT_EQ(e[0].Name, "abc");
  EXPECT_EQ(e[0].Value, 0);
  // The literal is split because 'a' is a hex digit and would otherwise join the escape before it.
  // Only two value bytes follow the name: 05 + 01 * 256 = 0x0105.
  e = ParseRankingEntries(std::string("\x01" "a\x05\x01", 4));
  EXPECT_EQ(e[0].Name, "a");
  EXPECT_EQ(e[0].Value, 0x0105);
  EXPECT_EQ(e[1].Name, "");
  // More than ten entries: the rest is not read.
  std::string many;
  for (int i = 0; i < 12; ++i) many += Entry("n" + std::to_string(i), static_cast<uint64_t>(i));
  e = ParseRankingEntries(many);
  EXPECT_EQ(e[9].Name, "n9");
  EXPECT_EQ(e[9].Value, 9);
}

}  // namespace
