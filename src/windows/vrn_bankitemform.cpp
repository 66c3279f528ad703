/*
 * Shows the four inventory pages as a scrolling grid and turns a press on a cell into store
 * requests. The cells keep no item data: each works out its page and index from the window's
 * current tab and first row when it paints or is pressed. A press sets StorageSingleMode, fills
 * the handler's pending lists with the equal entries and asks the fee; ConfirmStore later takes
 * the answer, checks the money and sends from the head of those lists. Without a BankHandle, a
 * press or a confirmation sends nothing.
 */
#include "windows/vrn_bankitemform.h"

#include <algorithm>

#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "chars/gk_role.h"
#include "requests/gk_msgsender.h"
#include "ui/game_tick.h"
#include "ui/gk_button.h"
#include "ui/gk_closebutton.h"
#include "ui/gk_menuhandler.h"
#include "ui/gk_scrollbar.h"
#include "ui/widget_pics.h"
#include "ui/widget_text.h"
#include "windows/gk_iteminfoform.h"
#include "windows/gk_noteform.h"
#include "windows/vrn_bankhandle.h"

namespace {

// The index is checked against the capacity, not the page's length, so a cell past the filled part
// still gets an entry; callers must test ItemId for 0 themselves.
const InventoryEntry* StorageEntry(int32_t page, int32_t index) {
  if (OwnRole == nullptr || page < 1 || page > 4 || index < 0 || index >= InventoryPage::Capacity) return nullptr;
  return &OwnRole->Pages[page - 1].Entries[index];
}

int32_t StoragePageLength(int32_t page) {
  if (OwnRole == nullptr || page < 1 || page > 4) return 0;
  return std::clamp(OwnRole->Pages[page - 1].Length, 0, InventoryPage::Capacity);
}

}  // namespace

VRN_BankItemImage::VRN_BankItemImage(Tgk_GrBasic* parent) : Tgk_Image(parent) {}

int32_t VRN_BankItemImage::Page() const { return BankStorageWindow != nullptr ? BankStorageWindow->CurrentTab : 1; }

int32_t VRN_BankItemImage::Index() const {
  const int32_t tab = Page();
  const int32_t first = BankStorageWindow != nullptr ? BankStorageWindow->FirstRow[static_cast<size_t>(tab - 1)] : 0;
  // With first row 2, the cell at row 1, column 3 shows entry (2 + 1) * 5 + 3 = 18.
  return (first + Row) * 5 + Column;
}

void VRN_BankItemImage::Paint(Surface& target) {
  Empty = 1;
  const int32_t index = Index();
  const InventoryEntry* e = StorageEntry(Page(), index);
  if (e == nullptr || e->ItemId == 0 || OwnRole == nullptr || !OwnRole->IsEntryUsable(Page(), index)) return;
  Empty = 0;
  const WidgetPoint at = ScreenPos();
  if (WidgetPics != nullptr) WidgetPics->DrawIcon(target, at.x, at.y, e->ItemId, e->SecondKey, true);
  // Hovering is cleared as the pop-up opens, so it opens once per entry of the pointer, not on
  // every frame after 400 ticks.
  if (Hovering != 0 && GetGameTick() - HoverStart > 400) {
    Hovering = 0;
    if (ItemInfoPopup != nullptr) ItemInfoPopup->ShowItemInfo(e->ItemId, e->SecondKey, e->Extra, at.x, at.y, -1);
  }
}

void VRN_BankItemImage::MouseEnter(int32_t x, int32_t y) {
  Tgk_Image::MouseEnter(x, y);
  if (Hovering == 0) {
    Hovering = 1;
    HoverStart = GetGameTick();
  }
}

void VRN_BankItemImage::MouseLeave(int32_t x, int32_t y) {
  Tgk_Image::MouseLeave(x, y);
  Hovering = 0;
  if (GameMenuHandler != nullptr) GameMenuHandler->SetPopup(nullptr);
}

void VRN_BankItemImage::MouseDown(uint8_t shift, int32_t x, int32_t y) {
  // The mode must be set before OnCellClick: ItemClickedAt reads it within that same call to
  // choose which entry's fee is asked.
  StorageSingleMode = 1;
  if (OnCellClick) OnCellClick(this);
  Hovering = 0;
  Tgk_Image::MouseDown(shift, x, y);
}

void VRN_BankItemImage::RightMouseDown(uint8_t shift, int32_t x, int32_t y) {
  StorageSingleMode = 0;
  if (OnCellClick) OnCellClick(this);
  Hovering = 0;
  Tgk_Image::RightMouseDown(shift, x, y);
}

