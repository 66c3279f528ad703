/*
 * Runs a shop visit through one ShopModel that holds the goods, a buy basket, a sell basket and
 * the row last chosen. Goods can move in two ways. Trade sends whole baskets, the sell basket
 * first, and SellResultDone then sends the buy basket. The quantity path asks for a number, asks
 * for confirmation and sends at once without the baskets. Baskets hold numbers counted from 1, so
 * 0 means an empty slot, and bit 0x10 in an inventory entry's State marks it as taken for a sale.
 */
#include "windows/tev_store.h"

#include <algorithm>
#include <string>
#include <vector>

#include "chars/gk_role.h"
#include "platform/errors.h"
#include "requests/gk_msgsender.h"
#include "res/frame_now.h"
#include "res/item_rules.h"
#include "res/item_table.h"
#include "ui/gk_okcancelform.h"
#include "ui/gk_textinputform.h"
#include "windows/gk_noteform.h"
#include "windows/tev_store_form.h"
#include "world/gk_scenectrl.h"

// Null while no shop is open. Dialog callbacks test it because the model can be freed while a
// prompt is still up.
TTev_Store* ShopModel = nullptr;

namespace {

const char kNoRoom[] = "空间或负重不足";

void StoreNotice(const std::string& text) {
  if (MessageLog != nullptr) MessageLog->ShowNotice(text, 0);
}

std::string StoreItemName(uint16_t itemId) {
  const ItemRecord* r = RoleItemRecord(itemId);
  return r != nullptr ? r->Name() : std::string();
}

int32_t StoreItemWeight(uint16_t itemId) {
  const ItemRecord* r = RoleItemRecord(itemId);
  return r != nullptr ? r->Weight() : 0;
}

// The role's capacity; a capacity past 16 bits counts as the largest one.
int32_t StoreMaxLoad() {
  try {
    return OwnRole->GetMaxLoad();
  } catch (const RangeError&) {
    return 65535;
  }
}

// Leaves out Extra, which OfferRecord puts as one byte between the second key and the value.
std::string GoodsRecord(const ShopGoodsEntry& g) {
  return Tgk_MsgSender::WordToBytes(g.ItemId) + Tgk_MsgSender::WordToBytes(g.SecondKey) +
         Tgk_MsgSender::IntToBytes(static_cast<uint32_t>(g.Price));
}

std::string OfferRecord(const InventoryEntry& e) {
  return Tgk_MsgSender::WordToBytes(e.ItemId) + Tgk_MsgSender::WordToBytes(e.SecondKey) +
         std::string(1, static_cast<char>(e.Extra)) + Tgk_MsgSender::IntToBytes(static_cast<uint32_t>(e.Value));
}

// Offered, with a price, and neither in the basket nor held otherwise.
bool IsOfferedFree(const InventoryEntry& e) { return e.ItemId != 0 && e.Value != 0 && e.State == 0x80; }

}  // namespace

// Deletes any earlier model first, so pointers kept from a previous Create are no longer valid.
TTev_Store* TTev_Store::Create() {
  FreeShopModel();
  ShopModel = new TTev_Store();
  return ShopModel;
}

int32_t TTev_Store::PageOfKind(uint8_t kind) {
  if (IsPage1ItemKind(kind)) return 0;
  if (IsPage2ItemKind(kind)) return 1;
  if (IsPage3ItemKind(kind)) return 2;
  // Whatever the three tests do not claim lands here, so every kind has a page.
  return 3;
}

void TTev_Store::SetSellPageFromGoods() {
  const ItemRecord* r = RoleItemRecord(Goods[0].ItemId);
  SellPage = PageOfKind(r != nullptr ? r->Kind() : 0);
}

void TTev_Store::AddGoods(uint16_t itemId, uint16_t secondKey, int32_t price, uint8_t extra) {
  if (GoodsCount >= kMaxGoods) return;
  Goods[static_cast<size_t>(GoodsCount)] = ShopGoodsEntry{itemId, secondKey, extra, price};
  // An entry with price 0 is written but not counted, so the next AddGoods overwrites it.
  if (price != 0) ++GoodsCount;
}

// Index counts from 0 on the current SellPage. Basket callers pass number - 1, so an empty slot
// gives -1 and thus null.
InventoryEntry* TTev_Store::SellEntry(int32_t index) const {
  if (OwnRole == nullptr || SellPage < 0 || SellPage > 3 || index < 0 || index >= InventoryPage::Capacity)
    return nullptr;
  return &OwnRole->Pages[SellPage].Entries[index];
}

