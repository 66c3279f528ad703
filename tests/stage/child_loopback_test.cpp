// The own child against the test server over loopback: the family message's
// own child record puts it beside the own character, and a walk of the own
// character brings it along to a free spot beside the target; the kids
// menu's rename comes back as the child's new name.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "demo_children.h"
#include "features/family/family_windows.h"
#include "features/family/mir_childmanager.h"
#include "stage/scene_loopback_fixture.h"
#include "platform/surface.h"
#include "res/item_table.h"
#include "stage/gk_gameset.h"
#include "text/gk_tpu_chin.h"
#include "ui/gk_button.h"
#include "ui/mir_grid.h"
#include "ui/gk_textinputform.h"
#include "ui/mir_form.h"
#include "ui/widget_text.h"

namespace {

// On map 1000 with the demo's own child 小宝 beside the own character.
class ChildLoopbackTest : public SceneLoopbackTest {
 protected:
  void EnterWithOwnChild() {
    Enter();
    server.Send(8, SceneChange(1000, 480, 480, 4));
    ASSERT_TRUE(RunUntil([&] { return GameScene->MapNumber == 1000; }));
    server.Send(49, "");
    ASSERT_TRUE(RunUntil([&] { return GameScene->AwaitSceneReady == 0; }));
    server.Send(191, std::string(1, '\x44') + testserver::DemoOwnChildRecord(kOwnId, 480, 480),
                testserver::SendOptions{testserver::Form::Long});
    ASSERT_TRUE(RunUntil([&] { return ChildTable != nullptr && ChildTable->OwnChild != nullptr; }));
  }
};

TEST_F(ChildLoopbackTest, TheOwnChildArrivesBesideTheWalkingCharacter) {
  ASSERT_NO_FATAL_FAILURE(EnterWithOwnChild());
  TMir_ChildMan& child = *ChildTable->OwnChild;
  EXPECT_EQ(child.Name, "小宝");
  EXPECT_EQ(child.Id, kOwnId + TMir_ChildManager::KidIdOffset);
  Tgk_Man& own = MapCharacters->OwnCharacter();
  own.WalkTo(800, 480);
  ASSERT_TRUE(RunUntil([&] { return own.X == 800 && child.Action == 0; }, 1000));
  EXPECT_LE(std::abs(child.X - 800), 60);
  EXPECT_LE(std::abs(child.Y - 480), 60);
  EXPECT_NE(child.X * 10000 + child.Y, 800 * 10000 + 480) << "beside, not on the character";
  EXPECT_TRUE(server.FrameErrors().empty());
}

TEST_F(ChildLoopbackTest, TheKidsMenuRenamesTheChild) {
  ASSERT_NO_FATAL_FAILURE(EnterWithOwnChild());
  // The game's own prompt when it has one, else a local one for the test.
  Tgk_TextInputForm local;
  struct RestorePrompt {
    Tgk_TextInputForm* saved = SharedTextPrompt;
    ~RestorePrompt() { SharedTextPrompt = saved; }
  } restore;
  if (SharedTextPrompt == nullptr) SharedTextPrompt = &local;
  Tgk_TextInputForm& prompt = *SharedTextPrompt;
  ChildTable->OwnChild->Click();
  ASSERT_TRUE(KidsMenuWindow);
  KidsMenuWindow->Press(6);
  ASSERT_EQ(prompt.Prompt, "请输入小孩的名字");
  ASSERT_TRUE(prompt.TextCallback);
  prompt.TextCallback(prompt.Context, true, "bao");
  const std::string request = NextRequest(164);
  EXPECT_EQ(request.substr(0, 2), std::string("\xa4\x0c", 2));
  ASSERT_TRUE(testserver::DemoAnswerChildCommand(server, request, kOwnId));
  EXPECT_TRUE(RunUntil([&] { return ChildTable->OwnChild->Name == "bao"; }));
  EXPECT_FALSE(KidsMenuWindow);
  EXPECT_TRUE(server.FrameErrors().empty());
}


// The kids menu's 购买物品: a pick is planned through the prompt and OK sends
// the trip with the home city's first route, which the demo server prints.
TEST_F(ChildLoopbackTest, TheKidsMenuSendsTheChildShopping) {
  ASSERT_NO_FATAL_FAILURE(EnterWithOwnChild());
  // The demo's pick, as the data builder's item table names it.
  constexpr size_t kSlot = 300;
  const ItemRecord saved = ItemTable[kSlot];
  struct Restore {
    const ItemRecord& record;
    ~Restore() {
      ItemTable[kSlot] = record;
      ItemIdIndex[45007] = 0;
    }
  } restore{saved};
  ItemTable[kSlot] = ItemRecord{};
  ItemTable[kSlot].SetId(45007);
  ItemTable[kSlot].SetName("铁镐");
  ItemTable[kSlot].SetWeight(3);
  ItemIdIndex[45007] = kSlot;
  GameScene->ChildHomeMap = 1000;

  Tgk_TextInputForm local;
  struct RestorePrompt {
    Tgk_TextInputForm* saved = SharedTextPrompt;
    ~RestorePrompt() { SharedTextPrompt = saved; }
  } restorePrompt;
  if (SharedTextPrompt == nullptr) SharedTextPrompt = &local;
  Tgk_TextInputForm& prompt = *SharedTextPrompt;
  TMir_Form localList;
  Tgk_GameSet localSettings;
  struct RestoreList {
    TMir_Form* saved = OptionListForm;
    Tgk_GameSet* settings = GameSettings;
    ~RestoreList() {
      OptionListForm = saved;
      GameSettings = settings;
    }
  } restoreList;
  if (OptionListForm == nullptr) OptionListForm = &localList;
  if (GameSettings == nullptr) GameSettings = &localSettings;
  TMir_Form& list = *OptionListForm;
  ChildTable->OwnChild->Click();
  ASSERT_TRUE(KidsMenuWindow);
  KidsMenuWindow->Press(8);
  ASSERT_TRUE(list.Showing);
  ASSERT_EQ(list.Caption, "购买物品");
  ASSERT_FALSE(list.RowValues.empty());
  const auto row = std::find(list.RowValues.begin(), list.RowValues.end(), 45007);
  ASSERT_NE(row, list.RowValues.end());
  const int32_t line = static_cast<int32_t>(row - list.RowValues.begin()) + 1;
  list.ChosenRow = line;
  list.OnChoose(list.ChooseContext, line);
  ASSERT_TRUE(prompt.NumberCallback);
  prompt.NumberCallback(prompt.Context, true, 2);
  list.OkButton->OnClick();
  const std::string request = NextRequest(164);
  ASSERT_GE(request.size(), 2u);
  EXPECT_EQ(static_cast<uint8_t>(request[1]), 14);
  std::vector<std::string> lines;
  server.OnLine = [&lines](const std::string& l) { lines.push_back(l); };
  ASSERT_TRUE(testserver::DemoAnswerChildCommand(server, request, kOwnId));
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "child shopping (164/14): route 121, 45007 x 2");
  EXPECT_FALSE(list.Showing);
}