VRN_BankItemForm::VRN_BankItemForm() {
  SetBounds(150, 30, 523, 458);
  Background = WidgetPicIndex("frm004");
  static const char* const kTabPictures[4] = {"tab001", "tab002", "tab003", "tab004"};
  for (int32_t i = 0; i < 4; ++i) {
    auto* tab = new Tgk_TabButton(this);
    tab->SetBounds(26 + 50 * (i + 1), 139, 56, 20);
    tab->SetPicture(kTabPictures[i]);
    tab->OnClick = [this, i] { SelectTab(i + 1); };
    Tabs[static_cast<size_t>(i)] = tab;
  }
  for (int32_t r = 0; r < 4; ++r)
    for (int32_t c = 0; c < 5; ++c) {
      auto* cell = new VRN_BankItemImage(this);
      cell->SetBounds(79 + 40 * c, 162 + 40 * r, 36, 36);
      cell->Column = c;
      cell->Row = r;
      cell->OnCellClick = [this](VRN_BankItemImage* pressed) { ItemClicked(pressed); };
      Cells[static_cast<size_t>(r * 5 + c)] = cell;
    }
  ScrollBar = new Tgk_ScrollBar(this);
  ScrollBar->SetBounds(280, 159, 26, 166);
  ScrollBar->SetPictures("scr001", "scr002", "scr003");
  ScrollBar->OnChange = [this] { FirstRow[static_cast<size_t>(CurrentTab - 1)] = ScrollBar->Position; };
  CloseButton = new Tgk_CloseButton(this);
  CloseButton->SetBounds(440, 65, 16, 16);
  CloseButton->SetPicture("cls002");
  CloseButton->OnClick = [this] {
    if (MapCharacters != nullptr && MapCharacters->OwnMan != nullptr) MapCharacters->OwnMan->PortableBankFlag = 0;
    ReleaseBankHandle();
    if (GameMenuHandler != nullptr) {
      GameMenuHandler->SetModal(false, this);
      GameMenuHandler->RemoveForm(this);
    }
    SetVisible(false);
  };
  Tabs[0]->SetSelected(true);
  SetVisible(false);
}

// The last row may scroll up to the top of the grid: 23 entries fill 5 rows, and (23 + 4) / 5 - 1
// = 4. An empty page gives -1, raised to 0.
int32_t VRN_BankItemForm::HighestRowOf(int32_t pageLength) { return std::max(0, (pageLength + 4) / 5 - 1); }

void VRN_BankItemForm::ComputeHighestRows() {
  for (int32_t p = 1; p <= 4; ++p) HighestFirstRow[static_cast<size_t>(p - 1)] = HighestRowOf(StoragePageLength(p));
}

void VRN_BankItemForm::SelectTab(int32_t page) {
  if (page < 1 || page > 4) return;
  CurrentTab = page;
  for (int32_t i = 0; i < 4; ++i) Tabs[static_cast<size_t>(i)]->SetSelected(i + 1 == page);
  const size_t at = static_cast<size_t>(page - 1);
  // ComputeHighestRows has to run first, since the limits start at 0 and would pull a remembered
  // row back to the top. The clamp also corrects a row left beyond the end of a page that has
  // shrunk.
  FirstRow[at] = std::clamp(FirstRow[at], 0, HighestFirstRow[at]);
  ScrollBar->SetRange(0, HighestFirstRow[at], FirstRow[at]);
}

void VRN_BankItemForm::ItemClicked(VRN_BankItemImage* cell) {
  if (cell != nullptr) ItemClickedAt(cell->Page(), cell->Index());
}

void VRN_BankItemForm::ItemClickedAt(int32_t page, int32_t index) {
  VRN_BankHandle* bank = BankHandle;
  const InventoryEntry* cell = StorageEntry(page, index);
  if (bank == nullptr || cell == nullptr || cell->ItemId == 0) return;
  if (page == 3 && cell->ItemId == 40943 && OwnRole->HasWaistPackItems()) {
    if (MessageLog != nullptr) MessageLog->ShowNotice("请先卸下霹雳腰包上的东西", 0);
    return;
  }
  const uint16_t itemId = cell->ItemId;
  const uint16_t secondKey = cell->SecondKey;
  const uint8_t extra = cell->Extra;
  int32_t added = 0;
  const int32_t length = StoragePageLength(page);
  // Entries match on id and second key alone; their extra bytes may differ, and AddPending sorts
  // by those. One matching entry counts as one unit.
  for (int32_t i = 0; i < length; ++i) {
    const InventoryEntry& e = OwnRole->Pages[page - 1].Entries[i];
    if (e.ItemId == itemId && e.SecondKey == secondKey) {
      AddPending(e.ItemId, e.SecondKey, e.Extra);
      ++added;
    }
  }
  if (StorageSingleMode == 1) {
    bank->QueryStorageFee(itemId, secondKey, extra);
  } else {
    uint16_t lowKey = 0;
    uint8_t lowExtra = 0;
    if (!FindLowestExtra(page, itemId, lowKey, lowExtra)) return;
    bank->QueryStorageFee(itemId, lowKey, lowExtra);
  }
  BankMatchingCount = std::min(added, 255);
}

