/*
 * Runs two storage windows that move items between the inventory and a grid of 5 columns by 8
 * rows. A handler holds the slots and its window; the cells look their item up at each paint and
 * pass a drop to ItemDropped, which leads to StoreItem or TakeItem. Both change the grid at once
 * and send a request, but a removal lowers ItemCount only in TakenOutAnswered. FurnitureNumber
 * goes out with each request, so it must be set before a cabinet is opened. Handler and window
 * point to each other, and CloseCabinet cuts that link before it disposes of both.
 */
#include "windows/dov_playerbox.h"

#include <algorithm>

#include "chars/gk_role.h"
#include "features/shops/activated_items.h"
#include "requests/gk_msgsender.h"
#include "text/character_form.h"
#include "text/gk_tpu_chin.h"
#include "ui/game_tick.h"
#include "ui/gk_menuhandler.h"
#include "ui/widget_pics.h"
#include "windows/gk_iteminfoform.h"
#include "windows/gk_noteform.h"
#include "windows/item_transfer_rules.h"

uint8_t FurnitureNumber = 0;
DOV_PlayerBoxHandle* JunkCabinet = nullptr;
DOV_PlayerBookHandle* Bookcase = nullptr;

namespace {

void CabinetNotice(const std::string& text) {
  if (MessageLog != nullptr) MessageLog->ShowNotice(text, 0);
}

Tgk_ScrollBar* CabinetScrollBar(Tgk_GrBasic* parent, int32_t l, int32_t t) {
  auto* bar = new Tgk_ScrollBar(parent);
  bar->SetBounds(l, t, 26, 166);
  bar->SetPictures("scr001", "scr002", "scr003");
  bar->SetVisible(true);
  return bar;
}

}  // namespace

// The ranges include both ends and leave gaps: 57699 and 57701 match, 57700 does not. The junk
// cabinet refuses what matches here and the bookcase offers it, so a change moves items from one
// to the other.
bool IsSecretManual(uint16_t id) {
  return (id >= 33553 && id <= 33557) || (id >= 33624 && id <= 33635) || (id >= 56001 && id <= 56999) ||
         (id >= 57001 && id <= 57699) || (id >= 57701 && id <= 57999);
}

// ---- cells ----

DOV_CabinetCell::DOV_CabinetCell(DOV_CabinetForm* form, int32_t column, int32_t row, uint8_t side)
    : Tgk_Image(form), Column(column), Row(row), Side(side), form_(form) {
  Enabled = 1;
  SetVisible(true);
  OnDrop = [this](Tgk_Image*, HoverObject* target) { form_->ItemDropped(this, target); };
}

void DOV_CabinetCell::Paint(Surface& target) {
  // A cell being dragged is not drawn in its place, and Empty keeps its last value meanwhile.
  if (Dragging) return;
  // The cell stores no item of its own. It counts as empty until the lookup finds one, so a change
  // in the slots or the inventory shows at the next paint.
  Empty = 1;
  CabinetSlot item;
  if (Side == 1) {
    const CabinetSlot* s = form_->SlotOf(*this);
    if (s != nullptr) item = *s;
  } else {
    item = form_->PlayerSideItem(*this);
  }
  if (item.ItemId == 0) return;
  Empty = 0;
  PicId = item.ItemId;
  const WidgetPoint at = ScreenPos();
  if (WidgetPics != nullptr) WidgetPics->DrawIcon(target, at.x, at.y, item.ItemId, item.SecondKey, true);
  // The popup needs more than 400 ticks of hovering: entered at 1000, it opens at the first paint
  // from 1401 on. Clearing Hovering makes it open once per visit.
  if (Hovering != 0 && GetGameTick() - HoverStart > 400) {
    Hovering = 0;
    if (ItemInfoPopup != nullptr) ItemInfoPopup->ShowItemInfo(item.ItemId, item.SecondKey, item.Extra, at.x, at.y, -1);
  }
}

void DOV_CabinetCell::MouseEnter(int32_t x, int32_t y) {
  Tgk_Image::MouseEnter(x, y);
  // A repeated enter event must not restart the wait, so the start tick is only taken when no
  // hover is running.
  if (Hovering == 0) {
    Hovering = 1;
    HoverStart = GetGameTick();
  }
}

