// The NPC shop: goods, baskets, the trade against the server's answers, the
// quantity prompts, closing, and the window's grids, on the own role with a
// small item table and the request sender on an unconnected link.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chars/role_items_fixture.h"
#include "ui/gk_menuhandler.h"
#include "ui/gk_okcancelform.h"
#include "ui/gk_textinputform.h"
#include "windows/gk_iteminfoform.h"
#include "windows/tev_store.h"
#include "windows/tev_store_form.h"

namespace {

constexpr uint16_t kPill = 40001;   // page 3, weight 1
constexpr uint16_t kSword = 11001;  // page 1, weight 5

class ShopTest : public RoleItemsTest {
 protected:
  ShopTest() {
    GameMenuHandler = &handler;
    SharedTextPrompt = &prompt;
    SharedConfirmBox = &confirm;
    ItemInfoPopup = &popup;
    handler.Target = &screen;
    FrameNow = 500000;
    shop = TTev_Store::Create();
  }
  ~ShopTest() override {
    CloseShopWindow();
    handler.ApplyDeferred();
    FreeShopModel();
    handler.Target = nullptr;
    ItemInfoPopup = nullptr;
    SharedConfirmBox = nullptr;
    SharedTextPrompt = nullptr;
    GameMenuHandler = nullptr;
  }

  static std::string GoodsBytes(uint16_t id, uint16_t key, uint32_t price) { return W(id) + W(key) + I(price); }
  static std::string OfferBytes(uint16_t id, uint16_t key, uint8_t extra, uint32_t price) {
    return W(id) + W(key) + Bt(extra) + I(price);
  }
  // n pills on page 3, each offered at price + its index.
  void OfferPills(int32_t n, int32_t price = 30) {
    for (int32_t i = 0; i < n; ++i) {
      Give(kPill, static_cast<uint16_t>(i + 1), 0);
      role.SetItemValue(kPill, static_cast<uint16_t>(i + 1), 0, price + i);
    }
  }
  void Answer(uint8_t type, const std::string& payload) { stage.DispatchMessage(type, payload); }
  void ResetRate() {
    role.RequestWindowStart = 0;
    role.RequestWindowCount = 0;
  }

