/*
 * Moves items between the player's inventory and the pet's bag, and money through a small input
 * form. An item move changes the role and the local bag at once and is noted in a put or take
 * list; confirming sends what remains of the lists after opposite moves cancel out, while
 * cancelling replays them backwards on the role. Money skips the lists: its request goes out as
 * soon as the input form is confirmed. Reset has to run after construction, since it loads the bag
 * and shows the window. The two forms pass focus and the modal state between them, and the input
 * form never outlives the bank it refers to.
 */
#include "features/pets/dov_petbankform.h"

#include <algorithm>
#include <functional>

#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "chars/gk_role.h"
#include "chars/mainrole.h"
#include "chars/vy_pet.h"
#include "features/pets/item_sheet_tabs.h"
#include "features/shops/activated_items.h"
#include "requests/gk_msgsender.h"
#include "res/item_table.h"
#include "stage/gk_stagectrl.h"
#include "text/character_form.h"
#include "ui/gk_button.h"
#include "ui/gk_closebutton.h"
#include "ui/gk_editor.h"
#include "ui/gk_image.h"
#include "ui/gk_menuhandler.h"
#include "ui/gk_scrollbar.h"
#include "ui/modal_close.h"
#include "ui/gk_textinputform.h"
#include "ui/widget_pics.h"
#include "ui/widget_text.h"
#include "windows/gk_noteform.h"
#include "windows/item_transfer_rules.h"

Tdov_PetBankForm* PetBankWindow = nullptr;
Tdov_InputEditForm* PetMoneyInput = nullptr;

void FreePetBankWindows() {
  // The input form holds a reference to the bank, so it goes first. With its global cleared, the
  // bank's destructor finds no input left to free.
  delete PetMoneyInput;
  PetMoneyInput = nullptr;
  delete PetBankWindow;
  PetBankWindow = nullptr;
  FreePetSkillWindows();
}

namespace {

// This item goes into an empty bag only and comes out last: PutIntoBag refuses it while the bag
// holds anything, and TakeFromBag refuses it while other goods remain.
constexpr uint16_t kPetBackpack = 58205;

void BankNotice(const std::string& text, int kind) {
  if (MessageLog != nullptr) MessageLog->ShowNotice(text, kind);
}

// An id without a record weighs 0 and so leaves both load counters unchanged.
int32_t BankItemWeight(uint16_t id) {
  const ItemRecord* r = RoleItemRecord(id);
  return r != nullptr ? r->Weight() : 0;
}

bool BankIdIn(uint16_t id, uint16_t lo, uint16_t hi) { return id >= lo && id <= hi; }

// Goods the pet may not keep whatever their trade class.
bool NeverStoredOnPet(uint16_t id) {
  static constexpr uint16_t kSingles[] = {28019, 28032, 28041, 28062, 35053, 40322, 40781, 40840, 40916, 43086};
  if (std::find(std::begin(kSingles), std::end(kSingles), id) != std::end(kSingles)) return true;
  if (BankIdIn(id, 38101, 38105) || BankIdIn(id, 45018, 45027) || BankIdIn(id, 48005, 48009)) return true;
  const ItemRecord* r = RoleItemRecord(id);
  return r != nullptr && r->TradeClass() == 10;
}

// Id 57700 lies between the last two ranges and does not count.
bool IsManual(uint16_t id) {
  return BankIdIn(id, 33553, 33557) || BankIdIn(id, 33624, 33635) || BankIdIn(id, 56001, 56999) ||
         BankIdIn(id, 57001, 57699) || BankIdIn(id, 57701, 57999);
}

// These three fields are also all that a move records and sends; Value takes no part in the
// comparison.
bool SameBankItem(const Rvy_ItemType& a, const Rvy_ItemType& b) {
  return a.ItemId == b.ItemId && a.SecondKey == b.SecondKey && a.Extra == b.Extra;
}

// Packs five bytes per item: id and second key with the low byte first, then the extra byte. Id
// 58205 (0xE35D) goes out as 5D E3. Entries that DropPairs has zeroed are skipped. The backpack
// flag is only ever set here, so the caller has to start it at false.
std::string BankPayload(const std::vector<Rvy_ItemType>& list, bool& backpack) {
  std::string out;
  for (const Rvy_ItemType& e : list) {
    if (e.ItemId == 0) continue;
    if (e.ItemId == kPetBackpack) backpack = true;
    out += static_cast<char>(e.ItemId & 0xFF);
    out += static_cast<char>(e.ItemId >> 8);
    out += static_cast<char>(e.SecondKey & 0xFF);
    out += static_cast<char>(e.SecondKey >> 8);
    out += static_cast<char>(e.Extra);
  }
  return out;
}

// Null without characters, without an own figure or without a pet; callers test for it.
Tvy_Pet* BankPetFigure() {
  Tgk_Man* own = MapCharacters != nullptr ? MapCharacters->OwnMan : nullptr;
  return own != nullptr ? own->Pet.get() : nullptr;
}

}  // namespace