void DOV_CabinetCell::MouseLeave(int32_t x, int32_t y) {
  Tgk_Image::MouseLeave(x, y);
  Hovering = 0;
  if (GameMenuHandler != nullptr) GameMenuHandler->SetPopup(nullptr);
}

// ---- the shared cabinet side ----

void DOV_CabinetForm::BuildCabinetSide(int32_t cellLeft, int32_t cellPitch, int32_t cellTop, int32_t barLeft,
                                       int32_t barTop, int32_t closeLeft, int32_t buttonTop, int32_t button1Left,
                                       int32_t button2Left) {
  for (int32_t r = 0; r < 4; ++r)
    for (int32_t c = 0; c < 5; ++c) {
      // The cast works because this method is called from the bodies of the derived constructors,
      // when the object already has its derived type. Called from the base constructor, it would
      // find no bookcase and build the wrong cells.
      DOV_CabinetCell* cell = dynamic_cast<DOV_PlayerBookItemForm*>(this) != nullptr
                                  ? static_cast<DOV_CabinetCell*>(new DOV_PlayerBookItemImage(this, c, r, 1))
                                  : new DOV_PlayerBoxItemImage(this, c, r, 1);
      // In the junk cabinet, column 2 of row 1 lies at 40 * 2 + 335 = 415 and 40 + 124 = 164, and
      // is cell 7.
      cell->SetBounds(cellPitch * c + cellLeft, 40 * r + cellTop, 36, 36);
      CabinetCells[static_cast<size_t>(r * 5 + c)] = cell;
    }
  CabinetBar = CabinetScrollBar(this, barLeft, barTop);
  // Scrolling moves no cells; it only changes which slot row the top cell row stands for.
  CabinetBar->OnChange = [this] { CabinetFirstRow = CabinetBar->Position; };
  CabinetBar->SetRange(0, 0, 0);
  CloseButton = new Tgk_CloseButton(this);
  CloseButton->SetBounds(closeLeft, 30, 16, 16);
  CloseButton->SetPicture("cls002");
  CloseButton->Enabled = 1;
  CloseButton->SetVisible(true);
  CloseButton->OnClick = [this] {
    if (Handle != nullptr) Handle->CloseCabinet();
  };
  const char* const pictures[2] = {"pad020", "pad021"};
  const int32_t lefts[2] = {button1Left, button2Left};
  for (size_t i = 0; i < 2; ++i) {
    auto* b = new Tgk_Button(this);
    b->SetBounds(lefts[i], buttonTop, 74, 32);
    b->SetPicture(pictures[i]);
    b->Enabled = 1;
    b->SetVisible(true);
    // Both picture buttons do the same as the close button.
    b->OnClick = [this] {
      if (Handle != nullptr) Handle->CloseCabinet();
    };
    Buttons[i] = b;
  }
}

void DOV_CabinetForm::SetCabinetSize(uint8_t size) {
  CabinetFirstRow = 0;
  // Size 2 allows first rows 0 to 4, so the four visible rows reach all eight. Other sizes stay on
  // the first four rows.
  CabinetBar->SetRange(0, size == 2 ? 4 : 0, 0);
}

CabinetSlot* DOV_CabinetForm::SlotOf(const DOV_CabinetCell& cell) const {
  // With first row 4, cell row 3 shows slot row 7. The result is null for a place outside the grid
  // and once the handler is gone, which is why Paint tests it.
  const int32_t row = CabinetFirstRow + cell.Row;
  if (Handle == nullptr || cell.Column < 0 || cell.Column > 4 || row < 0 || row > 7) return nullptr;
  return &Handle->Slots[static_cast<size_t>(cell.Column)][static_cast<size_t>(row)];
}

void DOV_CabinetForm::TakeItem(int32_t column, int32_t row) {
  if (Handle == nullptr || column < 0 || column > 4 || row < 0 || row > 7) return;
  CabinetSlot& s = Handle->Slots[static_cast<size_t>(column)][static_cast<size_t>(row)];
  if (s.ItemId == 0) return;
  // The request goes out before the slot is cleared, because it is built from the slot's values.
  if (GameSender != nullptr) GameSender->SendStorageItem(8, FurnitureNumber, s.ItemId, s.SecondKey, s.Extra);
  // An ItemId of 0 alone marks a slot as free. ItemCount is left as it is, so a removal not yet
  // answered still counts towards the limit of 40.
  s.ItemId = 0;
}