  Tgk_MenuHandler handler;
  Tgk_TextInputForm prompt;
  Tgk_OKCancelForm confirm;
  Tgk_ItemInfoForm popup;
  Surface screen{800, 600};
  TTev_Store* shop = nullptr;
};

// ---- goods and baskets ----

TEST_F(ShopTest, ZeroPricedGoodsGiveTheirPlaceAndTheListStopsAt200) {
  shop->AddGoods(kPill, 1, 0, 0);
  shop->AddGoods(kSword, 2, 50, 0);
  EXPECT_EQ(shop->GoodsCount, 1);
  EXPECT_EQ(shop->Goods[0].ItemId, kSword) << "the zero-priced record was overwritten";
  for (int i = 0; i < 250; ++i) shop->AddGoods(kPill, static_cast<uint16_t>(i), 10, 0);
  EXPECT_EQ(shop->GoodsCount, 200);
  EXPECT_EQ(shop->Goods[199].SecondKey, 198) << "the 201st and later records are ignored";
}

TEST_F(ShopTest, ThreeClicksOnOneGoodsBuyThreeEqualRecords) {
  shop->AddGoods(kPill, 7, 25, 0);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(shop->AddToBuyBasket(1));
  shop->SumBuyBasket();
  EXPECT_EQ(shop->BuyTotal, 75u);
  Drain();
  EXPECT_TRUE(shop->Trade());
  const std::string record = GoodsBytes(kPill, 7, 25);
  EXPECT_EQ(Drain(), std::vector<std::string>{Bt(10) + record + record + record});
  EXPECT_EQ(shop->Ready, 1);
  EXPECT_EQ(shop->Refreshed, 0) << "the close waits for the fresh offer";
}

TEST_F(ShopTest, BasketRules) {
  shop->AddGoods(kSword, 1, 100, 0);
  // Load: 500; a sword weighs 5. A full basket and an overweight one refuse.
  for (int i = 0; i < 12; ++i) EXPECT_TRUE(shop->AddToBuyBasket(1));
  EXPECT_FALSE(shop->AddToBuyBasket(1));
  EXPECT_FALSE(shop->AddToBuyBasket(2)) << "no such goods";
  shop->RemoveFromBuyBasket(0);
  EXPECT_EQ(shop->BuyCount, 11);
  role.Strength = 12;  // load 60: the basket's 55 plus one more is 60
  EXPECT_TRUE(shop->AddToBuyBasket(1));
  shop->RemoveFromBuyBasket(11);
  role.Strength = 11;  // load 55
  EXPECT_FALSE(shop->AddToBuyBasket(1));
  EXPECT_TRUE(Noticed("空间或负重不足"));
  EXPECT_EQ(shop->BuyCount, 11);

  // The sell basket takes offered, otherwise free entries only.
  shop->SellPage = 2;
  OfferPills(3);
  Entry(3, 1).State = 0x80 | 20;  // on the quick bar
  Give(kPill, 9, 0);              // not offered
  EXPECT_TRUE(shop->AddToSellBasket(1));
  EXPECT_EQ(Entry(3, 0).State, 0x90);
  EXPECT_FALSE(shop->AddToSellBasket(1)) << "already in the basket";
  EXPECT_FALSE(shop->AddToSellBasket(2)) << "quick-bar entry";
  EXPECT_FALSE(shop->AddToSellBasket(4)) << "not offered";
  EXPECT_FALSE(shop->AddToSellBasket(600)) << "past the page";
  EXPECT_TRUE(shop->AddToSellBasket(3));
  shop->SumSellBasket();
  EXPECT_EQ(shop->SellTotal, 30u + 32u);
  shop->RemoveFromSellBasket(0);
  EXPECT_EQ(Entry(3, 0).State, 0x80) << "removal unmarks the entry";
  EXPECT_EQ(shop->SellBasket[0], 3);
  shop->ClearSellBasket();
  EXPECT_EQ(Entry(3, 2).State, 0x80);
  EXPECT_EQ(shop->SellCount, 0);
}

// ---- trade against the answers ----

TEST_F(ShopTest, ASaleGoesFirstAndItsResultSendsTheBuyBasket) {
  shop->AddGoods(kPill, 7, 25, 0);
  shop->SellPage = 2;
  OfferPills(1, 40);
  ASSERT_TRUE(shop->AddToSellBasket(1));
  ASSERT_TRUE(shop->AddToBuyBasket(1));
  Drain();
  EXPECT_TRUE(shop->Trade());
  EXPECT_EQ(Drain(), std::vector<std::string>{Bt(50) + OfferBytes(kPill, 1, 0, 40)});
  EXPECT_EQ(shop->Ready, 0);

  // Nothing moves while the sale is outstanding: no second trade, no close.
  FrameNow += 5000;
  EXPECT_FALSE(shop->Trade());
  OpenShopWindow();
  ShopWindow->CloseClick();
  EXPECT_NE(ShopModel, nullptr);
  EXPECT_TRUE(Drain().empty());

  role.Money = 0;
  Answer(52, Bt(1) + W(kPill) + W(1) + Bt(0) + I(1040));
  EXPECT_EQ(role.Money, 1040u);
  EXPECT_EQ(role.CountItem(kPill), 0);
  EXPECT_EQ(shop->Ready, 1);
  EXPECT_EQ(shop->SellCount, 0);
  EXPECT_EQ(Drain(), std::vector<std::string>{Bt(10) + GoodsBytes(kPill, 7, 25)});

  // The buy result stores the item with the money and asks for a fresh offer.
  Answer(10, Bt(1) + W(kPill) + W(7) + I(1015));
  EXPECT_EQ(role.Money, 1015u);
  EXPECT_EQ(role.CountItem(kPill), 1);
  EXPECT_EQ(shop->BuyCount, 0);
  EXPECT_EQ(Drain(), std::vector<std::string>{Bt(43)});
}

TEST_F(ShopTest, ASaleAloneEndsWithTheBareBuyRequest) {
  shop->SellPage = 2;
  OfferPills(1);
  ASSERT_TRUE(shop->AddToSellBasket(1));
  EXPECT_TRUE(shop->Trade());
  Drain();
  Answer(52, Bt(1) + W(kPill) + W(1) + Bt(0) + I(30));
  EXPECT_EQ(Drain(), std::vector<std::string>{Bt(10)});
}

TEST_F(ShopTest, TradeNeedsABasketAndSpacing) {
  shop->AddGoods(kPill, 7, 25, 0);
  EXPECT_FALSE(shop->Trade()) << "empty baskets";
  shop->AddToBuyBasket(1);
  EXPECT_TRUE(shop->Trade());
  shop->AddToBuyBasket(1);
  FrameNow += 2499;
  EXPECT_FALSE(shop->Trade());
  FrameNow += 1;
  EXPECT_TRUE(shop->Trade());
  Drain();
}

TEST_F(ShopTest, ResultCodesGiveTheirNotices) {
  struct Case {
    uint8_t type;
    std::string payload;
    const char* notice;
  };
  const Case cases[] = {
      {9, Bt(1), "物价更改中,无法交易"},
      {9, Bt(2), "善恶度不符,无法交易"},
      {10, Bt(2) + W(kPill) + W(1) + I(5), "物价更改中,无法交易"},
      {10, Bt(3) + W(kPill) + W(1) + I(5), "钱不够"},
      {52, Bt(3) + W(kPill) + W(1) + Bt(0) + I(5), "东西不足,无法交易"},
  };
  for (const Case& c : cases) {
    log.Notices.clear();
    Answer(c.type, c.payload);
    EXPECT_TRUE(Noticed(c.notice)) << int(c.type) << " " << c.notice;
  }
  EXPECT_EQ(shop->GoodsCount, 0);
  EXPECT_EQ(role.CountItem(kPill), 0);
  Drain();
  // A price change in a sell result asks for a fresh offer before the buy.
  Answer(52, Bt(2) + W(kPill) + W(1) + Bt(0) + I(5));
  EXPECT_EQ(Drain(), (std::vector<std::string>{Bt(43), Bt(10)}));
}

TEST_F(ShopTest, GoodsAndOfferMessagesFillTheModelAndOpenTheWindow) {
  Answer(9, Bt(0) + GoodsBytes(kPill, 3, 20) + GoodsBytes(kSword, 4, 0) + GoodsBytes(kSword, 5, 90) + "\x01\x02");
  ASSERT_EQ(shop->GoodsCount, 2);
  EXPECT_EQ(shop->Goods[1].SecondKey, 5);
  Give(kPill, 8, 0);
  Give(kSword, 9, 50);
  Drain();
  Answer(27, OfferBytes(kPill, 8, 0, 12) + OfferBytes(kSword, 9, 50, 300));
  ASSERT_NE(ShopWindow, nullptr);
  EXPECT_EQ(handler.ModalForm, ShopWindow);
  EXPECT_EQ(shop->SellPage, 2) << "the first goods item is a page-3 item";
  EXPECT_EQ(Entry(3, 0).State, 0x80);
  EXPECT_EQ(Entry(3, 0).Value, 12);
  EXPECT_EQ(Entry(1, 0).State, 0x80);
  EXPECT_EQ(Drain(), std::vector<std::string>{Bt(36) + Bt(5) + Bt(2)});
  // A second offer clears the marks it no longer names.
  Answer(27, OfferBytes(kSword, 9, 50, 300));
  EXPECT_EQ(Entry(3, 0).State, 0);
  EXPECT_EQ(shop->Refreshed, 1);
}

// ---- quantities ----

TEST_F(ShopTest, BuyQuantityIsBoundByMoneyLoadAndRoom) {
  shop->AddGoods(kPill, 7, 100, 0);
  role.Money = 950;
  shop->AskBuyQuantity(0);
  EXPECT_EQ(shop->MaxQuantity, 9);
  EXPECT_EQ(prompt.Prompt, "请输入要购买〈药〉的数量(1~9)");
  role.Money = 1000000;
  role.Strength = 2;  // load 10: ten pills
  EXPECT_EQ(shop->BuyQuantityLimit(0), 10);
  role.Strength = 100;
  EXPECT_EQ(shop->BuyQuantityLimit(0), 300 - role.CountCarriedItems(true));

  // Goods of no weight open no prompt.
  Record(kPill).SetWeight(0);
  prompt.Prompt.clear();
  shop->AskBuyQuantity(0);
  EXPECT_TRUE(prompt.Prompt.empty());
  Record(kPill).SetWeight(1);

  // No money: the largest quantity is 0.
  role.Money = 50;
  shop->AskBuyQuantity(0);
  EXPECT_TRUE(Noticed("空间或负重不足"));
}

TEST_F(ShopTest, BuyQuantityAnswers) {
  shop->AddGoods(kPill, 7, 100, 0);
  role.Money = 950;
  shop->AskBuyQuantity(0);
  shop->BuyQuantityEntered(0);
  EXPECT_TRUE(Noticed("请输入大于1的正整数"));
  shop->BuyQuantityEntered(10);
  EXPECT_TRUE(Noticed("空间或负重不足"));
  Drain();
  shop->BuyQuantityEntered(3);
  EXPECT_EQ(confirm.Question, "本次交易金额共300两，确定吗？");
  ASSERT_TRUE(confirm.TagCallback);
  confirm.TagCallback(confirm.Context, true, confirm.AnswerTag);
  const std::string r = GoodsBytes(kPill, 7, 100);
  EXPECT_EQ(Drain(), std::vector<std::string>{Bt(10) + r + r + r});
  EXPECT_EQ(shop->Ready, 1);
  EXPECT_EQ(shop->Refreshed, 1);
}

TEST_F(ShopTest, SellQuantityCountsAndSendsOnlyFreeOfferedEntries) {
  shop->SellPage = 2;
  OfferPills(5);                  // prices 30..34
  Entry(3, 0).State = 0x80 | 20;  // the first is on the quick bar
  shop->AskSellQuantity(1);
  EXPECT_EQ(shop->MaxQuantity, 4);
  EXPECT_EQ(prompt.Prompt, "请输入要卖掉〈药〉的数量(1~4)");
  shop->SellQuantityEntered(5);
  EXPECT_TRUE(Noticed("数字已超过上限"));
  shop->SellQuantityEntered(3);
  EXPECT_EQ(confirm.Question, "本次交易金额共" + std::to_string(31 + 32 + 33) + "两，确定吗？");
  Drain();
  confirm.TagCallback(confirm.Context, true, confirm.AnswerTag);
  EXPECT_EQ(Drain(), std::vector<std::string>{Bt(50) + OfferBytes(kPill, 2, 0, 31) + OfferBytes(kPill, 3, 0, 32) +
                                              OfferBytes(kPill, 4, 0, 33)});
  EXPECT_EQ(Entry(3, 0).State, 0x80 | 20);
  EXPECT_EQ(Entry(3, 1).State, 0x90);
  EXPECT_EQ(Entry(3, 4).State, 0x80);
  // A quick-bar entry opens no prompt.
  prompt.Prompt.clear();
  shop->AskSellQuantity(0);
  EXPECT_TRUE(prompt.Prompt.empty());
}

// Selling by quantity walks the page from its first entry, whichever entry was
// pressed, each record at its own offered price; the confirmation names the
// sum of the records sent (n times the pressed entry's price would tell the
// player another sum than the one the sale is made for).
TEST_F(ShopTest, SellingByQuantityTakesTheFirstEntriesAtTheirOwnPrices) {
  shop->SellPage = 2;
  OfferPills(5);             // prices 30..34
  shop->AskSellQuantity(3);  // the entry offered at 33
  EXPECT_EQ(shop->MaxQuantity, 5);
  shop->SellQuantityEntered(3);
  EXPECT_EQ(confirm.Question, "本次交易金额共93两，确定吗？") << "30 + 31 + 32, what the request carries";
  Drain();
  ASSERT_TRUE(confirm.TagCallback);
  confirm.TagCallback(confirm.Context, true, confirm.AnswerTag);
  EXPECT_EQ(Drain(), std::vector<std::string>{Bt(50) + OfferBytes(kPill, 1, 0, 30) + OfferBytes(kPill, 2, 0, 31) +
                                              OfferBytes(kPill, 3, 0, 32)});
  EXPECT_EQ(Entry(3, 0).State & 0x10, 0x10);
  EXPECT_EQ(Entry(3, 2).State & 0x10, 0x10);
  EXPECT_EQ(Entry(3, 3).State, 0x80);
  EXPECT_EQ(shop->Ready, 1) << "a quantity sale leaves the flags";
}

// Only entries a sale may take count towards the sell limit and go into the
// request: an entry on the quick bar, reserved, already in the basket, not
// offered or offered at nothing stays with the player.
TEST_F(ShopTest, TheSellLimitSkipsEntriesThatAreNotForSale) {
  struct Held {
    uint8_t state;
    int32_t value;
    const char* what;
  };
  const Held cases[] = {
      {0x80 | 20, 30, "on the quick bar"}, {0x80 | 21, 30, "reserved"}, {0x90, 30, "in the sell basket"},
      {0x00, 30, "not offered"},           {0x80, 0, "offered at 0"},
  };
  shop->SellPage = 2;
  OfferPills(5);  // prices 30..34
  for (const Held& c : cases) {
    for (int32_t i = 1; i < 5; ++i) Entry(3, i).State = 0x80;
    Entry(3, 0).State = c.state;
    Entry(3, 0).Value = c.value;
    prompt.Prompt.clear();
    shop->AskSellQuantity(2);
    EXPECT_EQ(shop->MaxQuantity, 4) << c.what;
    EXPECT_EQ(prompt.Prompt, "请输入要卖掉〈药〉的数量(1~4)") << c.what;
    shop->SellQuantityEntered(4);
    EXPECT_EQ(confirm.Question, "本次交易金额共" + std::to_string(31 + 32 + 33 + 34) + "两，确定吗？") << c.what;
    Drain();
    ASSERT_TRUE(confirm.TagCallback);
    confirm.TagCallback(confirm.Context, true, confirm.AnswerTag);
    EXPECT_EQ(Drain(), std::vector<std::string>{Bt(50) + OfferBytes(kPill, 2, 0, 31) + OfferBytes(kPill, 3, 0, 32) +
                                                OfferBytes(kPill, 4, 0, 33) + OfferBytes(kPill, 5, 0, 34)})
        << c.what;
    EXPECT_EQ(Entry(3, 0).State, c.state) << c.what;
  }
}

TEST_F(ShopTest, SellQuantityAnswersOutsideOneToTheLimitAreRefused) {
  shop->SellPage = 2;
  OfferPills(5);
  shop->AskSellQuantity(1);
  ASSERT_EQ(shop->MaxQuantity, 5);
  confirm.Question.clear();
  shop->SellQuantityEntered(6);
  EXPECT_TRUE(Noticed("数字已超过上限"));
  shop->SellQuantityEntered(-1);
  EXPECT_TRUE(Noticed("请输入大于1的正整数"));
  shop->SellQuantityEntered(0);
  EXPECT_TRUE(confirm.Question.empty()) << "no confirmation for a refused number";
}

// ---- closing ----

TEST_F(ShopTest, CloseSendsTheStateAndTheOrganisationAnswer) {
  for (const bool organisation : {false, true}) {
    if (ShopModel == nullptr) TTev_Store::Create();
    command.PendingValue = organisation ? 58204 : 0;
    OpenShopWindow();
    ShopModel->Refreshed = 0;
    ShopWindow->CloseClick();
    EXPECT_NE(ShopWindow, nullptr) << "the fresh offer is outstanding";
    ShopModel->Refreshed = 1;
    Drain();
    ShopWindow->CloseClick();
    EXPECT_EQ(ShopWindow, nullptr);
    EXPECT_EQ(ShopModel, nullptr);
    EXPECT_EQ(handler.ModalForm, nullptr);
    std::vector<std::string> expected{Bt(36) + Bt(5) + Bt(1)};
    if (organisation) expected.push_back(Bt(163) + Bt(15) + Bt(2));
    EXPECT_EQ(Drain(), expected) << organisation;
    EXPECT_EQ(command.PendingValue, 0);
    handler.ApplyDeferred();
  }
}

TEST_F(ShopTest, ABattleClosesTheShopWithoutRequests) {
  OpenShopWindow();
  Drain();
  CloseShopForBattle();
  EXPECT_EQ(ShopModel, nullptr);
  EXPECT_EQ(ShopWindow, nullptr);
  EXPECT_TRUE(Drain().empty());
}

TEST_F(ShopTest, OpeningAServiceMakesAFreshModel) {
  shop->AddGoods(kPill, 1, 5, 0);
  Drain();
  EXPECT_TRUE(OpenShopService(36));
  ASSERT_NE(ShopModel, nullptr);
  EXPECT_EQ(ShopModel->GoodsCount, 0);
  const auto sent = Drain();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(static_cast<uint8_t>(sent[0][0]), 9);
}

// ---- the window ----

TEST_F(ShopTest, TheGridsShowWhatMayBeBoughtAndSold) {
  shop->AddGoods(kPill, 1, 20, 0);
  shop->AddGoods(kSword, 2, 80, 0);
  OfferPills(3);
  Entry(3, 1).State = 0x80 | 20;
  OpenShopWindow();
  TTev_Store_Form& w = *ShopWindow;
  uint16_t id = 0, key = 0;
  int32_t price = 0;
  EXPECT_TRUE(w.GoodsCells[1]->ShownItem(id, key, price));
  EXPECT_EQ(price, 80);
  EXPECT_FALSE(w.GoodsCells[2]->ShownItem(id, key, price));
  EXPECT_TRUE(w.InventoryCells[0]->ShownItem(id, key, price));
  EXPECT_FALSE(w.InventoryCells[1]->ShownItem(id, key, price)) << "a quick-bar entry is not shown";

  // Resting on an offered entry opens the pop-up once, with its price.
  Entry(3, 0).Extra = 9;
  w.InventoryCells[0]->MouseEnter(0, 0);
  FrameNow += 401;
  w.InventoryCells[0]->Paint(screen);
  EXPECT_EQ(popup.ItemId, kPill);
  EXPECT_EQ(popup.SlotByte, 9);
  EXPECT_EQ(popup.Price, 30);
  popup.ItemId = 0;
  FrameNow += 500;
  w.InventoryCells[0]->Paint(screen);
  EXPECT_EQ(popup.ItemId, 0) << "once per rest";
  w.InventoryCells[0]->MouseLeave(0, 0);

  // Picking follows the tab: goods on the buy tab, entries on the sell tab.
  w.InventoryCells[0]->PickItem();
  EXPECT_EQ(shop->SellCount, 0);
  w.GoodsCells[1]->PickItem();
  w.GoodsCells[1]->PickItem();
  EXPECT_EQ(shop->BuyTotal, 160u);
  w.ShowSellTab();
  w.GoodsCells[1]->PickItem();
  EXPECT_EQ(shop->BuyCount, 2);
  w.InventoryCells[2]->PickItem();
  EXPECT_EQ(shop->SellTotal, 32u);
  EXPECT_FALSE(w.InventoryCells[2]->ShownItem(id, key, price)) << "an entry in the basket leaves the grid";
  EXPECT_TRUE(w.SellCells[0]->ShownItem(id, key, price));
  handler.MouseX = handler.MouseY = 0;
  w.Render(handler);
  EXPECT_FALSE(w.BuyCells[0]->Visible);
  EXPECT_TRUE(w.SellCells[0]->Visible);
  w.SellCells[0]->PickItem();
  EXPECT_EQ(shop->SellCount, 0);
  // The clear button empties the active basket only.
  w.InventoryCells[2]->PickItem();
  w.ClearClick();
  EXPECT_EQ(shop->SellCount, 0);
  EXPECT_EQ(shop->BuyCount, 2);
  // Nothing is picked while a sale is outstanding.
  shop->Ready = 0;
  w.InventoryCells[2]->PickItem();
  EXPECT_EQ(shop->SellCount, 0);
}

TEST_F(ShopTest, GridsScrollWithinTheirRows) {
  for (int i = 0; i < 23; ++i) shop->AddGoods(kPill, static_cast<uint16_t>(i), 10, 0);
  OpenShopWindow();
  TTev_Store_Form& w = *ShopWindow;
  EXPECT_EQ(w.GoodsRows, 8);
  EXPECT_EQ(w.InventoryRows, 3 + 0);
  w.ScrollGrid(1, -1);
  EXPECT_EQ(w.GoodsScroll, 0);
  for (int i = 0; i < 10; ++i) w.ScrollGrid(1, 1);
  EXPECT_EQ(w.GoodsScroll, 4);
  EXPECT_EQ(w.GoodsThumb->Top, TTev_Store_Form::kTrackBottom);
  uint16_t id = 0, key = 0;
  int32_t price = 0;
  ASSERT_TRUE(w.GoodsCells[0]->ShownItem(id, key, price));
  EXPECT_EQ(key, 20);
  w.GoodsThumb->Top = TTev_Store_Form::kTrackTop + 46;
  w.ThumbMoved(1);
  EXPECT_EQ(w.GoodsScroll, 2);
  OfferPills(12);
  w.UpdateInventoryRows();
  EXPECT_EQ(w.InventoryRows, 6);
  w.ScrollGrid(0, 5);
  EXPECT_EQ(w.InventoryScroll, 2);
}

// ---- the server's shop messages at their edges ----

TEST_F(ShopTest, ShopMessagesAtTheirEdges) {
  // A goods list of 8 bytes (status plus 7) stores nothing.
  Answer(9, Bt(0) + GoodsBytes(kPill, 1, 20).substr(0, 7));
  EXPECT_EQ(shop->GoodsCount, 0);

  // 18 bytes: a refusal for money, then a purchase.
  role.Money = 100;
  Answer(10, Bt(3) + W(kPill) + W(1) + I(100) + Bt(0) + W(kSword) + W(2) + I(40));
  EXPECT_TRUE(Noticed("钱不够"));
  EXPECT_EQ(role.CountItem(kPill), 0);
  EXPECT_EQ(role.CountItem(kSword), 1);
  EXPECT_EQ(role.Money, 40u);

  // A sale of an entry not offered for sale (state 16) changes nothing.
  Give(kPill, 7, 0);
  Answer(52, Bt(0) + W(kPill) + W(7) + Bt(0) + I(999));
  EXPECT_EQ(role.CountItem(kPill), 1);
  EXPECT_EQ(role.Money, 40u);

  // An offer without records clears every mark, opens the window and says so.
  role.SetItemValue(kPill, 7, 0, 12);
  Drain();
  Answer(27, "");
  EXPECT_EQ(Entry(3, 0).State, 0);
  EXPECT_NE(ShopWindow, nullptr);
  EXPECT_EQ(Drain(), std::vector<std::string>{Bt(36) + Bt(5) + Bt(2)});

  // Without a shop model the offer still marks the entries, opens the window
  // and says so.
  CloseShopWindow();
  handler.ApplyDeferred();
  FreeShopModel();
  ASSERT_EQ(ShopModel, nullptr);
  Answer(27, OfferBytes(kPill, 7, 0, 12));
  EXPECT_EQ(Entry(3, 0).State, 0x80);
  ASSERT_NE(ShopWindow, nullptr);
  EXPECT_EQ(handler.ModalForm, ShopWindow);
  EXPECT_EQ(Drain(), std::vector<std::string>{Bt(36) + Bt(5) + Bt(2)});
}

}  // namespace