int64_t CarriedMoneyLimit() {
  const Tgk_Man* own = MapCharacters != nullptr ? MapCharacters->OwnMan : nullptr;
  const int32_t figure = own != nullptr ? own->GetFigure() : 0;
  const bool merchant = (figure >= 11 && figure <= 18) || (figure >= 138 && figure <= 145);
  // Whole tens of the merchant level count: level 25 gives 25 / 10 = 2, a limit of 200000000.
  // Merchants below level 10 and all other figures get the flat limit at the end. The cast comes
  // before the product because from level 220 on it would pass the 32-bit range.
  if (merchant && OwnRole != nullptr && OwnRole->MerchantLevel >= 10)
    return static_cast<int64_t>(OwnRole->MerchantLevel / 10) * 100000000;
  return 6000000;
}

namespace {

void BankText(Surface& target, int32_t x, int32_t y, uint16_t colour, const std::string& text) {
  DrawWidgetText(target, {0, x, y, 0, colour, 0, 400, 20, text, true});
}

// A negative picture index draws nothing, so a picture that is not there leaves a gap instead of
// being looked up.
void BankPicture(Surface& target, int32_t picture, int32_t x, int32_t y) {
  if (WidgetPics != nullptr && picture >= 0) WidgetPics->DrawPic(picture, target, x, y, true);
}

void BankPicturePart(Surface& target, int32_t picture, int32_t x, int32_t y, const Rect& part) {
  if (WidgetPics != nullptr && picture >= 0) WidgetPics->DrawPicRect(picture, target, x, y, part, true);
}

Tgk_ScrollBar* BankBar(Tgk_GrBasic* owner, int32_t x, int32_t y, int32_t w, int32_t h, const char* up,
                       const char* down, const char* thumb) {
  auto* bar = new Tgk_ScrollBar(owner);
  bar->SetBounds(x, y, w, h);
  bar->SetPictures(up, down, thumb);
  bar->SetVisible(true);
  return bar;
}

}  // namespace

Tdov_PetBankForm::Tdov_PetBankForm() {
  // Read once here; item moves then adjust this copy instead of asking the role again.
  PlayerLoad = OwnRole != nullptr ? OwnRole->GetCarriedWeight() : 0;
  SetBounds(100, 30, 549, 435);
  SetEnabled(true);
  PicId = WidgetPicIndex("ivt001");
  CloseButton = new Tgk_CloseButton(this);
  CloseButton->SetBounds(484, 38, 16, 20);
  CloseButton->SetPicture("cls002");
  CloseButton->SetVisible(true);
  CloseButton->OnClick = [this] { Cancel(); };
  OkButton = PicButton(this, 333, 342, 56, 30, "saf001", [this] { Confirm(); });
  CancelButton = PicButton(this, 405, 342, 56, 30, "saf002", [this] { Cancel(); });
  AddItemSheetTabs(this, TabButtons, [this](int32_t t) { SelectTab(t); });
  // A cell's drop event moves its item when the button comes up, wherever
  // that is.
  for (int32_t r = 0; r < 4; ++r)
    for (int32_t c = 0; c < 5; ++c) {
      auto* cell = new Tvy_PetItemImage(this, c, r, 3);
      cell->SetBounds(66 + 40 * c, 210 + 40 * r, 36, 36);
      cell->SetVisible(true);
      // The clamp keeps the index within the four stored rows whatever Page holds.
      cell->OwnerTopRow = [this] { return TopRows[static_cast<size_t>(std::clamp(Page, 1, 4) - 1)]; };
      cell->OwnerPage = [this] { return Page; };
      // Column and row are captured by value because the handler runs long after the loops have
      // ended. The first argument tells CellClicked the side: 0 for the player, 1 for the pet.
      cell->OnDrop = [this, c, r](Tgk_Image*, HoverObject*) { CellClicked(0, c, r); };
      PlayerCells[static_cast<size_t>(r * 5 + c)] = cell;
    }
  for (int32_t r = 0; r < 6; ++r)
    for (int32_t c = 0; c < BagColumns; ++c) {
      auto* cell = new Tvy_PetItemImage(this, c, r, 5);
      cell->SetBounds(320 + 40 * c, 80 + 40 * r, 36, 36);
      cell->SetVisible(true);
      cell->OwnerTopRow = [this] { return PetTopRow; };
      cell->OwnerEntry = [this](int32_t i) {
        // The entry number counts down the columns: BagRows + 2 means column 1, row 2. Numbers
        // outside the bag return an empty entry before Bag is indexed.
        const int32_t column = i / BagRows, row = i % BagRows;
        if (i < 0 || column >= BagColumns) return PetCellEntry{};
        const Rvy_ItemType& e = Bag[static_cast<size_t>(row)][static_cast<size_t>(column)];
        return PetCellEntry{e.ItemId, static_cast<int16_t>(e.SecondKey), e.Extra, e.Value};
      };
      cell->OnDrop = [this, c, r](Tgk_Image*, HoverObject*) { CellClicked(1, c, r); };
      BagGrid[static_cast<size_t>(r * BagColumns + c)] = cell;
    }
  PlayerBar = BankBar(this, 269, 205, 26, 166, "scr001", "scr002", "scr003");
  // Each inventory page keeps its own top row, so the bar writes to the row of the page now shown.
  PlayerBar->OnChange = [this] { TopRows[static_cast<size_t>(std::clamp(Page, 1, 4) - 1)] = PlayerBar->Position; };
  PetBar = BankBar(this, 480, 66, 20, 262, "seaf02", "seaf03", "seaf04");
  // Its thumb runs between its two arrows.
  PetBar->TrackLength = PetBar->Height - 56;
  PetBar->OnChange = [this] { PetTopRow = PetBar->Position; };
  SetVisible(false);
}

