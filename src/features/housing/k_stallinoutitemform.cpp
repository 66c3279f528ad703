/*
 * Lists the goods of the player's own stall as text lines and keeps the pending prices in a global
 * list that outlives the window. Both RefreshItem methods note an item only while that list still
 * holds its price, so a refresh has to come before RemovePendingStallPrice drops the record. The
 * lines are a snapshot of OwnRole, taken again at each opening and each RefreshEntry.
 */
#include "features/housing/k_stallinoutitemform.h"

#include <algorithm>

#include "chars/gk_role.h"
#include "features/housing/modal_close.h"
#include "features/housing/service_text_form.h"
#include "res/item_table.h"
#include "ui/gk_closebutton.h"
#include "ui/gk_menuhandler.h"
#include "windows/dov_inputeditform_money.h"

TK_StallInOutItemForm* StallGoodsWindow = nullptr;
std::vector<StallPriceRecord> StallPriceList;

// The result points into the vector itself, so it must not be kept across a change to
// StallPriceList.
const StallPriceRecord* FindStallPrice(uint16_t itemId, uint16_t secondKey) {
  for (const StallPriceRecord& r : StallPriceList)
    if (r.ItemId == itemId && r.SecondKey == secondKey) return &r;
  return nullptr;
}

void TK_StallInOutItemForm::WithdrawClick() { OpenStallMoneyWindow(); }

TK_SetItemPriceForm* StallPriceWindow = nullptr;

void RemovePendingStallPrice(uint16_t itemId, uint16_t secondKey) {
  const auto it = std::find_if(StallPriceList.begin(), StallPriceList.end(), [&](const StallPriceRecord& r) {
    return r.ItemId == itemId && r.SecondKey == secondKey;
  });
  // Only the first match goes; with a duplicate of the same key pair, FindStallPrice would then
  // return the next one.
  if (it != StallPriceList.end()) StallPriceList.erase(it);
}

void TK_StallInOutItemForm::RefreshItem(uint16_t itemId, uint16_t secondKey) {
  if (FindStallPrice(itemId, secondKey) != nullptr) RefreshedItems.emplace_back(itemId, secondKey);
}

void TK_SetItemPriceForm::RefreshItem(uint16_t itemId, uint16_t secondKey) {
  if (FindStallPrice(itemId, secondKey) != nullptr) RefreshedItems.emplace_back(itemId, secondKey);
}

TK_StallInOutItemForm::TK_StallInOutItemForm() {
  SetBounds(260, 120, 280, 330);
  Visible = 0;
  CloseButton = new Tgk_CloseButton(this);
  CloseButton->SetBounds(258, 6, 16, 16);
  CloseButton->SetPicture("cls002");
  CloseButton->OnClick = [] { CloseForm(); };
}

void TK_StallInOutItemForm::RefreshEntry(int32_t index, uint8_t flag) {
  Refreshed.emplace_back(index, flag);
  Fill();
}

void TK_StallInOutItemForm::Fill() {
  Lines.clear();
  if (OwnRole == nullptr) return;
  for (const auto& e : OwnRole->StallEntries) {
    // Empty entries get no line, so a line's position can differ from its entry's index.
    if (!e || e->ItemId == 0) continue;
    uint16_t index = 0;
    const std::string name = GetItemRecord(e->ItemId, index).Name();
    const std::string count = std::to_string(e->Count);
    // With a count of 3, a 10-byte name is kept whole before " X 3", while a 25-byte name loses
    // its last five bytes before ".. x 3".
    Lines.push_back(name.size() < 11 ? name + " X " + count : name.substr(0, 20) + ".. x " + count);
  }
}

void TK_StallInOutItemForm::Open() {
  Fill();
  Shown = 1;
  ShowModalForm(this);
}

void TK_StallInOutItemForm::CloseForm() { CloseModalHeldForm(StallGoodsWindow); }

void TK_StallInOutItemForm::Paint(Surface& target) { PaintTextPanel(target, *this, "随身摊", Lines); }

void TK_StallInOutItemForm::Render(Tgk_MenuHandler& handler) { RenderSelfAndChildren(handler); }

void OpenStallGoodsWindow() {
  if (StallGoodsWindow == nullptr) {
    StallGoodsWindow = new TK_StallInOutItemForm();
    if (GameMenuHandler != nullptr) GameMenuHandler->AddForm(StallGoodsWindow);
  }
  StallGoodsWindow->Open();
}
