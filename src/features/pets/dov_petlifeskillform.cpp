/*
 * Runs three pet windows: an errand window of six pages where items are chosen and the pet is sent
 * off, a list for developing a skill, and a table of skill levels. A small friend list can fill
 * the errand window's name field. Choosing a skill in the level table sets that skill's flag on
 * the pet, and the errand window reads the flags as it opens to pick its first page. Pages and
 * skills are numbered differently, so the code crosses over through ErrandSkillOfPage. Clicks
 * change only the window's own copies of bag and money until SendErrand hands the choice to the
 * sender. Closing clears the window's global at once and queues the object for freeing.
 */
#include "features/pets/dov_petlifeskillform.h"

#include <algorithm>

#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "chars/gk_player.h"
#include "chars/gk_role.h"
#include "chars/vy_pet.h"
#include "platform/surface.h"
#include "requests/gk_msgsender.h"
#include "res/frame_now.h"
#include "res/item_rules.h"
#include "res/item_table.h"
#include "stage/gk_gameset.h"
#include "stage/gk_stagectrl.h"
#include "text/character_form.h"
#include "text/code_tables.h"
#include "ui/gk_button.h"
#include "ui/gk_closebutton.h"
#include "ui/gk_cursor.h"
#include "ui/gk_editor.h"
#include "ui/gk_menuhandler.h"
#include "ui/gk_scrollbar.h"
#include "ui/mir_textinputform.h"
#include "ui/widget_pics.h"
#include "ui/widget_text.h"
#include "windows/gk_noteform.h"

// The Open functions create a window when its global is null. A closed window's object may outlive
// its global until the queued free, so a null global means no usable window, not that the memory
// is gone.
Tdov_PetLifeSkillForm* PetLifeSkillWindow = nullptr;
Tqel_PetSkillForm* PetSkillWindow = nullptr;
Tqel_SelSkillForm* SelSkillWindow = nullptr;

namespace {

// One row per life skill, indexed by skill number 0..5 and not by the errand window's page. Page 0
// therefore uses row 1 and page 1 uses row 0.
struct LifeSkillText {
  const char* Develop;   // the trainer's list
  const char* Page;      // the errand window's page text
  const char* Start;     // the notice when the pet leaves
  const char* Short;     // the skill window's row
  const char* Missing;   // the skill window's refusal
  // The number sent with the errand, one more than the skill's index. SendErrand reads it for
  // pages 0 to 3 and passes the equal values 5 and 6 directly for pages 4 and 5.
  uint8_t ErrandKind;
};

// In skill order.
constexpr LifeSkillText kLifeSkills[6] = {
    {"贩卖物品技能", "去城内贩卖物品", "Q宝帮忙贩卖物品中....", "贩卖物品", "没有贩卖物品的生活技能", 1},
    {"购买物品技能", "去城内购买物品", "Q宝帮忙购买物品中....", "购买物品", "没有购买物品的生活技能", 2},
    {"寄放物品技能", "去钱庄寄放物品", "Q宝帮忙寄放物品中.....", "寄放物品", "没有寄放物品的生活技能", 3},
    {"修复物品技能", "去钱庄修复物品", "Q宝帮忙修复物品中....", "修复物品", "没有修复物品的生活技能", 4},
    {"送东西技能", "送东西给朋友", "Q宝帮忙送东西中....", "送东西", "没有送东西的生活技能", 5},
    {"寻人技能", "找寻朋友", "Q宝帮忙寻人中....", "寻人", "没有寻人的生活技能", 6},
};

void ErrandNotice(const std::string& text, int kind) {
  if (MessageLog != nullptr) MessageLog->ShowNotice(text, kind);
}

// The own character's pet, or null when there is no character manager, no own character or no pet.
// The character keeps ownership, and callers look the pet up again instead of storing the pointer.
Tvy_Pet* ErrandPet() {
  Tgk_Man* own = MapCharacters != nullptr ? MapCharacters->OwnMan : nullptr;
  return own != nullptr ? own->Pet.get() : nullptr;
}

void ErrandText(Surface& target, int32_t x, int32_t y, uint16_t colour, const std::string& text, uint8_t style = 0,
                int32_t size = 0, int32_t back = 0, bool transparent = true) {
  DrawWidgetText(target, {size, x, y, style, colour, back, 400, 20, text, transparent});
}

// Text whose right end lies at x.
void ErrandTextTo(Surface& target, int32_t right, int32_t y, uint16_t colour, const std::string& text, int32_t back,
                  bool transparent) {
  // Measured with size 0 and style 0, the same values ErrandText is given here; a different size
  // or style would shift the right end away from x.
  ErrandText(target, right - MeasureWidgetText(text, 0, 0), y, colour, text, 0, 0, back, transparent);
}

// Index 0 means the id is not in the item table, so an unknown item adds nothing to the load
// instead of reading record 0.
int32_t ErrandWeight(uint16_t id) {
  const uint16_t index = ItemIndexOfId(id);
  return index != 0 ? ItemTable[index].Weight() : 0;
}

// Trade classes 1 and 2 can be sold, the same two that FillCatalogue offers for purchase. An
// unknown id is refused.
bool ErrandSellable(uint16_t id) {
  const uint16_t index = ItemIndexOfId(id);
  if (index == 0) return false;
  const uint8_t c = ItemTable[index].TradeClass();
  return c == 1 || c == 2;
}

// Round-half-even of price x num / 10 in whole numbers.
int32_t TenthsHalfEven(int32_t price, int32_t num) {
  // Widened before multiplying, because a large price times 11 does not fit in 32 bits.
  const int64_t p = static_cast<int64_t>(price) * num;
  int64_t q = p / 10, r = p % 10;
  // C++ division truncates towards zero, so a negative product leaves a negative remainder. This
  // step turns the result into a floor with a remainder of 0..9: -35 gives q -3 and r -5, which
  // become -4 and 5.
  if (r < 0) {
    r += 10;
    --q;
  }
  // A remainder of exactly 5 rounds up only when q is odd, so ties end on an even number: 55
  // becomes 6, while 165 becomes 16.
  if (r > 5 || (r == 5 && (q & 1) != 0)) ++q;
  return static_cast<int32_t>(std::clamp<int64_t>(q, INT32_MIN, INT32_MAX));
}

// Builds a list entry with price and name from the item table. For an id the table does not know,
// both keep their defaults and only the id, key and extra byte are set.
Rvy_ItemType ErrandEntry(uint16_t id, uint16_t key, uint8_t extra) {
  Rvy_ItemType e;
  e.ItemId = id;
  e.SecondKey = key;
  e.Extra = extra;
  const uint16_t index = ItemIndexOfId(id);
  if (index != 0) {
    e.Value = ItemTable[index].Price();
    e.Name = ItemTable[index].Name();
  }
  return e;
}

// Without a window manager the form is only made visible; focus and modality need the manager.
void ErrandFocusModal(Tgk_Form* form) {
  form->SetVisible(true);
  if (GameMenuHandler == nullptr) return;
  GameMenuHandler->SetFocus(form);
  GameMenuHandler->SetModal(true, form);
}

// Out of the window manager and freed after this frame (never inside its
// own handler); at once without a window manager.
template <class F>
void ErrandDropForm(F*& global, F* form) {
  // Cleared before the queued free, so opening again in the same frame makes a new window and does
  // not reuse one about to go. The comparison leaves the global alone if it already names another
  // form.
  if (global == form) global = nullptr;
  if (GameMenuHandler == nullptr) {
    delete form;
    return;
  }
  GameMenuHandler->SetModal(false, form);
  GameMenuHandler->QueueHide(form);
  GameMenuHandler->QueueFree(form);
}

// Deletes the form at once, unlike ErrandDropForm, so it must not run inside one of that form's
// own handlers. A null global makes it do nothing, which also covers a second call.
template <class F>
void ErrandFreeNow(F*& global) {
  F* form = global;
  if (form == nullptr) return;
  // global refers to the window's variable itself, so the pointer is kept in a local first. Code
  // that runs during the delete then already finds no window.
  global = nullptr;
  if (GameMenuHandler != nullptr) {
    GameMenuHandler->SetModal(false, form);
    GameMenuHandler->RemoveForm(form);
  }
  delete form;
}

}  // namespace

