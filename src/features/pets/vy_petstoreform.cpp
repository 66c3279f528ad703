/*
 * Sells pets from a grid of icons: opening the store refills the goods from the item table, a
 * press on an icon selects an article and shows its figure and price, and buying sends a code for
 * it and closes the window. One form and one goods list are held in globals and reused, so each
 * opening starts by resetting the state. The cells hold no goods themselves; through callbacks
 * they ask the form for its top row and read PetStoreGoods. The player's money is displayed but
 * neither checked nor reduced here.
 */
#include "features/pets/vy_petstoreform.h"

#include <algorithm>
#include <string>

#include "chars/gk_role.h"
#include "requests/gk_msgsender.h"
#include "res/item_table.h"
#include "ui/form_closing.h"
#include "ui/gk_button.h"
#include "ui/gk_closebutton.h"
#include "ui/gk_label.h"
#include "ui/gk_menuhandler.h"
#include "ui/gk_scrollbar.h"
#include "ui/widget_pics.h"
#include "ui/widget_text.h"

Tvy_PetStoreForm* PetStoreWindow = nullptr;
Tvy_PetStore* PetStoreGoods = nullptr;

namespace {

Tgk_FixedLabel* StoreLabel(Tgk_Form* form, int32_t x, int32_t y) {
  auto* l = new Tgk_FixedLabel(form);
  l->SetBounds(x, y, 100, 16);
  l->SetFontColor(0x0841);
  l->SetBackColor(0);
  l->SetAlignment(2);
  l->SetVisible(true);
  return l;
}

void StoreText(Surface& target, int32_t x, int32_t y, uint16_t colour, const std::string& text) {
  DrawWidgetText(target, {0, x, y, 1, colour, 0, 400, 20, text, true});
}

std::string MoneyText() { return OwnRole != nullptr ? std::to_string(OwnRole->Money) : std::string("0"); }

}  // namespace

void Tvy_PetStore::Add(uint16_t itemId, int16_t secondKey, int32_t price, uint8_t extra) {
  if (Count >= Capacity) return;
  // The fields are in a different order from the parameters: the extra byte comes before the
  // price.
  Entries[static_cast<size_t>(Count++)] = {itemId, secondKey, extra, price};
}

void Tvy_PetStore::Clear() {
  Entries.fill(PetGoodsEntry{});
  Count = 0;
}

// The code follows the kind, not the position: selection 5 is kind 52006 and gives 6, because
// 52005 is not on offer.
uint8_t PetStoreCode(int32_t selection) {
  if (selection < 1 || selection > static_cast<int32_t>(PetStoreKinds.size())) return 0;
  return static_cast<uint8_t>(PetStoreKinds[static_cast<size_t>(selection - 1)] - 52000);
}

Tvy_PetStoreForm::Tvy_PetStoreForm() {
  SetBounds(130, 60, 536, 425);
  SetEnabled(true);
  PicId = WidgetPicIndex("pad017");
  if (PetStoreGoods == nullptr) PetStoreGoods = new Tvy_PetStore();
  UpButton = PicButton(this, 249, 135, 17, 20, "pad018", [this] { ScrollUp(); });
  DownButton = PicButton(this, 249, 274, 17, 20, "pad019", [this] { ScrollDown(); });
  Thumb = new Tgk_ScrollButton(this);
  Thumb->Orientation = 1;
  Thumb->SetBounds(245, TrackTop, 10, 10);
  Thumb->PicId = WidgetPicIndex("scr003");
  Thumb->SetTrackStart(TrackTop);
  Thumb->SetTrackEnd(TrackBottom);
  Thumb->SetVisible(true);
  Thumb->OnMove = [this] {
    // Until the first FillGoods TotalRows is 0 and the difference negative; the floor of 0 keeps
    // the bounds given to clamp in order.
    const int32_t range = std::max(0, TotalRows - VisibleRows);
    // The division truncates: with a range of 2, a thumb 50 below TrackTop gives row 1, and row 2
    // is reached only at TrackBottom.
    TopRow = std::clamp((Thumb->Top - TrackTop) * range / (TrackBottom - TrackTop), 0, range);
  };
  BuyButton = PicButton(this, 136, 348, 74, 30, "pad020", [this] { Buy(); });
  ClearButton = PicButton(this, 324, 348, 74, 30, "pad021", [this] { ClearSelection(); });
  CloseButton = new Tgk_CloseButton(this);
  CloseButton->SetBounds(471, 44, 16, 16);
  CloseButton->SetPicture("cls002");
  CloseButton->SetVisible(true);
  CloseButton->SetEnabled(true);
  MoneyLabel = StoreLabel(this, 110, 91);
  PriceLabel = StoreLabel(this, 355, 270);
  // ResetState writes to MoneyLabel and PriceLabel, so both must have been made before this call.
  ResetState();
  for (int32_t r = 0; r < 4; ++r)
    for (int32_t c = 0; c < 5; ++c) {
      // Mode 0 makes the cell report a left press through OwnerSelect and count its entry index in
      // rows of five from TopRow.
      auto* cell = new Tvy_PetItemImage(this, c, r, 0);
      cell->SetBounds(45 + 40 * c, 133 + 40 * r, 36, 36);
      cell->SetVisible(true);
      cell->OwnerTopRow = [this] { return TopRow; };
      cell->OwnerEntry = [](int32_t i) {
        if (PetStoreGoods == nullptr || i < 0 || i >= PetStoreGoods->Count) return PetCellEntry{};
        const PetGoodsEntry& g = PetStoreGoods->Entries[static_cast<size_t>(i)];
        return PetCellEntry{g.ItemId, g.SecondKey, g.Extra, g.Price};
      };
      cell->OwnerSelect = [this](int32_t i) { SelectGoods(i); };
      Cells[static_cast<size_t>(r * 5 + c)] = cell;
    }
  SetVisible(true);
}