// goodsNumber must already lie in 1..GoodsCount. The weight in the sell basket is not taken off:
// with 100 carried, 30 in the buy basket and a new item of 20, the capacity must be at least 150.
bool TTev_Store::CheckBasketLoad(int32_t goodsNumber) {
  if (OwnRole == nullptr) return false;
  int64_t weight = OwnRole->GetCarriedWeight();
  for (int32_t i = 0; i < BuyCount; ++i) weight += StoreItemWeight(Goods[static_cast<size_t>(BuyBasket[i] - 1)].ItemId);
  weight += StoreItemWeight(Goods[static_cast<size_t>(goodsNumber - 1)].ItemId);
  if (weight <= StoreMaxLoad()) return true;
  StoreNotice(kNoRoom);
  return false;
}

bool TTev_Store::AddToBuyBasket(int32_t goodsNumber) {
  if (BuyCount >= kBasketSize || goodsNumber < 1 || goodsNumber > GoodsCount) return false;
  if (Goods[static_cast<size_t>(goodsNumber - 1)].ItemId == 0) return false;
  if (!CheckBasketLoad(goodsNumber)) return false;
  // One slot stands for one unit, so the same goods number may appear several times.
  BuyBasket[static_cast<size_t>(BuyCount++)] = goodsNumber;
  return true;
}

void TTev_Store::RemoveFromBuyBasket(int32_t position) {
  if (position < 0 || position >= BuyCount) return;
  // Closes the gap: removing position 1 from 3, 5, 7 leaves 3, 7, and the last slot is then zeroed
  // because the shift leaves a stale copy there.
  std::copy(BuyBasket.begin() + position + 1, BuyBasket.end(), BuyBasket.begin() + position);
  BuyBasket[kBasketSize - 1] = 0;
  --BuyCount;
}

bool TTev_Store::AddToSellBasket(int32_t entryNumber) {
  if (SellCount >= kBasketSize) return false;
  InventoryEntry* e = SellEntry(entryNumber - 1);
  if (e == nullptr || !IsOfferedFree(*e)) return false;
  SellBasket[static_cast<size_t>(SellCount++)] = entryNumber;
  // Turns 0x80 into 0x90, which IsOfferedFree no longer accepts, so an entry cannot enter the
  // basket twice or be counted as sellable.
  e->State |= 0x10;
  return true;
}

void TTev_Store::RemoveFromSellBasket(int32_t position) {
  if (position < 0 || position >= SellCount) return;
  // The mask is 0xEF, so 0x90 goes back to 0x80. The entry is looked up on the current SellPage,
  // so the page must stay the same while the basket holds entries.
  if (InventoryEntry* e = SellEntry(SellBasket[static_cast<size_t>(position)] - 1)) e->State &= ~0x10 & 0xFF;
  std::copy(SellBasket.begin() + position + 1, SellBasket.end(), SellBasket.begin() + position);
  SellBasket[kBasketSize - 1] = 0;
  --SellCount;
}

void TTev_Store::ClearBuyBasket() {
  BuyBasket.fill(0);
  BuyCount = 0;
  BuyTotal = 0;
}

// Goes through RemoveFromSellBasket so that each entry loses its 0x10 mark; zeroing the slots
// alone would leave the entries locked.
void TTev_Store::ClearSellBasket() {
  while (SellCount > 0) RemoveFromSellBasket(SellCount - 1);
  SellBasket.fill(0);
  SellTotal = 0;
}

// Adding and removing single goods does not update BuyTotal, so this has to run after such a
// change.
void TTev_Store::SumBuyBasket() {
  uint32_t sum = 0;
  for (int32_t i = 0; i < BuyCount; ++i) sum += static_cast<uint32_t>(Goods[static_cast<size_t>(BuyBasket[i] - 1)].Price);
  BuyTotal = sum;
}

void TTev_Store::SumSellBasket() {
  uint32_t sum = 0;
  for (int32_t i = 0; i < SellCount; ++i)
    if (const InventoryEntry* e = SellEntry(SellBasket[static_cast<size_t>(i)] - 1)) sum += static_cast<uint32_t>(e->Value);
  SellTotal = sum;
}

// The basket stays filled until BuyResultDone clears it. An empty basket is still sent, as an
// empty payload.
bool TTev_Store::SendBuyBasket() {
  if (Ready != 1 || GameSender == nullptr) return false;
  std::string payload;
  for (int32_t i = 0; i < BuyCount; ++i) payload += GoodsRecord(Goods[static_cast<size_t>(BuyBasket[i] - 1)]);
  if (!GameSender->SendZoneStoreRequest(payload)) return false;
  Refreshed = 0;
  return true;
}