// The three pending lists are parallel: one position describes one unit in all of them, so each
// insert uses the same offset. Searching for the first larger byte keeps arrival order among
// equals: with extras 3, 7, 7, a 5 goes to position 1 and another 7 to the end.
void VRN_BankItemForm::AddPending(uint16_t itemId, uint16_t secondKey, uint8_t extra) {
  VRN_BankHandle* bank = BankHandle;
  if (bank == nullptr) return;
  const auto at = std::find_if(bank->PendingExtras.begin(), bank->PendingExtras.end(),
                               [extra](uint8_t e) { return e > extra; });
  const auto pos = at - bank->PendingExtras.begin();
  bank->PendingIds.insert(bank->PendingIds.begin() + pos, itemId);
  bank->PendingKeys.insert(bank->PendingKeys.begin() + pos, secondKey);
  bank->PendingExtras.insert(at, extra);
}

bool VRN_BankItemForm::FindLowestExtra(int32_t page, uint16_t itemId, uint16_t& secondKey, uint8_t& extra) const {
  bool found = false;
  uint8_t lowest = 255;
  const int32_t length = StoragePageLength(page);
  for (int32_t i = 0; i < length; ++i) {
    const InventoryEntry& e = OwnRole->Pages[page - 1].Entries[i];
    if (e.ItemId == itemId && e.Extra < lowest) {
      lowest = e.Extra;
      secondKey = e.SecondKey;
      extra = e.Extra;
      found = true;
    }
  }
  return found;
}

void VRN_BankItemForm::ConfirmStore(bool ok, int32_t n) {
  if (GameMenuHandler != nullptr && Visible) GameMenuHandler->SetModal(true, this);
  VRN_BankHandle* bank = BankHandle;
  if (bank == nullptr) return;
  if (ok && n >= 1) {
    // Both factors are 32-bit, so the product is formed in 64 bits: 100000 units at 50000 would be
    // 5000000000, beyond int32_t.
    const int64_t cost = static_cast<int64_t>(n) * BankStorageFee;
    const int64_t money = OwnRole != nullptr ? static_cast<int64_t>(OwnRole->Money) : 0;
    if (money < cost) {
      if (MessageLog != nullptr) MessageLog->ShowNotice("您的钱不够喔", 0);
    } else {
      // The pending units go in ascending order of their extra byte, a
      // left press's one unit too: the head of the list.
      const size_t count = std::min(static_cast<size_t>(n), bank->PendingIds.size());
      // A run ends where the extra byte changes or the count is reached. Extras 3, 3, 7 with n = 3
      // give two requests: 2 units of 3, then 1 unit of 7.
      size_t runStart = 0;
      for (size_t i = 1; i <= count; ++i) {
        const bool last = i == count;
        // Testing last first matters: at i == count the index may lie past the end of
        // PendingExtras.
        if (!last && bank->PendingExtras[i] == bank->PendingExtras[runStart]) continue;
        // Called once per confirmation, just before the final run's request, however many runs
        // there are.
        if (last) PortableBankUse();
        if (GameSender != nullptr)
          GameSender->SendStoreItem(0, bank->PendingIds[runStart], bank->PendingKeys[runStart],
                                    bank->PendingExtras[runStart], static_cast<uint16_t>(i - runStart));
        runStart = i;
      }
    }
  }
  // Emptied on refusal, lack of money and success alike, so units of this press can't join the
  // next one's lists.
  bank->ClearPending();
}

void VRN_BankItemForm::Paint(Surface& target) {
  if (WidgetPics != nullptr) WidgetPics->DrawPic(Background, target, Left, Top, true);
  DrawWidgetText(target, {0, Left + 78, Top + 335, 0, 0xFFE0, 0, 180, 18, "按右键可输入数量", true});
}

void VRN_BankItemForm::Render(Tgk_MenuHandler& handler) {
  if (!Visible) return;
  if (CheckPortableBankLost()) return;
  RenderSelfAndChildren(handler);
}
