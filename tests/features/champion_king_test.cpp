// The champion-king windows: the registration window's team, join, leave
// and member commands with their refusals and requests; the prize box's
// list of 169/175 (at most 600), the quantity prompt's checks against the
// first entry of the item, the take request, the scrolling and the close.
#include <gtest/gtest.h>

#include "champion_king_fixture.h"
#include "features/events/qz_kingbox.h"
#include "features/events/qz_kingform.h"
#include "features/orgs/gk_group.h"
#include "res/dgl_dirtyword.h"
#include "ui/gk_cursor.h"
#include "ui/gk_editor.h"
#include "ui/gk_okcancelform.h"
#include "ui/gk_textinputform.h"
#include "ui/widget_text.h"
#include "platform/surface.h"
#include "windows/chat_fixture.h"

namespace {

std::string KWord(uint16_t v) { return std::string{static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)}; }
std::string KPrizes(std::initializer_list<std::pair<uint16_t, uint16_t>> entries) {
  std::string s(1, static_cast<char>(175));
  for (const auto& [item, count] : entries) s += KWord(item) + KWord(count);
  return s;
}

using KingBoxTest = KingWindowsWorld;

TEST_F(KingBoxTest, ALeaderOfFourRegistersWithOrWithoutAPassword) {
  Teams({{1, TeamRecord(false, {"Cap"})}});
  ASSERT_NE(KingTeamWindow, nullptr);
  TQZ_KingForm& w = *KingTeamWindow;
  w.FormTeam();
  EXPECT_EQ(Notices(), std::vector<std::string>{"你尚未组队无法报名"});
  Tgk_Group party;
  party.LeaderId = kOwnId;
  party.Members = {7001, 7002};
  men.OwnCharacter().Group = &party;
  men.OwnCharacter().GroupLeader = 1;
  w.FormTeam();
  EXPECT_EQ(Notices(), std::vector<std::string>{"人数不对"});
  party.Members.push_back(7003);
  w.FormTeam();
  EXPECT_EQ(handler.ModalForm, &prompt);
  Answer("");
  EXPECT_EQ(Sent(), std::vector<std::string>{"1f"});
  w.FormTeam();
  Answer("abc");
  EXPECT_TRUE(Sent().empty()) << "asks first";
  confirm.OkClick();
  EXPECT_EQ(Sent(), std::vector<std::string>{"1fabc"});
  // The typed password loses its forbidden words, as a chat line does.
  DGL_DirtyWord words;
  DirtyWords = &words;
  words.AddWord("BAD");
  w.FormTeam();
  Answer("xBADx");
  EXPECT_EQ(confirm.Question, "确定将密码设定为: 「xx」？");
  confirm.OkClick();
  EXPECT_EQ(Sent(), std::vector<std::string>{"1fxx"});
  DirtyWords = nullptr;
  // In a party nobody joins.
  w.JoinTeam(1);
  EXPECT_EQ(Notices(), std::vector<std::string>{"组队状况下,不能使用此指令"});
  party.Members.clear();
  men.OwnCharacter().Group = nullptr;
}