TEST_F(ChildLoopbackTest, TheChildMenuPutsAKnifeOnTheChild) {
  // The demo's knife, a weapon worn in slot 6 (this folder has no item
  // table of its own).
  constexpr uint16_t kIndex = 29995;
  struct RestoreKnife {
    ItemRecord saved = ItemTable[kIndex];
    ~RestoreKnife() {
      ItemTable[kIndex] = saved;
      ItemIdIndex[2101] = 0;
    }
  } restore;
  ItemTable[kIndex] = ItemRecord{};
  ItemTable[kIndex].SetId(2101);
  ItemTable[kIndex].SetKind(1);
  ItemTable[kIndex].SetEquipSlot(6);
  ItemIdIndex[2101] = kIndex;
  ASSERT_NO_FATAL_FAILURE(EnterWithOwnChild());
  // The kids menu's "装备物品": the bags packed, the equipment page open.
  ChildTable->OwnChild->Click();
  ASSERT_TRUE(KidsMenuWindow);
  KidsMenuWindow->Press(2);
  ASSERT_TRUE(ChildMenuWindow);
  TMir_ChildMenu& menu = *ChildMenuWindow;
  ASSERT_EQ(menu.Mode, 3);
  bool pressed = false;
  for (int32_t p = 0; p < 4 && !pressed; ++p)
    for (int32_t i = 0; i < menu.LeftGrid->CellCount(p) && !pressed; ++i) {
      const GridCell* c = menu.LeftGrid->CellAt(p, i);
      if (c->ItemId != 2101 || c->SecondKey != 21) continue;
      menu.LeftGrid->Tag = p;
      menu.LeftItemPressed(2101, 21, 0, i);
      pressed = true;
    }
  ASSERT_TRUE(pressed) << "the knife lies in the bag view";
  const std::string request = NextRequest(164);
  EXPECT_EQ(request, std::string("\xa4\x0a\x35\x08\x15\x00\x00\x06", 8));
  ASSERT_TRUE(testserver::DemoAnswerChildCommand(server, request, kOwnId));
  EXPECT_TRUE(RunUntil([&] { return ChildTable->WornSlots[5].ItemId == 2101; }));
  ASSERT_TRUE(ChildMenuWindow);
  EXPECT_EQ(menu.EquipCells[4]->CellAt(0, 0)->ItemId, 2101) << "the fifth cell shows slot 6";
  EXPECT_TRUE(server.FrameErrors().empty());
}

