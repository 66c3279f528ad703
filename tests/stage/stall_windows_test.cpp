// The portable stall's windows of both sets: putting goods in, the row
// texts, the place test, the time limit, prices and pending prices, buying
// and the hawking lines.
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "features/housing/stalls/stall_windows.h"
#include "platform/surface.h"
#include "service_message_fixture.h"
#include "stage/gk_stagectrl.h"
#include "ui/b_listbox.h"
#include "ui/gk_editor.h"
#include "ui/gk_okcancelform.h"
#include "ui/gk_textinputform.h"
#include "ui/widget_text.h"
#include "windows/dov_faceoffform2.h"
#include "windows/dov_inputeditform_money.h"
#include "windows/gk_controlform.h"
#include "world/ground/tev_draw.h"
#include "world/map/vrn_scenehandle.h"

namespace {

// Every test starts with an hour on the second set's time limit and with two kinds, 40001 and
// 11001, that a stall accepts. Other kinds are refused for their trade class until a test gives
// them one.
class StallWindowTest : public ServiceMessageTest {
 protected:
  StallWindowTest() {
    SharedTextPrompt = &prompt;
    SharedConfirmBox = &confirm;
    bar.StallPeriodLeft = 3600;
    Record(40001).SetTradeClass(1);
    Record(11001).SetTradeClass(2);
  }
  ~StallWindowTest() override {
    // The two sets are shared by all tests, so open windows and pending prices left in them would
    // reach the next test.
    FirstStall.CloseAll();
    SecondStall.CloseAll();
    FirstStall.PriceList.Clear();
    SecondStall.PriceList.Clear();
    CloseModalHeldForm(StallStyleChooser);
    // The place test points both maps at objects local to its body, which no longer exist when
    // this runs.
    GroundMap = nullptr;
    SceneMap = nullptr;
    SharedConfirmBox = nullptr;
    SharedTextPrompt = nullptr;
  }
  // A price of 0 means the goods lie in the stall but are not for sale. Extra is not set here; a
  // test that needs it writes it into the role's entry.
  static StallEntry Goods(uint16_t id, uint16_t key, uint16_t count, uint32_t money = 0) {
    StallEntry e;
    e.ItemId = id;
    e.SecondKey = key;
    e.Count = count;
    e.MoneyPerUnit = money;
    return e;
  }
  // Builds the expected request: byte 160, the stall code, then the data. Stall(24) is therefore
  // just two bytes.
  static std::string Stall(uint8_t code, const std::string& data = {}) { return Bt(160) + Bt(code) + data; }
  // Plays the player's answer to the last count question, so an Ask call must come first.
  void Answer(const std::string& typed) {
    prompt.TextEditor->SetVisible(true);
    prompt.TextEditor->Text = typed;
    prompt.OkClick();
  }
  // Bit 0x08 marks a character who is stalling. The whole flag word is overwritten, so other
  // states are lost.
  void Stalling(bool on) { Own().StateFlags = on ? 0x08 : 0; }