// Swaps 0 and 1 and leaves the rest, because the window shows buying (skill 1) before selling
// (skill 0). The mapping is its own inverse, so it also turns a skill into its page.
int32_t ErrandSkillOfPage(int32_t page) { return page == 0 ? 1 : page == 1 ? 0 : page; }
// The pet pays the list price plus a tenth: 100 costs 110, 15 gives 16.5 and costs 16, 25 gives
// 27.5 and costs 28.
int32_t ErrandPurchasePrice(int32_t price) { return TenthsHalfEven(price, 11); }
// A sale brings seven tenths of the list price: 100 brings 70, 15 gives 10.5 and brings 10, 25
// gives 17.5 and brings 18.
int32_t ErrandSaleProceeds(int32_t price) { return TenthsHalfEven(price, 7); }

bool InErrandCatalogue(uint16_t id) { return IsWorkGoodsItem(id); }

// ---- the friend pop ----

Tqel_SearchFriPop::Tqel_SearchFriPop() {
  SetBounds(90, 50, 140, 199);
  PicId = WidgetPicIndex("qel001");
  BuildScrollButtons();
  Tag = -1;
}

// Rows are 20 apart but only 16 high, so a point in the gap between two rows hits nothing. At Top
// + 45 the row is 1 (42 to 57), at Top + 40 the result is -1.
int32_t Tqel_SearchFriPop::RowAt(int32_t x, int32_t y) const {
  for (int32_t i = 0; i < VisibleRows; ++i)
    if (x >= Left + 4 && x < Left + 132 && y >= Top + 22 + 20 * i && y < Top + 38 + 20 * i) return i;
  return -1;
}

void Tqel_SearchFriPop::MouseDown(uint8_t, int32_t x, int32_t y) {
  const int32_t mx = GameMenuHandler != nullptr ? GameMenuHandler->MouseX : x;
  const int32_t my = GameMenuHandler != nullptr ? GameMenuHandler->MouseY : y;
  const int32_t row = RowAt(mx, my);
  // The row on screen plus the scroll position gives the friend's index. It may lie past the end
  // of a short list; PickFriend checks the range and ignores it.
  if (row >= 0 && PetLifeSkillWindow != nullptr) PetLifeSkillWindow->PickFriend(TopRow + row);
}

void Tqel_SearchFriPop::Paint(Surface& target) {
  if (WidgetPics == nullptr) return;
  WidgetPics->DrawPicRect(PicId, target, Left, Top, Rect{0, 0, 140, 199}, true);
  WidgetPics->DrawPicRect(Thumb->PicId, target, Left + Width - 15, Top + 20, Rect{0, 0, 10, Height - 49}, true);
  WidgetPics->DrawPicRect(Thumb->PicId, target, Left + Width - 15, Top + Height - 29, Rect{0, 286, 10, 296}, true);
  if (GameSettings == nullptr) return;
  const auto& names = GameSettings->FriendNames;
  for (int32_t i = 0; i < VisibleRows; ++i) {
    const size_t at = static_cast<size_t>(TopRow + i);
    if (at >= names.size()) break;
    const int32_t y = Top + 22 + 20 * i;
    const bool hot = GameMenuHandler != nullptr && GameMenuHandler->MouseX >= Left + 5 &&
                     GameMenuHandler->MouseX < Left + 132 && GameMenuHandler->MouseY >= y &&
                     GameMenuHandler->MouseY < Top + 38 + 20 * i;
    // The row under the mouse is drawn on a filled background, the others transparently over the
    // window's picture.
    DrawWidgetText(target, {0, Left + 5, y, 0, hot ? 0x07E0 : 0x001F, hot ? 0xF800 : 0, 128, 15, names[at], !hot});
  }
}