Tdov_PetBankForm::~Tdov_PetBankForm() {
  // The money input goes with the bank it belongs to.
  if (PetMoneyInput != nullptr && &PetMoneyInput->Bank == this) {
    Tdov_InputEditForm* input = PetMoneyInput;
    // The global is cleared and the form taken out of the handler's list before the delete, so
    // neither is left with a pointer to freed memory.
    PetMoneyInput = nullptr;
    if (GameMenuHandler != nullptr) GameMenuHandler->RemoveForm(input);
    delete input;
  }
}

void Tdov_PetBankForm::Reset() {
  Bag = {};
  PutList.clear();
  TakeList.clear();
  // Count and load must be zero before LoadBag, which adds to both. The same goes for Bag, because
  // empty stage slots are skipped and would leave old items standing.
  BagCount = 0;
  PetLoad = 0;
  FigureDirection = 5;
  FigureFrame = 0;
  FigureInterval = 150;
  FigureStep = FrameNow;
  LoadBag();
  Withdraw = 0;
  // Selects the current page again to bring the tabs and both scroll bars in line with the
  // inventory as it is now.
  SelectTab(Page);
  Open = 1;
  Modal = 1;
  SetVisible(true);
  if (GameMenuHandler == nullptr) return;
  // The window may already be in the list when it is reset again; it is added only once.
  if (GameMenuHandler->Forms.IndexOf(this) < 0) GameMenuHandler->AddForm(this);
  GameMenuHandler->SetFocus(this);
  GameMenuHandler->SetModal(true, this);
}

void Tdov_PetBankForm::LoadBag() {
  if (GameStage == nullptr) return;
  const auto& bags = GameStage->PetBagSlots.Bags;
  for (size_t column = 0; column < BagColumns; ++column)
    for (size_t row = 0; row < BagRows; ++row) {
      const auto& s = bags[column][row];
      if (s.ItemId == 0) continue;
      // The stage stores its slots by column and then row, the window by row and then column, so
      // the indices swap here.
      Rvy_ItemType& e = Bag[row][column];
      e.ItemId = s.ItemId;
      e.SecondKey = s.SecondKey;
      e.Extra = s.Extra;
      ++BagCount;
      PetLoad += BankItemWeight(s.ItemId);
    }
}