bool TTev_Store::SendSellBasket() {
  if (GameSender == nullptr) return false;
  std::string payload;
  for (int32_t i = 0; i < SellCount; ++i)
    if (const InventoryEntry* e = SellEntry(SellBasket[static_cast<size_t>(i)] - 1)) payload += OfferRecord(*e);
  if (!GameSender->SendStoreRequest(payload)) return false;
  // Blocks Trade and SendBuyBasket until a result sets Ready back to 1. A failed send leaves Ready
  // as it was.
  Ready = 0;
  return true;
}

bool TTev_Store::Trade() {
  if (OwnRole == nullptr || Ready != 1 || (BuyCount == 0 && SellCount == 0)) return false;
  // Unsigned subtraction survives a wrap of the tick: from 0xFFFFFFF0 to 0x10 gives 32.
  if (static_cast<uint32_t>(FrameNow - LastTradeTick) < kTradeSpacing) return false;
  if (!OwnRole->CanSendRequest(FrameNow)) return false;
  // Set before sending, so a failed send also uses up the spacing.
  LastTradeTick = FrameNow;
  if (SellCount == 0) {
    ClearSellBasket();
    return SendBuyBasket();
  }
  // The buy basket is left untouched here and goes out from SellResultDone.
  return SendSellBasket();
}

int32_t TTev_Store::BuyQuantityLimit(int32_t goodsIndex) const {
  if (OwnRole == nullptr || goodsIndex < 0 || goodsIndex >= kMaxGoods) return 0;
  const ShopGoodsEntry& g = Goods[static_cast<size_t>(goodsIndex)];
  const int32_t weight = StoreItemWeight(g.ItemId);
  // Also keeps the two divisions below from dividing by zero.
  if (g.ItemId == 0 || weight == 0 || g.Price == 0) return 0;
  const int64_t byMoney = OwnRole->Money / static_cast<uint32_t>(g.Price);
  const int64_t byLoad = (static_cast<int64_t>(StoreMaxLoad()) - OwnRole->GetCarriedWeight()) / weight;
  const int64_t byRoom = kCarryLimit - static_cast<int64_t>(OwnRole->CountCarriedItems(true));
  // With 1000 money at price 30 (33), 50 free load at weight 4 (12) and room for 20, the answer is
  // 12. An overloaded role can give a negative result, which callers treat as none.
  return static_cast<int32_t>(std::min({byMoney, byLoad, byRoom}));
}

int32_t TTev_Store::SellableCount(uint16_t itemId) const {
  int32_t n = 0;
  for (int32_t i = 0; i < InventoryPage::Capacity; ++i)
    if (const InventoryEntry* e = SellEntry(i); e != nullptr && e->ItemId == itemId && IsOfferedFree(*e)) ++n;
  return n;
}

// Takes the first n free entries in page order, as SellConfirmed does, so the confirmed amount
// matches what is sent. Values 50, 40, 40 with n = 2 give 90.
int64_t TTev_Store::SellSum(uint16_t itemId, int32_t n) const {
  int64_t sum = 0;
  for (int32_t i = 0; i < InventoryPage::Capacity && n > 0; ++i) {
    const InventoryEntry* e = SellEntry(i);
    if (e == nullptr || e->ItemId != itemId || !IsOfferedFree(*e)) continue;
    sum += static_cast<uint32_t>(e->Value);
    --n;
  }
  return sum;
}

void TTev_Store::AskBuyQuantity(int32_t goodsIndex) {
  if (goodsIndex < 0 || goodsIndex >= kMaxGoods) return;
  SelectedIndex = goodsIndex;
  const ShopGoodsEntry& g = Goods[static_cast<size_t>(goodsIndex)];
  if (g.ItemId == 0 || StoreItemWeight(g.ItemId) == 0) return;
  // Kept in the model with SelectedIndex, because the callbacks that run later receive only the
  // number.
  MaxQuantity = BuyQuantityLimit(goodsIndex);
  if (MaxQuantity <= 0 || SharedTextPrompt == nullptr) {
    if (MaxQuantity <= 0) StoreNotice(kNoRoom);
    return;
  }
  SharedTextPrompt->AskNumber(
      "请输入要购买〈" + StoreItemName(g.ItemId) + "〉的数量(1~" + std::to_string(MaxQuantity) + ")", 0,
      [](DialogContext, bool ok, int32_t n) {
        if (ok && ShopModel != nullptr) ShopModel->BuyQuantityEntered(n);
      },
      this);
}