// 育婴中心's 寄放小孩 leaves the own child in the nursery: the server's
// answer takes 小宝 off the map; 接回小孩 of him brings him back.
TEST_F(ChildLoopbackTest, TheNurseryKeepsTheOwnChildAndGivesHimBack) {
  ASSERT_NO_FATAL_FAILURE(EnterWithOwnChild());
  TMir_Form localList;
  struct RestoreList {
    TMir_Form* saved = OptionListForm;
    ~RestoreList() { OptionListForm = saved; }
  } restoreList;
  if (OptionListForm == nullptr) OptionListForm = &localList;
  TMir_Form& list = *OptionListForm;
  GameScene->RunParamService(32, 0, TTev_Context{});
  ASSERT_EQ(list.Caption, "产婆功能");
  list.OnChoose(list.ChooseContext, 2);
  ASSERT_EQ(list.Caption, "育婴中心");
  list.OnChoose(list.ChooseContext, 3);
  const std::string request = NextRequest(164);
  EXPECT_EQ(request, std::string("\xa4\x18", 2));
  ASSERT_TRUE(testserver::DemoAnswerChildCommand(server, request, kOwnId));
  EXPECT_TRUE(RunUntil([] { return ChildTable->OwnChild == nullptr; })) << "小宝 stays";
  // Taken back (child command 7, child 7): he stands on the map again.
  ASSERT_TRUE(testserver::DemoAnswerChildCommand(server, std::string("\xa4\x07\x07\x00", 4), kOwnId));
  EXPECT_TRUE(RunUntil([] { return ChildTable->OwnChild != nullptr && ChildTable->OwnChild->Name == "小宝"; }));
  EXPECT_TRUE(server.FrameErrors().empty());
}

// The nursery keeper's answer runs the midwife's services (service 32):
// 育婴中心, then 探视未成年小孩 asks the server, whose children list and
// visits open the child view in its visiting mode.
TEST_F(ChildLoopbackTest, TheNurseryListAsksForTheChildrenAndTheViewShowsThem) {
  ASSERT_NO_FATAL_FAILURE(EnterWithOwnChild());
  TMir_Form localList;
  struct RestoreList {
    TMir_Form* saved = OptionListForm;
    ~RestoreList() {
      OptionListForm = saved;
      ChildViewWindow.reset();
    }
  } restoreList;
  if (OptionListForm == nullptr) OptionListForm = &localList;
  TMir_Form& list = *OptionListForm;
  GameScene->RunParamService(32, 0, TTev_Context{});
  ASSERT_TRUE(list.Showing);
  ASSERT_EQ(list.Caption, "产婆功能");
  list.OnChoose(list.ChooseContext, 2);
  ASSERT_TRUE(list.Showing);
  ASSERT_EQ(list.Caption, "育婴中心");
  list.OnChoose(list.ChooseContext, 1);
  const std::string request = NextRequest(164);
  EXPECT_EQ(request, std::string("\xa4\x06", 2));
  std::vector<std::string> lines;
  server.OnLine = [&lines](const std::string& l) { lines.push_back(l); };
  ASSERT_TRUE(testserver::DemoAnswerChildCommand(server, request, kOwnId));
  EXPECT_EQ(lines, std::vector<std::string>{"nursery (164/6): children list (191/67) and visits (191/84) sent"});
  ASSERT_TRUE(RunUntil([&] { return ChildViewWindow && !ChildViewWindow->Visits.empty(); }));
  EXPECT_EQ(ChildViewWindow->Mode, 1);
  // 大牛 is grown and close to both parents: not shown.
  ASSERT_EQ(ChildViewWindow->Children.size(), 2u);
  EXPECT_EQ(ChildViewWindow->Children[0].Name, "小宝");
  EXPECT_EQ(ChildViewWindow->Children[1].Name, "小玉");
  EXPECT_EQ(ChildViewWindow->Visits.size(), 2u);
  EXPECT_EQ(ChildViewWindow->FatherVisitText, "2026/1/4,12:00");
  EXPECT_EQ(ChildViewWindow->MotherVisitText, "没有探视过");
  // Drawn, every value starts right of its label (outlined, both), and no
  // value ends more than a few glyphs past the 500-pixel view.
  std::vector<WidgetTextDraw> draws;
  WidgetTextObserver = [&draws](const WidgetTextDraw& d) { draws.push_back(d); };
  Surface screen(800, 600);
  ChildViewWindow->Paint(screen);
  WidgetTextObserver = nullptr;
  const int32_t left = ChildViewWindow->Left;
  int32_t values = 0;
  for (const WidgetTextDraw& label : draws) {
    if (label.TextColor != 0x001F) continue;
    const int32_t labelEnd = label.X + GameFont->TextWidth(label.Text, label.Style);
    for (const WidgetTextDraw& value : draws) {
      if (value.TextColor != 0xFFFF || value.Y != label.Y) continue;
      ++values;
      EXPECT_GE(value.X, labelEnd) << value.Text;
      EXPECT_LE(value.X + GameFont->TextWidth(value.Text, value.Style) - left, 500 + 16) << value.Text;
    }
  }
  EXPECT_EQ(values, 10);
  EXPECT_TRUE(server.FrameErrors().empty());
}

}  // namespace
