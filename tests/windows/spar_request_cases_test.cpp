// More cases for the spar request: the merchant check and its bounds, the
// opponent id's bytes, the pending tag, the question by map and group, the
// withdrawal of every box tag, and the mode rows that do nothing.
#include <gtest/gtest.h>

#include "chat_fixture.h"
#include "ui/gk_cursor.h"
#include "ui/mir_textinputform.h"
#include "windows/spar_request.h"

namespace {

class SparCases : public ChatWorld {
 protected:
  void MakeGroup(int32_t leader, std::vector<int32_t> members) {
    groups.Slots[0] = std::make_unique<Tgk_Group>();
    groups.OwnGroup = groups.Slots[0].get();
    groups.OwnGroup->LeaderId = leader;
    groups.OwnGroup->Members = std::move(members);
  }
  ~SparCases() override { groups.OwnGroup = nullptr; }
};

TEST_F(SparCases, MerchantProfessionBounds) {
  const struct {
    int32_t profession;
    bool merchant;
  } cases[] = {{10, false}, {11, true},  {18, true},  {19, false}, {137, false},
               {138, true}, {145, true}, {146, false}, {0, false}};
  for (const auto& c : cases) EXPECT_EQ(IsMerchantProfession(c.profession), c.merchant) << c.profession;
}

// The merchant refusal reads the profession of the map's character.
TEST_F(SparCases, TheMerchantCheckReadsTheMapCharacter) {
  Tgk_Man* onMap = AddPlayer(7200, "Stall", true);
  onMap->SetProfession(11);
  SparInviteByName(nullptr, true, "stall");
  EXPECT_EQ(Notices(), std::vector<std::string>{"无法与商人进行切磋"});
  EXPECT_TRUE(Sent().empty());
  EXPECT_FALSE(stage->AwaitingSparringReply);
  // On the map but no merchant: invited.
  onMap->SetProfession(19);
  SparInviteByName(nullptr, true, "Stall");
  EXPECT_EQ(Sent(), std::vector<std::string>{std::string("\x9B\x14\x20\x1C\x00\x00", 6)});
  EXPECT_TRUE(Notices().empty());
}

TEST_F(SparCases, TheOpponentIdGoesLittleEndian) {
  AddPlayer(0x12345678, "Far");
  SparInviteByName(nullptr, true, "FAR");
  EXPECT_EQ(Sent(), std::vector<std::string>{std::string("\x9B\x14\x78\x56\x34\x12", 6)});
  box->CancelClick();
  Sent();
  MakeGroup(kOwnId, {5001});
  SparInviteByName(nullptr, true, "far");
  EXPECT_EQ(Sent(), std::vector<std::string>{std::string("\x9B\x17\x78\x56\x34\x12", 6)});
}

// Both requests clear the command bar's pending tag; the solo box takes the
// cleared tag (0) even when a card duel had left 2 there.
TEST_F(SparCases, RequestsClearThePendingTag) {
  AddPlayer(7001, "Pal");
  command.PendingTag = 2;
  SparInviteByName(nullptr, true, "Pal");
  EXPECT_EQ(command.PendingTag, 0);
  EXPECT_EQ(box->AnswerTag, 0);
  Sent();
  box->CancelClick();
  EXPECT_EQ(Sent(), std::vector<std::string>{std::string("\x9B\x16", 2)});

  MakeGroup(kOwnId, {5001});
  command.PendingTag = 2;
  SparInviteByName(nullptr, true, "Pal");
  EXPECT_EQ(command.PendingTag, 0);
  EXPECT_EQ(box->AnswerTag, 1);
  EXPECT_TRUE(stage->AwaitingSparringReply);
  // A refused group request leaves the tag as it was.
  Sent();
  command.PendingTag = 2;
  groups.OwnGroup->Members.clear();
  SparInviteByName(nullptr, true, "Pal");
  EXPECT_EQ(Notices(), std::vector<std::string>{"人数不对"});
  EXPECT_EQ(command.PendingTag, 2);
  EXPECT_TRUE(Sent().empty());
}

// The group box: 60 seconds, OK hidden, and its question has no card
// suffix even on map 2807 (only the solo question carries it).
TEST_F(SparCases, TheGroupBoxOnTheCardMap) {
  AddPlayer(7001, "Pal");
  scene.MapNumber = 2807;
  MakeGroup(kOwnId, {5001, 5002});
  SparInviteByName(nullptr, true, "Pal");
  EXPECT_EQ(box->Question, "等待对方回应中");
  EXPECT_EQ(box->Seconds, 60);
  EXPECT_FALSE(box->OkButton->Visible);
  EXPECT_EQ(box->CancelButton->Left, 100);
  EXPECT_EQ(Sent(), std::vector<std::string>{std::string("\x9B\x17\x59\x1B\x00\x00", 6)});
}

// Refusals come in the order of the checks: one's own name in another case
// is "oneself", not "not online"; a group check comes after the merchant.
TEST_F(SparCases, RefusalOrder) {
  Tgk_Man* shop = AddPlayer(7100, "Shop", true);
  shop->SetProfession(145);
  MakeGroup(1, {});
  const struct {
    std::string name;
    std::string notice;
  } cases[] = {
      {"me", "切磋对象不能是自己"},
      {"SHOP", "无法与商人进行切磋"},
      {"nobody", "输入名称错误或玩家不在线上"},
  };
  for (const auto& c : cases) {
    SparInviteByName(nullptr, true, c.name);
    EXPECT_EQ(Notices(), std::vector<std::string>{c.notice}) << c.name;
  }
  EXPECT_TRUE(Sent().empty());
  EXPECT_FALSE(stage->AwaitingSparringReply);
  // Cancel of the name prompt, even with an empty name: nothing at all.
  SparInviteByName(nullptr, false, "");
  EXPECT_TRUE(Notices().empty());
}

TEST_F(SparCases, EveryTagWithdrawsItsOwnWay) {
  const struct {
    int32_t tag;
    std::vector<std::string> sent;
  } cases[] = {
      {0, {std::string("\x9B\x16", 2)}},
      {1, {std::string("\x9B\x19", 2)}},
      {2, {std::string("\xC1\x07\x02\x02\x00\x00\x00\x65", 8)}},
      {3, {}},
      {-1, {}},
  };
  for (const auto& c : cases) {
    SparWaitReply(nullptr, false, c.tag);
    EXPECT_EQ(Sent(), c.sent) << c.tag;
    SparWaitReply(nullptr, true, c.tag);  // OK: nothing
    EXPECT_TRUE(Sent().empty()) << c.tag;
  }
}

TEST_F(SparCases, OtherModeRowsDoNothing) {
  Tgk_Cursor cursor;
  GameCursor = &cursor;
  const int32_t modeBefore = cursor.Mode;
  command.PendingTag = 2;
  for (int32_t row : {0, 3, -1}) {
    SparModeChosen(nullptr, row);
    EXPECT_EQ(cursor.Mode, modeBefore) << row;
    EXPECT_FALSE(static_cast<bool>(cursor.ClickAction)) << row;
    EXPECT_EQ(command.PendingTag, 2) << row;
    EXPECT_EQ(LookupPrompt, nullptr) << row;
  }
  EXPECT_TRUE(Sent().empty());
  EXPECT_TRUE(Notices().empty());
}

}  // namespace