// ---- the errand window ----

Tdov_PetLifeSkillForm::Tdov_PetLifeSkillForm() {
  SetBounds(130, 10, 469, 465);
  SetEnabled(true);
  PicId = WidgetPicIndex("pad027");
  CloseButton = new Tgk_CloseButton(this);
  CloseButton->SetBounds(430, 36, 16, 20);
  CloseButton->SetPicture("cls002");
  CloseButton->SetVisible(true);
  CloseButton->SetEnabled(true);
  CloseButton->OnClick = [this] { Close(); };
  OkButton = PicButton(this, 110, 396, 77, 34, "pad020", [this] { SendErrand(); });
  CancelButton = PicButton(this, 312, 396, 77, 34, "pad021", [this] { Cancel(); });
  PreviousButton = PicButton(this, 226, 150, 35, 20, "arr201", [this] { PreviousPage(); });
  NextButton = PicButton(this, 226, 176, 35, 20, "arr202", [this] { NextPage(); });
  FriendButton = PicButton(this, 411, 67, 17, 20, "ivt005", [this] { OpenFriendPop(); });
  NameEditor = new Tgk_Editor(this);
  NameEditor->SetBounds(280, 61, 140, 32);
  NameEditor->SetMaxLength(16);
  NameEditor->SetFontColor(0xFFE0);
  NameEditor->OnEnter = [this](uint16_t, uint8_t) { SendErrand(); };
  auto bar = [this](int32_t x) {
    auto* b = new Tgk_ScrollBar(this);
    b->SetBounds(x, 101, 26, 237);
    b->SetPictures("scr001", "scr002", "seaf04");
    b->SetVisible(true);
    return b;
  };
  LeftBar = bar(195);
  // The bar's position is copied into LeftTop, which the cells and CellClicked both read, so what
  // is drawn and what a click picks stay in step.
  LeftBar->OnChange = [this] { LeftTop = LeftBar->Position; };
  RightBar = bar(400);
  RightBar->OnChange = [this] { RightTop = RightBar->Position; };
  for (int32_t side = 0; side < 2; ++side)
    for (int32_t r = 0; r < ShownRows; ++r)
      for (int32_t c = 0; c < Columns; ++c) {
        // One set of cells serves all pages: the callbacks read Page, the scroll rows and the
        // grids when they are called, so a page change needs no new cells.
        auto* cell = new Tvy_PetItemImage(this, c, r, static_cast<uint8_t>(6 + side));
        cell->SetBounds((side == 0 ? 68 : 276) + 40 * c, 106 + 40 * r, 36, 36);
        cell->SetVisible(true);
        cell->OwnerTopRow = [this, side] { return side == 0 ? LeftTop : RightTop; };
        cell->OwnerPage = [this] { return Page; };
        cell->OwnerEntry = [this, side](int32_t i) {
          // Cells count down a column: entry i is column i / rows, row i % rows.
          const int32_t rows = side == 0 && Page == 0 ? CatalogueRows : ItemRows;
          const int32_t col = i / rows, row = i % rows;
          if (i < 0 || col >= Columns) return PetCellEntry{};
          const int32_t skill = ErrandSkillOfPage(Page);
          // Page 5 has no item lists, and a page whose skill is not learned shows none either. The
          // page test stands first because the result is then empty whatever the grids still hold.
          if (Page > 4 || HasSkill[static_cast<size_t>(Page)] == 0 || skill < 0) return PetCellEntry{};
          const Rvy_ItemType& e = side == 1 ? Chosen[static_cast<size_t>(row)][static_cast<size_t>(col)]
                                  : Page == 0 ? Catalogue[static_cast<size_t>(row)][static_cast<size_t>(col)]
                                              : PetItems[static_cast<size_t>(row)][static_cast<size_t>(col)];
          return PetCellEntry{e.ItemId, static_cast<int16_t>(e.SecondKey), e.Extra, e.Value};
        };
        // Passes the cell's place on the screen, not in the list; CellClicked adds the scroll row
        // itself.
        cell->OnDrop = [this, side, c, r](Tgk_Image*, HoverObject*) { CellClicked(side, c, r); };
      }
  SetVisible(false);
}

// The friend pop is a form of its own and not a child, so it has to be freed here. The global is
// cleared only if it still names this window, since a queued free may run after a new window has
// been opened.
Tdov_PetLifeSkillForm::~Tdov_PetLifeSkillForm() {
  FreeFriendPop();
  if (PetLifeSkillWindow == this) PetLifeSkillWindow = nullptr;
}

void Tdov_PetLifeSkillForm::ClearLists() {
  PetItems = {};
  Catalogue = {};
  Chosen = {};
  PetItemCount = ChosenCount = 0;
  Load = ErrandMoney = 0;
}