void TTev_Store::AskSellQuantity(int32_t entryIndex) {
  const InventoryEntry* e = SellEntry(entryIndex);
  if (e == nullptr) return;
  SelectedIndex = entryIndex;
  if (!IsOfferedFree(*e)) return;
  // Only the entries a sale may take are counted (quick-bar, reserved and
  // unoffered entries of the same item are not for sale).
  MaxQuantity = SellableCount(e->ItemId);
  if (MaxQuantity <= 0 || SharedTextPrompt == nullptr) {
    if (MaxQuantity <= 0) StoreNotice(kNoRoom);
    return;
  }
  SharedTextPrompt->AskNumber(
      "请输入要卖掉〈" + StoreItemName(e->ItemId) + "〉的数量(1~" + std::to_string(MaxQuantity) + ")", 0,
      [](DialogContext, bool ok, int32_t n) {
        if (ok && ShopModel != nullptr) ShopModel->SellQuantityEntered(n);
      },
      this);
}

namespace {

void AskStoreConfirm(int32_t number, int64_t total, bool buying) {
  if (SharedConfirmBox == nullptr) return;
  SharedConfirmBox->AskWithTag(
      number, "本次交易金额共" + std::to_string(total) + "两，确定吗？",
      [buying](DialogContext, bool ok, int32_t n) {
        if (!ok || ShopModel == nullptr) return;
        if (buying)
          ShopModel->BuyConfirmed(n);
        else
          ShopModel->SellConfirmed(n);
      },
      ShopModel);
}

}  // namespace

void TTev_Store::BuyQuantityEntered(int32_t number) {
  if (number <= 0) {
    StoreNotice("请输入大于1的正整数");
    return;
  }
  if (number > MaxQuantity) {
    StoreNotice(kNoRoom);
    return;
  }
  // Widened to 64 bits before multiplying: 60000 units at 100000 make 6000000000, too much for 32
  // bits.
  const int64_t price = static_cast<uint32_t>(Goods[static_cast<size_t>(SelectedIndex)].Price);
  AskStoreConfirm(number, number * price, true);
}

void TTev_Store::SellQuantityEntered(int32_t number) {
  if (number <= 0) {
    StoreNotice("请输入大于1的正整数");
    return;
  }
  if (number > MaxQuantity) {
    StoreNotice("数字已超过上限");
    return;
  }
  const InventoryEntry* e = SellEntry(SelectedIndex);
  if (e == nullptr) return;
  // The sum of what is sent, not n times the clicked entry's price.
  AskStoreConfirm(number, SellSum(e->ItemId, number), false);
}

bool TTev_Store::BuyConfirmed(int32_t number) {
  if (GameSender == nullptr || number <= 0 || number > MaxQuantity || SelectedIndex < 0 || SelectedIndex >= kMaxGoods)
    return false;
  const std::string record = GoodsRecord(Goods[static_cast<size_t>(SelectedIndex)]);
  std::string payload;
  // The request has no quantity field; buying 3 repeats the same record three times.
  for (int32_t i = 0; i < number; ++i) payload += record;
  return GameSender->SendZoneStoreRequest(payload);
}

bool TTev_Store::SellConfirmed(int32_t number) {
  const InventoryEntry* chosen = SellEntry(SelectedIndex);
  if (GameSender == nullptr || chosen == nullptr || number <= 0) return false;
  const uint16_t itemId = chosen->ItemId;
  std::string payload;
  std::vector<InventoryEntry*> taken;
  // Tests the entries afresh, so fewer than number may go out if some stopped being free since the
  // prompt.
  for (int32_t i = 0; i < InventoryPage::Capacity && static_cast<int32_t>(taken.size()) < number; ++i) {
    InventoryEntry* e = SellEntry(i);
    if (e == nullptr || e->ItemId != itemId || !IsOfferedFree(*e)) continue;
    payload += OfferRecord(*e);
    taken.push_back(e);
  }
  if (taken.empty() || !GameSender->SendStoreRequest(payload)) return false;
  // Marked only after the send succeeded, so a refused request leaves the entries free.
  for (InventoryEntry* e : taken) e->State |= 0x10;
  return true;
}

void TTev_Store::BuyResultDone() {
  Ready = 1;
  ClearBuyBasket();
  if (GameSender != nullptr) GameSender->SendSceneNotice43();
}

void TTev_Store::SellResultDone() {
  // Must come before SendBuyBasket, which refuses to send unless Ready is 1.
  Ready = 1;
  ClearSellBasket();
  SendBuyBasket();
}

void FreeShopModel() {
  delete ShopModel;
  ShopModel = nullptr;
}

bool OpenShopService(uint16_t service) {
  // The model exists before the request goes out, and is freed again when the request cannot be
  // sent.
  TTev_Store::Create();
  if (GameSender != nullptr && GameSender->SendOpenService(service)) return true;
  FreeShopModel();
  return false;
}

void CloseShopForBattle() {
  if (ShopModel == nullptr) return;
  // The model goes before the window, so CloseShopWindow runs with ShopModel already null.
  FreeShopModel();
  CloseShopWindow();
  if (GameScene != nullptr) GameScene->EffectDone();
}
