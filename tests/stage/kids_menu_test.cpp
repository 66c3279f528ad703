// The kids menu: a right press on the own child opens it (and nothing else
// does), each button is refused where the child cannot take the order, and
// the orders open the child menu's pages, send their requests or arm the
// pick of the new guardian.
#include <gtest/gtest.h>

#include <string>

#include "features/family/family_windows.h"
#include "features/family/mir_childmanager.h"
#include "service_message_fixture.h"
#include "ui/gk_cursor.h"
#include "ui/gk_textinputform.h"

namespace {

class KidsMenuTest : public ServiceMessageTest {
 protected:
  static constexpr int32_t kChild = kOwnId + TMir_ChildManager::KidIdOffset;
  static constexpr int32_t kSpouse = 70002;
  KidsMenuTest() {
    ChildTable = &children;
    GameCursor = &cursor;
    SharedTextPrompt = &prompt;
    handler.AddForm(&prompt);
    std::string rec(TMir_ChildManager::OwnChildRecordSize, '\0');
    rec.replace(11, 4, I(kChild));
    rec.replace(42, 2, W(1000));
    children.LoadOwnChild(rec);
    PlaceOwn(400, 400, 1000);
    role.SpouseId = kSpouse;
    Drain();
  }
  ~KidsMenuTest() override {
    CloseFamilyWindows();
    handler.ApplyDeferred();
    handler.RemoveForm(&prompt);
    SharedTextPrompt = nullptr;
    GameCursor = nullptr;
    ChildTable = nullptr;
  }
  TMir_ChildMan& Kid() { return *children.OwnChild; }
  TMir_KidsMenu* Open() {
    Kid().Click();
    return KidsMenuWindow.get();
  }
  // Presses a button of a fresh menu; the frame's deferred frees run after.
  void PressButton(int32_t b) {
    ASSERT_NE(Open(), nullptr);
    KidsMenuWindow->Press(b);
    handler.ApplyDeferred();
  }
  void Reset() {
    CloseFamilyWindows();
    handler.ApplyDeferred();
    log.Notices.clear();
    Drain();
  }
  uint8_t ChildMenuMode() const { return ChildMenuWindow ? ChildMenuWindow->Mode : 0; }

  TMir_ChildManager children;
  Tgk_Cursor cursor;
  Tgk_TextInputForm prompt;
};

TEST_F(KidsMenuTest, OnlyTheOwnChildOpensItAndOnlyOnce) {
  // Another child on the map opens nothing.
  const int slot = children.AddChild(kFriendId + TMir_ChildManager::KidIdOffset);
  ASSERT_GE(slot, 0);
  children.GetByIndex(slot)->Click();
  EXPECT_FALSE(KidsMenuWindow);
  TMir_KidsMenu* menu = Open();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(handler.ModalForm, menu);
  EXPECT_EQ(menu->Labels.size(), 12u);
  EXPECT_EQ(menu->Labels[11], "更换保姆");
  // A second right press while it is open opens nothing new.
  Kid().Click();
  EXPECT_EQ(KidsMenuWindow.get(), menu);
  menu->Close();
  handler.ApplyDeferred();
  EXPECT_FALSE(KidsMenuWindow);
  EXPECT_EQ(handler.ModalForm, nullptr);
  // In its skill state the child's menu opens with the reminder.
  Kid().State = 7;
  ASSERT_NE(Open(), nullptr);
  EXPECT_EQ(LastNotice(), "请先停止小孩做技能状态");
}

TEST_F(KidsMenuTest, ButtonsHitOnlyTheirFaces) {
  struct Case {
    int32_t x, y, button;
  } cases[] = {{45, 80, 1}, {138, 122, 1}, {139, 100, 0}, {44, 100, 0}, {175, 80, 7},
               {268, 372, 12}, {100, 125, 0}, {100, 130, 2}, {200, 330, 12}, {100, 373, 0}};
  for (const Case& c : cases) EXPECT_EQ(TMir_KidsMenu::ButtonAt(c.x, c.y), c.button) << c.x << "," << c.y;
}

TEST_F(KidsMenuTest, ButtonsAreRefusedWhereTheChildCannotTakeTheOrder) {
  struct Case {
    const char* name;
    uint16_t map;
    uint8_t state;
    int32_t rideId;
    int32_t button;
    const char* notice;   // "" none
    uint8_t childMenu;    // the child menu's mode opened, 0 none
  } cases[] = {
      {"status on map 1802", 1802, 0, 0, 1, "", 1},
      {"sell on map 1802", 1802, 0, 0, 3, "目前状态，无法使用此指令", 0},
      {"equip while riding", 1000, 0, 5, 2, "", 3},
      {"place while riding", 1000, 0, 5, 5, "目前状态，无法使用此指令", 0},
      {"equip while working", 1000, 2, 0, 2, "目前状态，无法使用此指令", 0},
      {"take out while travelling", 1000, 6, 0, 11, "目前状态，无法使用此指令", 0},
      {"place in the skill state", 1000, 7, 0, 5, "请先停止小孩做技能状态", 0},
      {"status in the skill state", 1000, 7, 0, 1, "", 1},
      {"keep resources while working", 1000, 3, 0, 10, "", 7},
      {"equip", 1000, 0, 0, 2, "", 3},
      {"sell", 1000, 0, 0, 3, "", 4},
      {"place", 1000, 0, 0, 5, "", 5},
      {"take out", 1000, 0, 0, 11, "", 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    PlaceOwn(400, 400, c.map);
    Kid().State = 0;
    Kid().RideId = c.rideId;
    ASSERT_NE(Open(), nullptr);
    Kid().State = c.state;
    log.Notices.clear();
    KidsMenuWindow->Press(c.button);
    handler.ApplyDeferred();
    EXPECT_FALSE(KidsMenuWindow) << "every button but the rename closes the menu";
    EXPECT_EQ(LastNotice(), c.notice);
    EXPECT_EQ(ChildMenuMode(), c.childMenu);
  }
}

TEST_F(KidsMenuTest, EquipPacksTheBagsBeforeTheChildMenuOpens) {
  // The item's bag follows its kind in the fixture's item table.
  const int b = TMir_ChildManager::BagOfItem(40001);
  ASSERT_GE(b, 0);
  auto& bag = children.Bags[static_cast<size_t>(b)];
  children.AddCarriedItem(40001, 1, 0);
  children.AddCarriedItem(40001, 2, 0);
  children.RemoveCarriedItem(1, 40001, 1, 0);
  ASSERT_EQ(bag[0].ItemId, 0);
  ASSERT_EQ(bag[1].SecondKey, 2);
  PressButton(2);
  EXPECT_EQ(bag[0].ItemId, 40001);
  EXPECT_EQ(bag[0].SecondKey, 2);
  EXPECT_EQ(bag[1].ItemId, 0);
  EXPECT_EQ(ChildMenuMode(), 3);
}

TEST_F(KidsMenuTest, SkillListAndRenameSendTheirRequests) {
  PressButton(7);
  std::vector<std::string> sent = Drain();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0], Bt(164) + Bt(13));

