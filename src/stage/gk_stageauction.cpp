// The auction house's messages: a channel's contents (55), the results of
// listing, selling and buying (56), a new bid (58) and a channel's countdown
// (60). Items of a sale wait reserved (state 21) in the inventory until a
// result releases or removes them.
#include <string>

#include "chars/gk_player.h"
#include "chars/gk_role.h"
#include "res/item_table.h"
#include "stage/gk_stagectrl.h"
#include "stage/message_reader.h"
#include "ui/gk_menuhandler.h"
#include "ui/widget_pics.h"
#include "windows/gk_itemform.h"
#include "windows/gk_noteform.h"
#include "windows/item_transfer_rules.h"
#include "windows/vrn_sellshandle.h"

namespace {

// Compared with the record index that ItemIndexOfId returns, not with the item id itself: index
// 30000 still passes, 30001 throws.
constexpr uint16_t kAuctionItemLimit = 30000;
constexpr uint16_t kWaistPack = 40943;

void AuctionNotice(const std::string& text) {
  if (MessageLog != nullptr) MessageLog->ShowNotice(text, 0);
}

// The item's name; an id whose record index lies above 30000 ends the
// handling of the message.
std::string AuctionItemName(uint16_t itemId) {
  if (ItemIndexOfId(itemId) > kAuctionItemLimit) throw RangeError("auction item outside the item table");
  const ItemRecord* r = RoleItemRecord(itemId);
  return r != nullptr ? r->Name() : std::string();
}

// A player the roster does not hold gives an empty name, so a bid or a lot from a stranger is
// still stored and only its name stays blank.
std::string KnownPlayerName(int32_t id) {
  const Tgk_Player* p = PlayerRoster != nullptr ? PlayerRoster->GetById(id) : nullptr;
  return p != nullptr ? p->Name : std::string();
}

bool RankListShown() {
  return AuctionWindow != nullptr && AuctionWindow->RankPop != nullptr && AuctionWindow->RankPop->Visible;
}

// Channel numbers in messages count from 1, so channel 3 is Channels[2]. Null stands both for a
// number outside 1 to 4 and for an auction model that does not exist; callers then drop the
// message.
AuctionChannel* ChannelOf(uint8_t number) {
  if (AuctionHandle == nullptr || number < 1 || number > 4) return nullptr;
  return &AuctionHandle->Channels[number - 1u];
}

}  // namespace

void Tgk_StageCtrl::HandleAuctionEntry(const std::string& payload) {
  if (AuctionHandle == nullptr) return;
  MessageReader r(payload);
  const uint8_t number = r.U8();
  AuctionChannel* c = ChannelOf(number);
  if (c == nullptr) return;
  // The main record is checked whole before the channel is touched.
  const uint16_t id = r.U16(), key = r.U16();
  const uint8_t extra = r.U8(), lot = r.U8();
  const int32_t seller = r.Id();
  const uint8_t countdown = r.U8();
  const int32_t price = r.I32();
  if (price < 0) throw RangeError("negative auction price");
  const std::string name = AuctionItemName(id);
  *c = AuctionChannel{};
  c->ItemId = id;
  c->SecondKey = key;
  c->Extra = extra;
  c->Number = lot;
  c->ItemName = name;
  // Until a bid arrives the bidder's place shows the seller; HandleAuctionEntrySeller overwrites
  // it with the first bidder.
  c->BidderName = KnownPlayerName(seller);
  c->Countdown = countdown;
  c->Price = price;
  size_t filled = 0;
  // A queued sale takes 6 bytes (2 + 2 + 1 + 1). With 15 bytes left, two are read and the last 3
  // bytes are ignored.
  while (r.Has(6)) {
    // A sixth companion ends the handling after the fifth.
    if (filled == c->Queued.size()) return;
    AuctionQueuedSale& q = c->Queued[filled];
    q.ItemId = r.U16();
    q.SecondKey = r.U16();
    q.Extra = r.U8();
    q.Number = r.U8();
    q.Name = AuctionItemName(q.ItemId);
    ++filled;
  }
  if (lot == 0 && RankListShown()) AuctionWindow->UpdateOwnRanks(number, nullptr);
}