TEST_F(KingBoxTest, JoiningLeavingAndTheMembers) {
  std::string full = TeamRecord(true, {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J"});
  Teams({{2, full},
         {3, TeamRecord(true, {"Cap", "x"})},
         {5, TeamRecord(false, {"Cap"})},
         {6, TeamRecord(false, {"", "ghost"})}});
  TQZ_KingForm& w = *KingTeamWindow;
  w.JoinTeam(2);
  EXPECT_EQ(Notices(), std::vector<std::string>{"队伍已满"});
  EXPECT_NE(handler.ModalForm, &prompt) << "no prompt for a full team";
  w.JoinTeam(6);  // a place without a captain is not in use
  EXPECT_TRUE(Notices().empty());
  w.JoinTeam(3);
  Answer("pw");
  EXPECT_EQ(Sent(), std::vector<std::string>{std::string("1g\x03pw")});
  {
    DGL_DirtyWord words;
    DirtyWords = &words;
    words.AddWord("BAD");
    w.JoinTeam(3);
    Answer("pBADw");
    EXPECT_EQ(Sent(), std::vector<std::string>{std::string("1g\x03pw")}) << "filtered like the registration";
    DirtyWords = nullptr;
  }
  // By the captain's name: the later of two places.
  w.JoinTeam(0);
  Answer("Cap");
  EXPECT_EQ(Sent(), std::vector<std::string>{std::string("1g\x05")});
  w.JoinTeam(0);
  Answer("Nobody");
  EXPECT_EQ(Notices(), std::vector<std::string>{"无此队伍,请输入正确的队长名称"});
  w.ShowMembers();
  w.LeaveTeam();
  EXPECT_EQ(Notices(), std::vector<std::string>{"你尚未加入队伍"});
  EXPECT_TRUE(Sent().empty());
  // Now a member of place 3 (the server's record).
  std::string joined(1, static_cast<char>(171));
  joined += std::string(1, '\x03') + TeamRecord(true, {"Cap", "x", "Me"});
  stage->DispatchMessage(169, joined);
  w.JoinTeam(5);
  EXPECT_EQ(Notices(), std::vector<std::string>{"已报名过.."});
  w.LeaveTeam();
  EXPECT_EQ(Sent(), std::vector<std::string>{std::string("1h\x03")});
  // Closing (here after the member list) ends what the cursor holds.
  Tgk_Cursor cursor;
  GameCursor = &cursor;
  cursor.SetHolding(true);
  w.ShowMembers();
  handler.ApplyDeferred();
  EXPECT_EQ(KingTeamWindow, nullptr);
  EXPECT_EQ(cursor.Holding, 0);
  GameCursor = nullptr;
}

// The count shows the names a team holds, not its highest member place;
// a team with a password shows the lock.
TEST_F(KingBoxTest, TheMemberCountCountsNames) {
  Teams({{1, TeamRecord(true, {"Cap", "", "Third", "", "Fifth"})}});
  std::vector<std::string> texts;
  WidgetTextObserver = [&texts](const WidgetTextDraw& d) { texts.push_back(d.Text); };
  Surface target(800, 600);
  KingTeamWindow->Paint(target);
  WidgetTextObserver = nullptr;
  EXPECT_NE(std::find(texts.begin(), texts.end(), "3/10"), texts.end());
  EXPECT_EQ(std::find(texts.begin(), texts.end(), "5/10"), texts.end());
}

TEST_F(KingBoxTest, QuantitiesAreCheckedAgainstTheFirstEntryOfTheItem) {
  stage->DispatchMessage(169, KPrizes({{40001, 5}, {40002, 9}, {40001, 50}}));
  ASSERT_NE(KingPrizeBox, nullptr);
  TQZ_KingBox& box = *KingPrizeBox;
  EXPECT_EQ(box.PrizeCount, 3);
  EXPECT_EQ(box.RowsShown, 3);
  // The third row holds the same item as the first: its count is not the limit.
  box.RowClick(2);
  EXPECT_EQ(handler.ModalForm, &prompt);
  const struct {
    bool ok;
    int32_t quantity;
    bool sent;
  } cases[] = {{true, 5, true}, {true, 6, false}, {true, 0, false}, {false, 0, false}, {false, 3, false}};
  for (const auto& c : cases) {
    box.QuantityAnswer(c.ok, c.quantity);
    if (c.sent) {
      EXPECT_EQ(Sent(), std::vector<std::string>{"1j\x01" + KWord(40001) + KWord(static_cast<uint16_t>(c.quantity))});
      EXPECT_TRUE(Notices().empty());
    } else {
      EXPECT_TRUE(Sent().empty()) << c.quantity;
      EXPECT_EQ(Notices(), std::vector<std::string>{"请输入正确数字"}) << c.quantity;
    }
  }
  // A press below the last row asks nothing.
  box.ChosenItem = 0;
  box.RowClick(3);
  EXPECT_EQ(box.ChosenItem, 0);
}

TEST_F(KingBoxTest, SixHundredPrizesScrollTenRowsAtATime) {
  std::string m(1, static_cast<char>(175));
  for (int i = 0; i < 601; ++i) m += KWord(static_cast<uint16_t>(1000 + i)) + KWord(1);
  stage->DispatchMessage(169, m);
  ASSERT_NE(KingPrizeBox, nullptr);
  TQZ_KingBox& box = *KingPrizeBox;
  EXPECT_EQ(box.PrizeCount, 600);
  EXPECT_EQ(box.RowsShown, 10);
  for (int i = 0; i < 600; ++i) box.ScrollDown();
  EXPECT_EQ(box.Offset, 590);
  EXPECT_EQ(box.Thumb->Top, 264);
  box.RowClick(9);
  EXPECT_EQ(box.ChosenItem, 1599);
  box.ScrollUp();
  EXPECT_EQ(box.Thumb->Top, 42 + 222 * 589 / 590);
  // The close button frees it after the frame.
  box.CloseButton->OnClick();
  EXPECT_EQ(KingPrizeBox, nullptr);
  handler.ApplyDeferred();
}

}  // namespace