void DOV_CabinetForm::Render(Tgk_MenuHandler& h) {
  if (!Visible) return;
  if (h.Target != nullptr) Paint(*h.Target);
  // The left and top edges belong to the window, the right and bottom ones do not: a window at 100
  // with width 619 covers x from 100 to 718.
  if (h.MouseX >= Left && h.MouseX < Left + Width && h.MouseY >= Top && h.MouseY < Top + Height) h.SetHover(this);
  Tgk_Form::Render(h);
}

// ---- the junk cabinet window ----

DOV_PlayerBoxItemForm::DOV_PlayerBoxItemForm() {
  SetBounds(100, 30, 619, 418);
  Enabled = 1;
  Background = WidgetPicIndex("home15");
  const bool simplified = IsSimplifiedChinese(0);
  static const char* const kTabs[4] = {"tab001", "tab002", "tab003", "tab004"};
  static const char* const kTabsS[4] = {"tab001s", "tab002s", "tab003s", "tab004s"};
  for (int32_t i = 0; i < 4; ++i) {
    auto* tab = new Tgk_TabButton(this);
    tab->SetBounds(50 * (i + 1) + 23, 100, 56, 20);
    tab->SetPicture(simplified ? kTabsS[i] : kTabs[i]);
    tab->Enabled = 1;
    tab->SetVisible(true);
    // i is captured by value, so each tab keeps its own number. Pages are counted from 1 here,
    // while the arrays start at 0.
    tab->OnClick = [this, i] { SelectTab(i + 1); };
    Tabs[static_cast<size_t>(i)] = tab;
  }
  Tabs[0]->SetSelected(true);
  for (int32_t r = 0; r < 4; ++r)
    for (int32_t c = 0; c < 5; ++c) {
      auto* cell = new DOV_PlayerBoxItemImage(this, c, r, 0);
      cell->SetBounds(40 * c + 79, 40 * r + 126, 36, 36);
      InventoryCells[static_cast<size_t>(r * 5 + c)] = cell;
    }
  InventoryBar = CabinetScrollBar(this, 284, 120);
  // Each page remembers its own first row; the single bar serves the page that is open.
  InventoryBar->OnChange = [this] { FirstRow[static_cast<size_t>(CurrentTab - 1)] = InventoryBar->Position; };
  BuildCabinetSide(335, 40, 124, 540, 120, 570, 332, 169, 377);
  SetVisible(true);
}

void DOV_PlayerBoxItemForm::SelectTab(int32_t page) {
  if (page < 1 || page > 4) return;
  // CurrentTab has to change before UpdateScrollRanges, which uses it to choose the values for the
  // bar.
  CurrentTab = page;
  for (int32_t i = 0; i < 4; ++i) Tabs[static_cast<size_t>(i)]->SetSelected(i + 1 == page);
  UpdateScrollRanges();
}

void DOV_PlayerBoxItemForm::UpdateScrollRanges() {
  for (int32_t p = 0; p < 4; ++p) {
    const int32_t length = OwnRole != nullptr ? std::clamp(OwnRole->Pages[p].Length, 0, InventoryPage::Capacity) : 0;
    // The row count is rounded up, and the last used row may scroll to the top: 12 entries give 3
    // rows and a last first row of 2. An empty page gives -1, raised to 0.
    LastFirstRow[static_cast<size_t>(p)] = std::max(0, (length + 4) / 5 - 1);
    // A page keeps its scroll position unless it has become too short for it.
    FirstRow[static_cast<size_t>(p)] = std::min(FirstRow[static_cast<size_t>(p)], LastFirstRow[static_cast<size_t>(p)]);
  }
  const size_t at = static_cast<size_t>(CurrentTab - 1);
  InventoryBar->SetRange(0, LastFirstRow[at], FirstRow[at]);
}

int32_t DOV_PlayerBoxItemForm::InventoryIndex(const DOV_CabinetCell& cell) const {
  // First row 2, cell row 1 and column 3 give (2 + 1) * 5 + 3 = 18.
  return (FirstRow[static_cast<size_t>(CurrentTab - 1)] + cell.Row) * 5 + cell.Column;
}

