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
#include "res/item_table.h"
#include "stage/gk_gameset.h"
#include "ui/gk_button.h"
#include "ui/gk_textinputform.h"
#include "ui/mir_form.h"

namespace {

TEST_F(SceneLoopbackTest, TheOwnChildArrivesBesideTheWalkingCharacter) {
  Enter();
  server.Send(8, SceneChange(1000, 480, 480, 4));
  ASSERT_TRUE(RunUntil([&] { return GameScene->MapNumber == 1000; }));
  server.Send(49, "");
  ASSERT_TRUE(RunUntil([&] { return GameScene->AwaitSceneReady == 0; }));
  server.Send(191, std::string(1, '\x44') + testserver::DemoOwnChildRecord(kOwnId, 480, 480),
              testserver::SendOptions{testserver::Form::Long});
  ASSERT_TRUE(RunUntil([&] { return ChildTable != nullptr && ChildTable->OwnChild != nullptr; }));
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

TEST_F(SceneLoopbackTest, TheKidsMenuRenamesTheChild) {
  Enter();
  server.Send(8, SceneChange(1000, 480, 480, 4));
  ASSERT_TRUE(RunUntil([&] { return GameScene->MapNumber == 1000; }));
  server.Send(49, "");
  ASSERT_TRUE(RunUntil([&] { return GameScene->AwaitSceneReady == 0; }));
  server.Send(191, std::string(1, '\x44') + testserver::DemoOwnChildRecord(kOwnId, 480, 480),
              testserver::SendOptions{testserver::Form::Long});
  ASSERT_TRUE(RunUntil([&] { return ChildTable != nullptr && ChildTable->OwnChild != nullptr; }));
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
TEST_F(SceneLoopbackTest, TheKidsMenuSendsTheChildShopping) {
  Enter();
  server.Send(8, SceneChange(1000, 480, 480, 4));
  ASSERT_TRUE(RunUntil([&] { return GameScene->MapNumber == 1000; }));
  server.Send(49, "");
  ASSERT_TRUE(RunUntil([&] { return GameScene->AwaitSceneReady == 0; }));
  server.Send(191, std::string(1, '\x44') + testserver::DemoOwnChildRecord(kOwnId, 480, 480),
              testserver::SendOptions{testserver::Form::Long});
  ASSERT_TRUE(RunUntil([&] { return ChildTable != nullptr && ChildTable->OwnChild != nullptr; }));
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
  EXPECT_TRUE(server.FrameErrors().empty());
}

}  // namespace