void Tdov_PetBankForm::SyncPlayerScroll() {
  for (size_t p = 0; p < 4; ++p) {
    const int32_t length = OwnRole != nullptr ? std::clamp(OwnRole->Pages[p].Length, 0, InventoryPage::Capacity) : 0;
    // Rows of five are rounded up, and the last one may scroll to the top: 12 entries make (12 +
    // 4) / 5 = 3 rows and a highest top row of 2. An empty page would give -1, hence the floor of
    // 0.
    MaxTopRows[p] = std::max(0, (length + 4) / 5 - 1);
    // A page can shrink as items move out, so a stored row may lie past the new end and is pulled
    // back.
    TopRows[p] = std::clamp(TopRows[p], 0, MaxTopRows[p]);
  }
  const size_t current = static_cast<size_t>(std::clamp(Page, 1, 4) - 1);
  PlayerBar->SetMax(MaxTopRows[current]);
  PlayerBar->SetPosition(TopRows[current]);
}

void Tdov_PetBankForm::SelectTab(int32_t page) {
  if (page < 1 || page > 4) return;
  // Set before the scroll bars are touched, because PlayerBar's change handler stores its position
  // under the current Page.
  Page = page;
  Tag = page;
  for (int32_t t = 1; t <= 4; ++t) TabButtons[static_cast<size_t>(t - 1)]->SetSelected(t == page);
  SyncPlayerScroll();
  PetTopRow = 0;
  // Six rows show at a time, so the last top row is BagRows - 6. The pet side returns to the top
  // on each tab change, while the player side keeps its row per page.
  PetBar->SetRange(0, BagRows - 6, 0);
  const size_t p = static_cast<size_t>(page - 1);
  PlayerBar->SetRange(0, MaxTopRows[p], TopRows[p]);
}

void Tdov_PetBankForm::CellClicked(int32_t side, int32_t column, int32_t row) {
  if (side == 0) {
    if (column < 0 || column > 4 || row < 0 || row > 3) return;
    // Turns the visible cell into a slot of the page: with top row 2, row 1 and column 3 the slot
    // is (2 + 1) * 5 + 3 = 18.
    PutIntoBag(Page, (TopRows[static_cast<size_t>(Page - 1)] + row) * 5 + column);
  } else if (side == 1) {
    if (row < 0 || row > 5) return;
    TakeFromBag(column, PetTopRow + row);
  }
}

// All the checks come before the first change, so a refusal leaves role, bag, loads and lists as
// they were. Most refusals show a notice; an empty slot or a bag with no free cell returns
// silently.
void Tdov_PetBankForm::PutIntoBag(int32_t page, int32_t slot) {
  if (OwnRole == nullptr || page < 1 || page > 4 || slot < 0 || slot >= InventoryPage::Capacity) return;
  // Taken by value, since RemoveItem further down changes the inventory while the second key and
  // extra byte are still needed.
  const InventoryEntry entry = OwnRole->Pages[page - 1].Entries[slot];
  const uint16_t id = entry.ItemId;
  if (id == 0) return;
  const int32_t maxLoad = OwnRole->GetPetLoadCapacity();
  // A pet already at its limit is refused whatever the item weighs; the check further down adds
  // the item's own weight.
  if (PetLoad >= maxLoad) return BankNotice("宠物无足够负重！", 2);
  if (OwnRole->GetPetSickFlag() == 1) return BankNotice("宠物生病了无法帮你背负物品！", 2);
  if (OwnRole->GetPetFatigue() > 200) return BankNotice("宠物太累了无法帮你背负物品！", 2);
  if (OwnRole->GetPetMood() == 4) return BankNotice("宠物难过中无法帮你背负物品！", 2);
  if (page == 3) {
    // The backpack has to be the first thing in the bag.
    if (id == kPetBackpack && BagCount > 0) return BankNotice("放入宠物背包失败,请先清空宠物身上其他物品", 0);
    if (id == 48012 || id == 48013 || id == 48015) return BankNotice("此物品不可存放", 0);
    if (id == 40943 && OwnRole->HasWaistPackItems()) return BankNotice("请先卸下霹雳腰包上的东西", 0);
  }
  if (!IsItemTransferable(id, 0)) return BankNotice("此物品不可存放", 0);
  if (NeverStoredOnPet(id)) return BankNotice("此物品不可储存", 0);
  if (BagCount >= BagCells) return;
  if (IsManual(id)) return BankNotice("秘笈手札只能存放于书柜", 0);
  const int32_t weight = BankItemWeight(id);
  // Reaching the limit exactly is allowed: with a limit of 100 and a load of 90, weight 10 goes in
  // and weight 11 does not.
  if (maxLoad < weight + PetLoad) return BankNotice("宠物负重量不足", 2);
  if (page == 3 && id == kPetBackpack && BagsHold(kPetBackpack)) return BankNotice("宠物身上已背背包", 2);
  if (RefuseActivatedItem(id, entry.SecondKey, entry.Extra)) return;
  Rvy_ItemType moved;
  moved.ItemId = id;
  moved.SecondKey = entry.SecondKey;
  moved.Extra = entry.Extra;
  for (auto& row : Bag)
    for (Rvy_ItemType& cell : row) {
      // The first free cell takes the item, row by row from the top, so where the player drops it
      // does not matter.
      if (cell.ItemId != 0) continue;
      cell = moved;
      // The note in PutList is what Confirm sends and Undo reverses. It has to match what
      // RemoveItem takes from the role below, or cancelling would hand back a different item.
      PutList.push_back(moved);
      PetLoad += weight;
      PlayerLoad -= weight;
      ++BagCount;
      OwnRole->RemoveItem(id, entry.SecondKey, 0, entry.Extra);
      return;
    }
}