CabinetSlot DOV_PlayerBoxItemForm::PlayerSideItem(const DOV_CabinetCell& cell) const {
  const int32_t index = InventoryIndex(cell);
  // The index can lie past the page's entries, since the last used row may stand at the top with
  // blank rows below it. It is therefore checked against Capacity before anything is read.
  if (OwnRole == nullptr || index < 0 || index >= InventoryPage::Capacity) return {};
  // IsEntryUsable takes the page counted from 1, while Pages is indexed from 0.
  if (!OwnRole->IsEntryUsable(CurrentTab, index)) return {};
  const InventoryEntry& e = OwnRole->Pages[CurrentTab - 1].Entries[index];
  return {e.ItemId, e.SecondKey, e.Extra, 0};
}

void DOV_PlayerBoxItemForm::ItemDropped(DOV_CabinetCell* cell, HoverObject* /*target*/) {
  if (cell == nullptr || Handle == nullptr) return;
  if (cell->Side == 1) {
    if (Handle->ItemCount < 1) return;
    // TakeItem expects a row of the whole grid, so the scroll position is added to the cell's
    // visible row.
    TakeItem(cell->Column, CabinetFirstRow + cell->Row);
    return;
  }
  // Where the item is released does not matter: a press and release on the
  // player's side stores it.
  const CabinetSlot item = PlayerSideItem(*cell);
  if (item.ItemId == 0) return;
  // The tests from here on run before anything changes, so a refusal leaves slots and inventory as
  // they were. The first one that applies decides the notice.
  if (!IsItemTransferable(item.ItemId, 0)) return CabinetNotice("此物品不可存放");
  if (CurrentTab == 3) {
    if (item.ItemId == 48012 || item.ItemId == 48013 || item.ItemId == 48015) return CabinetNotice("此物品不可存放");
    // Item 40943 is refused only while HasWaistPackItems is true; otherwise it goes on to the
    // remaining tests.
    if (item.ItemId == 40943 && OwnRole != nullptr && OwnRole->HasWaistPackItems())
      return CabinetNotice("请先卸下霹雳腰包上的东西");
  }
  if (IsSecretManual(item.ItemId)) return CabinetNotice("秘笈手札只能存放于书柜");
  if (RefuseActivatedItem(item.ItemId, item.SecondKey, item.Extra)) return;
  // All 40 places (5 by 8) are taken: the drop ends without a notice.
  if (Handle->ItemCount >= 40) return;
  Handle->StoreItem(item.ItemId, item.SecondKey, item.Extra);
}

void DOV_PlayerBoxItemForm::Paint(Surface& target) {
  if (WidgetPics != nullptr) WidgetPics->DrawPic(Background, target, Left, Top, true);
  if (GameFont == nullptr) return;
  GameFont->DrawBigText(Left + 270, Top + 50, 0, 31, 0, 300, 20, "杂 物 柜", target, true);
  GameFont->DrawText(Left + 58, Top + 366, 0, 0xFFE0, 0, 300, 20, "请点选欲存放或提领的物品", target, true);
}

// ---- the bookcase window ----

DOV_PlayerBookItemForm::DOV_PlayerBookItemForm() {
  SetBounds(150, 40, 527, 401);
  Enabled = 1;
  Background = WidgetPicIndex("home14");
  for (int32_t r = 0; r < 3; ++r)
    for (int32_t c = 0; c < 2; ++c) {
      auto* cell = new DOV_PlayerBookItemImage(this, c, r, 0);
      cell->SetBounds(40 * c + 94, 40 * r + 100, 36, 36);
      // The six cells are numbered row by row, so row 2, column 1 is cell 5.
      CandidateCells[static_cast<size_t>(r * 2 + c)] = cell;
    }
  BuildCabinetSide(202, 41, 100, 411, 98, 476, 308, 227, 344);
  SetVisible(true);
}

CabinetSlot DOV_PlayerBookItemForm::PlayerSideItem(const DOV_CabinetCell& cell) const {
  // Only the bookcase handler has candidates. The cast also gives null after CloseCabinet has
  // cleared Handle, and the cell then shows as empty.
  auto* book = dynamic_cast<DOV_PlayerBookHandle*>(Handle);
  if (book == nullptr || cell.Row < 0 || cell.Row > 2 || cell.Column < 0 || cell.Column > 1) return {};
  const CabinetCandidate& c = book->Candidates[static_cast<size_t>(cell.Row)][static_cast<size_t>(cell.Column)];
  return {c.ItemId, c.SecondKey, c.Extra, 0};
}