  // The rename hides the menu until the name is answered.
  Reset();
  ASSERT_NE(Open(), nullptr);
  KidsMenuWindow->Press(6);
  ASSERT_TRUE(KidsMenuWindow);
  EXPECT_FALSE(KidsMenuWindow->Visible);
  prompt.TextEditor->Text = "bao";
  prompt.OkClick();
  handler.ApplyDeferred();
  EXPECT_FALSE(KidsMenuWindow);
  sent = Drain();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0], Bt(164) + Bt(12) + "bao");

  // A name the player-name test refuses sends nothing; an empty one and a
  // cancel close. Each is answered through the prompt, which releases the
  // screen for the next right press.
  Reset();
  ASSERT_NE(Open(), nullptr);
  KidsMenuWindow->Press(6);
  prompt.TextEditor->Text = "系统";
  prompt.OkClick();
  EXPECT_EQ(LastNotice(), "请输入适当的文字");
  handler.ApplyDeferred();
  EXPECT_FALSE(KidsMenuWindow);
  ASSERT_NE(Open(), nullptr);
  KidsMenuWindow->Press(6);
  prompt.TextEditor->Text = "";
  prompt.OkClick();
  handler.ApplyDeferred();
  EXPECT_FALSE(KidsMenuWindow);
  ASSERT_NE(Open(), nullptr);
  KidsMenuWindow->Press(6);
  prompt.TextEditor->Text = "bao";
  prompt.CancelClick();
  handler.ApplyDeferred();
  EXPECT_FALSE(KidsMenuWindow);
  EXPECT_TRUE(Drain().empty());
}

TEST_F(KidsMenuTest, TheNewGuardianIsTheSpouseWithinReach) {
  PressButton(12);
  EXPECT_EQ(cursor.Mode, 6);
  EXPECT_EQ(cursor.ClickPending, 1);
  struct Case {
    int32_t id, x, y;
    const char* notice;
    bool sent;
  } cases[] = {
      {kSpouse, 490, 520, "", true},                   // exactly 150
      {kSpouse, 550, 401, "", true},                   // 150.003 rounds to 150
      {kSpouse, 551, 400, "距离太远", false},          // 151
      {kFriendId, 410, 400, "对方不是你的配偶", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    log.Notices.clear();
    command.PendingGuardian = 0;
    Tgk_Man& man = Man(c.id);
    man.X = c.x;
    man.Y = c.y;
    TMir_KidsMenu::GuardianPicked(&man);
    EXPECT_EQ(LastNotice(), c.notice);
    const std::vector<std::string> sent = Drain();
    EXPECT_EQ(sent.size(), c.sent ? 1u : 0u);
    if (c.sent && !sent.empty()) { EXPECT_EQ(sent[0], Bt(164) + Bt(22) + I(kSpouse)); }
    EXPECT_EQ(command.PendingGuardian, c.sent ? kSpouse : 0);
  }
  // A press on no character does nothing.
  TMir_KidsMenu::GuardianPicked(nullptr);
  EXPECT_TRUE(Drain().empty());
}

}  // namespace
