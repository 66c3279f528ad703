// The NPC shop's messages: they fill the shop model, open its window and
// apply the trade results to the own role.
#include "chars/gk_role.h"
#include "requests/gk_msgsender.h"
#include "res/item_table.h"
#include "stage/gk_stagectrl.h"
#include "stage/message_reader.h"
#include "windows/gk_noteform.h"
#include "windows/tev_store.h"
#include "windows/tev_store_form.h"

namespace {

// Turns server messages about an NPC shop into changes of three shared objects: goods go to
// ShopModel, prices and traded items to OwnRole, refusals to the message log. The record loops ask
// for a whole record before reading it, so a shorter tail is left unread. The shared pointers are
// tested for null first, and a handler then does just the part it can. The buy and sell results
// end by telling the model that the answer has come.
void ShopNotice(const char* text) {
  if (MessageLog != nullptr) MessageLog->ShowNotice(text, 0);
}

}  // namespace

void Tgk_StageCtrl::HandleShopGoods(const std::string& payload) {
  MessageReader r(payload);
  const uint8_t code = r.U8();
  // The two refusals are shown even without a shop model; any other code goes on to the goods.
  if (code == 1) return ShopNotice("物价更改中,无法交易");
  if (code == 2) return ShopNotice("善恶度不符,无法交易");
  if (ShopModel == nullptr) return;
  while (r.Has(8)) {
    const uint16_t id = r.U16();
    const uint16_t key = r.U16();
    const int32_t price = r.I32();
    ShopModel->AddGoods(id, key, price, 0);
  }
}

void Tgk_StageCtrl::HandleShopSellPrices(const std::string& payload) {
  if (OwnRole == nullptr) return;
  OwnRole->ClearValueFlags();
  MessageReader r(payload);
  // Nine bytes are one record: id 2, key 2, extra 1, price 4.
  while (r.Has(9)) {
    const uint16_t id = r.U16();
    const uint16_t key = r.U16();
    const uint8_t extra = r.U8();
    const int32_t price = r.I32();
    OwnRole->SetItemValue(id, key, extra, price);
  }
  // Opened after the loop, when the role already holds the prices from this message.
  OpenShopWindow();
  if (GameSender != nullptr) GameSender->SendStateFlag(5, 2);
  if (ShopModel != nullptr) ShopModel->OfferArrived();
}

void Tgk_StageCtrl::HandleShopBuyResult(const std::string& payload) {
  MessageReader r(payload);
  while (r.Has(9)) {
    const uint8_t result = r.U8();
    const uint16_t id = r.U16();
    const uint16_t key = r.U16();
    const auto money = static_cast<uint32_t>(r.I32());
    if (result == 2) {
      ShopNotice("物价更改中,无法交易");
    } else if (result == 3) {
      ShopNotice("钱不够");
    } else if (OwnRole != nullptr) {
      const ItemRecord* rec = RoleItemRecord(id);
      OwnRole->AddItem(id, key, rec != nullptr ? rec->FullValue() : 0, 0);
      // The message carries the new total, not a difference, so after several successful records
      // the last one stands.
      OwnRole->Money = money;
    }
  }
  if (ShopModel != nullptr) ShopModel->BuyResultDone();
  // The bought items change the inventory grid; the goods grid's range is
  // counted again from the goods the shop now lists.
  if (ShopWindow != nullptr) {
    ShopWindow->UpdateInventoryRows();
    ShopWindow->UpdateGoodsRows();
  }
}

void Tgk_StageCtrl::HandleShopSellResult(const std::string& payload) {
  MessageReader r(payload);
  bool refresh = false;
  while (r.Has(10)) {
    const uint8_t result = r.U8();
    const uint16_t id = r.U16();
    const uint16_t key = r.U16();
    const uint8_t extra = r.U8();
    const auto money = static_cast<uint32_t>(r.I32());
    if (result == 2) {
      ShopNotice("物价更改中,无法交易");
      // Only noted here, so that several refused records lead to one request after the loop.
      refresh = true;
    } else if (result == 3) {
      ShopNotice("东西不足,无法交易");
    } else if (OwnRole != nullptr && OwnRole->RemoveItem(id, key, 16, extra)) {
      OwnRole->Money = money;
    }
  }
  if (refresh && GameSender != nullptr) GameSender->SendSceneNotice43();
  if (ShopModel != nullptr) ShopModel->SellResultDone();
}