// Starts afresh even when the window already exists: the lists are emptied and the skills read
// from the pet again. With no pet no page counts as learned, and page 0 shows the notice for that.
void Tdov_PetLifeSkillForm::OpenWindow() {
  ClearLists();
  Open = 1;
  Page = 0;
  HasSkill = {};
  if (Tvy_Pet* pet = ErrandPet()) {
    for (int32_t p = 0; p < 6; ++p) {
      const size_t skill = static_cast<size_t>(ErrandSkillOfPage(p));
      // HasSkill is indexed by page while the pet's levels are indexed by skill, so the level of
      // skill 1 decides page 0.
      HasSkill[static_cast<size_t>(p)] = pet->SkillLevels[skill] > 0 ? 1 : 0;
    }
    // The first flagged skill in page order chooses the page, the same order ReduceErrandFlags
    // uses. With no flag set, page 0 stays.
    for (int32_t p = 0; p < 6; ++p)
      if (pet->SkillOutingFlags[static_cast<size_t>(ErrandSkillOfPage(p))] != 0) {
        Page = p;
        break;
      }
  }
  // Shown first: showing the form shows every child, and the page decides
  // which of the name field and the friend button stay.
  ErrandFocusModal(this);
  SetScrollRanges();
  SetupPage();
}

void Tdov_PetLifeSkillForm::SetScrollRanges() {
  LeftTop = RightTop = 0;
  // The highest scroll row is the list's row count less the rows shown, so a scrolled view ends on
  // the last row. The left side is longer on page 0, where it holds the catalogue.
  LeftBar->SetRange(0, Page == 0 ? CatalogueRows - ShownRows : Page == 5 ? 1 : ItemRows - ShownRows, 0);
  RightBar->SetRange(0, ItemRows - ShownRows, 0);
}

// Copies the stage's bag cell by cell, each item keeping its place, and counts items and load
// anew. Moves made in the window touch only this copy, so loading again undoes them.
void Tdov_PetLifeSkillForm::LoadPetItems() {
  PetItems = {};
  PetItemCount = 0;
  Load = 0;
  if (GameStage == nullptr) return;
  for (int32_t r = 0; r < ItemRows; ++r)
    for (int32_t c = 0; c < Columns; ++c) {
      const auto& b = GameStage->PetBagSlots.Rows[static_cast<size_t>(r)][static_cast<size_t>(c)];
      if (b.ItemId == 0) continue;
      PetItems[static_cast<size_t>(r)][static_cast<size_t>(c)] = ErrandEntry(b.ItemId, b.SecondKey, b.Extra);
      ++PetItemCount;
      Load += ErrandWeight(b.ItemId);
    }
}

// Lists the goods that can be bought in item table order, row by row, until the table ends or the
// limit is reached. Record 0 is skipped because index 0 stands for an unknown item.
void Tdov_PetLifeSkillForm::FillCatalogue() {
  Catalogue = {};
  int32_t n = 0;
  // Two cells of the last row stay free.
  constexpr int32_t kMost = CatalogueRows * Columns - 2;
  for (size_t i = 1; i < ItemTable.size() && n < kMost; ++i) {
    const ItemRecord& r = ItemTable[i];
    const uint16_t id = r.Id();
    if (id == 0 || !InErrandCatalogue(id) || (r.TradeClass() != 1 && r.TradeClass() != 2)) continue;
    Rvy_ItemType e = ErrandEntry(id, 0, r.FullValue());
    e.Value = r.Price();
    e.Name = r.Name();
    Catalogue[static_cast<size_t>(n / Columns)][static_cast<size_t>(n % Columns)] = e;
    ++n;
  }
}

// Prepares the current page. An unlearned page stops after hiding the friend button; pages 0 to 4
// load the bag and the pet's money, and pages 4 and 5 also need a friend's name.
void Tdov_PetLifeSkillForm::SetupPage() {
  FriendButton->SetVisible(false);
  FriendButton->SetEnabled(false);
  if (Page < 0 || Page > 5 || HasSkill[static_cast<size_t>(Page)] == 0) return;
  const bool named = Page >= 4;
  if (Page <= 4) {
    if (Page == 0) FillCatalogue();
    LoadPetItems();
    // Read afresh, so amounts that CellClicked took off for purchases on an abandoned page come
    // back.
    PetMoney = OwnRole != nullptr ? OwnRole->GetPetMoney() : 0;
  }
  if (Page == 0) ErrandMoney = 0;
  if (Page == 2 || Page == 3) ErrandNotice("提醒！请确认宠物身上有足够的金额于钱庄 寄放&修复", 2);
  NameEditor->SetVisible(named);
  if (!named) return;
  if (GameMenuHandler != nullptr) GameMenuHandler->SetFocus(NameEditor);
  FriendButton->SetVisible(true);
  FriendButton->SetEnabled(true);
}

// Throws the choice away without moving items back. That works because SetupPage, called next by
// both page buttons, loads the bag and the money again before a learned item page can be used.
void Tdov_PetLifeSkillForm::ClearChoice() {
  Chosen = {};
  ChosenCount = 0;
  ErrandMoney = 0;
}

void Tdov_PetLifeSkillForm::PreviousPage() {
  Page = Page <= 0 ? 5 : Page - 1;
  ClearChoice();
  SetScrollRanges();
  SetupPage();
}

void Tdov_PetLifeSkillForm::NextPage() {
  Page = Page >= 5 ? 0 : Page + 1;
  ClearChoice();
  SetScrollRanges();
  SetupPage();
}

// The first empty cell, row by row, or null when the grid is full. An item id of 0 marks an empty
// cell, so emptying a cell is enough to make it free again.
Rvy_ItemType* Tdov_PetLifeSkillForm::FirstFree(Grid<ItemRows>& grid) {
  for (auto& row : grid)
    for (Rvy_ItemType& e : row)
      if (e.ItemId == 0) return &e;
  return nullptr;
}

