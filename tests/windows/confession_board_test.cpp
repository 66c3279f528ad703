// The confession board in the option list: the menu, the ranking with its
// pop, the senders' list and the fees.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "choice_lists_fixture.h"
#include "stage/gk_stagectrl.h"
#include "ui/mir_okcancelform.h"
#include "windows/confession_service.h"

namespace {

// Runs the confession board in the shared choice-list world. A test fills the stage's ranking or
// sender table with records built here, drives the list through its callbacks and reads back
// packets and notices. Opening the board empties both tables, so a test that needs records puts
// them in after OpenBoard. OnChoose counts rows from 1, while OnHover and PickBox count from 0.
class ConfessionBoardTest : public ChoiceListWorld {
 protected:
  // The day's cheer token and the confession token get records of their
  // own (a kind of the third page), so the inventory can find them.
  ConfessionBoardTest() {
    for (size_t i = 0; i < std::size(kTokens); ++i) {
      const auto at = static_cast<uint16_t>(kFirstTokenIndex + i);
      // The slot's present record is kept before it is overwritten, because ItemTable outlives the
      // test. The destructor puts it back but sets the id's index entry to 0.
      savedTokens_[i] = ItemTable[at];
      ItemTable[at] = ItemRecord{};
      ItemTable[at].SetId(kTokens[i]);
      ItemTable[at].SetName("Token");
      ItemTable[at].SetKind(20);
      ItemIdIndex[kTokens[i]] = at;
    }
  }
  ~ConfessionBoardTest() override {
    for (size_t i = 0; i < std::size(kTokens); ++i) {
      ItemTable[kFirstTokenIndex + i] = savedTokens_[i];
      ItemIdIndex[kTokens[i]] = 0;
    }
  }
  static constexpr uint16_t kCheerToken = 64589;
  static constexpr uint16_t kConfessionToken = 37280;
  static constexpr uint16_t kTokens[] = {kCheerToken, kConfessionToken};
  static constexpr size_t kFirstTokenIndex = std::size(kNamedItems) + 1;

  // Builds a fixed-width text field: a length byte, the text, then zeros. Field("abc", 9) gives 3,
  // a, b, c and five zeros. The bytes replaced and the bytes put in are equally many, so the width
  // holds.
  static std::string Field(const std::string& text, size_t width) {
    std::string f(width, '\0');
    f[0] = static_cast<char>(text.size());
    f.replace(1, std::min(text.size(), width - 1), text.substr(0, width - 1));
    return f;
  }
  static std::string Ranking(int cheers, int id, const std::string& name, const std::string& text,
                             const std::string& loved, const std::string& reply, const std::string& title) {
    std::string r = L(cheers) + L(id) + Field(name, 9) + Field(text, 255) + Field(loved, 9) + Field(reply, 251) +
                    Field(title, 31);
    // The texts take 9 + 255 + 9 + 251 + 31 = 555 bytes and the two leading numbers the rest. A
    // wrong width would shift the fields behind it. This is EXPECT because ASSERT cannot stand in
    // a function that returns a value.
    EXPECT_EQ(r.size(), Tgk_StageCtrl::ConfessionRecordSize);
    return r;
  }
  // Unlike a ranking record, this one has four zero bytes between the two names and ends with the
  // cheer count.
  static std::string Sender(int id, const std::string& name, const std::string& loved, int cheers) {
    return L(id) + Field(name, 9) + std::string(4, '\0') + Field(loved, 9) + W(cheers);
  }
  void Carry(uint16_t id) {
    const int page = ItemPage(id);
    // Pages count from 1 and the array from 0, so page 0 would index before the array. A failure
    // here leaves this helper, not the calling test.
    ASSERT_GE(page, 1) << id << " has no inventory page";
    InventoryPage& p = role.Pages[page - 1];
    p.Entries[p.Length++].ItemId = id;
    p.Count = p.Length;
  }
  void OpenBoard() {
    ShowConfessionMenu();
    // Sent() hands over the packets and empties the queue, so the two requests made by opening
    // stay out of later checks.
    Sent();
  }
  std::string Countdown(bool ok) {
    // Read before the click, which may close the box or change its question.
    const std::string q = box->Question;
    if (ok)
      box->OkClick();
    else
      box->CancelClick();
    return q;
  }

  // The list's own pop (the list owns and frees it).
  TValentNotePop& pop = *list.TextPop;

