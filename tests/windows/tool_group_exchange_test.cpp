// The tool-group exchange: the tools drawn for the hovered group, the
// question and the request; and the figure-guess time-out.
#include "windows/tool_group_exchange.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bank_fixture.h"
#include "ui/gk_cursor.h"
#include "ui/mir_form.h"
#include "ui/widget_text.h"

namespace {

// Checks the tool-group exchange from drawing to request, then the figure guess that ends with the
// cursor lock. The fixture puts nine named tools into the shared item tables, so group contents
// resolve to short names in both the drawn list and the question. Choosing a row only asks; the
// request goes out once the answer comes back with the matching tag.
class ToolGroupTest : public ItemServicesTest {
 protected:
  static constexpr uint16_t kFirstIndex = 200;
  ToolGroupTest() {
    const std::vector<std::pair<uint16_t, const char*>> tools = {
        {45317, "T1"}, {45318, "T2"}, {45319, "T3"}, {45320, "T4"}, {45349, "C1"},
        {45350, "C2"}, {45315, "W1"}, {45358, "W2"}, {45354, "W3"}};
    for (size_t i = 0; i < tools.size(); ++i) {
      const auto index = static_cast<uint16_t>(kFirstIndex + i);
      // The table is shared by the whole program, so the old records are kept here and put back by
      // the destructor.
      saved_.push_back(ItemTable[index]);
      ItemTable[index] = ItemRecord{};
      ItemTable[index].SetId(tools[i].first);
      ItemTable[index].SetName(tools[i].second);
      ItemIdIndex[tools[i].first] = index;
      ids_.push_back(tools[i].first);
    }
    list.SetBounds(280, 85, 411, 368);
    WidgetTextObserver = [this](const WidgetTextDraw& d) { draws.push_back(d); };
  }
  ~ToolGroupTest() override {
    // The observer captures this, so it must be gone before the fixture is.
    WidgetTextObserver = nullptr;
    for (size_t i = 0; i < ids_.size(); ++i) {
      ItemIdIndex[ids_[i]] = 0;
      ItemTable[kFirstIndex + i] = saved_[i];
    }
  }
  // Returns the texts drawn for a zero-based group and checks their layout on the way. The size of
  // out is the row of the current draw: with Top at 85 the rows lie at 205, 225 and so on.
  std::vector<std::string> DrawnNames(int32_t index) {
    draws.clear();
    handler.Target = &screen;
    DrawToolGroupItems(list, index);
    std::vector<std::string> out;
    for (const WidgetTextDraw& d : draws) {
      EXPECT_EQ(d.X, list.Left + 220);
      EXPECT_EQ(d.Y, list.Top + 120 + 20 * static_cast<int32_t>(out.size()));
      EXPECT_EQ(d.TextColor, 0x07FF);
      out.push_back(d.Text);
    }
    return out;
  }

  TMir_Form list;
  std::vector<WidgetTextDraw> draws;
  std::vector<ItemRecord> saved_;
  std::vector<uint16_t> ids_;
};

TEST_F(ToolGroupTest, TheHoveredGroupShowsItsTools) {
  EXPECT_EQ(DrawnNames(0), (std::vector<std::string>{"T1", "T2", "T3", "T4"}));
  EXPECT_EQ(DrawnNames(2), (std::vector<std::string>{"C1", "C2"})) << "a group ends at its first 0";
  EXPECT_TRUE(DrawnNames(-1).empty());
  // Groups run from 0 to 26, so 27 is the first index past the end.
  EXPECT_TRUE(DrawnNames(27).empty());
  EXPECT_EQ(std::string(ToolGroupNames[26]), "进阶星系伐木工具组");
}

TEST_F(ToolGroupTest, ConfirmingTheLastGroupSendsItsTag) {
  ConfirmToolGroupExchange(list, 28);
  ConfirmToolGroupExchange(list, 0);
  EXPECT_TRUE(confirm.Question.empty()) << "rows outside 1..27 ask nothing";
  ConfirmToolGroupExchange(list, 27);
  EXPECT_EQ(confirm.Question, "确定要兑换W1,W2,W3?");
  // Rows count from 1 and the tag is the row plus 2: row 27 is group 26 with tag 29.
  EXPECT_EQ(confirm.AnswerTag, 29);
  AnswerTag(false, 29);
  EXPECT_TRUE(Sent(163, 8).empty());
  ConfirmToolGroupExchange(list, 27);
  AnswerTag(true, 29);
  // The length is given because the message holds zero bytes, at which a plain C string would end.
  EXPECT_EQ(Sent(163, 8), (std::vector<std::string>{std::string("\xA3\x12\x7F\xE3\x00\x00\xC8\x1D", 8)}));
}

TEST_F(ToolGroupTest, TheListHooksReachTheCallbacks) {
  InstallToolGroupCallbacks(list);
  ASSERT_TRUE(list.OnChoose);
  ASSERT_TRUE(list.OnHover);
  list.OnChoose(list.ChooseContext, 1);
  EXPECT_EQ(confirm.Question, "确定要兑换T1,T2,T3,T4?");
  EXPECT_EQ(confirm.AnswerTag, 3);
}

TEST_F(ToolGroupTest, TheGuessedFigureIsTakenWhenTheLockRunsOut) {
  Tgk_Cursor cursor;
  // The cursor must be in place before the guess starts, since the guess changes its shape and the
  // lock runs out in its Update.
  GameCursor = &cursor;
  StartFigureGuess(321);
  EXPECT_EQ(stage.PendingFigure, 321);
  EXPECT_EQ(cursor.LastShapeFile, "cursor\\cur40_02.ani");
  FrameNow += 5000;
  cursor.Update();
  EXPECT_EQ(roster.OwnCharacter().Disguised, 0) << "not before more than 5,000 ms";
  FrameNow += 1;
  cursor.Update();
  EXPECT_EQ(roster.OwnCharacter().Disguised, 1);
  EXPECT_EQ(roster.OwnCharacter().DisguiseCode, 321);
  EXPECT_TRUE(Noticed("猜错了"));
  EXPECT_EQ(cursor.Busy, 0) << "the lock ends";
  // The cursor is local to this test, so the global pointer must not outlive it.
  GameCursor = nullptr;
}

}  // namespace