// Moves one item between the left list and the choice, keeping load, money and counts in step. On
// page 0 the left side is the catalogue, on pages 1 to 4 the pet's bag; page 5 takes no clicks.
void Tdov_PetLifeSkillForm::CellClicked(int32_t side, int32_t column, int32_t row) {
  if (column < 0 || column >= Columns || row < 0 || row >= ShownRows || Page < 0 || Page > 4) return;
  if (HasSkill[static_cast<size_t>(Page)] == 0) return;
  if (side == 0) {
    const int32_t at = LeftTop + row;
    if (Page == 0) {
      if (at >= CatalogueRows) return;
      const Rvy_ItemType& e = Catalogue[static_cast<size_t>(at)][static_cast<size_t>(column)];
      if (e.ItemId == 0) return;
      // The purchase price is charged to the window's PetMoney as soon as an item is chosen. With
      // 500 on the pet, an item listed at 100 leaves 390 and raises ErrandMoney to 110.
      const int32_t price = ErrandPurchasePrice(e.Value), weight = ErrandWeight(e.ItemId);
      if (ChosenCount >= MaxChosen) return ErrandNotice("已超过物品上限", 2);
      if (PetMoney <= 0 || PetMoney < price) return ErrandNotice("宠物身上无足够的金额", 2);
      // Load already includes the goods chosen so far, because each purchase adds its weight.
      // Reaching the capacity exactly is allowed.
      if (OwnRole != nullptr && OwnRole->GetPetLoadCapacity() < weight + Load)
        return ErrandNotice("欲购买物已超过宠物负重", 2);
      // The catalogue entry is copied and stays in place, so the same goods can be chosen several
      // times.
      Rvy_ItemType* free = FirstFree(Chosen);
      if (free == nullptr) return ErrandNotice("已超过物品上限", 2);
      Load += weight;
      PetMoney -= price;
      ErrandMoney += price;
      ++ChosenCount;
      *free = e;
      return;
    }
    if (at >= ItemRows) return;
    Rvy_ItemType& e = PetItems[static_cast<size_t>(at)][static_cast<size_t>(column)];
    if (e.ItemId == 0) return;
    const int32_t proceeds = ErrandSaleProceeds(e.Value);
    if (Page == 1) {
      if (!ErrandSellable(e.ItemId)) return ErrandNotice("此物品不能贩卖", 2);
      // PetMoney does not change while selling, so the proceeds gathered so far are added to it
      // for the check. The sum is made in 64 bits so that it cannot overflow before the
      // comparison.
      if (static_cast<int64_t>(PetMoney) + ErrandMoney + proceeds > PetMoneyLimit)
        return ErrandNotice("宠物金额上限已满,请先提领出宠物身上金额", 2);
    }
    Rvy_ItemType* free = FirstFree(Chosen);
    if (free == nullptr) return;
    if (Page == 1) ErrandMoney += proceeds;
    Load -= ErrandWeight(e.ItemId);
    ++ChosenCount;
    --PetItemCount;
    *free = e;
    // Cleared only after the copy, because e refers to the bag cell itself and not to a copy of
    // it.
    e = Rvy_ItemType{};
    return;
  }
  const int32_t at = RightTop + row;
  if (at >= ItemRows) return;
  Rvy_ItemType& e = Chosen[static_cast<size_t>(at)][static_cast<size_t>(column)];
  if (Page == 0) {
    // This comes before the test for an empty cell, so a click anywhere on the right with nothing
    // chosen gives the notice.
    if (ChosenCount <= 0 || ErrandMoney == 0) return ErrandNotice("您未点选欲购买物", 2);
    if (e.ItemId == 0) return;
    // Computed by the same function as the charge, so taking an item back returns exactly what was
    // paid, rounding included.
    const int32_t price = ErrandPurchasePrice(e.Value);
    Load -= ErrandWeight(e.ItemId);
    PetMoney += price;
    ErrandMoney -= price;
    ChosenCount = std::max(0, ChosenCount - 1);
    e = Rvy_ItemType{};
    return;
  }
  if (e.ItemId == 0 || PetItemCount >= MaxChosen) return;
  // The item goes to the first free bag cell, which need not be the one it came from.
  Rvy_ItemType* free = FirstFree(PetItems);
  if (free == nullptr) return;
  Load += ErrandWeight(e.ItemId);
  if (Page == 1) ErrandMoney -= ErrandSaleProceeds(e.Value);
  ChosenCount = std::max(0, ChosenCount - 1);
  ++PetItemCount;
  *free = e;
  e = Rvy_ItemType{};
}

// Packs the choice row by row as item id, second key and extra byte, skipping empty cells, so gaps
// and positions are not sent. Nothing chosen gives an empty string, which SendErrand uses as its
// test.
std::string Tdov_PetLifeSkillForm::ChosenEntries() const {
  std::string data;
  for (const auto& row : Chosen)
    for (const Rvy_ItemType& e : row) {
      if (e.ItemId == 0) continue;
      data += Tgk_MsgSender::WordToBytes(e.ItemId);
      data += Tgk_MsgSender::WordToBytes(e.SecondKey);
      data.push_back(static_cast<char>(e.Extra));
    }
  return data;
}

