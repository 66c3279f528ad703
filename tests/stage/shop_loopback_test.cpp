// The shop keeper of map 1000 over loopback: its event opens the NPC shop
// service, the demo server answers with the goods and the offer (the window
// opens), and a purchase and a sale go through with their results.
#include <gtest/gtest.h>

#include <algorithm>

#include "demo_items.h"
#include "demo_shop.h"
#include "event_files.h"
#include "res/item_table.h"
#include "stage/scene_loopback_fixture.h"
#include "windows/gk_noteform.h"
#include "windows/tev_store.h"
#include "windows/tev_store_form.h"
#include "world/map/tev_objarray.h"

namespace {

class ShopLoopbackTest : public SceneLoopbackTest {
 protected:
  ShopLoopbackTest() {
    databuilder::WriteDemoEvents(data.path());
    // The demo's item records, so that the shop finds the goods' page and
    // the bought items their extra byte.
    const std::vector<ItemRecord> items = databuilder::DemoItemRecords();
    for (size_t i = 0; i < items.size(); ++i) {
      const auto index = static_cast<uint16_t>(i + 1);
      saved_.push_back(ItemTable[index]);
      ItemTable[index] = items[i];
      ItemIdIndex[items[i].Id()] = index;
    }
  }
  ~ShopLoopbackTest() override {
    CloseShopWindow();
    FreeShopModel();
    const std::vector<ItemRecord> items = databuilder::DemoItemRecords();
    for (size_t i = 0; i < items.size(); ++i) {
      ItemTable[i + 1] = saved_[i];
      ItemIdIndex[items[i].Id()] = 0;
    }
  }
  // Answers the client's shop requests as the demo server does, until pred.
  template <class Pred>
  bool Serve(Pred pred) {
    return RunUntil([&] {
      while (auto r = server.TakeRequest()) {
        requests.push_back(r->type);
        testserver::DemoAnswerShop(server, r->message, OwnRole->Money, shop);
      }
      return pred();
    });
  }
  std::vector<ItemRecord> saved_;
  std::vector<int> requests;
  testserver::DemoShopState shop;
};

TEST_F(ShopLoopbackTest, TheShopKeeperOpensItsShopAndTradesWithTheServer) {
  Enter();
  server.Send(8, SceneChange(1000, 480, 480, 2));
  ASSERT_TRUE(RunUntil([&] { return GameScene->MapNumber == 1000; }));
  server.Send(49, "");
  ASSERT_TRUE(RunUntil([&] { return GameScene->AwaitSceneReady == 0; }));
  TakeTypes();
  OwnRole->Money = 1000;
  OwnRole->Strength = 100;
  ASSERT_EQ(OwnRole->AddItem(databuilder::DemoPillItem, 0, 1, 0), 1);

  // The shop keeper's event runs the shop effect: the service request, the
  // goods and the offer, and the window opens.
  TTev_Context keeper;
  keeper.Slot = 4;
  ASSERT_TRUE(MapObjects->Events.Happen(keeper.Slot, keeper));
  ASSERT_TRUE(Serve([] { return ShopWindow != nullptr; }));
  ASSERT_NE(ShopModel, nullptr);
  EXPECT_NE(std::find(requests.begin(), requests.end(), 9), requests.end());
  EXPECT_EQ(ShopModel->GoodsCount, 5);
  EXPECT_EQ(ShopModel->SellPage, 2);
  EXPECT_EQ(OwnRole->Pages[2].Entries[0].State, 0x80) << "the shop buys the pill";
  EXPECT_TRUE(GameScene->EffectRunning) << "the shop holds the effect until it closes";

  // Two pills bought: the items arrive with the money after each, and the
  // fresh offer marks them too.
  ShopWindow->GoodsCells[0]->PickItem();
  ShopWindow->GoodsCells[0]->PickItem();
  ShopWindow->TradeClick();
  ASSERT_TRUE(Serve([] { return ShopModel->Refreshed == 1 && ShopModel->BuyCount == 0; }));
  EXPECT_EQ(OwnRole->Money, 900u);
  EXPECT_EQ(OwnRole->CountItem(databuilder::DemoPillItem), 3);
  ASSERT_TRUE(Serve([] { return OwnRole->Pages[2].Entries[2].State == 0x80; }));

  // One pill sold: the sale, its result, then the (empty) purchase.
  clock.Advance(3000);
  Frame();
  ShopWindow->ShowSellTab();
  ShopWindow->InventoryCells[0]->PickItem();
  ASSERT_EQ(ShopModel->SellCount, 1);
  requests.clear();
  ShopWindow->TradeClick();
  ASSERT_TRUE(Serve([] { return OwnRole->CountItem(databuilder::DemoPillItem) == 2 && ShopModel->Refreshed == 1; }));
  EXPECT_EQ(OwnRole->Money, 920u);
  // Every offer is acknowledged with the window's state (36).
  EXPECT_EQ(requests, (std::vector<int>{50, 10, 43, 36}));

  // Closing ends the effect and tells the server.
  ShopWindow->CloseClick();
  EXPECT_EQ(ShopWindow, nullptr);
  EXPECT_EQ(ShopModel, nullptr);
  EXPECT_FALSE(GameScene->EffectRunning);
  requests.clear();
  ASSERT_TRUE(Serve([&] { return !requests.empty(); }));
  EXPECT_EQ(requests.front(), 36);
  EXPECT_TRUE(server.FrameErrors().empty());
}

TEST_F(ShopLoopbackTest, APurchaseThePurseCannotPayIsRefused) {
  Enter();
  server.Send(8, SceneChange(1000, 480, 480, 2));
  ASSERT_TRUE(RunUntil([&] { return GameScene->MapNumber == 1000; }));
  server.Send(49, "");
  ASSERT_TRUE(RunUntil([&] { return GameScene->AwaitSceneReady == 0; }));
  TakeTypes();
  OwnRole->Money = 10;
  OwnRole->Strength = 100;
  TTev_Context keeper;
  keeper.Slot = 4;
  ASSERT_TRUE(MapObjects->Events.Happen(keeper.Slot, keeper));
  ASSERT_TRUE(Serve([] { return ShopWindow != nullptr; }));
  ShopWindow->GoodsCells[0]->PickItem();
  ShopWindow->TradeClick();
  ASSERT_TRUE(Serve([] { return MessageLog->IsNoticeQueued("钱不够"); }));
  EXPECT_EQ(OwnRole->Money, 10u);
  EXPECT_EQ(OwnRole->CountItem(databuilder::DemoPillItem), 0);
  EXPECT_TRUE(server.FrameErrors().empty());
}

}  // namespace