void Tvy_PetStoreForm::ResetState() {
  TopRow = 0;
  Selection = 0;
  Figure.Reset();
  Price = 0;
  MoneyLabel->SetText(MoneyText());
  PriceLabel->SetText("");
}

void Tvy_PetStoreForm::ShowStore() {
  ResetState();
  FillGoods();
  // Must follow FillGoods, since the thumb's place depends on TotalRows.
  SyncThumb();
  SetVisible(true);
  // Without a window manager the store is visible but takes neither focus nor the modal state.
  if (GameMenuHandler == nullptr) return;
  GameMenuHandler->SetFocus(this);
  GameMenuHandler->SetModal(true, this);
}

void Tvy_PetStoreForm::FillGoods() {
  if (PetStoreGoods == nullptr) PetStoreGoods = new Tvy_PetStore();
  PetStoreGoods->Clear();
  // The list was just cleared and is filled in the order of PetStoreKinds, so goods n is kind n.
  // PetStoreCode relies on this when Buy turns Selection into a code.
  for (uint16_t kind : PetStoreKinds) {
    uint16_t index = 0;
    const ItemRecord& r = GetItemRecord(kind, index);
    PetStoreGoods->Add(kind, 0, r.Price(), r.FullValue());
  }
  VisibleRows = 4;
  const int32_t n = PetStoreGoods->Count;
  // Fourteen goods fill 14 / 5 = 2 rows and part of a third, so 2 + 4 = 6 and TopRow runs 0..2.
  // Fifteen would fill three rows exactly and also give 3 + 3 = 6.
  TotalRows = n / 5 + (n % 5 != 0 ? 4 : 3);
}

void Tvy_PetStoreForm::SelectGoods(int32_t n) {
  if (PetStoreGoods == nullptr || n < 0 || n >= PetStoreGoods->Count) return;
  const PetGoodsEntry& g = PetStoreGoods->Entries[static_cast<size_t>(n)];
  Figure.SpriteId = Tgk_Role::PetSpriteOfKind(g.ItemId);
  Price = g.Price;
  PriceLabel->SetText(std::to_string(g.Price));
  // Stored 1-based, as PetStoreCode expects: the first icon, n = 0, becomes 1.
  Selection = static_cast<uint8_t>(n + 1);
}

// Closes even when nothing is selected and nothing was sent. The form is hidden, not freed, so
// PetStoreWindow stays valid for the next opening.
void Tvy_PetStoreForm::Buy() {
  if (Selection != 0 && GameSender != nullptr) GameSender->SendPetStore(1, PetStoreCode(Selection));
  if (GameMenuHandler == nullptr) {
    SetVisible(false);
    return;
  }
  GameMenuHandler->SetModal(false, this);
  GameMenuHandler->QueueHide(this);
}

void Tvy_PetStoreForm::ClearSelection() {
  Figure.SpriteId = 0;
  Selection = 0;
  PriceLabel->SetText("");
}

// The top row runs over the filled rows (total rows - 3), so the last goods
// row can scroll up to the top.
void Tvy_PetStoreForm::ScrollUp() {
  if (TopRow > 0) --TopRow;
  SyncThumb();
}

void Tvy_PetStoreForm::ScrollDown() {
  if (TopRow < TotalRows - VisibleRows) ++TopRow;
  SyncThumb();
}

void Tvy_PetStoreForm::SyncThumb() {
  const int32_t range = TotalRows - VisibleRows;
  // The inverse of Thumb->OnMove: row 1 of a range of 2 puts the thumb at 155 + 100 * 1 / 2 = 205.
  // Without a positive range it rests at the top, which also avoids dividing by zero.
  Thumb->Top = range <= 0 ? TrackTop : TrackTop + (TrackBottom - TrackTop) * TopRow / range;
}

void Tvy_PetStoreForm::Paint(Surface& target) {
  if (WidgetPics != nullptr && PicId >= 0) WidgetPics->DrawPic(PicId, target, Left, Top, true);
  // At the fixed pace Draw does not read the state and mood, so the two zeros have no effect.
  Figure.Draw(target, Left, Top, PetFigureInStore, 0, 0, true);
  StoreText(target, Left + 170, Top + 33, 0xA815, "欲购买Q宝请点选Q宝小图");
  StoreText(target, Left + 73, Top + 91, 0x001F, "钱财");
  StoreText(target, Left + 216, Top + 91, 0x001F, "两");
  if (Selection != 0) {
    StoreText(target, Left + 320, Top + 270, 0x001F, "价钱");
    StoreText(target, Left + 464, Top + 270, 0x001F, "两");
  }
}

void Tvy_PetStoreForm::Render(Tgk_MenuHandler& handler) {
  if (!Visible) return;
  // Read again at each render, so a change in the role's money shows while the store is open.
  MoneyLabel->SetText(MoneyText());
  RenderSelfAndChildren(handler);
}

void OpenPetStore() {
  if (PetStoreWindow == nullptr) {
    PetStoreWindow = new Tvy_PetStoreForm();
    // Registered once, on creation; later openings reuse the same form.
    if (GameMenuHandler != nullptr) GameMenuHandler->AddForm(PetStoreWindow);
  }
  PetStoreWindow->ShowStore();
}

void FreePetStore() { FreeHeldForms(PetStoreWindow); }