// Checks the choice, sends the errand and closes the window. A wrong name on pages 4 and 5, or no
// item on page 4, keeps it open; on pages 0 to 3 an empty choice sends nothing but still closes
// it.
void Tdov_PetLifeSkillForm::SendErrand() {
  const int32_t skill = ErrandSkillOfPage(Page);
  bool sent = false;
  if (Page == 4 || Page == 5) {
    const std::string name = NameEditor->Text;
    // The name must belong to a player in the roster, because the errand carries that player's id
    // and not the name. An empty name, or no roster, counts as not found.
    const int index = name.empty() || PlayerRoster == nullptr ? -1 : PlayerRoster->IndexOfName(name);
    const Tgk_Player* player = index >= 0 ? PlayerRoster->GetByIndex(index) : nullptr;
    if (player == nullptr) {
      ErrandNotice("名称输入错误，或此人不在线上，请重新输入！", 2);
      NameEditor->Clear();
      return;
    }
    const std::string entries = ChosenEntries();
    if (Page == 4 && entries.empty()) return ErrandNotice("你没点选物品", 2);
    if (GameSender != nullptr) GameSender->SendPetLifeSkill(Page == 4 ? 5 : 6, player->Id, entries);
    sent = true;
  } else if (Page >= 0 && Page <= 3) {
    const std::string entries = ChosenEntries();
    if (!entries.empty()) {
      if (GameSender != nullptr) GameSender->SendPetLifeSkill(kLifeSkills[skill].ErrandKind, 0, entries);
      sent = true;
    }
  }
  if (sent) {
    ErrandNotice(kLifeSkills[skill].Start, 2);
    Tvy_Pet::OutingStartTick = FrameNow;
    if (Tvy_Pet* pet = ErrandPet()) {
      // Marks this skill as the one the pet is out for and restarts the outing from the current
      // frame's time.
      pet->SkillOutingFlags[static_cast<size_t>(skill)] = 1;
      pet->OutingOffset = 0;
    }
  }
  // Repeats most of Close instead of calling it, because Close wipes the pet's outing flags and
  // would undo the one just set.
  ClearLists();
  FreeFriendPop();
  Open = 0;
  // Has to be the last step: without a window manager this deletes the object at once, and no
  // member may be touched afterwards.
  ErrandDropForm(PetLifeSkillWindow, this);
}

void Tdov_PetLifeSkillForm::OpenFriendPop() {
  // A pop that is already open is replaced, so the list is built again from the current friend
  // names.
  FreeFriendPop();
  FriendPop = new Tqel_SearchFriPop();
  if (GameMenuHandler != nullptr) GameMenuHandler->AddForm(FriendPop);
  FriendPop->SetItemCount(GameSettings != nullptr ? static_cast<int32_t>(GameSettings->FriendNames.size()) : 0);
  FriendPop->PopupAt(405, 100);
}

void Tdov_PetLifeSkillForm::FreeFriendPop() {
  Tqel_SearchFriPop* pop = FriendPop;
  if (pop == nullptr) return;
  // The member is cleared first and the window manager lets go of the pop before the delete, so
  // neither keeps a pointer to freed memory.
  FriendPop = nullptr;
  if (GameMenuHandler != nullptr) {
    GameMenuHandler->Forget(pop);
    GameMenuHandler->RemoveForm(pop);
  }
  delete pop;
}

// Puts the friend's name into the name field, converted from Big5 to GB when simplified Chinese is
// in use. An index outside the list does nothing, and the pop is not closed here.
void Tdov_PetLifeSkillForm::PickFriend(int32_t index) {
  if (GameSettings == nullptr || index < 0 || index >= static_cast<int32_t>(GameSettings->FriendNames.size())) return;
  const std::string& name = GameSettings->FriendNames[static_cast<size_t>(index)];
  NameEditor->SetText(IsSimplifiedChinese(0) ? Big5ToGb(name) : name);
}

void Tdov_PetLifeSkillForm::Cancel() {
  FreeFriendPop();
  Close();
}

void Tdov_PetLifeSkillForm::Close() {
  ClearLists();
  HasSkill = {};
  // Leaving without sending clears the flag that brought the window up, so the next opening does
  // not start from an abandoned choice.
  if (Tvy_Pet* pet = ErrandPet()) pet->SkillOutingFlags = {};
  FreeFriendPop();
  Open = 0;
  ErrandDropForm(PetLifeSkillWindow, this);
}

// Leaves at most one flag set, the first in page order. With skills 0 and 1 both flagged, skill 1
// stays, because it belongs to page 0.
void Tdov_PetLifeSkillForm::ReduceErrandFlags(Tvy_Pet& pet) {
  for (int32_t p = 0; p < 6; ++p) {
    const size_t skill = static_cast<size_t>(ErrandSkillOfPage(p));
    if (pet.SkillOutingFlags[skill] == 0) continue;
    pet.SkillOutingFlags = {};
    pet.SkillOutingFlags[skill] = 1;
    return;
  }
}

void Tdov_PetLifeSkillForm::Paint(Surface& target) {
  // Without the picture store the texts are still drawn.
  if (WidgetPics != nullptr) {
    WidgetPics->DrawPic(PicId, target, Left, Top, true);
    // The captions lie in one picture, 22 pixels per page, with a second line for simplified
    // Chinese. Page 3 takes the columns from 66 to 88.
    const int32_t captionTop = IsSimplifiedChinese(0) ? 22 : 0;
    WidgetPics->DrawPicRect(WidgetPicIndex("pad026"), target, 364, 120,
                            Rect{22 * Page, captionTop, 22 * Page + 22, captionTop + 22}, true);
  }
  const int32_t skill = ErrandSkillOfPage(Page);
  if (OwnRole != nullptr && OwnRole->HasPet() && ErrandPet() != nullptr) {
    std::string line = "琵 " + OwnRole->GetPetName();
    if (line.size() > 13) line = CutGbk(line, 13);
    ErrandText(target, 248, 372, 0x001F, line + " " + kLifeSkills[skill].Page);
  }
  if (Page < 0 || Page > 5 || HasSkill[static_cast<size_t>(Page)] == 0) {
    ErrandText(target, 318, 52, 0xF800, "<<尚未学会>>", 1);
    return;
  }
  const int32_t frame = WidgetPicIndex("yes003");
  switch (Page) {
    case 0:
      // This is what the pet has left after the goods chosen so far; the text beside it is their
      // total cost.
      ErrandText(target, 202, 81, 0xF81F, "宠物:" + std::to_string(PetMoney) + " 两");
      ErrandText(target, 438, 81, 0x001F, "所需:" + std::to_string(ErrandMoney));
      break;
    case 1:
      ErrandText(target, 210, 81, 0xF81F, "宠物装备:");
      ErrandText(target, 438, 81, 0x001F, "所得:" + std::to_string(ErrandMoney));
      break;
    case 2:
    case 3: ErrandText(target, 210, 81, 0xF81F, "宠物装备:"); break;
    case 4:
      if (WidgetPics != nullptr) WidgetPics->DrawPic(frame, target, 400, 71, true);
      ErrandText(target, 210, 81, 0xF81F, "宠物装备:");
      ErrandText(target, 400, 53, 0xF81F, "<<请输入朋友姓名>>");
      break;
    default:
      ErrandText(target, 400, 53, 0xF81F, "<<请输入朋友姓名>>");
      if (WidgetPics != nullptr) WidgetPics->DrawPic(frame, target, 400, 71, true);
  }
}