void Tdov_PetBankForm::TakeFromBag(int32_t column, int32_t row) {
  if (OwnRole == nullptr || column < 0 || column >= BagColumns || row < 0 || row >= BagRows) return;
  Rvy_ItemType& cell = Bag[static_cast<size_t>(row)][static_cast<size_t>(column)];
  if (cell.ItemId == 0) return;
  // The count includes the backpack itself, so more than 1 means other goods are still there. This
  // refusal goes further than the others: Cancel undoes every move not yet sent and closes the
  // window, and since cell may then refer to freed memory the method returns at once.
  if (BagCount > 1 && cell.ItemId == kPetBackpack) {
    BankNotice("取下宠物背包失败,请先清空宠物身上其他物品", 2);
    Cancel();  // frees the window
    return;
  }
  if (OwnRole->CountAllItems() >= 300) return BankNotice("空间不足", 2);
  const int32_t weight = BankItemWeight(cell.ItemId);
  if (OwnRole->GetMaxLoad() < weight + PlayerLoad) return BankNotice("玩家负重量不足", 2);
  // The count drops before anything else changes, so if it was already 0 the loads, the role and
  // the lists stay untouched.
  if (--BagCount < 0) {
    BagCount = 0;
    return;
  }
  PetLoad -= weight;
  PlayerLoad += weight;
  OwnRole->AddItem(cell.ItemId, cell.SecondKey, cell.Extra, 0);
  // The cell is a reference into Bag: the role and TakeList must get their copies before it is
  // emptied below.
  TakeList.push_back(cell);
  cell = Rvy_ItemType{};
}

void Tdov_PetBankForm::DropPairs() {
  // An item put in and taken out again is no move at all; only the same
  // item (id, second key and extra byte) cancels out.
  for (Rvy_ItemType& take : TakeList) {
    if (take.ItemId == 0) continue;
    for (Rvy_ItemType& put : PutList) {
      if (put.ItemId == 0 || !SameBankItem(put, take)) continue;
      put = Rvy_ItemType{};
      take = Rvy_ItemType{};
      break;
    }
  }
}

void Tdov_PetBankForm::Confirm() {
  if (!PutList.empty() || !TakeList.empty()) {
    // Has to run before the payloads are built, or moves that cancel out would still be sent.
    DropPairs();
    bool takesBackpack = false, putsBackpack = false;
    const std::string take = BankPayload(TakeList, takesBackpack);
    const std::string put = BankPayload(PutList, putsBackpack);
    if (Tvy_Pet* pet = BankPetFigure()) {
      // Take is handled before put, here and in the sending below. If one backpack leaves and a
      // different one comes in, the flag ends at 1.
      if (takesBackpack) pet->Carries58205 = 0;
      if (putsBackpack) pet->Carries58205 = 1;
    }
    if (GameSender != nullptr) {
      // A list whose entries all cancelled out gives an empty payload, and no command goes out for
      // it.
      if (!take.empty()) GameSender->SendPetBankCommand(29, take, 0);
      if (!put.empty()) GameSender->SendPetBankCommand(28, put, 0);
    }
    PutList.clear();
    TakeList.clear();
  }
  Close();
}

// Restores the role's inventory only. Bag, BagCount and the loads keep their values, so this suits
// a window that is about to close, as in Cancel. Items put into the bag return to the role before
// those taken out are removed.
void Tdov_PetBankForm::Undo() {
  DropPairs();
  if (OwnRole != nullptr) {
    for (const Rvy_ItemType& e : PutList)
      if (e.ItemId != 0) OwnRole->AddItem(e.ItemId, e.SecondKey, e.Extra, 0);
    for (const Rvy_ItemType& e : TakeList)
      if (e.ItemId != 0) OwnRole->RemoveItem(e.ItemId, e.SecondKey, 0, e.Extra);
  }
  PutList.clear();
  TakeList.clear();
}