void DOV_PlayerBookItemForm::ItemDropped(DOV_CabinetCell* cell, HoverObject* /*target*/) {
  auto* book = dynamic_cast<DOV_PlayerBookHandle*>(Handle);
  if (cell == nullptr || book == nullptr) return;
  if (cell->Side == 1) {
    if (book->ItemCount < 1) return;
    TakeItem(cell->Column, CabinetFirstRow + cell->Row);
    return;
  }
  const int32_t place = CandidateCell(*cell);
  // The cell number is split back into row and column: 5 gives row 2, column 1. c is a reference,
  // so clearing it below empties the offered place itself.
  CabinetCandidate& c = book->Candidates[static_cast<size_t>(place / 2)][static_cast<size_t>(place % 2)];
  if (c.ItemId == 0 || book->ItemCount >= 40) return;
  // The candidate is removed only after StoreItem found a slot; otherwise the item would vanish
  // from both sides of the window.
  if (book->StoreItem(c.ItemId, c.SecondKey, c.Extra)) c.ItemId = 0;
}

void DOV_PlayerBookItemForm::Paint(Surface& target) {
  if (WidgetPics != nullptr) WidgetPics->DrawPic(Background, target, Left, Top, true);
  if (GameFont == nullptr) return;
  GameFont->DrawBigText(Left + 240, Top + 50, 0, 31, 0, 300, 20, "书   柜", target, true);
  GameFont->DrawText(Left + 58, Top + 352, 0, 0xFFE0, 0, 300, 20, "请点选欲存放或提领的物品", target, true);
}

// ---- the handlers ----

DOV_PlayerBoxHandle::DOV_PlayerBoxHandle(bool) {}

DOV_PlayerBoxHandle::DOV_PlayerBoxHandle() {
  ClearSlots();
  auto* w = new DOV_PlayerBoxItemForm();
  // The scroll ranges are set before Open shows the window, so the bar fits the inventory from the
  // first paint.
  w->UpdateScrollRanges();
  Open(w);
}

DOV_PlayerBoxHandle::~DOV_PlayerBoxHandle() {
  // The window may outlive the handler. With its pointer cleared, its buttons, cells and drops do
  // nothing instead of reaching a deleted object.
  if (Window != nullptr) Window->Handle = nullptr;
  // A global is cleared only if it still names this object, so a handler registered in its place
  // is kept.
  if (JunkCabinet == this) JunkCabinet = nullptr;
  if (Bookcase == this) Bookcase = nullptr;
}

void DOV_PlayerBoxHandle::Open(DOV_CabinetForm* window) {
  Window = window;
  // The link is set before the window is shown, because the cells read the slots through it when
  // they paint.
  Window->Handle = this;
  if (GameMenuHandler != nullptr) {
    GameMenuHandler->AddForm(Window);
    GameMenuHandler->ShowForm(Window, true);
  }
  if (GameSender != nullptr) GameSender->SendStorageView(6, FurnitureNumber);
}

void DOV_PlayerBoxHandle::ClearSlots() {
  for (auto& column : Slots) column.fill(CabinetSlot{});
  ItemCount = 0;
}

bool DOV_PlayerBoxHandle::StoreItem(uint16_t itemId, uint16_t secondKey, uint8_t extra) {
  // The first free slot is taken row by row, so the five columns of row 0 fill before row 1. In a
  // full grid nothing changes, nothing is sent and the result is false.
  for (size_t r = 0; r < 8; ++r)
    for (size_t c = 0; c < 5; ++c) {
      CabinetSlot& s = Slots[c][r];
      if (s.ItemId != 0) continue;
      s = {itemId, secondKey, extra, 0};
      ++ItemCount;
      if (GameSender != nullptr) GameSender->SendStorageItem(7, FurnitureNumber, itemId, secondKey, extra);
      return true;
    }
  return false;
}