void Tdov_PetLifeSkillForm::Render(Tgk_MenuHandler& handler) {
  if (!Visible) return;
  // Runs on each render while the window is visible, so a second flag set in the meantime does not
  // last.
  if (Tvy_Pet* pet = ErrandPet()) ReduceErrandFlags(*pet);
  RenderSelfAndChildren(handler);
}

void OpenPetLifeSkillWindow() {
  if (PetLifeSkillWindow == nullptr) {
    PetLifeSkillWindow = new Tdov_PetLifeSkillForm();
    if (GameMenuHandler != nullptr) GameMenuHandler->AddForm(PetLifeSkillWindow);
  }
  PetLifeSkillWindow->OpenWindow();
}

// ---- the trainer's list ----

Tqel_SelSkillForm::Tqel_SelSkillForm() {
  SetBounds(300, 200, 254, 240);
  SetEnabled(true);
  SetBorderWidth(8);
  PicId = WidgetPicIndex("add002");
  CloseButton = PicButton(this, 90, 198, 48, 20, IsSimplifiedChinese(0) ? "flw003s" : "flw003", [this] { Close(); });
  SetVisible(true);
}

int32_t Tqel_SelSkillForm::RowAt(int32_t x, int32_t y) const {
  for (int32_t i = 0; i < 6; ++i) {
    // The right edge allows 12 pixels per byte of the text and is counted from the window's
    // corner, not from the text's start at 28: a text of 12 bytes ends at 144.
    const int32_t right = 12 * static_cast<int32_t>(std::string(kLifeSkills[i].Develop).size());
    const int32_t wx = x - Left, wy = y - Top;
    if (wx >= 28 && wx < right && wy >= 45 + 23 * i && wy < 61 + 23 * i) return i;
  }
  return -1;
}

void Tqel_SelSkillForm::Open() { ErrandFocusModal(this); }

void Tqel_SelSkillForm::Close() { ErrandDropForm(SelSkillWindow, this); }

void Tqel_SelSkillForm::MouseDown(uint8_t, int32_t x, int32_t y) {
  const int32_t i = RowAt(x, y);
  if (i < 0) return;
  // Life skill numbers 2 to 7 stand for rows 0 to 5, since number 1 is the profession's skill. A
  // skill already developed gives the notice and leaves the list open.
  if (OwnRole != nullptr && OwnRole->GetPetLifeSkill(i + 2) > 0) {
    if (MessageLog != nullptr) MessageLog->ShowNotice("你的Q宝已开发过此生活技能", 0);
    return;
  }
  // The skill is sent as one byte counted from 1, so the first row sends 1 and the last sends 6.
  if (GameSender != nullptr) GameSender->SendPetSkillDevelop(std::string(1, static_cast<char>(i + 1)));
  Close();
}

void Tqel_SelSkillForm::Paint(Surface& target) {
  if (WidgetPics != nullptr) WidgetPics->DrawPic(PicId, target, Left, Top, true);
  ErrandText(target, Left + 38, Top + 20, 0x001F, "请选择Q宝要开发的技能");
  const int32_t hot = GameMenuHandler != nullptr ? RowAt(GameMenuHandler->MouseX, GameMenuHandler->MouseY) : -1;
  for (int32_t i = 0; i < 6; ++i)
    ErrandText(target, Left + 28, Top + 45 + 23 * i, i == hot ? 0xF800 : 0x001F, kLifeSkills[i].Develop);
}

void OpenSelSkillWindow() {
  if (SelSkillWindow == nullptr) {
    SelSkillWindow = new Tqel_SelSkillForm();
    if (GameMenuHandler != nullptr) GameMenuHandler->AddForm(SelSkillWindow);
  }
  SelSkillWindow->Open();
}

// ---- the skill levels ----

Tqel_PetSkillForm::Tqel_PetSkillForm() {
  SetBounds(290, 85, 290, 300);
  SetEnabled(true);
  SetBorderWidth(8);
  PicId = WidgetPicIndex("add007");
  CloseButton = new Tgk_CloseButton(this);
  CloseButton->SetBounds(220, 5, 16, 16);
  CloseButton->SetPicture("cls002");
  CloseButton->SetVisible(true);
  CloseButton->SetEnabled(true);
  CloseButton->OnClick = [this] { Close(); };
  SetVisible(true);
}