 private:
  ItemRecord savedTokens_[std::size(kTokens)];
};

TEST_F(ConfessionBoardTest, OpeningEmptiesTheTablesAndAsksForBoth) {
  // One old record in each table: if opening kept them, the choices below would list them instead
  // of giving the notice.
  stage->ConfessionRanking = {Ranking(1, 7, "a", "b", "c", "", "t")};
  stage->ConfessionSenders = {Sender(7, "a", "c", 1)};
  ShowConfessionMenu();
  EXPECT_EQ(Sent(), (std::vector<std::string>{B({49, 170, 1}), B({49, 170, 3})}));
  EXPECT_EQ(list.Rows.size(), 4u);
  EXPECT_EQ(list.Mode, 1);
  // Right after opening, before the server's lists: nothing to view or cheer.
  list.OnChoose(list.ChooseContext, 1);
  EXPECT_EQ(Notices(), std::vector<std::string>{"目前没有任何告白"});
  EXPECT_EQ(Sent(), std::vector<std::string>{B({49, 170, 1})});
  list.OnChoose(list.ChooseContext, 3);
  EXPECT_EQ(Notices(), std::vector<std::string>{"目前没有任何告白"});
  EXPECT_EQ(Sent(), std::vector<std::string>{B({49, 170, 3})});
}

// The record with id 0 ends the list, so "late" behind it is left out although its own id is not
// 0.
TEST_F(ConfessionBoardTest, TheRankingListsUntilTheFirstEmptyRecordAndHoverShowsTheLetter) {
  OpenBoard();
  // Markup and a stray lead byte in a typed letter are not drawn.
  stage->ConfessionRanking = {Ranking(12, 7, "Romeo", "[[[FontColor=Red]]]hi\xB0", "Juliet", "yes", "Vow"),
                              Ranking(3, 8, "Paris", "x", "Juliet", "", "Too"), Ranking(9, 0, "ghost", "", "", "", ""),
                              Ranking(1, 9, "late", "", "", "", "")};
  list.OnChoose(list.ChooseContext, 1);
  ASSERT_TRUE(list.Showing);
  EXPECT_EQ(list.Mode, 2);
  EXPECT_EQ(list.Caption, "告白排行榜");
  EXPECT_EQ(list.Rows, (std::vector<std::string>{"Romeo       Juliet     12", "Paris       Juliet     3"}));
  EXPECT_FALSE(list.OnChoose) << "a click on the ranking does nothing";
  list.OnHover(list.HoverContext, 0);
  ASSERT_TRUE(pop.Visible);
  EXPECT_EQ(pop.Lines, (std::vector<std::string>{"", "告白者：Romeo", "对象 ： Juliet", "标题：Vow", "内容：hi", "",
                                                 "Juliet 的回覆：", "yes"}));
  list.OnHover(list.HoverContext, 1);
  EXPECT_EQ(pop.Lines.back(), "") << "no reply, no reply lines";
  for (int index : {-1, 2, 100}) {
    // Row 0 is hovered first so that the pop is showing and its hiding can be seen. With two rows,
    // index 2 is the first one past the end.
    list.OnHover(list.HoverContext, 0);
    list.OnHover(list.HoverContext, index);
    EXPECT_FALSE(pop.Visible) << index;
  }
}

TEST_F(ConfessionBoardTest, LettersSplitIntoPopLinesOnCharacterBoundaries) {
  std::string sixty;
  for (int i = 0; i < 30; ++i) sixty += "爱";
  // The heading has 6 bytes and the thirty characters 60, together 66 = 26 + 26 + 14. The sizes
  // fit a line that closes once it holds 25 bytes: single bytes stop at 25, double-byte characters
  // at 26.
  const std::vector<std::string> lines = SplitConfessionText("内容：" + sixty);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].size(), 26u);
  EXPECT_EQ(lines[1].size(), 26u);
  EXPECT_EQ(lines[2].size(), 14u);
  EXPECT_EQ(SplitConfessionText(std::string(30, 'a')), (std::vector<std::string>{std::string(25, 'a'), "aaaaa"}));
  EXPECT_TRUE(SplitConfessionText("").empty());
}