void Tdov_PetBankForm::Cancel() {
  // Has to come before Close, which empties both lists and with them the record of what to
  // reverse.
  Undo();
  Close();
}

void Tdov_PetBankForm::Close() {
  PutList.clear();
  TakeList.clear();
  Open = 0;
  Modal = 0;
  // The money input leaves with the bank.
  if (PetMoneyInput != nullptr && &PetMoneyInput->Bank == this) CloseModalHeldForm(PetMoneyInput);
  SetVisible(false);
  // The modal state is released only if this window holds it, so another form's hold is left
  // alone.
  if (GameMenuHandler != nullptr && GameMenuHandler->ModalForm == this) GameMenuHandler->SetModal(false, this);
  // A bank that is not the global one is only hidden here; freeing it is left to its owner.
  if (PetBankWindow != this) return;
  // Cleared before the window is freed, so that no one reaches it through the global afterwards.
  PetBankWindow = nullptr;
  // A button of the window may be what closes it: freed after the frame.
  if (GameMenuHandler != nullptr && GameMenuHandler->Forms.IndexOf(this) >= 0)
    GameMenuHandler->QueueFree(this);
  else
    delete this;
}

void Tdov_PetBankForm::OpenMoneyInput() {
  // One input form at a time; a second press on the money button changes nothing.
  if (PetMoneyInput != nullptr) return;
  PetMoneyInput = new Tdov_InputEditForm(*this);
  if (GameMenuHandler != nullptr) GameMenuHandler->AddForm(PetMoneyInput);
  PetMoneyInput->Open();
}

void Tdov_PetBankForm::MouseDown(uint8_t shift, int32_t x, int32_t y) {
  if (x >= 417 && x <= 441 && y >= 72 && y <= 104) {
    // This branch leaves focus and the modal state alone because Open has just given both to the
    // input form. A press anywhere else takes them back for the bank.
    OpenMoneyInput();
  } else if (GameMenuHandler != nullptr) {
    GameMenuHandler->SetFocus(this);
    GameMenuHandler->SetModal(true, this);
  }
  Tgk_Form::MouseDown(shift, x, y);
}

void Tdov_PetBankForm::RefreshPet() {
  Tvy_Pet* pet = BankPetFigure();
  // Without a pet figure the last known sprite, mood and sickness stay in use.
  if (pet == nullptr) return;
  PetSprite = pet->SpriteId;
  if (OwnRole == nullptr) return;
  PetMood = OwnRole->GetPetMood();
  PetSick = OwnRole->GetPetSickFlag();
}

void Tdov_PetBankForm::FigureOffset(int32_t sprite, int32_t& x, int32_t& y) {
  static constexpr int16_t kOffsets[19][2] = {{180, 132}, {180, 121}, {180, 137}, {173, 135}, {172, 137},
                                              {178, 133}, {179, 125}, {180, 125}, {185, 105}, {180, 142},
                                              {185, 146}, {177, 163}, {183, 115}, {178, 105}, {179, 130},
                                              {180, 160}, {187, 103}, {180, 143}, {180, 155}};
  // The table has one row for each of the 19 ids from 20500 to 20518: 20503 reads row 3 and gives
  // (173, 135). Any other sprite gets (145, 145).
  if (sprite >= 20500 && sprite <= 20518) {
    x = kOffsets[sprite - 20500][0];
    y = kOffsets[sprite - 20500][1];
    return;
  }
  x = 145;
  y = 145;
}

