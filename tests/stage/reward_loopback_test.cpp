// The reward windows over loopback. The demo's daily-login clerk: its
// event report brings the daily-login state, which opens the daily-login
// window (never on its own at entry, where the ranking board is the one
// window). The command bar's exchange menu: a recipe exchanged twice, each
// judged again by the demo server, which gives the reward and takes the
// money. The hundred-pocket bag used from the inventory: two items stored,
// one taken out again, the server keeping the contents.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "demo_daily_login.h"
#include "demo_rewards.h"
#include "demo_role.h"
#include "features/events/day_login.h"
#include "features/events/item_exchange.h"
#include "features/events/mir_eventwindows.h"
#include "res/item_table.h"
#include "reward_files.h"
#include "script.h"
#include "stage/scene_loopback_fixture.h"
#include "ui/gk_textinputform.h"
#include "ui/gk_menuhandler.h"
#include "ui/mir_form.h"
#include "ui/mir_grid.h"
#include "windows/gk_commandform.h"
#include "windows/item_use.h"

namespace {

class RewardLoopbackTest : public SceneLoopbackTest {
 protected:
  RewardLoopbackTest() {
    databuilder::WriteRewardFiles(data.path());
    // The windows live under a window manager, as in the game: the count
    // prompt is shown, with its editor focused, only by one.
    GameMenuHandler = &menu;
    menu.AddForm(&prompt);
    SharedTextPrompt = &prompt;
    savedList = OptionListForm;
    OptionListForm = &list;
    state.InGame = true;
    for (size_t i = 0; i < kItems.size(); ++i) {
      saved[i] = ItemTable[kItems[i].index];
      ItemRecord& r = ItemTable[kItems[i].index];
      r = ItemRecord{};
      r.SetId(kItems[i].id);
      r.SetKind(kItems[i].kind);
      r.SetName(kItems[i].name);
      ItemIdIndex[kItems[i].id] = kItems[i].index;
    }
  }
  ~RewardLoopbackTest() override {
    if (ExchangeWindow != nullptr) ExchangeWindow->Close();
    if (PocketBagWindow != nullptr) PocketBagWindow->Close();
    if (owned) {
      owned->NextStage = Tgk_StageCtrl::StageQuit;
      owned->LeaveStage();
    }
    owned.reset();
    menu.RemoveForm(&prompt);
    menu.ApplyDeferred();
    GameMenuHandler = nullptr;
    SharedTextPrompt = nullptr;
    OptionListForm = savedList;
    for (size_t i = 0; i < kItems.size(); ++i) {
      ItemTable[kItems[i].index] = saved[i];
      ItemIdIndex[kItems[i].id] = 0;
    }
  }
  struct TestItem {
    uint16_t id, index;
    uint8_t kind;
    const char* name;
  };
  // The bag, two things to store and the reward of the 5,000 recipe.
  static constexpr std::array<TestItem, 4> kItems = {
      {{58276, 29710, 20, "百纳袋"}, {40001, 29711, 20, "石头"}, {40002, 29712, 20, "木头"}, {37474, 29713, 20, "宝箱"}}};
  // Uses the bag from the inventory and chooses the row (1 store, 2 take
  // out); the server answers with the contents.
  void UseBag(int32_t row) {
    int32_t page = -1, index = -1;
    for (int32_t p = 0; p < 4 && index < 0; ++p)
      for (int32_t i = 0; i < OwnRole->Pages[p].Length; ++i)
        if (OwnRole->Pages[p].Entries[i].ItemId == 58276) page = p + 1, index = i;
    ASSERT_GE(index, 0);
    UseInventoryEntry(page, index, 10, 20);
    ASSERT_TRUE(list.Showing);
    ASSERT_EQ(list.Caption, "百纳袋");
    list.OnChoose(list.ChooseContext, row);
    ASSERT_TRUE(ServeReward());
    ASSERT_TRUE(RunUntil([] { return PocketBagWindow != nullptr; }));
  }
  // Runs until the demo server has answered one reward request.
  bool ServeReward() {
    return RunUntil([&] {
      while (auto r = server.TakeRequest())
        if (testserver::DemoAnswerRewards(server, r->message, state)) return true;
      return false;
    });
  }
  // Right-clicks the item of the grid's current page into the list.
  static void MoveToList(TMir_Grid& g, uint16_t id) {
    const auto& cells = g.Cells[static_cast<size_t>(g.Page())];
    for (size_t i = 0; i < cells.size(); ++i)
      if (cells[i].ItemId == static_cast<int16_t>(id)) {
        PocketBagWindow->LeftItemClicked(id, static_cast<uint16_t>(cells[i].SecondKey), cells[i].Extra,
                                         static_cast<int32_t>(i));
        return;
      }
    ADD_FAILURE() << "no item " << id;
  }
  // Answers the exchange requests that came; their count.
  int ServeExchanges() {
    int n = 0;
    while (auto r = server.TakeRequest())
      if (r->type == 0x96) {
        EXPECT_TRUE(testserver::DemoAnswerRewards(server, r->message, state));
        ++n;
      }
    return n;
  }
  // As the player does: the count prompt is one of the game's windows, it
  // shows with its editor focused, the count is typed there and OK pressed.
  void Exchange(int32_t row, const std::string& count) {
    ExchangeWindow->ExchangeClick(row);
    ASSERT_TRUE(prompt.Visible);
    ASSERT_EQ(menu.Focus, prompt.TextEditor);
    for (char c : count) prompt.TextEditor->CharInput(static_cast<uint8_t>(c));
    prompt.OkButton->MouseDown(0, 0, 0);
  }
  Tgk_MenuHandler menu;
  Tgk_TextInputForm prompt;
  testserver::DemoState state;
  TMir_Form list;
  TMir_Form* savedList = nullptr;
  std::array<ItemRecord, kItems.size()> saved;
};

TEST_F(RewardLoopbackTest, TheClerksEventOpensTheDailyLoginWindowAndItsClaimIsAnswered) {
  Enter();
  EXPECT_EQ(DailyLoginWindow, nullptr);
  ASSERT_TRUE(GameSender->SendMapEventReport(databuilder::kDemoDailyLoginEvent, 0, {}, {0}));
  ASSERT_TRUE(testserver::DemoAnswerRewards(server, NextRequest(107), state));
  ASSERT_TRUE(RunUntil([] { return DailyLoginWindow != nullptr && DailyLoginWindow->Visible; }));
  // Another event's report is not the clerk's.
  ASSERT_TRUE(GameSender->SendMapEventReport(databuilder::kDemoDailyLoginEvent + 1, 0, {}, {0}));
  EXPECT_FALSE(testserver::DemoAnswerRewards(server, NextRequest(107), state));
  EXPECT_TRUE(server.FrameErrors().empty());
}

TEST_F(RewardLoopbackTest, TheBarsExchangeMenuExchangesARecipeTwiceAndTheServerPaysEachOut) {
  Enter();
  // The character has earned 10,000: two exchanges of the 5,000 recipe.
  state.Shop.MoneyDelta = 5000;
  OwnRole->Money = testserver::DemoShopMoney(state);
  ASSERT_NE(CommandBar, nullptr);
  // Position 17 of the system tab: "兑换选单".
  CommandBar->ExecuteCommand(8017);
  ASSERT_NE(ExchangeWindow, nullptr);
  ASSERT_EQ(ExchangeWindow->List.size(), 2u) << "the first tab's two recipes";
  const int32_t row = 1;
  ASSERT_EQ(ExchangeWindow->Recipes[ExchangeWindow->List[row]].Id, 2);
  const std::vector<int32_t> moneyAfter = {5000, 0};
  for (size_t i = 0; i < moneyAfter.size(); ++i) {
    Exchange(row, "1");
    int answered = 0;
    ASSERT_TRUE(RunUntil([&] {
      answered += ServeExchanges();
      return answered == 1 && OwnRole->Money == static_cast<uint32_t>(moneyAfter[i]);
    })) << "exchange " << i + 1;
    EXPECT_EQ(OwnRole->CountFreeItem(37474), static_cast<int32_t>(2 * (i + 1)));
  }
  EXPECT_EQ(state.Rewards.Exchanged, 4u);
  // No money left: the client sends nothing.
  Exchange(row, "1");
  EXPECT_FALSE(RunUntil([&] { return ServeExchanges() > 0; }, 20));
  EXPECT_TRUE(server.FrameErrors().empty());
}

TEST_F(RewardLoopbackTest, TheServerJudgesAnExchangeAgainstItsOwnMoney) {
  Enter();
  // The client's mirror says rich; the server knows 5,000.
  OwnRole->Money = 20000;
  CommandBar->ExecuteCommand(8017);
  ASSERT_NE(ExchangeWindow, nullptr);
  Exchange(1, "2");
  int answered = 0;
  ASSERT_TRUE(RunUntil([&] {
    answered += ServeExchanges();
    return answered == 2;
  }));
  // The first is paid out, the second refused: one reward of two items.
  ASSERT_TRUE(RunUntil([] { return OwnRole->CountFreeItem(37474) == 2; }));
  EXPECT_EQ(state.Rewards.Exchanged, 2u);
  EXPECT_EQ(state.Shop.MoneyDelta, -5000);
}

TEST_F(RewardLoopbackTest, TheBagHoldsAPillStoresTwoItemsAndGivesOneBack) {
  Enter();
  for (uint16_t id : {58276, 40001, 40002}) ASSERT_EQ(OwnRole->AddItem(id, 0, 1, 0), 1);
  UseBag(1);
  ASSERT_EQ(PocketBagWindow->BagMode, 1);
  // The pill the bag holds at entry takes one place.
  EXPECT_EQ(PocketBagWindow->FreeSlots, 99);
  TMir_Grid& inventory = *PocketBagWindow->LeftGrid;
  inventory.Tag = 2;  // the page of kind 20
  MoveToList(inventory, 40001);
  MoveToList(inventory, 40002);
  EXPECT_EQ(PocketBagWindow->FreeSlots, 97);
  PocketBagWindow->OkClick();
  EXPECT_EQ(PocketBagWindow, nullptr);
  ASSERT_TRUE(ServeReward());
  // Beside the pill it held at entry.
  EXPECT_EQ(state.Rewards.BagRecords.size(), 15u);
  ASSERT_TRUE(RunUntil([] { return OwnRole->BagHoldsItems == 1 && OwnRole->CountFreeItem(40001) == 0; }));
  EXPECT_EQ(OwnRole->CountFreeItem(40002), 0);

  UseBag(2);
  ASSERT_EQ(PocketBagWindow->BagMode, 2);
  ASSERT_EQ(PocketBagWindow->StoredList.size(), 3u);
  MoveToList(*PocketBagWindow->LeftGrid, 40002);
  PocketBagWindow->OkClick();
  ASSERT_TRUE(ServeReward());
  ASSERT_TRUE(RunUntil([] { return OwnRole->CountFreeItem(40002) == 1; }));
  EXPECT_EQ(OwnRole->BagHoldsItems, 1) << "the stone stays in the bag";
  EXPECT_EQ(state.Rewards.BagRecords.size(), 10u);
  EXPECT_TRUE(server.FrameErrors().empty());
}

}  // namespace
