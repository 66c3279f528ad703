// The system menu, the loot bag and leaving the game end to end over
// loopback with the demo server's answers: the menu's online time shows a
// message box, the loot bag lists the demo's two items and a take answers
// with the item, and leaving sends the logout and closes the client.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "demo_items.h"
#include "demo_system.h"
#include "res/item_table.h"
#include "stage/scene_loopback_fixture.h"
#include "ui/gk_messageform.h"
#include "ui/gk_okcancelform.h"
#include "windows/gk_commandform.h"
#include "windows/gk_sysform.h"
#include "windows/vrn_backhandle.h"
#include "world/gk_scenectrl.h"

namespace {

class SystemLoopbackTest : public SceneLoopbackTest {
 protected:
  SystemLoopbackTest() {
    savedBox = SharedConfirmBox;
    savedMessage = SharedMessageBox;
    // The demo loot's items as the demo folder's item table holds them.
    for (size_t i = 0; i < 2; ++i) {
      savedRecords[i] = ItemTable[kSlots[i]];
      savedIndex[i] = ItemIdIndex[kItems[i]];
      ItemTable[kSlots[i]] = ItemRecord{};
      ItemTable[kSlots[i]].SetId(kItems[i]);
      ItemTable[kSlots[i]].SetKind(i == 0 ? 20 : 1);
      ItemTable[kSlots[i]].SetName(i == 0 ? "PILL" : "SWORD");
      ItemIdIndex[kItems[i]] = kSlots[i];
    }
  }
  ~SystemLoopbackTest() override {
    SharedConfirmBox = savedBox;
    SharedMessageBox = savedMessage;
    for (size_t i = 0; i < 2; ++i) {
      ItemTable[kSlots[i]] = savedRecords[i];
      ItemIdIndex[kItems[i]] = savedIndex[i];
    }
  }
  static constexpr uint16_t kSlots[2] = {29990, 29991};
  static constexpr uint16_t kItems[2] = {databuilder::DemoPillItem, databuilder::DemoSwordItem};
  ItemRecord savedRecords[2];
  uint16_t savedIndex[2] = {};
  void Provide() {
    if (SharedConfirmBox == nullptr) SharedConfirmBox = &confirm;
    if (SharedMessageBox == nullptr) SharedMessageBox = &message;
  }
  // Answers the requests the demo server answers until pred holds; the
  // types of all requests seen are kept.
  template <class Pred>
  bool ServeUntil(Pred pred) {
    return RunUntil([&] {
      while (auto r = server.TakeRequest()) {
        seen.push_back(r->type);
        testserver::DemoAnswerSystem(server, r->message, loot);
      }
      return pred();
    });
  }

  Tgk_OKCancelForm confirm;
  Tgk_MessageForm message;
  Tgk_OKCancelForm* savedBox = nullptr;
  Tgk_MessageForm* savedMessage = nullptr;
  testserver::DemoLootState loot;
  std::vector<int> seen;
};

TEST_F(SystemLoopbackTest, TheMenuTheLootBagAndLeavingReachTheServer) {
  Enter();
  server.Send(8, SceneChange(1000, 480, 480, 2));
  ASSERT_TRUE(RunUntil([&] { return GameScene->MapNumber == 1000; }));
  server.Send(49, "");
  ASSERT_TRUE(RunUntil([&] { return GameScene->AwaitSceneReady == 0; }));
  TakeTypes();
  Provide();

  // "系统": the menu with its online time.
  ASSERT_NE(SystemWindow, nullptr);
  OpenSystemMenu();
  EXPECT_TRUE(SystemWindow->Visible);
  SystemWindow->RunCommand(0);
  EXPECT_EQ(SharedMessageBox->Caption.rfind("累计上线时间：", 0), 0u) << SharedMessageBox->Caption;

  // "系统背包" (tab 6, position 22): the first opening refreshes at once and
  // the demo's two records arrive.
  ASSERT_NE(CommandBar, nullptr);
  CommandBar->ExecuteCommand(8022);
  ASSERT_NE(LootBag, nullptr);
  ASSERT_TRUE(ServeUntil([&] { return LootBag->RecordCount == 2; }));
  ASSERT_NE(LootBag->Window, nullptr);
  EXPECT_TRUE(LootBag->Window->Visible);
  EXPECT_EQ(LootBag->Window->List->LineCount, 2);
  // A press on the first line takes it; the answer drops it from the list.
  LootBag->TakeLine(1);
  ASSERT_TRUE(ServeUntil([&] { return LootBag->RecordCount == 1; }));
  EXPECT_EQ(loot.Keys.size(), 1u);

  // Leaving: asked, then the logout reaches the server and the client closes.
  SystemWindow->RunCommand(9);
  ASSERT_EQ(SharedConfirmBox->Question, "确定要离开游戏？");
  SharedConfirmBox->OkClick();
  ASSERT_TRUE(ServeUntil([&] { return std::find(seen.begin(), seen.end(), 5) != seen.end(); }));
  EXPECT_TRUE(GameStage->ClientClosed);
  EXPECT_TRUE(server.FrameErrors().empty());
}

}  // namespace