  Tgk_TextInputForm prompt;
  Tgk_OKCancelForm confirm;
};

TEST_F(StallWindowTest, PuttingGoodsInRefusesWhatTheStallCannotTake) {
  StallItemWindow& w = EnsureStallGoods(FirstStall);
  // Ids 30000 to 30049 use up all 50 kinds. 30003 is one of them, so the kind limit lets it by and
  // its missing trade class is what refuses it.
  for (uint16_t i = 0; i < 50; ++i) role.AddStallItem(Goods(static_cast<uint16_t>(30000 + i), 0, 1));
  Record(58405).SetTradeClass(3);
  const struct {
    uint16_t id;
    uint8_t extra;
    const char* notice;  // nullptr: sent
  } cases[] = {
      {40001, 0, "随身摊内的物品种类已达上限"},  // a 51st kind
      {30003, 0, "随身摊不能摆这种东西"},         // no record: no trade class
  };
  w.Fill();
  for (const auto& c : cases) {
    // Without this an old notice could satisfy the check when the call gives none.
    log.Notices.clear();
    w.PutOneItem(c.id, 0, 0, c.extra);
    EXPECT_EQ(LastNotice(), c.notice) << c.id;
  }
  role.StallEntries = {};
  w.Fill();
  // Only undamaged goods may go in: with a full value of 50, an item at 49 is refused and one at
  // 50 is sent.
  Record(40001).SetFullValue(50);
  const struct {
    uint16_t id;
    uint8_t extra;
    const char* notice;
  } more[] = {
      {40001, 49, "已使用过或已受损的物品不能放入随身摊"},
      {58405, 0, "随身摊不能摆这种东西"},  // trade class 3
      {58257, 0, "随身摊不能摆这种东西"},  // the stall item itself
      {40001, 50, nullptr},
  };
  for (const auto& c : more) {
    log.Notices.clear();
    Drain();
    w.PutOneItem(c.id, 0, 0, c.extra);
    if (c.notice == nullptr) {
      EXPECT_TRUE(log.Notices.empty());
      // The request carries the id, the second key, the item's extra byte and a count of 1.
      EXPECT_EQ(Drain(), std::vector<std::string>{Stall(20, W(40001) + W(0) + Bt(50) + W(1))});
    } else {
      EXPECT_EQ(LastNotice(), c.notice) << c.id;
      EXPECT_TRUE(Drain().empty());
    }
  }
  // 58276 passes whatever its trade class.
  ItemIdIndex[58276] = ItemIdIndex[58405];
  // The id borrows the record of 58405, whose trade class 3 was refused above, so a request going
  // out shows that the id itself is exempt.
  w.PutOneItem(58276, 0, 0, 0);
  // Takes the borrowed record away again, leaving 58276 without one.
  ItemIdIndex[58276] = 0;
  EXPECT_EQ(Drain().size(), 1u);
  // Units of a kind already in pass up to 1,000.
  role.AddStallItem(Goods(40001, 0, 999));
  // The held units get the same extra value as the unit put in below. 999 and 1 make 1,000, which
  // is still sent; with one more held, the next unit would be the 1,001st and is refused.
  role.StallEntries[0]->Extra = 50;
  w.Fill();
  w.PutOneItem(40001, 0, 0, 50);
  EXPECT_EQ(Drain().size(), 1u);
  role.AddStallItem(Goods(40001, 0, 1));
  w.Fill();
  w.PutOneItem(40001, 0, 0, 50);
  EXPECT_EQ(LastNotice(), "再也放不下这样物品");
  // While stalling nothing goes in.
  Stalling(true);
  w.PutOneItem(40001, 0, 0, 50);
  EXPECT_EQ(LastNotice(), "摆摊时不能做这件事");
}

TEST_F(StallWindowTest, ThePutInPromptOffersWhatStillFits) {
  StallItemWindow& w = EnsureStallGoods(SecondStall);
  // Of the 20 carried, only 5 fit beside the 995 already in the stall, since a kind stops at
  // 1,000. The prompt's upper bound is the smaller of the two numbers.
  for (int i = 0; i < 20; ++i) Give(40001, 0, 0);
  role.AddStallItem(Goods(40001, 0, 995));
  w.Fill();
  w.AskPutInCount(40001, 0);
  EXPECT_EQ(prompt.Prompt, "请输入要放入「药」的数量(1..5)");
  Answer("6");
  EXPECT_TRUE(Drain().empty()) << "above the range";
  w.AskPutInCount(40001, 0);
  Answer("5");
  EXPECT_EQ(Drain(), std::vector<std::string>{Stall(41, W(40001) + W(0) + Bt(0) + W(5))});
  // The trade class is tested before the pack: 40002 first fails for its class, and once it has
  // class 1 it fails because none is carried.
  w.AskPutInCount(40002, 0);
  EXPECT_EQ(LastNotice(), "随身摊不能摆这种东西");
  Record(40002).SetTradeClass(1);
  w.AskPutInCount(40002, 0);
  EXPECT_EQ(LastNotice(), "无完整的物品可放入随身摊");
  // Taking out: the second set's prompt marks the name with underscores.
  w.AskTakeOutCount(0);
  EXPECT_EQ(prompt.Prompt, "请输入要从随身摊收回_药_的数量(1..995)");
  Answer("995");
  // Taking out sends no extra byte, unlike putting in, and the whole stock may be taken at once.
  EXPECT_EQ(Drain(), std::vector<std::string>{Stall(42, W(40001) + W(0) + W(995))});
}

// Names of 10 bytes stay whole in both sets. At 11 bytes the first set keeps 10, while the second
// keeps all 11, still adds the dots and writes a small x. In the last case a cut at 10 would split
// the two-byte character, so the first set stops at 9.
TEST_F(StallWindowTest, RowTextsCutLongNamesBySet) {
  const struct {
    const StallSet* set;
    const char* name;
    const char* row;
  } cases[] = {
      {&FirstStall, "0123456789", "0123456789 X 7"},
      {&SecondStall, "0123456789", "0123456789 X 7"},
      {&FirstStall, "0123456789A", "0123456789.. X 7"},
      {&SecondStall, "0123456789A", "0123456789A.. x 7"},
      {&FirstStall, "012345678\xB0\xA1", "012345678.. X 7"},  // never half a character
  };
  for (const auto& c : cases) EXPECT_EQ(StallRowText(*c.set, c.name, 7), c.row) << c.name;
}

TEST_F(StallWindowTest, ThePlaceTestCoversTheCellsAroundTheCharacter) {
  role.AddStallItem(Goods(40001, 0, 3, 10));
  TTev_Draw ground;
  ground.Width = 20;
  ground.Height = 20;
  ground.WalkMask.assign(TTev_Draw::WalkMaskBytes, 0);
  GroundMap = &ground;
  scene.SceneKind = 0;
  Own().X = 160;
  Own().Y = 0;
  // Blocks exactly one cell, or none for a negative column, by clearing the mask first. Columns
  // lie in groups of eight with the leftmost in the highest bit: cell 18,8 is group 2, row 8, bit
  // 0x80 >> 2 = 0x20.
  const auto block = [&](int32_t c, int32_t r) {
    ground.WalkMask.assign(TTev_Draw::WalkMaskBytes, 0);
    if (c >= 0) ground.WalkMask[static_cast<size_t>(c / 8) * TTev_Draw::WalkGroupBytes + static_cast<size_t>(r)] |=
        static_cast<uint8_t>(0x80 >> (c % 8));
  };
  // The pairs sit on the edges of the tested area: 1,0 and 18,8 refuse the place, while 0,0, 19,0
  // and 5,9 just outside do not matter.
  const struct {
    int32_t c, r;
    bool refused;
  } cells[] = {{-1, 0, false}, {0, 0, false}, {1, 0, true}, {18, 8, true}, {19, 0, false}, {5, 9, false}};
  for (const auto& c : cells) {
    block(c.c, c.r);
    EXPECT_EQ(StallPlaceRefusal(FirstStall), c.refused ? "这个地方太小了" : "") << c.c << "," << c.r;
  }
  // With the mask empty again, no later refusal can come from a blocked cell.
  block(-1, 0);
  // On a scene map only the first set refuses map 2465.
  VRN_SceneHandle sceneMap;
  sceneMap.SetWalkGrid(100, 100);
  SceneMap = &sceneMap;
  scene.SceneKind = 1;
  scene.MapNumber = 2465;
  Own().Y = 100;
  EXPECT_EQ(StallPlaceRefusal(FirstStall), "此地不宜摆摊");
  EXPECT_EQ(StallPlaceRefusal(SecondStall), "");
  // Scene kind 3 refuses the second set too, on the same map that it accepted under kind 1.
  scene.SceneKind = 3;
  EXPECT_EQ(StallPlaceRefusal(SecondStall), "此地不宜摆摊");
  scene.SceneKind = 0;
  // Back on open ground, being on a cart is reason enough for a refusal.
  role.OnCartId = 5;
  EXPECT_EQ(StallPlaceRefusal(FirstStall), "此地不宜摆摊");
  role.OnCartId = 0;
  Stalling(true);
  EXPECT_EQ(StallPlaceRefusal(FirstStall), "摊位已经摆好了");
  Stalling(false);
  // Goods are still in the stall here, but none has a price, which counts as nothing to sell.
  role.StallEntries[0]->MoneyPerUnit = 0;
  EXPECT_EQ(StallPlaceRefusal(FirstStall), "目前随身摊内无任何可供贩卖的物品");
  // Setting up: the first set sends 24, the second opens the style chooser.
  role.StallEntries[0]->MoneyPerUnit = 10;
  EnsureStallGoods(FirstStall).DoAction(2);
  const std::vector<std::string> sent = Drain();
  ASSERT_FALSE(sent.empty());
  // Only the last request is compared, because a stop may be sent before it.
  EXPECT_EQ(sent.back(), Stall(24)) << "after the stop where the character stands";
  EXPECT_EQ(FirstStall.Goods, nullptr);
  EnsureStallGoods(SecondStall).DoAction(2);
  ASSERT_NE(StallStyleChooser, nullptr);
  // Two steps give the 3 in the request below. Unlike the first set, the second sends nothing
  // until the chooser is confirmed.
  StallStyleChooser->NextCarpet();
  StallStyleChooser->NextCarpet();
  StallStyleChooser->OkClick();
  EXPECT_EQ(Drain(), std::vector<std::string>{Stall(45, Bt(3) + Bt(1))});
}

TEST_F(StallWindowTest, WithTheTimeUpTheSecondSetStillPacksUpAndWithdraws) {
  bar.StallPeriodLeft = 0;
  role.AddStallItem(Goods(40001, 0, 3, 10));
  StallItemWindow& w = EnsureStallGoods(SecondStall);
  w.Fill();
  // Prices, hawking lines and setting up are all refused once the time is up, and so are single
  // put-ins and take-outs below.
  for (int32_t action : {0, 1, 2}) {
    log.Notices.clear();
    w.DoAction(action);
    EXPECT_EQ(LastNotice(), "摊位期限已到期！") << action;
  }
  w.PutOneItem(40001, 0, 0, 0);
  EXPECT_EQ(LastNotice(), "摊位期限已到期！");
  w.TakeOneItem(0);
  EXPECT_EQ(LastNotice(), "摊位期限已到期！");
  EXPECT_TRUE(Drain().empty());
  w.DoAction(5);
  EXPECT_NE(StallMoneyWindow, nullptr) << "withdrawing still works";
  StallMoneyWindow->CloseWindow();
  // Running without its owner: packing up clears the flag and sends 46.
  bar.StallRunning = 1;
  log.Notices.clear();
  // The time is still up, yet no notice comes: a running stall is tested before the time limit and
  // makes the call do nothing.
  w.PutOneItem(40001, 0, 0, 0);
  EXPECT_TRUE(log.Notices.empty()) << "the grid does nothing";
  // Packing up must work with no time left, or a stall still running could not be ended.
  w.DoAction(3);
  EXPECT_EQ(bar.StallRunning, 0);
  EXPECT_EQ(Drain(), std::vector<std::string>{Stall(46)});
  EXPECT_EQ(SecondStall.Goods, nullptr);
  // The first set has no time limit; packing up needs a stall.
  EnsureStallGoods(FirstStall).DoAction(3);
  EXPECT_EQ(LastNotice(), "还没摆摊子");
}

// The second set's withdrawal label has an active area of 62 x 20 but no
// text width: it is drawn on one line at its own width, not wrapped out of
// the window; the action labels keep their 8 pixels a byte.
TEST_F(StallWindowTest, TheWithdrawalLabelIsDrawnAtItsOwnWidth) {
  StallItemWindow& w = EnsureStallGoods(SecondStall);
  w.Fill();
  w.SetVisible(true);
  Surface screen(800, 600);
  handler.Target = &screen;
  std::vector<WidgetTextDraw> draws;
  // The observer writes into a local list and the handler draws on a local surface, so both are
  // unhooked right after the one Render call.
  WidgetTextObserver = [&](const WidgetTextDraw& d) { draws.push_back(d); };
  w.Render(handler);
  WidgetTextObserver = nullptr;
  handler.Target = nullptr;
  const struct {
    std::string text;
    int32_t width;
  } cases[] = {
      {"提领金钱", MeasureWidgetText("提领金钱", 0, 0)},
      {"设定价格", 8 * 8},
      {"设定叫卖对话", 8 * 12},
  };
  for (const auto& c : cases) {
    // A label that is not drawn at all would pass the width check without being tested, so it must
    // also be seen.
    bool seen = false;
    for (const WidgetTextDraw& d : draws)
      if (d.Text == c.text) {
        seen = true;
        EXPECT_GE(d.Width, c.width) << c.text;
      }
    EXPECT_TRUE(seen) << c.text;
  }
}

TEST_F(StallWindowTest, PricesArePendingUntilTheServerAnswers) {
  // The pairs fit one kind for each ten levels begun: 9 gives 1, 15 gives 2 and 100 gives 10.
  // Levels 0 and 101 give none.
  for (const auto& c : {std::pair{15, 2}, std::pair{0, 0}, std::pair{101, 0}, std::pair{9, 1}, std::pair{100, 10}})
    EXPECT_EQ(PricedKindLimit(c.first), c.second) << c.first;
  role.AddStallItem(Goods(40001, 0, 3));
  role.AddStallItem(Goods(11001, 0, 2));
  StallItemWindow& goods = EnsureStallGoods(SecondStall);
  goods.Open();
  goods.DoAction(0);
  ASSERT_NE(SecondStall.Prices, nullptr);
  StallPriceWindow& prices = *SecondStall.Prices;
  // Money alone; pressing OK on an unchanged price sends nothing.
  prices.EditPrice(0);
  ASSERT_NE(SecondStall.UnitPrice, nullptr);
  // An unchanged price is no request, so it must not leave a pending record either.
  SecondStall.UnitPrice->Confirm();
  EXPECT_TRUE(Drain().empty());
  const struct {
    const char *name, *count, *money;
    const char* notice;  // nullptr: sent
  } inputs[] = {
      {"", "3", "", "请输入物品名称"},
      {"信物", "3", "", "此样物品不能交易"},
      {"长剑", "0", "", "请输入大于1的整数"},
      {"长剑", "", "", "请输入物品数量"},
      {"无名", "1", "", "无此样物品,请输入正确的物品名称"},
      {"", "", "5x", "请输入大于1的整数"},
  };
  Record(40002).SetTradeClass(3);
  // The name look-up reads the whole table.
  const uint16_t savedCount = ItemCount;
  // The count is widened to the whole test table so that names can be found, and is put back once
  // the last named price is through.
  ItemCount = static_cast<uint16_t>(std::size(kItems));
  for (const auto& c : inputs) {
    prices.EditPrice(0);
    StallUnitPriceWindow& in = *SecondStall.UnitPrice;
    in.NameEditor->Text = c.name;
    in.CountEditor->Text = c.count;
    in.MoneyEditor->Text = c.money;
    log.Notices.clear();
    in.Confirm();
    EXPECT_EQ(LastNotice(), c.notice) << c.name << "/" << c.count << "/" << c.money;
    EXPECT_NE(SecondStall.UnitPrice, nullptr) << "a refusal keeps the input open";
  }
  // Two requests for one kind stay pending; the first answer applies the first.
  const auto price = [&](const char* name, const char* count, const char* money) {
    prices.EditPrice(0);
    StallUnitPriceWindow& in = *SecondStall.UnitPrice;
    in.NameEditor->Text = name;
    in.CountEditor->Text = count;
    in.MoneyEditor->Text = money;
    in.Confirm();
  };
  price("", "0", "500");
  price("长剑", "3", "");
  EXPECT_EQ(Drain(), (std::vector<std::string>{Stall(43, W(40001) + W(0) + W(0) + W(0) + I(500)),
                                               Stall(43, W(40001) + W(0) + W(11001) + W(3) + I(0))}));
  // The second set queues a record for each request, even for the same goods; the first set keeps
  // one per item.
  ASSERT_EQ(SecondStall.PriceList.Records.size(), 2u);
  // The answer names the goods but not the price, so the client must take the price from its
  // oldest pending record: 500 money here, and 3 of item 11001 at the next answer.
  ASSERT_TRUE(Send(189, Bt(44) + W(40001) + W(0) + Bt(1)));
  EXPECT_EQ(role.StallEntries[0]->MoneyPerUnit, 500u);
  // 0xF800 is full red in 5-6-5 colour.
  EXPECT_EQ(goods.List->Lines[0].Color, 0xF800) << "the row turns red";
  ASSERT_TRUE(Send(189, Bt(44) + W(40001) + W(0) + Bt(1)));
  EXPECT_EQ(role.StallEntries[0]->PayItemId, 11001);
  // A new price replaces the old one as a whole: the 500 money does not stay beside the goods.
  EXPECT_EQ(role.StallEntries[0]->MoneyPerUnit, 0u);
  EXPECT_TRUE(SecondStall.PriceList.Records.empty());
  ItemCount = savedCount;
  // Cancelling the sale asks first and sends a price of all zeros.
  prices.Fill();
  prices.AskCancelSale(0);
  EXPECT_EQ(confirm.Question, "确定要取消贩卖药_");
  // The box's callback is called directly with a yes. Cancelling a sale is an ordinary price
  // request in which goods, count and money are all 0.
  confirm.TagCallback(nullptr, true, 0);
  EXPECT_EQ(Drain(), std::vector<std::string>{Stall(43, W(40001) + W(0) + W(0) + W(0) + I(0))});
}

TEST_F(StallWindowTest, TheFirstSetLimitsPricedKindsByMerchantLevel) {
  // Level 15 allows two priced kinds. Rows 0 and 1 use them up, so row 2, which has no price yet,
  // is refused before its input opens.
  role.MerchantLevel = 15;
  role.AddStallItem(Goods(40001, 0, 3, 5));
  role.AddStallItem(Goods(11001, 0, 3, 5));
  role.AddStallItem(Goods(40943, 0, 3));
  EnsureStallPrices(FirstStall).Open(nullptr);
  StallPriceWindow& prices = *FirstStall.Prices;
  prices.EditPrice(2);
  EXPECT_EQ(LastNotice(), "可贩卖的物品种类已达上限，请先取消一样可贩卖的物品");
  EXPECT_EQ(FirstStall.UnitPrice, nullptr);
  prices.EditPrice(0);
  // Changing row 0 adds no kind, so the limit does not stand in the way.
  EXPECT_NE(FirstStall.UnitPrice, nullptr) << "a priced kind may be changed";
  // One pending record per item, replaced by each request.
  prices.PriceAnswer(0, 0, 0, 7);
  prices.PriceAnswer(0, 0, 0, 8);
  // Both requests go out, but only the later price, 8, is kept for the answer.
  ASSERT_EQ(FirstStall.PriceList.Records.size(), 1u);
  EXPECT_EQ(FirstStall.PriceList.Records[0].MoneyPerUnit, 8u);
  EXPECT_EQ(Drain().size(), 2u);
  prices.PriceAnswer(0, 0, 9, 5);  // a count without an item is no count: unchanged
  EXPECT_TRUE(Drain().empty());
}

TEST_F(StallWindowTest, BuyingOffersWhatTheBuyerCanPayAndCarry) {
  Record(11001).SetWeight(10);
  for (int i = 0; i < 7; ++i) Give(40001, 0, 0);
  role.Money = 100000;
  StallEntry e = Goods(40002, 0, 9);
  e.PayItemId = 40001;
  e.PayItemsPerUnit = 2;
  // Paying 2 a unit from 7 carried items gives 7 / 2 = 3, with one item left over.
  EXPECT_EQ(MaxBuyable(e), 3) << "7 carried at 2 a unit";
  e.PayItemId = 0;
  e.PayItemsPerUnit = 0;
  e.MoneyPerUnit = 1;
  role.Strength = 255;
  // Each item gets its own second key so that it takes its own place. 7 and 288 fill 295 places,
  // and the 5 that can still be bought show a limit of 300.
  for (int i = 0; i < 288; ++i) Give(40010, static_cast<uint16_t>(i + 1), 0);
  ASSERT_EQ(role.CountCarriedItems(true), 295);
  EXPECT_EQ(MaxBuyable(e), 5) << "295 places used";
  // Emptying this page takes the 288 items away again, so that places no longer limit the next
  // result and weight does.
  role.Pages[ItemPage(40010) - 1] = InventoryPage{};
  // Weight 10 with 35 spare: 3.
  e.ItemId = 11001;
  // These values leave 35 of load to spare. Three units weigh 30 and a fourth would make 40, so 3
  // is the most.
  role.Strength = 7;
  role.Constitution = 0;
  ASSERT_EQ(role.GetMaxLoad() - role.GetCarriedWeight(), 35);
  EXPECT_EQ(MaxBuyable(e), 3) << "weight 10, 35 spare";
  role.Strength = 100;
  // Two left: the prompt says 2 and typing 5 buys 2.
  role.ViewedStallOwner = 70001;
  role.ViewedStallSlot = 4;
  e = Goods(40002, 0, 2, 10);
  // The offer lists item, second key, stock of 2, no goods as payment and 10 money a unit. The
  // small stock is now the tightest limit.
  ASSERT_TRUE(Send(189, Bt(28) + W(40002) + W(0) + W(2) + W(0) + W(0) + I(10)));
  StallBuyWindow& w = *FirstStall.BuyWindow;
  EXPECT_EQ(w.Prompt, "请问要买几个？(1..2)");
  EXPECT_EQ(w.PriceText, "金钱 10");
  w.QuantityEditor->Text = "";
  // An empty quantity gives a notice and keeps the window open, so the same w can be used again
  // below.
  w.Buy();
  EXPECT_EQ(LastNotice(), "请输入大于1的整数");
  // This number does not fit in 32 bits and must still end as the most that can be bought, 2, and
  // not as a wrapped value.
  w.QuantityEditor->Text = "99999999999";
  w.Buy();
  EXPECT_EQ(Drain(), std::vector<std::string>{Stall(27, I(70001) + Bt(4) + W(2))}) << "too large buys the most";
  EXPECT_EQ(FirstStall.BuyWindow, nullptr);
  ASSERT_TRUE(Send(189, Bt(48) + W(40002) + W(0) + W(2) + W(0) + W(0) + I(10)));
  SecondStall.BuyWindow->QuantityEditor->Text = "5";
  // In the second set code 48 serves both for the server's offer and for the purchase; the first
  // set uses 28 and 27.
  SecondStall.BuyWindow->Buy();
  EXPECT_EQ(Drain(), std::vector<std::string>{Stall(48, I(70001) + Bt(4) + W(2))});
  // Nothing affordable: no editor, no buy button.
  role.Money = 5;
  ASSERT_TRUE(Send(189, Bt(28) + W(40002) + W(0) + W(2) + W(0) + W(0) + I(10)));
  EXPECT_EQ(FirstStall.BuyWindow->Prompt, "没有足够的金钱或物品可购买或负重不足");
  EXPECT_FALSE(FirstStall.BuyWindow->BuyButton->Visible);
}

TEST_F(StallWindowTest, APriceOfGoodsAndMoneyLimitsByBothAndShowsBoth) {
  for (int i = 0; i < 9; ++i) Give(40001, 0, 0);
  role.Money = 2500;
  role.Strength = 100;
  StallEntry e = Goods(40002, 0, 9, 1000);
  e.PayItemId = 40001;
  e.PayItemsPerUnit = 3;
  // Money allows 2500 / 1000 = 2 and goods allow 9 / 3 = 3; the smaller counts, because each unit
  // costs both.
  EXPECT_EQ(MaxBuyable(e), 2) << "2500 money and 9 items at 1000 and 3 a unit";
  const struct {
    uint16_t item, perUnit;
    uint32_t money;
    const char* text;
  } cases[] = {
      {0, 0, 1000, "金钱 1000"},
      {40001, 3, 0, "药 x 3"},
      {40001, 3, 1000, "药 x 3 + 金钱 1000"},
  };
  // A part of the price that is 0 is left out together with its separator, so a plus sign appears
  // only between two real parts.
  for (const auto& c : cases) {
    e.PayItemId = c.item;
    e.PayItemsPerUnit = c.perUnit;
    e.MoneyPerUnit = c.money;
    EXPECT_EQ(StallPriceText(e, " x ", " + "), c.text);
  }
}

TEST_F(StallWindowTest, ConfirmedPutInsShowAtOnceOnlyInTheSecondSet) {
  for (int i = 0; i < 4; ++i) Give(40001, 0, 0);
  StallItemWindow& first = EnsureStallGoods(FirstStall);
  StallItemWindow& second = EnsureStallGoods(SecondStall);
  first.Open();
  second.Open();
  ASSERT_EQ(first.List->Count, 0);
  ASSERT_EQ(second.List->Count, 0);
  // Code 22 is the first set's confirmation, yet it is the second set's open list that gains the
  // row, since both show the same entries of the role.
  ASSERT_TRUE(Send(189, Bt(22) + W(40001) + W(0) + Bt(0) + W(2)));
  EXPECT_EQ(LastNotice(), "已将2个药放入随身摊");
  EXPECT_EQ(first.List->Count, 0) << "the first set shows it when opened again";
  EXPECT_EQ(second.List->Count, 1);
  ASSERT_TRUE(Send(189, Bt(42) + W(40001) + W(0) + Bt(0) + W(1)));
  EXPECT_EQ(second.List->Count, 1);
  // The second confirmation adds to the row already there: 2 and 1 make 3, in one row.
  EXPECT_EQ(second.Rows[0].Count, 3);
  // The first set's list changes only when it is filled again.
  first.Fill();
  EXPECT_EQ(first.List->Count, 1);
}

TEST_F(StallWindowTest, OnlyChangedHawkingLinesAreSent) {
  role.HawkLines = {"一", "二", "三", "", ""};
  StallItemWindow& goods = EnsureStallGoods(FirstStall);
  goods.DoAction(1);
  ASSERT_NE(FirstStall.Hawk, nullptr);
  StallHawkWindow& w = *FirstStall.Hawk;
  EXPECT_EQ(w.Editors[1]->Text, "二");
  w.Editors[2]->Text = "便宜卖";
  w.Confirm();
  EXPECT_EQ(Drain(), std::vector<std::string>{Stall(23, Bt(3) + "便宜卖")});
  EXPECT_EQ(role.HawkLineCount, 3);
  EXPECT_EQ(handler.ModalForm, &goods) << "the owner is modal again";
  goods.DoAction(1);
  FirstStall.Hawk->Editors[0]->Text = "";
  FirstStall.Hawk->Confirm();
  // Clearing a line sends its number with no text, and the count of lines in use drops from 3 to
  // 2.
  EXPECT_EQ(Drain(), std::vector<std::string>{Stall(23, Bt(1))});
  EXPECT_EQ(role.HawkLineCount, 2);
  // Markup or a broken character is refused before anything is sent.
  goods.DoAction(1);
  // 0xB0 is the first half of a two-byte character with nothing after it. The refusal also keeps
  // the window open, so the text can be corrected.
  FirstStall.Hawk->Editors[4]->Text = "\xB0";
  FirstStall.Hawk->Confirm();
  EXPECT_TRUE(Drain().empty());
  EXPECT_NE(FirstStall.Hawk, nullptr);
  // Closing the owner first leaves the hawking window without owner.
  CloseStallWindow(FirstStall.Goods);
  CloseStallWindow(FirstStall.Hawk);
  EXPECT_EQ(handler.ModalForm, nullptr);
}

TEST_F(StallWindowTest, CancellingPendingInteractionsPacksUpTheFirstSet) {
  EnsureStallGoods(FirstStall);
  EnsureStallHawk(FirstStall);
  EnsureStallBuy(FirstStall);
  EnsureStallGoods(SecondStall);
  // Requests from opening the windows are dropped, so the 25 found below must come from the
  // cancelling itself.
  Drain();
  CancelPendingInteractions();
  EXPECT_EQ(FirstStall.Goods, nullptr);
  EXPECT_EQ(FirstStall.Hawk, nullptr);
  EXPECT_EQ(FirstStall.BuyWindow, nullptr);
  EXPECT_NE(SecondStall.Goods, nullptr);
  bool packUp = false;
  // The whole queue is searched, because the cancelling may send other requests around the
  // pack-up.
  for (const auto& m : Drain()) packUp = packUp || m == Stall(25);
  EXPECT_TRUE(packUp);
}

}  // namespace