// Takes a copy of the skill values for Paint, so the window shows them as they were when it was
// opened; opening it again refreshes them. The levels are worked out from the values.
void Tqel_PetSkillForm::OpenWindow() {
  Open = 1;
  JobSkill = 0;
  JobSkillName.clear();
  if (OwnRole != nullptr) {
    JobSkill = OwnRole->GetPetProfession();
    Tgk_Role::GetProfessionName(JobSkill, JobSkillName);
    JobValue = OwnRole->GetPetLifeSkill(1);
    JobLevel = Tgk_Role::PetSkill1Level(JobValue);
    for (int32_t i = 0; i < 6; ++i) {
      Values[static_cast<size_t>(i)] = OwnRole->GetPetLifeSkill(i + 2);
      Levels[static_cast<size_t>(i)] = Tgk_Role::PetSkillLevel(Values[static_cast<size_t>(i)]);
    }
  }
  ErrandFocusModal(this);
}

// Rows are 21 apart and 16 high, measured from the window's corner: 141 to 156 is row 1, and 136
// to 140 is a gap that gives -1.
int32_t Tqel_PetSkillForm::RowAt(int32_t x, int32_t y) const {
  const int32_t wx = x - Left, wy = y - Top;
  for (int32_t i = 0; i < 6; ++i)
    if (wx >= 10 && wx < 258 && wy >= 120 + 21 * i && wy < 136 + 21 * i) return i;
  return -1;
}

// Opens the errand window for a learned skill; otherwise it only shows the refusal with the pet's
// name. The skill numbers match the rows of the table, not the errand pages.
void Tqel_PetSkillForm::ChooseSkill(int32_t skill) {
  if (skill < 0 || skill > 5) return;
  Tvy_Pet* pet = ErrandPet();
  if (pet == nullptr || pet->SkillLevels[static_cast<size_t>(skill)] <= 0) {
    const std::string name = OwnRole != nullptr ? OwnRole->GetPetName() : std::string();
    if (MessageLog != nullptr) MessageLog->ShowNotice(name + kLifeSkills[skill].Missing, 0);
    return;
  }
  // Set before the errand window opens, because OpenWindow picks its page from the flags. Choosing
  // skill 0 leads to page 1.
  pet->SkillOutingFlags[static_cast<size_t>(skill)] = 1;
  // After this the object may already be deleted, so the rest uses only locals and globals.
  Close();
  const bool existed = PetLifeSkillWindow != nullptr;
  // An errand window that is already there is not opened again and keeps its page and its choice.
  if (!existed) OpenPetLifeSkillWindow();
  // Only skills 4 and 5 are directed at a friend, so without either flag the friend button is put
  // away.
  if (pet->SkillOutingFlags[4] == 0 && pet->SkillOutingFlags[5] == 0 && PetLifeSkillWindow != nullptr) {
    PetLifeSkillWindow->FriendButton->SetEnabled(false);
    PetLifeSkillWindow->FriendButton->SetVisible(false);
  }
}

void Tqel_PetSkillForm::Close() {
  if (GameCursor != nullptr) GameCursor->CancelHeld();
  Open = 0;
  ErrandDropForm(PetSkillWindow, this);
}

void Tqel_PetSkillForm::MouseDown(uint8_t, int32_t x, int32_t y) {
  const int32_t i = RowAt(x, y);
  if (i >= 0) ChooseSkill(i);
}

void Tqel_PetSkillForm::Paint(Surface& target) {
  if (WidgetPics != nullptr) WidgetPics->DrawPic(PicId, target, Left, Top, true);
  const int32_t x = Left, y = Top;
  ErrandText(target, x + 60, y + 25, 0xFC00, "宠物技能等级", 0, 2);
  ErrandText(target, x + 157, y + 60, 0x001F, "等级/熟练度");
  ErrandText(target, x + 10, y + 75, 0x001F, "职业技能:");
  ErrandTextTo(target, x + 120, y + 75, 0x001F, JobSkillName, 0, true);
  ErrandTextTo(target, x + 180, y + 75, 0x001F, std::to_string(JobLevel), 0, true);
  ErrandTextTo(target, x + 245, y + 75, 0x001F, std::to_string(JobValue), 0, true);
  const int32_t hot = GameMenuHandler != nullptr ? RowAt(GameMenuHandler->MouseX, GameMenuHandler->MouseY) : -1;
  for (int32_t i = 0; i < 6; ++i) {
    const int32_t ry = y + 120 + 21 * i;
    const uint16_t colour = i == hot ? 0xFFE0 : 0x001F;
    const int32_t back = i == hot ? 0xF800 : 0;
    // The row under the mouse gets a filled background; passing the same flag to each piece of
    // text keeps the whole row alike.
    const bool clear = i != hot;
    ErrandText(target, x + 10, ry, colour, "生活技能:", 0, 0, back, clear);
    ErrandTextTo(target, x + 150, ry, colour, kLifeSkills[i].Short, back, clear);
    ErrandTextTo(target, x + 185, ry, colour, std::to_string(Levels[static_cast<size_t>(i)]), back, clear);
    ErrandTextTo(target, x + 244, ry, colour, std::to_string(Values[static_cast<size_t>(i)]), back, clear);
  }
}

void OpenPetSkillWindow() {
  if (PetSkillWindow == nullptr) {
    PetSkillWindow = new Tqel_PetSkillForm();
    if (GameMenuHandler != nullptr) GameMenuHandler->AddForm(PetSkillWindow);
  }
  PetSkillWindow->OpenWindow();
}

// Deletes the windows at once instead of queueing them, so it must not be called from one of their
// handlers. The friend pop goes with the errand window through its destructor.
void FreePetSkillWindows() {
  ErrandFreeNow(PetLifeSkillWindow);
  ErrandFreeNow(PetSkillWindow);
  ErrandFreeNow(SelSkillWindow);
}