void Tdov_PetBankForm::Paint(Surface& target) {
  // Comes first, as the figure drawn at the end uses the sprite, mood and sickness read here.
  RefreshPet();
  BankPicture(target, PicId, 100, 30);
  BankPicture(target, WidgetPicIndex("pad023"), 150, 70);
  const int32_t bar = WidgetPicIndex("seaf05");
  // The track is put together from two cuts of one picture: 170 rows from its top, then its rows
  // 125 to 217 directly below at 104 + 170 = 274. Together they cover 262 pixels, the height of
  // PetBar.
  BankPicturePart(target, bar, 580, 104, Rect{0, 0, 17, 170});
  BankPicturePart(target, bar, 580, 274, Rect{0, 125, 17, 217});
  BankPicturePart(target, WidgetPicIndex("pad024"), 415, 70, Rect{0, 0, 24, 32});
  BankPicture(target, WidgetPicIndex("seaf18"), 445, 76);
  const std::string money = std::to_string(OwnRole != nullptr ? OwnRole->GetPetMoney() : 0);
  // Right-aligned at x 538 with 8 pixels per digit: "12345" starts at 538 - 40 = 498.
  BankText(target, 538 - 8 * static_cast<int32_t>(money.size()), 80, 0xFFE0, money);
  BankText(target, 142, 413, 0xFFE0, "请点选左键将装备,及金额 存放于宠物身上");
  const int32_t petMax = OwnRole != nullptr ? OwnRole->GetPetLoadCapacity() : 0;
  BankText(target, 450, 413, 0xFD55, "宠物负重：" + std::to_string(PetLoad) + "/" + std::to_string(petMax));
  if (PetSprite <= 0) return;
  // Sickness overrides mood. A larger interval means slower steps, so a sick pet moves slowest and
  // mood 3 fastest.
  if (PetSick == 1) {
    FigureInterval = 400;
  } else {
    switch (PetMood) {
      case 2: FigureInterval = 100; break;
      case 3: FigureInterval = 50; break;
      case 4: FigureInterval = 300; break;
      default: FigureInterval = 150; break;
    }
  }
  if (FrameNow - FigureStep > FigureInterval) {
    FigureStep = FrameNow;
    // After its eight frames the figure turns to the next of eight directions, so a full turn
    // takes 64 steps.
    if (++FigureFrame > 7) {
      FigureFrame = 0;
      FigureDirection = static_cast<uint8_t>((FigureDirection + 1) % 8);
    }
  }
  int32_t dx = 0, dy = 0;
  FigureOffset(PetSprite, dx, dy);
  if (SpriteEngine != nullptr)
    SpriteEngine->DrawSpriteOnSurface(Left + dx, Top + dy, 0, Rect{}, target, FigureFrame, FigureDirection, 2,
                                      PetSprite, nullptr);
}

void Tdov_PetBankForm::Render(Tgk_MenuHandler& handler) {
  if (!Visible) return;
  RenderSelfAndChildren(handler);
  // The selected tab is drawn once more, on top of its neighbours.
  TabButtons[static_cast<size_t>(std::clamp(Page, 1, 4) - 1)]->Render(handler);
}

bool Tdov_PetBankForm::BagsHold(uint16_t itemId) const {
  for (const auto& row : Bag)
    for (const Rvy_ItemType& e : row)
      if (e.ItemId == itemId) return true;
  return false;
}

// ---- the money input ----------------------------------------------------------

Tdov_InputEditForm::Tdov_InputEditForm(Tdov_PetBankForm& bank) : Bank(bank) {
  SetBounds(300, 200, 194, 133);
  SetBorderWidth(8);
  SetEnabled(true);
  PicId = WidgetPicIndex("add004");
  const bool simplified = IsSimplifiedChinese(0);
  Editor = new Tgk_Editor(this);
  Editor->SetBounds(18, 45, 140, 32);
  // Matches the length check in Confirm; raise both together.
  Editor->SetMaxLength(7);
  Editor->SetBackPicture("yes003");
  Editor->SetFontColor(0xFFE0);
  Editor->SetBackColor(0);
  Editor->SetVisible(true);
  Editor->OnEnter = [this](uint16_t, uint8_t) { Confirm(); };
  OkButton = PicButton(this, 30, 102, 48, 20, simplified ? "flw002s" : "flw002", [this] { Confirm(); });
  CancelButton = PicButton(this, 112, 102, 48, 20, simplified ? "flw003s" : "flw003", [this] { Close(); });
  RadioOff = WidgetPicIndex("ash007");
  RadioOn = WidgetPicIndex("ash008");
  // A new form is built each time the input opens, so it starts on deposit whatever was chosen
  // before.
  ChooseDeposit();
}

void Tdov_InputEditForm::Open() {
  SetVisible(true);
  // The bank's flag goes down while this form is the modal one; Close raises it again.
  Bank.Modal = 0;
  if (GameMenuHandler == nullptr) return;
  GameMenuHandler->SetFocus(Editor);
  GameMenuHandler->SetModal(true, this);
}

// The mode is kept in the bank, 1 for withdraw and 0 for deposit; Confirm and Paint read it from
// there.
void Tdov_InputEditForm::ChooseWithdraw() { Bank.Withdraw = 1; }

void Tdov_InputEditForm::ChooseDeposit() { Bank.Withdraw = 0; }