void DOV_PlayerBoxHandle::FillSlot(int32_t column, int32_t row, const CabinetSlot& slot) {
  if (column < 0 || column > 4 || row < 0 || row > 7) return;
  CabinetSlot& s = Slots[static_cast<size_t>(column)][static_cast<size_t>(row)];
  // The count follows the change of the slot: filling an empty one adds 1, emptying a full one
  // takes 1 off, and replacing one item by another leaves it.
  if (s.ItemId == 0 && slot.ItemId != 0) ++ItemCount;
  if (s.ItemId != 0 && slot.ItemId == 0 && ItemCount > 0) --ItemCount;
  s = slot;
}

void DOV_PlayerBoxHandle::TakenOutAnswered(uint16_t, uint16_t, uint8_t) {
  // This is the second half of TakeItem, which cleared the slot but not the count. The test keeps
  // the count from falling below zero.
  if (ItemCount > 0) --ItemCount;
}

void DOV_PlayerBoxHandle::CloseCabinet(bool tellServer) {
  if (Window != nullptr) {
    // The window may still be painted until the queue frees it, so it must lose its handler first.
    // It is freed later because the call often comes from one of its own buttons.
    Window->Handle = nullptr;
    if (GameMenuHandler != nullptr) {
      Window->SetVisible(false);
      GameMenuHandler->QueueFree(Window);
    } else {
      delete Window;
    }
    Window = nullptr;
  }
  if (tellServer && GameSender != nullptr) GameSender->SendStorageRequest14(14, FurnitureNumber);
  // This has to be the last step. The destructor clears the matching global, and the caller must
  // not use the handler afterwards.
  delete this;
}

DOV_PlayerBookHandle::DOV_PlayerBookHandle() : DOV_PlayerBoxHandle(true) {
  // The base was built with the bool constructor, which opens no window. At this point the call
  // reaches this class's ClearSlots, so the candidates are collected before the window opens.
  ClearSlots();
  Open(new DOV_PlayerBookItemForm());
}

void DOV_PlayerBookHandle::ClearSlots() {
  DOV_PlayerBoxHandle::ClearSlots();
  CollectCandidates();
}

void DOV_PlayerBookHandle::CollectCandidates() {
  // The list is rebuilt from nothing, so calling this again creates no duplicates.
  for (auto& row : Candidates) row.fill(CabinetCandidate{});
  OfferedCount = 0;
  if (OwnRole == nullptr) return;
  const InventoryPage& page = OwnRole->Pages[2];
  const int32_t length = std::clamp(page.Length, 0, InventoryPage::Capacity);
  for (int32_t i = 0; i < length; ++i) {
    const InventoryEntry& e = page.Entries[i];
    if (!IsSecretManual(e.ItemId)) continue;
    // The list has six places: with eight manuals in the page the first six are offered, and the
    // search stops at the seventh.
    if (!ReturnCandidate(e.ItemId, e.SecondKey, e.State, e.Extra)) break;
    ++OfferedCount;
  }
}

bool DOV_PlayerBookHandle::ReturnCandidate(uint16_t itemId, uint16_t secondKey, uint8_t state, uint8_t extra) {
  for (auto& row : Candidates)
    for (CabinetCandidate& c : row)
      if (c.ItemId == 0) {
        c = {itemId, secondKey, extra, state};
        return true;
      }
  // No place is free. TakenOutAnswered ignores this result, so the item is then simply not offered
  // in the window.
  return false;
}

void DOV_PlayerBookHandle::TakenOutAnswered(uint16_t itemId, uint16_t secondKey, uint8_t extra) {
  DOV_PlayerBoxHandle::TakenOutAnswered(itemId, secondKey, extra);
  // A manual taken out goes straight back among the candidates and can be stored again without a
  // new search of the inventory.
  ReturnCandidate(itemId, secondKey, 0, extra);
}

void OpenCabinet(int32_t kind) {
  if (kind >= 1 && kind <= 8) {
    // The server already moved on to the new piece: the old one goes quietly.
    if (JunkCabinet != nullptr) JunkCabinet->CloseCabinet(false);
    // The new handler is created after the old one has closed, since closing sets the global to
    // null. Its constructor already sends the view request, so FurnitureNumber must name the new
    // piece by now.
    JunkCabinet = new DOV_PlayerBoxHandle();
  } else if (kind >= 9 && kind <= 16) {
    if (Bookcase != nullptr) Bookcase->CloseCabinet(false);
    Bookcase = new DOV_PlayerBookHandle();
  }
}
