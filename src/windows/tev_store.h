// The NPC shop model: the goods the server offers, the two baskets, their
// totals and the two request flags that pace the trade against the server's
// answers. One model at a time lives in ShopModel; it is made by whatever
// opens a shop (a map effect, an NPC service, an organisation NPC) before the
// service request, filled by the goods message and freed when the shop
// window closes or a battle starts.
//
// What callers rely on:
// - The shop works on one inventory page, SellPage: the page of the first
//   goods item's kind. While the shop is open, bit 0x80 of an entry's state
//   marks an entry the shop buys (its Value then holds the offered price) and
//   bit 0x10 an entry in the sell basket; only an entry whose state is
//   exactly 0x80 may be sold.
// - Ready is 0 while a sell request waits for its answer; Refreshed is 0
//   while a buy request waits for the fresh offer. Both 1: the shop may close.
// - Prices and money are the server's; the checks here are advisory.
#pragma once

#include <array>
#include <cstdint>
#include <string>

struct InventoryEntry;

// One goods record: the item, its second key and extra byte as the server
// named them, and the price of one unit in taels.
struct ShopGoodsEntry {
  uint16_t ItemId = 0;
  uint16_t SecondKey = 0;
  uint8_t Extra = 0;
  int32_t Price = 0;
};

class TTev_Store {
 public:
  static constexpr int32_t kMaxGoods = 200;
  static constexpr int32_t kBasketSize = 12;
  // The least time between two trade-button requests.
  static constexpr uint32_t kTradeSpacing = 2500;
  // Carried entries (page 5 aside) a quantity may fill up to.
  static constexpr int32_t kCarryLimit = 300;

  // Buy tab, ready, refreshed, no goods, empty baskets, page 0.
  TTev_Store() = default;
  // Replaces any open model with a fresh one held by ShopModel.
  static TTev_Store* Create();

  uint32_t LastTradeTick = 0;
  int32_t GoodsCount = 0;
  std::array<ShopGoodsEntry, kMaxGoods> Goods{};
  // Goods numbers (1-based) and sell-page entry numbers (1-based), packed at
  // the front; 0 = free.
  std::array<int32_t, kBasketSize> BuyBasket{};
  std::array<int32_t, kBasketSize> SellBasket{};
  uint8_t Tab = 0;
  uint8_t Ready = 1;
  uint8_t Refreshed = 1;
  int32_t SellPage = 0;
  int32_t BuyCount = 0;
  int32_t SellCount = 0;
  uint32_t BuyTotal = 0;
  uint32_t SellTotal = 0;
  int32_t SelectedIndex = 0;
  int32_t MaxQuantity = 0;

  // The sell page (0..3) of an item kind: page 1, 2, 3 kinds give 0, 1, 2;
  // every other kind gives 3.
  static int32_t PageOfKind(uint8_t kind);
  // SellPage from the first goods item's kind.
  void SetSellPageFromGoods();

  // Appends a goods record; a zero price is dropped (the next record takes
  // its place) and records past 200 are ignored.
  void AddGoods(uint16_t itemId, uint16_t secondKey, int32_t price, uint8_t extra);

  // Adds one unit of goods (1-based) when the basket has room, the goods
  // exist and the load allows it (else "空间或负重不足").
  bool AddToBuyBasket(int32_t goodsNumber);
  // Whether the basket's goods plus one more unit of these stay within the
  // role's load; shows "空间或负重不足" when not.
  bool CheckBasketLoad(int32_t goodsNumber);
  // Removes the slot at position (0-based) and closes the gap.
  void RemoveFromBuyBasket(int32_t position);
  // Adds the sell-page entry (1-based) when the basket has room and the entry
  // is offered and otherwise free (state exactly 0x80, price not 0); marks it
  // with bit 0x10.
  bool AddToSellBasket(int32_t entryNumber);
  // Removes the slot, closes the gap and unmarks its entry.
  void RemoveFromSellBasket(int32_t position);
  void ClearBuyBasket();
  void ClearSellBasket();
  void SumBuyBasket();
  void SumSellBasket();
  // The active tab's total.
  uint32_t ActiveTotal() const { return Tab == 0 ? BuyTotal : SellTotal; }

  // The buy request of the basket (the bare type byte when it is empty);
  // only while Ready. Refreshed := 0 until the fresh offer arrives.
  bool SendBuyBasket();
  // The sell request of the sell basket; Ready := 0 until its result.
  bool SendSellBasket();
  // The trade button: rate, Ready, a non-empty basket and 2,500 ms since
  // the last trade are required. Without a sell basket it buys; otherwise it
  // sells first and the sell result sends the buy basket.
  bool Trade();

  // The quantity prompts of a right press: on goods (buy) or on a sell-page
  // entry (sell). Opens the number prompt, or shows "空间或负重不足".
  void AskBuyQuantity(int32_t goodsIndex);
  void AskSellQuantity(int32_t entryIndex);
  // The largest quantity of the goods that money, load and room allow; 0
  // for empty goods or goods of no weight.
  int32_t BuyQuantityLimit(int32_t goodsIndex) const;
  // The entries of the selected entry's item on the sell page that may be
  // sold (state exactly 0x80 with a price).
  int32_t SellableCount(uint16_t itemId) const;
  // The answers of the number prompt and of the confirmation.
  void BuyQuantityEntered(int32_t number);
  void SellQuantityEntered(int32_t number);
  bool BuyConfirmed(int32_t number);
  bool SellConfirmed(int32_t number);

  // The sell-page entry of a 0-based index; null past the page.
  InventoryEntry* SellEntry(int32_t index) const;
  // The sum of the offered prices of the first n sellable entries of the
  // item, and the entries themselves (their indices).
  int64_t SellSum(uint16_t itemId, int32_t n) const;

  // The server's answers the stage hands on.
  // Message 10: Ready again, the buy basket emptied, a fresh offer asked.
  void BuyResultDone();
  // Message 52: Ready again, the sell basket emptied and the buy basket sent.
  void SellResultDone();
  // Message 27 (the fresh offer arrived) and message 26 code 39 (a purchase
  // refused for space): the shop may close again.
  void OfferArrived() { Refreshed = 1; }
};

// The open shop's model; null while no shop is open.
extern TTev_Store* ShopModel;

// Frees the model and clears ShopModel.
void FreeShopModel();
// The opening of a shop by service number: a fresh model, then the service
// request. False (and no model) when the request could not be queued.
bool OpenShopService(uint16_t service);
// The battle start's close: model and window go without any request and the
// running map effect ends.
void CloseShopForBattle();
