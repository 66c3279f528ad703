/*
 * Reads a count and a total price and turns them into an order for the buying stall. The chosen
 * catalogue row and the table of slot indexes belong to BuyingStallWindow, so Confirm fetches the
 * item and reserves an index there before it sends. The stall's OrderAdded later lists the order
 * or gives the index back.
 */
#include "features/housing/houses/qel_inputqform.h"

#include <string>

#include "chars/gk_role.h"
#include "features/housing/houses/house_form_look.h"
#include "features/housing/houses/qel_inputform.h"
#include "features/housing/houses/qel_regraterform.h"
#include "requests/gk_msgsender.h"
#include "text/character_form.h"
#include "ui/gk_editor.h"
#include "ui/modal_close.h"
#include "windows/gk_noteform.h"

Tqel_InPutQForm* BuyingStallInput = nullptr;

Tqel_InPutQForm::Tqel_InPutQForm() {
  SetBounds(300, 200, 192, 192);
  SetBorderWidth(8);
  const auto editor = [this](int32_t y) {
    auto* e = new Tgk_Editor(this);
    e->SetBounds(15, y, 132, 18);
    e->SetMaxLength(16);
    e->SetFontColor(0xFFE0);
    return e;
  };
  CountEditor = editor(48);
  AmountEditor = editor(118);
  // Enter in the count field moves on instead of confirming, so that the amount is typed too; Tab
  // goes round between the two fields.
  CountEditor->OnEnter = [this](uint16_t, uint8_t) {
    if (GameMenuHandler != nullptr) GameMenuHandler->SetFocus(AmountEditor);
  };
  CountEditor->OnTab = CountEditor->OnEnter;
  AmountEditor->OnEnter = [this](uint16_t, uint8_t) { Confirm(); };
  AmountEditor->OnTab = [this](uint16_t, uint8_t) {
    if (GameMenuHandler != nullptr) GameMenuHandler->SetFocus(CountEditor);
  };
  OkButton = AddHouseButton(this, 25, 150, 48, 20, HouseButtonPicture("flw002"), [this] { Confirm(); });
  CancelButton = AddHouseButton(this, 107, 150, 48, 20, HouseButtonPicture("flw003"), [] { CloseForm(); });
}

void Tqel_InPutQForm::Open() { EnsureHeldForm(BuyingStallInput)->ShowForm(); }

void Tqel_InPutQForm::ShowForm() {
  ShowModalForm(this);
  if (GameMenuHandler != nullptr) GameMenuHandler->SetFocus(CountEditor);
}

void Tqel_InPutQForm::CloseForm() { CloseModalHeldForm(BuyingStallInput); }

bool Tqel_InPutQForm::IsDigits(const std::string& text) {
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

void Tqel_InPutQForm::Confirm() {
  const std::string countText = CountEditor->Text, amountText = AmountEditor->Text;
  uint32_t count = 0, amount = 0;
  // Digits too many for the limits are refused as the limits are.
  const bool countRead = ParseHouseNumber(countText, 0xFFFFFFFFu, count);
  const bool amountRead = ParseHouseNumber(amountText, 0xFFFFFFFFu, amount);
  // Text that is empty or not all digits clears both fields. An eleven-digit number passes this
  // test but was not read, so it gets the limit message below and the fields keep their text.
  if (countText.empty() || amountText.empty() || !IsDigits(countText) || !IsDigits(amountText)) {
    CountEditor->Clear();
    AmountEditor->Clear();
    return LogNotice("请输入正确数字");
  }
  const uint32_t money = OwnRole != nullptr ? OwnRole->Money : 0;
  // The amount is the price of the whole order, so it is compared with the money without
  // multiplying by the count. Exactly 200 pieces and exactly 6000000 are accepted.
  if (!countRead || !amountRead || amount > money || count > kMaxCount || amount > kMaxAmount)
    return LogNotice("你的金钱不足或超过收购数量(最多200个)或超过收购金额(最多6百万), 收购失败");
  Count = count;
  Amount = amount;
  Tqel_RegraterForm* stall = BuyingStallWindow;
  const int32_t row = stall != nullptr ? stall->SelectedRow : -1;
  // A missing window, no selection or a row past the catalogue's end gives item 0, which ends the
  // order below.
  const uint16_t item = row >= 0 && row < static_cast<int32_t>(stall->Catalogue.size())
                           ? stall->Catalogue[static_cast<size_t>(row)].ItemId
                           : 0;
  ItemIdSent = item;
  // The dialog goes now; nothing of it is read after.
  CloseForm();
  if (stall == nullptr || item == 0) return;
  // Takes the lowest free index and marks it used at once, so another order entered before the
  // reply gets a different one; 0 means all 12 are taken.
  const int32_t n = stall->TakeFreeIndex();
  if (n == 0 || GameSender == nullptr) return;
  GameSender->SendBuyingStallAdd(static_cast<uint8_t>(n), item, static_cast<uint16_t>(count), amount);
}

void Tqel_InPutQForm::Paint(Surface& target) {
  PaintHouseBackground(target, *this, IsSimplifiedChinese(0) ? "home13s" : "home13");
}

void Tqel_InPutQForm::Render(Tgk_MenuHandler& handler) { RenderSelfAndChildren(handler); }