TEST_F(ConfessionBoardTest, CheeringNeedsTheTokenAndTheFee) {
  struct Case {
    const char* what;
    bool token;
    uint32_t money;
    bool ok;
    std::vector<std::string> sent;
    std::vector<std::string> notices;
  };
  const std::vector<Case> cases = {
      {"exactly the fee", true, 10000, true, {B({49, 170, 5}) + L(77)}, {}},
      {"one short", true, 9999, true, {}, {"身上金钱不足"}},
      {"no token today", false, 50000, true, {}, {"您今日已经加油过了。"}},
      {"cancelled", true, 50000, false, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Emptied for each case, or the token carried earlier would still be there in "no token
    // today".
    role.Pages[ItemPage(kCheerToken) - 1] = InventoryPage{};
    if (c.token) Carry(kCheerToken);
    role.Money = c.money;
    OpenBoard();
    // The second sender has id 0 and ends the list, which is why one row is expected.
    stage->ConfessionSenders = {Sender(77, "Romeo", "Juliet", 4), Sender(0, "x", "y", 1)};
    list.OnChoose(list.ChooseContext, 3);
    ASSERT_EQ(list.Rows, std::vector<std::string>{"Romeo       Juliet     4"});
    EXPECT_EQ(Sent(), std::vector<std::string>{B({49, 170, 3})});
    list.OnChoose(list.ChooseContext, 1);
    EXPECT_FALSE(list.Showing);
    // The question is expected in the refused cases too, so a missing fee or token does not keep
    // it from being put.
    EXPECT_EQ(Countdown(c.ok), "确定要为Romeo加油？需要手续费1万两");
    EXPECT_EQ(Sent(), c.sent);
    EXPECT_EQ(Notices(), c.notices);
  }
}

TEST_F(ConfessionBoardTest, DeletingAsksAndNeedsTheFee) {
  for (const auto& [money, sent, notice] :
       std::vector<std::tuple<uint32_t, std::vector<std::string>, std::vector<std::string>>>{
           {10000, {B({49, 170, 4})}, {}}, {9999, {}, {"身上金钱不足。"}}}) {
    role.Money = money;
    OpenBoard();
    list.OnChoose(list.ChooseContext, 4);
    EXPECT_EQ(Countdown(true), "确定要删除告白？ 需要手续费1万两。");
    EXPECT_EQ(Sent(), sent);
    EXPECT_EQ(Notices(), notice);
  }
  OpenBoard();
  list.OnChoose(list.ChooseContext, 4);
  Countdown(false);
  EXPECT_TRUE(Sent().empty());
}

// The board's event again while its ranking still shows (a second visit,
// or the event firing again): the menu opens as the menu, its four rows in
// its panel, and a click on the fourth asks for the deletion and sends it.
TEST_F(ConfessionBoardTest, OpeningTheBoardOverItsRankingShowsTheMenuWithItsFourRows) {
  role.Money = 10000;
  OpenBoard();
  stage->ConfessionRanking = {Ranking(12, 7, "Romeo", "hi", "Juliet", "", "Vow")};
  list.OnChoose(list.ChooseContext, 1);
  ASSERT_TRUE(list.Showing);
  ASSERT_EQ(list.Mode, 2);
  // Opened again without closing the ranking. This also drains the ranking's request, so the last
  // check sees the deletion alone.
  OpenBoard();
  EXPECT_EQ(list.Mode, 1);
  EXPECT_EQ(list.Caption, "您要使用下列哪一项功能");
  EXPECT_EQ(list.Width, 238);
  EXPECT_EQ(list.Height, 210);
  ASSERT_EQ(list.Rows.size(), 4u);
  for (int32_t line = 0; line < 4; ++line) {
    const Rect r = list.PickBox(line);
    EXPECT_TRUE(r.left >= list.Left && r.right <= list.Left + list.Width && r.top >= list.Top &&
                r.bottom <= list.Top + list.Height)
        << "row " << line + 1 << " outside the panel";
  }
  const Rect fourth = list.PickBox(3);
  // A click in the middle of the row's box goes through the list's own hit test, which a direct
  // OnChoose call would pass by.
  list.MouseDown(0, (fourth.left + fourth.right) / 2, (fourth.top + fourth.bottom) / 2);
  EXPECT_EQ(Countdown(true), "确定要删除告白？ 需要手续费1万两。");
  EXPECT_EQ(Sent(), std::vector<std::string>{B({49, 170, 4})});
}

TEST_F(ConfessionBoardTest, PublishingTwiceIsRefusedEvenWithEverythingElseMet) {
  Carry(kConfessionToken);
  role.Money = 200000;
  OpenBoard();
  // The player's own record stands second, so looking at the first sender is not enough. Token and
  // money are supplied so that the lack of either cannot cause the refusal.
  stage->ConfessionSenders = {Sender(1, "a", "b", 0), Sender(kOwnId, "Me", "b", 0)};
  list.OnChoose(list.ChooseContext, 2);
  EXPECT_EQ(Notices(), std::vector<std::string>{"您已经告白过了"});
}

}  // namespace