void Tgk_StageCtrl::HandleAuctionResult(const std::string& payload) {
  MessageReader r(payload);
  const uint8_t code = r.U8();
  const uint8_t channel = r.U8();
  const uint16_t id = r.U16(), key = r.U16();
  const uint8_t extra = r.U8(), count = r.U8();
  const int32_t value = r.I32();
  // The other handled codes, 4 and 9 to 11, carry the new money balance. It may look negative here
  // because Money is unsigned, so they are left out of this check.
  if (value < 0 && (code <= 3 || (code >= 5 && code <= 8))) throw RangeError("negative auction value");
  const std::string item = AuctionItemName(id);
  auto release = [&] {
    for (int32_t i = 0; i < count; ++i) UnmarkReservedItem(id, key, extra);
  };
  // Removes only units still in the reserved state, one call per unit, so an equal item that is
  // not up for sale stays in the bag.
  auto remove = [&] {
    if (OwnRole == nullptr) return;
    for (int32_t i = 0; i < count; ++i) OwnRole->RemoveItem(id, key, kReservedEntryState, extra);
  };
  auto setMoney = [&] {
    // The cast restores balances above 2147483647: 4000000000 is read as -294967296 and becomes
    // 4000000000 again.
    if (OwnRole != nullptr) OwnRole->Money = static_cast<uint32_t>(value);
  };
  // A sale a battle interrupted: its result frees the auction model once.
  auto cleanUp = [this] {
    // A sale left by a battle or by the closing of the house.
    if (AuctionInterrupted == 0 && AuctionClosing == 0) return;
    // Both flags fall together with the model, so a second result returns early above. The pointer
    // must become null too, because ChannelOf and HandleAuctionEntry test it.
    AuctionInterrupted = 0;
    AuctionClosing = 0;
    delete AuctionHandle;
    AuctionHandle = nullptr;
  };
  // to_string takes the byte as a number, so channel 3 gives the text "3"; appending the byte
  // itself would add a control character.
  const std::string ch = std::to_string(channel);
  switch (code) {
    case 1:
      AuctionNotice("您的" + item + "已经列入" + "第" + ch + "拍卖" + "频道");
      break;
    case 2:
      AuctionNotice("该频道的拍卖物品已满");
      // The listing was refused, so the reserved units become ordinary items again. The same holds
      // for codes 3 and 5, while 4, 6 and 7 take the units out of the inventory.
      release();
      break;
    case 3:
      release();
      AuctionNotice("您的钱不够喔");
      break;
    case 4:
      AuctionNotice("您的" + item + "已经" + "拍卖成功");
      setMoney();
      remove();
      cleanUp();
      break;
    case 5:
      AuctionNotice("拍卖失败");
      release();
      if (id == kWaistPack && InventoryWindow != nullptr) {
        InventoryWindow->BackgroundPic = WidgetPicIndex("Nfrm004");
        InventoryWindow->Layout = 1;
        InventoryWindow->SetLayout(1);
      }
      cleanUp();
      break;
    case 6:
      AuctionNotice("拍卖失败您的物品将存放于镖局");
      remove();
      cleanUp();
      break;
    case 7:
      AuctionNotice("拍卖失败");
      remove();
      cleanUp();
      break;
    case 8:
      AuctionNotice("您的" + item + "将在" + "第" + ch + "频道" + "拍卖");
      // The channel byte comes straight from the message, so it is held to 1 to 4 before the
      // window uses it.
      if (RankListShown() && channel >= 1 && channel <= 4) AuctionWindow->UpdateOwnRanks(channel, &item);
      break;
    case 9:
      AuctionNotice("您已经成功买到" + item);
      setMoney();
      // Bought goods enter the bag one unit per call. Code 10 has no such loop, since its notice
      // says the goods are kept at the 镖局.
      if (OwnRole != nullptr)
        for (int32_t i = 0; i < count; ++i) OwnRole->AddItem(id, key, extra, 0);
      break;
    case 10:
      AuctionNotice("您已经成功买到" + item + "您的物品将存放于镖局");
      setMoney();
      break;
    case 11:
      AuctionNotice("您已经成功买到");
      setMoney();
      break;
    default:
      break;
  }
}

void Tgk_StageCtrl::HandleAuctionEntrySeller(const std::string& payload) {
  MessageReader r(payload);
  const int32_t bidder = r.I32();
  const uint8_t number = r.U8();
  const int32_t price = r.I32();
  AuctionChannel* c = ChannelOf(number);
  if (c == nullptr) return;
  c->BidderName = KnownPlayerName(bidder);
  c->Price = price;
  // A new bid starts the countdown over; HandleAuctionEntryState sets the later steps.
  c->Countdown = 0;
}

void Tgk_StageCtrl::HandleAuctionEntryState(const std::string& payload) {
  MessageReader r(payload);
  const uint8_t number = r.U8();
  const uint8_t state = r.U8();
  // Once the house is closing, countdown steps no longer change the channels, though the model may
  // live on until cleanUp.
  if (AuctionClosing != 0) return;
  if (AuctionChannel* c = ChannelOf(number)) c->Countdown = state;
}

// Called from CloseWindowsForBattle. It does nothing unless the auction window shows. The modal
// hold is released before the window is hidden.
void Tgk_StageCtrl::CloseAuctionForBattle() {
  if (AuctionWindow == nullptr || !AuctionWindow->Visible) return;
  if (GameMenuHandler != nullptr) GameMenuHandler->SetModal(false, AuctionWindow);
  AuctionWindow->SetVisible(false);
  AuctionNotice("PK中..玩家拍卖物品不会遗失..");
  // The model is kept because a sale may still be open; these flags let the result with code 4, 5,
  // 6 or 7 delete it.
  AuctionInterrupted = 1;
  AuctionClosing = 1;
}