void Tdov_InputEditForm::Confirm() {
  const std::string text = Editor->Text;
  const auto refocus = [this] {
    if (GameMenuHandler != nullptr) GameMenuHandler->SetFocus(Editor);
  };
  if (text.empty()) {
    BankNotice("请输入正确数字", 2);
    return refocus();
  }
  // Signs, blanks and decimal points are refused too, so from here on the amount cannot be
  // negative.
  if (text.size() > 7 || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    Editor->Clear();
    return refocus();
  }
  // One to seven digits are certain here, so the conversion cannot throw and the amount is at most
  // 9999999.
  const int64_t amount = std::stoll(text);
  const int64_t carried = OwnRole != nullptr ? OwnRole->Money : 0;
  const int64_t petMoney = OwnRole != nullptr ? OwnRole->GetPetMoney() : 0;
  // A refusal keeps the form open with an empty field and the cursor in it, ready for another try.
  const auto refuse = [&](const char* notice) {
    BankNotice(notice, 2);
    Editor->Clear();
    refocus();
  };
  if (Bank.Withdraw != 0) {
    // The limit itself may be reached but not passed: with 5900000 carried and a limit of 6000000,
    // withdrawing 100000 goes through and 100001 is refused.
    if (amount + carried > CarriedMoneyLimit()) return refuse("玩家金额上限已满");
    if (petMoney < amount) return refuse("宠物身上无那么多金额！");
    // An amount of 0 passes the checks, sends nothing and just closes the form. Neither balance is
    // changed here; only the request goes out.
    if (amount != 0 && GameSender != nullptr) GameSender->SendPetBankCommand(32, std::string(), amount);
  } else {
    if (petMoney + amount > Tdov_PetBankForm::PetMoneyLimit) return refuse("宠物金额上限已满");
    if (carried < amount) return refuse("玩家身上无足够金额！");
    if (amount != 0 && GameSender != nullptr) GameSender->SendPetBankCommand(31, std::string(), amount);
  }
  Close();
}

void Tdov_InputEditForm::Close() {
  // The bank is held in a local so that the lines after CloseModalHeldForm do not reach it through
  // this form.
  Tdov_PetBankForm& bank = Bank;
  bank.Modal = 1;
  if (PetMoneyInput == this) {
    CloseModalHeldForm(PetMoneyInput);
  } else {
    SetVisible(false);
  }
  // Focus returns only to a bank still on screen; a hidden one must not become modal again.
  if (GameMenuHandler != nullptr && bank.Visible != 0) {
    GameMenuHandler->SetFocus(&bank);
    GameMenuHandler->SetModal(true, &bank);
  }
}

void Tdov_InputEditForm::Paint(Surface& target) {
  BankPicture(target, PicId, Left, Top);
  // "ash008" marks the chosen mode: withdraw at x 330, deposit at 420.
  BankPicture(target, RadioOff, Bank.Withdraw != 0 ? 420 : 330, 290);
  BankPicture(target, RadioOn, Bank.Withdraw != 0 ? 330 : 420, 290);
  const int64_t carried = OwnRole != nullptr ? OwnRole->Money : 0;
  const int32_t petMoney = OwnRole != nullptr ? OwnRole->GetPetMoney() : 0;
  BankText(target, 320, 215, 0x001F, "玩家身上:" + std::to_string(carried));
  BankText(target, 320, 234, 0x001F, "宠物身上:" + std::to_string(petMoney));
  BankText(target, 320, 290, 0x001F, "   提领       存放");
}

void Tdov_InputEditForm::Render(Tgk_MenuHandler& handler) {
  if (!Visible) return;
  RenderSelfAndChildren(handler);
  // The presses on the two radio pictures come to the window.
  const int32_t mx = handler.MouseX, my = handler.MouseY;
  // These areas have to stay the same as the ones MouseDown tests, or a press on a radio picture
  // would miss this form or do nothing.
  if (my >= 291 && my <= 300 && ((mx >= 331 && mx <= 342) || (mx >= 421 && mx <= 432))) handler.SetHover(this);
}

void Tdov_InputEditForm::MouseDown(uint8_t shift, int32_t x, int32_t y) {
  if (y >= 291 && y <= 300 && x >= 331 && x <= 342) {
    ChooseWithdraw();
  } else if (y >= 291 && y <= 300 && x >= 421 && x <= 432) {
    ChooseDeposit();
  }
  // Whatever was pressed, the cursor goes back to the amount field, so switching the mode does not
  // interrupt typing.
  if (GameMenuHandler != nullptr) GameMenuHandler->SetFocus(Editor);
  Tgk_Form::MouseDown(shift, x, y);
}
