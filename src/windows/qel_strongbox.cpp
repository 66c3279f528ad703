/*
 * Drives the windows through which a player stores and withdraws items. A withdrawal starts at a
 * row of the shared option list, which records a pending entry in SafeBoxItems; the code window
 * then sends that entry together with the typed code. Deposits start at a cell of a shared
 * inventory grid: the safe-box window requests a fee and continues in FeeAnswered, while the
 * storage-box window goes straight to its question. Prompts answer later, so their callbacks find
 * the deposit windows through the globals, which closing clears. With a porter set, confirmed
 * items go into AdvancedSkillState's slots instead of a store message.
 */
#include "windows/qel_strongbox.h"

#include <algorithm>

#include "chars/gk_role.h"
#include "features/arts/qel_highlevelskill.h"
#include "features/shops/activated_items.h"
#include "net/gk_commute.h"
#include "requests/gk_msgsender.h"
#include "res/frame_now.h"
#include "res/item_table.h"
#include "res/text_helpers.h"
#include "stage/gk_gameset.h"
#include "stage/gk_stagectrl.h"
#include "text/character_form.h"
#include "text/gk_tpu_chin.h"
#include "ui/game_tick.h"
#include "ui/gk_cursor.h"
#include "ui/gk_menuhandler.h"
#include "ui/gk_okcancelform.h"
#include "ui/gk_textinputform.h"
#include "ui/mir_form.h"
#include "ui/widget_pics.h"
#include "windows/gk_iteminfoform.h"
#include "windows/gk_noteform.h"
#include "windows/item_transfer_rules.h"
#include "windows/option_list_answers.h"
#include "windows/vrn_bankhandle.h"
#include "windows/vy_mercenaryform.h"

SafeBoxContents SafeBoxItems;
Tqel_ApplyStrongBox* StrongBoxCodeWindow = nullptr;
Tqel_SaveStuffForm* SafeBoxStoreWindow = nullptr;
Tdov_SaveStuffForm* StorageBoxWindow = nullptr;

namespace {

void BoxNotice(const std::string& text) {
  if (MessageLog != nullptr) MessageLog->ShowNotice(text, 0);
}

// The id is translated through ItemIdIndex first, because ItemTable is not indexed by item id.
std::string BoxItemName(uint16_t id) { return ItemTable[ItemIdIndex[id]].Name(); }

// Appends the low 16 bits, low byte first, and drops anything higher: 300 becomes the bytes 0x2C,
// 0x01.
void PutWord(std::string& out, uint32_t v) {
  out.push_back(static_cast<char>(v & 0xFF));
  out.push_back(static_cast<char>((v >> 8) & 0xFF));
}

Tgk_Button* BoxButton(Tgk_GrBasic* parent, int32_t l, int32_t t, int32_t w, int32_t h, const char* pic) {
  auto* b = new Tgk_Button(parent);
  b->SetBounds(l, t, w, h);
  b->SetPicture(pic);
  b->Enabled = 1;
  b->SetVisible(true);
  return b;
}

// The window leaves the manager and is freed after the press that closed it.
void DropWindow(Tgk_Form* form) {
  // Without a manager there is no free queue, so the form is deleted on the spot. Callers must
  // therefore treat their own members as gone once this returns.
  if (GameMenuHandler == nullptr) {
    delete form;
    return;
  }
  GameMenuHandler->SetModal(false, form);
  form->SetVisible(false);
  GameMenuHandler->QueueFree(form);
}

// The callers in this file pass a quantity as the tag and read it back as the answer's number.
// Without a shared box the question is dropped and the answer callback does not run.
void AskBox(int32_t tag, const std::string& question, std::function<void(bool, int32_t)> answer) {
  if (SharedConfirmBox == nullptr) return;
  SharedConfirmBox->AskWithTag(
      tag, question, [answer](DialogContext, bool ok, int32_t t) { answer(ok, t); }, nullptr);
}

// A nonzero PorterKind is what marks a porter job as being set up; StopPorter zeroes it, so
// callers that need the answer must ask before stopping.
bool PorterSet() { return AdvancedSkillState != nullptr && AdvancedSkillState->PorterKind != 0; }
bool FirstPorterSlotHeld() { return AdvancedSkillState != nullptr && AdvancedSkillState->PorterSlots[0].ItemId != 0; }

}  // namespace

// PendingEntry is 1-based, with 0 meaning none. The result points into Entries and must not be
// kept across a change to that vector.
SafeBoxEntry* SafeBoxContents::Pending() {
  if (PendingEntry < 1 || PendingEntry > static_cast<int32_t>(Entries.size())) return nullptr;
  return &Entries[static_cast<size_t>(PendingEntry - 1)];
}

// Pads the name to 24 bytes so that the counts line up: a 10-byte name gets 14 spaces. Longer
// names are left whole and push the count to the right.
std::string SafeBoxRowText(const SafeBoxEntry& e) {
  std::string text = e.Name;
  if (text.size() < 24) text.resize(24, ' ');
  return text + "x " + std::to_string(e.Count);
}

// Ends the job by clearing the tick and the kind. The slots survive unless emptySlots is set, so
// FirstPorterSlotHeld can still be true afterwards.
void StopPorter(bool emptySlots) {
  if (AdvancedSkillState == nullptr) return;
  AdvancedSkillState->PorterTick = 0;
  AdvancedSkillState->PorterKind = 0;
  if (emptySlots) AdvancedSkillState->PorterSlots = {};
}

// ---- the code window ----

Tqel_ApplyStrongBox::Tqel_ApplyStrongBox() {
  SetBounds(300, 200, 238, 150);
  SetBorderWidth(8);
  Enabled = 1;
  Background = WidgetPicIndex("add006");
  CodeEditor = new Tgk_PasswdEditor(this);
  CodeEditor->SetBounds(43, 71, 140, 32);
  CodeEditor->MaxLength = 10;
  CodeEditor->PicId = WidgetPicIndex("yes003");
  CodeEditor->SetFontColor(0xFFE0);
  CodeEditor->Enabled = 1;
  CodeEditor->SetVisible(true);
  // Enter in the editor takes the same path as the OK button.
  CodeEditor->OnEnter = [this](uint16_t, uint8_t) { Confirm(); };
  const bool simplified = IsSimplifiedChinese(0);
  OkButton = BoxButton(this, 45, 110, 48, 20, simplified ? "flw002s" : "flw002");
  OkButton->OnClick = [this] { Confirm(); };
  CancelButton = BoxButton(this, 127, 110, 48, 20, simplified ? "flw003s" : "flw003");
  CancelButton->OnClick = [this] { CloseForm(); };
  SetVisible(false);
}

// The global is cleared only if it still names this window. A closed window waits in the free
// queue, and a successor may already have been opened by the time it is destroyed.
Tqel_ApplyStrongBox::~Tqel_ApplyStrongBox() {
  if (StrongBoxCodeWindow == this) StrongBoxCodeWindow = nullptr;
}

// The mode must be set before the window is used, since it selects the prompt, its position and
// the request that Confirm sends.
void Tqel_ApplyStrongBox::ShowMode(uint8_t mode) {
  Mode = mode;
  SetVisible(true);
  if (GameMenuHandler != nullptr) {
    GameMenuHandler->SetFocus(CodeEditor);
    GameMenuHandler->SetModal(true, this);
  }
}

// Mode 0 applies for a box, 1 and 2 withdraw one or several units, and other values take the text
// for ending the rental.
const char* Tqel_ApplyStrongBox::PromptOf(uint8_t mode) {
  switch (mode) {
    case 0:
      return "申请保险箱需要300万 月租费1万 每次使用还要收手续费 若要申请请输入暗码";
    case 1:
    case 2:
      return "提领物品请输入暗码";
    default:
      return "不续租保险箱,请输入保险箱暗码";
  }
}

// Sends the request belonging to Mode, then wipes the code and closes whether or not anything was
// sent.
void Tqel_ApplyStrongBox::Confirm() {
  const std::string code = CodeEditor->Text.substr(0, 10);
  // The withdrawal carries its code as a length byte followed by the characters; the cut to 10
  // above keeps the length within that byte. The other two requests are given the bare code.
  std::string codeField(1, static_cast<char>(code.size()));
  codeField += code;
  if (GameSender != nullptr) {
    if (Mode == 0) {
      GameSender->SendStrongBoxRequest36(code);
    } else if (Mode == 1 || Mode == 2) {
      const SafeBoxEntry* e = SafeBoxItems.Pending();
      // If the pending entry no longer exists, no withdrawal is sent, but the window still closes.
      if (e != nullptr) {
        std::string data = codeField;
        // The layout is the code field, the id and second key as words, then one byte each for
        // Extra and the number. A 6-character code thus gives 7 + 2 + 2 + 1 + 1 = 13 bytes.
        PutWord(data, e->ItemId);
        PutWord(data, e->SecondKey);
        data.push_back(static_cast<char>(e->Extra));
        // The number is one byte: a count above 255 takes 255.
        const int32_t number = Mode == 1 ? 1 : std::clamp(SafeBoxItems.PendingAmount, 0, 255);
        data.push_back(static_cast<char>(number));
        GameSender->SendStrongBoxRequest38(data);
        // Records whether the request just sent was for a single unit (mode 1) or for an entered
        // amount (mode 2).
        SafeBoxItems.OneUnitTaken = Mode == 1;
      }
    } else {
      GameSender->SendStrongBoxRequest44(code);
    }
  }
  // The code does not stay behind in memory.
  CodeEditor->Wipe();
  CloseForm();
}

void Tqel_ApplyStrongBox::CloseForm() {
  // Copied first because DropWindow may delete this object, after which Mode can't be read.
  const uint8_t mode = Mode;
  CodeEditor->Wipe();
  // Cleared before the drop so that OpenStrongBoxCode builds a new window instead of reusing one
  // that is waiting to be freed.
  if (StrongBoxCodeWindow == this) StrongBoxCodeWindow = nullptr;
  DropWindow(this);
  // The single-unit withdrawal was opened from the option list, so modality goes back to that list
  // if it is still shown.
  if (mode == 1 && OptionListForm != nullptr && OptionListForm->Visible != 0 && GameMenuHandler != nullptr) {
    GameMenuHandler->SetModal(true, OptionListForm);
    OptionListForm->Enabled = 1;
  }
}

void Tqel_ApplyStrongBox::Paint(Surface& target) {
  if (WidgetPics != nullptr) WidgetPics->DrawPic(Background, target, Left, Top, true);
}

void Tqel_ApplyStrongBox::Render(Tgk_MenuHandler& h) {
  if (!Visible) return;
  if (h.Target != nullptr) {
    Paint(*h.Target);
    if (GameFont != nullptr) {
      // The prompts differ in length, so the text origin and wrap width follow the mode; mode 3
      // uses a narrower 160 instead of 210.
      const int32_t x = Mode == 0 ? 12 : Mode == 3 ? 42 : 22;
      const int32_t y = Mode == 0 ? 14 : Mode == 3 ? 18 : 36;
      GameFont->DrawText(Left + x, Top + y, 0, 31, 0, Mode == 3 ? 160 : 210, 20, PromptOf(Mode), *h.Target, true);
    }
  }
  // Left and top edges count as inside, right and bottom do not: at Left 300 and Width 238 the
  // last column that hovers is 537.
  if (h.MouseX >= Left && h.MouseX < Left + Width && h.MouseY >= Top && h.MouseY < Top + Height) h.SetHover(this);
  Tgk_Form::Render(h);
}

// A single code window is shared by the modes; calling this while it is open switches that window
// to the new mode.
void OpenStrongBoxCode(uint8_t mode) {
  if (StrongBoxCodeWindow == nullptr) {
    StrongBoxCodeWindow = new Tqel_ApplyStrongBox();
    if (GameMenuHandler != nullptr) GameMenuHandler->AddForm(StrongBoxCodeWindow);
  }
  StrongBoxCodeWindow->ShowMode(mode);
}

void SafeBoxWithdrawn(const std::string& name) {
  // The cut to 33 bytes below applies to the prefix and the name together.
  std::string text = "已成功提领出:" + name;
  if (text.size() > 33) text.resize(33);
  BoxNotice(text);
}

// ---- the grid ----

SaveStuffCell::SaveStuffCell(SaveStuffGrid* grid, int32_t column, int32_t row)
    : Tgk_Image(grid), Column(column), Row(row), grid_(grid) {
  // Cells sit 40 pixels apart and are 36 wide, leaving a 4-pixel gap. Column 2, row 1 lands at
  // (159, 202).
  SetBounds(40 * column + 79, 40 * row + 162, 36, 36);
  Enabled = 1;
  SetVisible(true);
}

void SaveStuffCell::Paint(Surface& target) {
  if (Dragging) return;
  // The cell counts as empty until the entry has passed the checks below, so an early return
  // leaves it marked empty.
  Empty = 1;
  const InventoryEntry* e = grid_->EntryOf(*this);
  if (e == nullptr || e->ItemId == 0) return;
  // Must match the index in EntryOf, or usability would be tested on another item. With first row
  // 2, cell row 1 and column 3, the index is (2 + 1) * 5 + 3 = 18.
  const int32_t index = (grid_->FirstRow[static_cast<size_t>(grid_->CurrentTab - 1)] + Row) * 5 + Column;
  if (OwnRole == nullptr || !OwnRole->IsEntryUsable(grid_->CurrentTab, index)) return;
  Empty = 0;
  PicId = e->ItemId;
  const WidgetPoint at = ScreenPos();
  if (WidgetPics != nullptr) WidgetPics->DrawIcon(target, at.x, at.y, e->ItemId, e->SecondKey, true);
  // Painting doubles as the hover timer. Clearing Hovering once more than 400 ticks have passed
  // makes the popup open once per hover instead of on every paint.
  if (Hovering != 0 && GetGameTick() - HoverStart > 400) {
    Hovering = 0;
    if (ItemInfoPopup != nullptr) ItemInfoPopup->ShowItemInfo(e->ItemId, e->SecondKey, e->Extra, at.x, at.y, -1);
  }
}

void SaveStuffCell::MouseEnter(int32_t x, int32_t y) {
  Tgk_Image::MouseEnter(x, y);
  // The start time is taken only when no hover is running, so repeated enter events do not keep
  // postponing the popup.
  if (Hovering == 0) {
    Hovering = 1;
    HoverStart = GetGameTick();
  }
}

void SaveStuffCell::MouseLeave(int32_t x, int32_t y) {
  Tgk_Image::MouseLeave(x, y);
  Hovering = 0;
  if (GameMenuHandler != nullptr) GameMenuHandler->SetPopup(nullptr);
}

void SaveStuffCell::MouseDown(uint8_t shift, int32_t x, int32_t y) {
  // A porter already given three items refuses before the drag starts.
  if (grid_->Mode == 1 && PorterSet() && dynamic_cast<Tqel_SaveStuffForm*>(grid_) != nullptr &&
      std::all_of(AdvancedSkillState->PorterSlots.begin(), AdvancedSkillState->PorterSlots.end(),
                  [](const Tqel_HighLevelSkill::PorterSlot& s) { return s.ItemId != 0; })) {
    BoxNotice("脚夫要送物品已超过上限3个物品");
    return;
  }
  Tgk_Image::MouseDown(shift, x, y);
  // Stops the hover timer, so the item popup does not open over the question this pick may bring
  // up.
  Hovering = 0;
  grid_->OnePick(*this);
}

void SaveStuffCell::RightMouseDown(uint8_t shift, int32_t x, int32_t y) {
  Tgk_Image::RightMouseDown(shift, x, y);
  grid_->NumberPick(*this);
}

// Builds what both deposit windows share. The cells and the close button's action are left to the
// derived constructors, because the cell type and the closing steps differ.
SaveStuffGrid::SaveStuffGrid() {
  SetBounds(150, 30, 625, 414);
  Enabled = 1;
  Background = WidgetPicIndex("frm004");
  const bool simplified = IsSimplifiedChinese(0);
  static const char* const kTabs[4] = {"tab001", "tab002", "tab003", "tab004"};
  static const char* const kTabsS[4] = {"tab001s", "tab002s", "tab003s", "tab004s"};
  for (int32_t i = 0; i < 4; ++i) {
    auto* tab = new Tgk_TabButton(this);
    tab->SetBounds(50 * (i + 1) + 26, 139, 56, 20);
    tab->SetPicture(simplified ? kTabsS[i] : kTabs[i]);
    tab->Enabled = 1;
    tab->SetVisible(true);
    tab->OnClick = [this, i] { SelectTab(i + 1); };
    Tabs[static_cast<size_t>(i)] = tab;
  }
  ScrollBar = new Tgk_ScrollBar(this);
  ScrollBar->SetBounds(280, 159, 26, 166);
  ScrollBar->SetPictures("scr001", "scr002", "scr003");
  ScrollBar->SetVisible(true);
  ScrollBar->OnChange = [this] { ScrollChanged(); };
  CloseButton = new Tgk_CloseButton(this);
  CloseButton->SetBounds(440, 65, 16, 16);
  CloseButton->SetPicture("cls002");
  CloseButton->Enabled = 1;
  CloseButton->SetVisible(true);
  Tabs[0]->SetSelected(true);
}

// Pages are 1-based and others are ignored. Each page keeps its own FirstRow, so returning to a
// tab restores its scroll position.
void SaveStuffGrid::SelectTab(int32_t page) {
  if (page < 1 || page > 4) return;
  CurrentTab = page;
  for (int32_t i = 0; i < 4; ++i) Tabs[static_cast<size_t>(i)]->SetSelected(i + 1 == page);
  UpdateScrollRanges();
}

void SaveStuffGrid::ScrollChanged() { FirstRow[static_cast<size_t>(CurrentTab - 1)] = ScrollBar->Position; }

// Recomputes the limits of all four pages from the role's current lengths, then loads the current
// page into the scroll bar. Needed after a tab change or a change in page length.
void SaveStuffGrid::UpdateScrollRanges() {
  for (int32_t p = 0; p < 4; ++p) {
    const int32_t length = OwnRole != nullptr ? std::clamp(OwnRole->Pages[p].Length, 0, InventoryPage::Capacity) : 0;
    // Rows are rounded up and the last one may be scrolled to the top: 23 entries make 5 rows, so
    // the limit is 4. An empty page would give -1 and is raised to 0.
    LastFirstRow[static_cast<size_t>(p)] = std::max(0, (length + 4) / 5 - 1);
    // A page that has become shorter pulls its scroll position back within the limit.
    FirstRow[static_cast<size_t>(p)] = std::min(FirstRow[static_cast<size_t>(p)], LastFirstRow[static_cast<size_t>(p)]);
  }
  const size_t at = static_cast<size_t>(CurrentTab - 1);
  ScrollBar->SetRange(0, LastFirstRow[at], FirstRow[at]);
}

// Sorts the page's entries of one item into groups by Extra and returns how many entries matched.
// Extras 5, 3, 5 return 3, with groups 5 x 2 and 3 x 1 and LowestExtra 3. BuildRecords later reads
// these groups, so they must come from the pick being stored.
int32_t SaveStuffGrid::CountItemGroups(uint16_t itemId, int32_t page) {
  std::fill(Groups.begin(), Groups.end(), StoreItemGroup{});
  // Starting value of the minimum; it stays 200 when nothing matches.
  LowestExtra = 200;
  if (OwnRole == nullptr || page < 1 || page > 4) return 0;
  const InventoryPage& p = OwnRole->Pages[page - 1];
  const int32_t length = std::clamp(p.Length, 0, InventoryPage::Capacity);
  int32_t found = 0;
  for (int32_t i = 0; i < length; ++i) {
    const InventoryEntry& e = p.Entries[i];
    if (e.ItemId != itemId) continue;
    ++found;
    LowestExtra = std::min(LowestExtra, e.Extra);
    for (StoreItemGroup& g : Groups) {
      // ItemId 0 marks an unused group, so the entry joins the first group that is free or has the
      // same Extra. This is why itemId must not be 0.
      if (g.ItemId != 0 && g.Extra != e.Extra) continue;
      g.ItemId = e.ItemId;
      // Entries merged into a group share its Extra but not necessarily this key; the last one
      // merged supplies it.
      g.SecondKey = e.SecondKey;
      g.Extra = e.Extra;
      ++g.Count;
      break;
    }
  }
  return found;
}

// Turns n units into store records. A single pick uses the chosen item; otherwise the groups are
// consumed in order. With groups 5 x 2 and 3 x 1, n = 3 gives two records and n = 2 only the
// first. If the groups hold fewer than n, the records cover just what they hold.
std::vector<StoreRecord> SaveStuffGrid::BuildRecords(int32_t n, int32_t maxPerRecord) const {
  std::vector<StoreRecord> out;
  auto add = [&out, maxPerRecord](uint16_t id, uint16_t key, uint8_t extra, int32_t number) {
    // Splits a number too large for the record's field: 600 with a maximum of 255 becomes 255, 255
    // and 90. maxPerRecord must be positive or this loop would not end.
    while (number > 0) {
      const int32_t part = std::min(number, maxPerRecord);
      out.push_back({id, key, extra, part});
      number -= part;
    }
  };
  if (SinglePick) {
    add(ChosenId, ChosenKey, ChosenExtra, n);
    return out;
  }
  int32_t left = n;
  for (const StoreItemGroup& g : Groups) {
    if (left <= 0) break;
    if (g.ItemId == 0) continue;
    const int32_t part = std::min<int32_t>(g.Count, left);
    add(g.ItemId, g.SecondKey, g.Extra, part);
    left -= part;
  }
  return out;
}

// Maps a cell to the role's live entry, taking the page's scroll position into account. Null means
// no role or a position past Capacity; a position past the page's Length is still returned, so
// callers also check ItemId.
const InventoryEntry* SaveStuffGrid::EntryOf(const SaveStuffCell& cell) const {
  if (OwnRole == nullptr || CurrentTab < 1 || CurrentTab > 4) return nullptr;
  const int32_t index = (FirstRow[static_cast<size_t>(CurrentTab - 1)] + cell.Row) * 5 + cell.Column;
  if (index < 0 || index >= InventoryPage::Capacity) return nullptr;
  return &OwnRole->Pages[CurrentTab - 1].Entries[index];
}

const InventoryEntry* SaveStuffGrid::ReadEntry(const SaveStuffCell& cell) const {
  // This reset happens on every read, even when the cell turns out to be empty.
  if (GameCursor != nullptr) GameCursor->QuickSlot = 255;
  const InventoryEntry* e = EntryOf(cell);
  // The top bit of State is masked off before the comparison, so 20 and 148 are both refused.
  if (e == nullptr || e->ItemId == 0 || (e->State & 0x7F) == 20) return nullptr;
  return e;
}

// Shows the reason itself when it refuses, so callers just return. The first failing rule decides
// which notice appears.
bool SaveStuffGrid::ItemChecks(const InventoryEntry& e) const {
  if (GameSettings != nullptr && GameSettings->IsUnstorableItem(false, e.ItemId)) {
    BoxNotice("此物品不可储存");
    return false;
  }
  // This id is refused only while the role still has waist pack items; otherwise it goes on to the
  // rules below.
  if (e.ItemId == 40943 && OwnRole != nullptr && OwnRole->HasWaistPackItems()) {
    BoxNotice("请先卸下霹雳腰包上的东西");
    return false;
  }
  // A missing item record does not refuse by itself; the transfer rule still decides.
  const ItemRecord* r = RoleItemRecord(e.ItemId);
  if ((r != nullptr && r->TradeClass() == 10) || !IsItemTransferable(e.ItemId, 1)) {
    BoxNotice("此物品不可储存");
    return false;
  }
  return true;
}

void SaveStuffGrid::Paint(Surface& target) {
  if (WidgetPics != nullptr) WidgetPics->DrawPic(Background, target, Left, Top, true);
}

void SaveStuffGrid::Render(Tgk_MenuHandler& h) {
  if (!Visible) return;
  if (h.Target != nullptr) Paint(*h.Target);
  if (h.MouseX >= Left && h.MouseX < Left + Width && h.MouseY >= Top && h.MouseY < Top + Height) h.SetHover(this);
  Tgk_Form::Render(h);
}

// ---- the safe-box store window ----

Tqel_SaveStuffForm::Tqel_SaveStuffForm() {
  // Cells are stored row by row, in the same order as page entries: row 2, column 3 is cell 13.
  for (int32_t r = 0; r < 4; ++r)
    for (int32_t c = 0; c < 5; ++c) Cells[static_cast<size_t>(r * 5 + c)] = new Tqel_ItemImageForStrongBox(this, c, r);
  CloseButton->OnClick = [this] { CloseForm(); };
  UpdateScrollRanges();
  SetVisible(true);
}

Tqel_SaveStuffForm::~Tqel_SaveStuffForm() {
  if (SafeBoxStoreWindow == this) SafeBoxStoreWindow = nullptr;
}

// Shared by both deposit windows. Mode 1 is the value the porter checks look for; the storage-box
// window passes 0.
void SaveStuffGrid::ShowModal(uint8_t mode) {
  Mode = mode;
  SetVisible(true);
  if (GameMenuHandler != nullptr) {
    GameMenuHandler->SetFocus(this);
    GameMenuHandler->SetModal(true, this);
  }
}

void Tqel_SaveStuffForm::OnePick(SaveStuffCell& cell) {
  const InventoryEntry* e = ReadEntry(cell);
  if (e == nullptr) return;
  if (RefuseActivatedItem(e->ItemId, e->SecondKey, e->Extra)) return;
  // The choice is recorded before ItemChecks, so a refused item still replaces the previous one.
  ChosenId = e->ItemId;
  ChosenKey = e->SecondKey;
  ChosenExtra = e->Extra;
  if (!ItemChecks(*e)) return;
  // Two flags for two readers: StorageSingleMode steers FeeAnswered, and SinglePick tells
  // BuildRecords to ignore the groups.
  StorageSingleMode = 1;
  SinglePick = true;
  // No question is asked yet. The pick continues in FeeAnswered, which needs the price for its
  // text.
  if (GameSender != nullptr) GameSender->SendStrongBoxItem(e->ItemId, e->SecondKey, e->Extra);
}

void Tqel_SaveStuffForm::NumberPick(SaveStuffCell& cell) {
  // A porter slot holds one item without a quantity, so picking by number is not offered during a
  // porter job.
  if (PorterSet() && Mode == 1) return;
  cell.Hovering = 0;
  const InventoryEntry* e = ReadEntry(cell);
  if (e == nullptr || !ItemChecks(*e)) return;
  StorageSingleMode = 0;
  SinglePick = false;
  // Has to come before the two uses of LowestExtra below, which this call computes.
  Count = CountItemGroups(e->ItemId, CurrentTab);
  ChosenId = e->ItemId;
  ChosenKey = e->SecondKey;
  ChosenExtra = LowestExtra;
  if (GameSender != nullptr) GameSender->SendStrongBoxItem(e->ItemId, e->SecondKey, LowestExtra);
}

// Continues a pick once the price per unit is known. A porter job asks without naming a price, a
// single pick names the price of one, and a pick by number asks for the amount first.
void Tqel_SaveStuffForm::FeeAnswered(uint16_t itemId, int32_t feePerUnit) {
  FeePerUnit = feePerUnit;
  ItemName = BoxItemName(itemId);
  auto confirm = [](bool ok, int32_t n) {
    // The window may have been closed while the question was open, so it is looked up again
    // instead of captured.
    if (SafeBoxStoreWindow != nullptr) SafeBoxStoreWindow->OnStoreConfirmed(ok, n);
  };
  if (Mode == 1 && PorterSet()) {
    AskBox(Count, ItemName + "请问您愿意储存吗", confirm);
  } else if (StorageSingleMode == 1) {
    AskBox(1, ItemName + " 此物品储存的费用共要" + std::to_string(feePerUnit) + "元请问您愿意储存吗", confirm);
  } else if (SharedTextPrompt != nullptr) {
    SharedTextPrompt->AskNumber(
        "您将存入" + ItemName + "  请输入数量 1.." + std::to_string(Count), 0,
        [](DialogContext, bool ok, int32_t number) {
          if (SafeBoxStoreWindow != nullptr) SafeBoxStoreWindow->OnCountEntered(ok, number);
        },
        this);
  }
}

void Tqel_SaveStuffForm::OnCountEntered(bool ok, int32_t number) {
  // Modality returns to the grid before the answer is examined, so cancelling or typing too much
  // leaves the window usable.
  if (GameMenuHandler != nullptr) GameMenuHandler->SetModal(true, this);
  if (!ok || number == -1 || number == 0) return;
  if (number > Count) return BoxNotice("您没有那么多 " + ItemName + " 请重新输入");
  // Multiplied in 64 bits, because number and price together can exceed 32: 100000 units at 50000
  // cost 5000000000.
  const int64_t fee = static_cast<int64_t>(number) * FeePerUnit;
  AskBox(number, ItemName + " 此物品储存的费用共要" + std::to_string(fee) + "元请问您愿意储存吗",
         [](bool yes, int32_t n) {
           if (SafeBoxStoreWindow != nullptr) SafeBoxStoreWindow->OnStoreConfirmed(yes, n);
         });
}

// Handles the final answer for both uses of the window. Porter mode fills a slot and sends nothing
// here; otherwise the records are sent.
void Tqel_SaveStuffForm::OnStoreConfirmed(bool ok, int32_t n) {
  if (!ok) {
    // Declining a further item keeps the porter job and the window when an earlier item is already
    // held. With no item held, declining closes the window, in either mode.
    if (FirstPorterSlotHeld()) return;
    StopPorter(false);
    if (GameSender != nullptr && AdvancedSkillState != nullptr && AdvancedSkillState->ServantHired != 0)
      GameSender->SendPorterCancel();
    CloseForm(false);
    return;
  }
  const int64_t money = OwnRole != nullptr ? OwnRole->Money : 0;
  const int64_t fee = static_cast<int64_t>(n) * FeePerUnit;
  if (money < fee) {
    StopPorter(false);
    // No member is used after this call, since it may have deleted the window.
    CloseForm(false);
    BoxNotice("您的钱不够喔");
    if (GameSender != nullptr) GameSender->SendPorterCancel();
    return;
  }
  if (Mode == 1 && PorterSet()) {
    // A porter job needs 1000 beyond the storage fee: with a fee of 500, 1499 is refused and 1500
    // passes. Unlike the refusal above, this one leaves the window open.
    if (money < fee + 1000) {
      StopPorter(false);
      BoxNotice("您的钱不够喔");
      if (GameSender != nullptr) GameSender->SendPorterCancel();
      return;
    }
    // A tick of 0 is what StopPorter writes, so a start at frame 0 is stored as 1 to stay
    // distinguishable.
    AdvancedSkillState->PorterTick = FrameNow != 0 ? FrameNow : 1;
    // The first free slot takes the item; the break keeps it from filling the remaining ones too.
    for (auto& slot : AdvancedSkillState->PorterSlots)
      if (slot.ItemId == 0) {
        slot = {ChosenId, ChosenKey, ChosenExtra};
        break;
      }
    return;
  }
  std::string data;
  // The number travels in one byte, hence the limit of 255. Each record takes 6 bytes, so 600
  // units of one group make 3 records and 18 bytes.
  for (const StoreRecord& r : BuildRecords(n, 255)) {
    PutWord(data, r.ItemId);
    PutWord(data, r.SecondKey);
    data.push_back(static_cast<char>(r.Extra));
    data.push_back(static_cast<char>(r.Number));
  }
  if (!data.empty() && GameSender != nullptr) GameSender->SendPorterStore(data);
}

// With porterNotices set, closing also settles the porter job. The failure paths of
// OnStoreConfirmed pass false because they have already stopped it.
void Tqel_SaveStuffForm::CloseForm(bool porterNotices) {
  StorageSingleMode = 0;
  if (SafeBoxStoreWindow == this) SafeBoxStoreWindow = nullptr;
  DropWindow(this);
  // From here on only the parameter and global state are used, as the window may be gone.
  if (!porterNotices || !PorterSet()) return;
  if (FirstPorterSlotHeld()) {
    BoxNotice("脚夫运送物品设定完成 雇用成功");
    return;
  }
  // No item was chosen, so the job is cancelled with its slots emptied before the cancel is sent.
  StopPorter(true);
  if (GameSender != nullptr) GameSender->SendPorterCancel();
  BoxNotice("脚夫运送物品尚未设定完成 雇用失败");
}

void OpenSafeBoxStore(uint8_t mode) {
  if (SafeBoxStoreWindow == nullptr) {
    SafeBoxStoreWindow = new Tqel_SaveStuffForm();
    if (GameMenuHandler != nullptr) GameMenuHandler->AddForm(SafeBoxStoreWindow);
  }
  SafeBoxStoreWindow->ShowModal(mode);
}

// ---- the storage-box deposit window ----

Tdov_SaveStuffForm::Tdov_SaveStuffForm() {
  for (int32_t r = 0; r < 4; ++r)
    for (int32_t c = 0; c < 5; ++c) Cells[static_cast<size_t>(r * 5 + c)] = new Tdov_ItemImageForStrongBox(this, c, r);
  CloseButton->OnClick = [this] { CloseForm(); };
  UpdateScrollRanges();
  SetVisible(true);
}

Tdov_SaveStuffForm::~Tdov_SaveStuffForm() {
  if (StorageBoxWindow == this) StorageBoxWindow = nullptr;
}

// Unlike the safe box, this window has no fee step: the question follows the pick directly, and a
// confirmed single pick stores one unit.
void Tdov_SaveStuffForm::OnePick(SaveStuffCell& cell) {
  const InventoryEntry* e = ReadEntry(cell);
  if (e == nullptr) return;
  if (RefuseActivatedItem(e->ItemId, e->SecondKey, e->Extra)) return;
  ChosenId = e->ItemId;
  ChosenKey = e->SecondKey;
  ChosenExtra = e->Extra;
  if (!ItemChecks(*e)) return;
  StorageSingleMode = 1;
  SinglePick = true;
  AskBox(Count, "请问您愿意储存吗", [](bool ok, int32_t) {
    if (StorageBoxWindow != nullptr) StorageBoxWindow->ConfirmStore(ok, 1);
  });
}

void Tdov_SaveStuffForm::NumberPick(SaveStuffCell& cell) {
  // The porter job belongs to the other deposit window, so that window's mode is consulted here.
  if (PorterSet() && SafeBoxStoreWindow != nullptr && SafeBoxStoreWindow->Mode == 1) return;
  cell.Hovering = 0;
  const InventoryEntry* e = ReadEntry(cell);
  if (e == nullptr || !ItemChecks(*e)) return;
  StorageSingleMode = 0;
  SinglePick = false;
  Count = CountItemGroups(e->ItemId, CurrentTab);
  ChosenId = e->ItemId;
  ChosenKey = e->SecondKey;
  ChosenExtra = LowestExtra;
  ItemName = BoxItemName(e->ItemId);
  if (SharedTextPrompt == nullptr) return;
  SharedTextPrompt->AskNumber(
      "您将存入" + ItemName + "  请输入数量 1.." + std::to_string(Count), 0,
      [](DialogContext, bool ok, int32_t number) {
        if (StorageBoxWindow != nullptr) StorageBoxWindow->NumberEntered(ok, number);
      },
      this);
}

// Cancel, -1 and 0 return quietly to the grid; a number above the counted stock gets a notice. An
// accepted number becomes the tag of the final question.
void Tdov_SaveStuffForm::NumberEntered(bool ok, int32_t number) {
  if (GameMenuHandler != nullptr) GameMenuHandler->SetModal(true, this);
  if (!ok || number == -1 || number == 0) return;
  if (number > Count) return BoxNotice("您没有那么多  请重新输入");
  AskBox(number, " 请问您愿意储存吗", [](bool yes, int32_t n) {
    if (StorageBoxWindow != nullptr) StorageBoxWindow->ConfirmStore(yes, n);
  });
}

// Builds one message from a 3-byte header ending in BoxSize and 7 bytes per record. Declining
// leaves the window open for another pick.
void Tdov_SaveStuffForm::ConfirmStore(bool ok, int32_t n) {
  if (!ok) return;
  std::string message;
  message.push_back(static_cast<char>(49));
  message.push_back(static_cast<char>(121));
  message.push_back(static_cast<char>(BoxSize));
  // The number is a word here, not a byte, so a record can hold up to 65535 units.
  for (const StoreRecord& r : BuildRecords(SinglePick ? 1 : n, 0xFFFF)) {
    PutWord(message, r.ItemId);
    PutWord(message, r.SecondKey);
    message.push_back(static_cast<char>(r.Extra));
    PutWord(message, static_cast<uint32_t>(r.Number));
  }
  // Three bytes are the header alone, meaning no record was produced, and such a message is not
  // sent.
  if (message.size() <= 3 || GameLink == nullptr) return;
  try {
    GameLink->QueueMessage(message);
  } catch (const std::exception&) {
    // A message the queue refuses is dropped; the player may store again.
  }
}

void Tdov_SaveStuffForm::CloseForm() {
  StorageSingleMode = 0;
  if (StorageBoxWindow == this) StorageBoxWindow = nullptr;
  DropWindow(this);
}

void OpenStorageBoxDeposit(uint8_t boxSize) {
  if (StorageBoxWindow == nullptr) {
    StorageBoxWindow = new Tdov_SaveStuffForm();
    if (GameMenuHandler != nullptr) GameMenuHandler->AddForm(StorageBoxWindow);
  }
  // ConfirmStore writes this size into the message, so it is refreshed on every opening, also when
  // the window already exists.
  StorageBoxWindow->BoxSize = boxSize;
  StorageBoxWindow->ShowModal(0);
}

// Returns whether the window name was recognised, not whether anything is visible yet.
bool OpenStorageService(const std::string& window, int32_t mode) {
  if (window == "Tqel_ApplyStrongBox") {
    OpenStrongBoxCode(static_cast<uint8_t>(mode));
    return true;
  }
  if (window == "Tvy_MercenaryForm") {
    Tvy_MercenaryForm& w = GetMercenaryWindow();
    if (mode == 1) {
      w.FillCatalogue();
      w.ShowMode(1);
    } else {
      // The stored mercenaries' answer shows the window.
      w.RequestedMode = static_cast<uint8_t>(mode);
    }
    return true;
  }
  return false;
}

namespace {

// The list takes presses again, with its hover highlight.
void RestoreSafeBoxList() {
  if (OptionListForm == nullptr) return;
  OptionListForm->HoverHighlight = true;
  if (GameMenuHandler != nullptr && OptionListForm->Visible != 0) GameMenuHandler->SetModal(true, OptionListForm);
}

// The entry (1-based) a list row stands for; 0 for none.
int32_t EntryOfRow(int32_t row) {
  // RowValues2 is filled by ShowSafeBoxList in step with the rows; a row outside it gives 0, which
  // the callers treat as no choice.
  if (OptionListForm == nullptr || row < 1 || row > static_cast<int32_t>(OptionListForm->RowValues2.size())) return 0;
  return OptionListForm->RowValues2[static_cast<size_t>(row - 1)];
}

}  // namespace

// Rebuilds the shared option list from scratch for withdrawals, since other uses leave their own
// rows, captions and handlers in it.
void ShowSafeBoxList(size_t entries) {
  TMir_Form* list = OptionListForm;
  if (list == nullptr) return;
  list->CloseList();
  list->ClearRows();
  // These two run parallel to the rows and must be emptied with them, or a row would resolve to an
  // old entry.
  list->RowValues.clear();
  list->RowValues2.clear();
  list->PictureKey = "get003";
  list->SetBounds(280, 85, 324, 382);
  list->Caption = "请选择欲提领物品";
  list->CaptionColor = 0x0575;
  list->BigCaption = true;
  list->CaptionTop = 18;
  list->RowColor = 0xFFFF;
  list->HoverRow = -1;
  // The list stays open on a choice because the code or amount window comes back to it afterwards.
  list->CloseOnChoose = false;
  list->CloseOnRightChoose = false;
  list->OnChoose = OnSafeBoxTakeOne;
  list->OnRightChoose = OnSafeBoxTakeMany;
  list->OnHover = OnStorageItemHover;
  list->ChooseContext = list;
  list->RightChooseContext = list;
  list->HoverContext = list;
  const size_t n = std::min(entries, SafeBoxItems.Entries.size());
  for (size_t i = 0; i < n; ++i) {
    const SafeBoxEntry& e = SafeBoxItems.Entries[i];
    // Used-up entries get no row. Counts 5, 0, 2 show two rows, with row 2 standing for entry 3.
    if (e.Count == 0) continue;
    list->AddRow(SafeBoxRowText(e));
    // The item hover reads the item id; the takes read the entry the row
    // stands for, which differs from the row where empty entries give none.
    list->RowValues.push_back(e.ItemId);
    list->RowValues2.push_back(static_cast<int32_t>(i + 1));
  }
  list->RowLeft = 45;
  list->ShowList(2);
}

void OnSafeBoxTakeOne(void*, int32_t row) {
  const int32_t entry = EntryOfRow(row);
  if (entry == 0) return;
  // Confirm reads the pending entry when the code is entered, so it must be set before the code
  // window opens.
  SafeBoxItems.PendingRow = row;
  SafeBoxItems.PendingEntry = entry;
  if (OptionListForm != nullptr) OptionListForm->HoverHighlight = false;
  OpenStrongBoxCode(1);
}

void OnSafeBoxTakeMany(void*, int32_t row) {
  const int32_t entry = EntryOfRow(row);
  if (entry == 0) return;
  SafeBoxItems.PendingRow = row;
  SafeBoxItems.PendingEntry = entry;
  if (OptionListForm != nullptr) OptionListForm->HoverHighlight = false;
  const SafeBoxEntry* e = SafeBoxItems.Pending();
  if (e == nullptr || SharedTextPrompt == nullptr) return;
  // The name part is cut to 28 and the text to 44 before the count is appended, so a long name
  // cannot push the upper limit out of the prompt.
  const std::string prompt =
      CutGbkText(CutGbkText("您将提领" + e->Name, 28) + "  请输入数量 1..", 44) + std::to_string(e->Count);
  SharedTextPrompt->AskNumber(prompt, 0, OnSafeBoxAmount, OptionListForm);
}

void OnSafeBoxAmount(void*, bool ok, int32_t number) {
  // Stored before the checks, but it is used only if the code window opens in mode 2 below;
  // Confirm then clamps it to a byte.
  SafeBoxItems.PendingAmount = number;
  const SafeBoxEntry* e = SafeBoxItems.Pending();
  // A cancel, nothing typed, or a number below 1 leaves the list as it was.
  if (!ok || number <= 0 || e == nullptr) return RestoreSafeBoxList();
  if (number > e->Count) {
    BoxNotice(CutGbkText("您没有那么多 " + e->Name + " 请重新输入", 44));
    return RestoreSafeBoxList();
  }
  OpenStrongBoxCode(2);
}

// Reuses the same list as a two-line action menu for the chosen authoriser.
void OnAuthoriserChosen(void* context, int32_t row) {
  auto* list = static_cast<TMir_Form*>(context);
  if (list == nullptr) return;
  // The next choice reports a row of the action menu, so the authoriser's row is kept here for
  // OnAuthoriserAction.
  list->Context3 = row;
  list->CloseList();
  list->SetBounds(300, 200, 194, 133);
  list->PictureKey = "add009";
  list->Caption = "请选择";
  list->CaptionColor = 0x0575;
  list->BigCaption = true;
  list->CaptionTop = 22;
  list->RowColor = 0x001F;
  list->OnChoose = OnAuthoriserAction;
  list->ChooseContext = list;
  list->AddRow("领取物品");
  list->AddRow("删除授权人");
  list->ShowList(1);
  list->SetPageRows(26);
  list->SetRowsTop(66);
}

void OnAuthoriserAction(void* context, int32_t row) {
  const auto* list = static_cast<const TMir_Form*>(context);
  if (list == nullptr || AdvancedSkillState == nullptr || GameSender == nullptr) return;
  const int32_t chosen = list->Context3;
  // The kept row is 1-based and is checked against the capacity before it indexes Authorisers; an
  // empty name marks an unused place and sends nothing.
  if (chosen < 1 || chosen > static_cast<int32_t>(Tqel_HighLevelSkill::AuthoriserCapacity)) return;
  const std::string& name = AdvancedSkillState->Authorisers[static_cast<size_t>(chosen - 1)];
  if (name.empty()) return;
  try {
    // Row 1 collects items and row 2 removes the authoriser, following the order in which
    // OnAuthoriserChosen added the rows.
    if (row == 1)
      GameSender->SendServiceRequest45(name);
    else if (row == 2)
      GameSender->SendServiceRequest73(name);
  } catch (const std::exception&) {
    // Refused by the link: nothing was sent.
  }
}

namespace {

// The deposit entry a logistics row stands for: the lists show every record,
// so row r is entry r.
const Tqel_HighLevelSkill::DepositEntry* DepositOfRow(const std::vector<Tqel_HighLevelSkill::DepositEntry>& list,
                                                      int32_t row) {
  return row >= 1 && static_cast<size_t>(row) <= list.size() ? &list[static_cast<size_t>(row - 1)] : nullptr;
}

// Asks how many of the row's entry to move; the answer goes to the deposit
// operation of the advanced-skill state with the row kept as the stage's
// pending one.
void AskDepositAmount(int32_t row, const Tqel_HighLevelSkill::DepositEntry& e,
                      void (Tqel_HighLevelSkill::*answer)(bool, int32_t)) {
  if (SharedTextPrompt == nullptr) return;
  SharedTextPrompt->AskNumber(
      "您将存入" + e.Name + "  请输入数量 1.." + std::to_string(e.Count), 0,
      [answer](DialogContext context, bool ok, int32_t n) {
        // The member function passed in decides which deposit operation receives the answer, so
        // both logistics lists share this prompt.
        if (context != nullptr) (static_cast<Tqel_HighLevelSkill*>(context)->*answer)(ok, n);
      },
      AdvancedSkillState);
  if (GameStage != nullptr) GameStage->PendingBoxRow = row;
  if (OptionListForm != nullptr) OptionListForm->HoverHighlight = false;
}

}  // namespace

void OnLogisticsStoreMany(void*, int32_t row) {
  if (AdvancedSkillState == nullptr) return;
  const Tqel_HighLevelSkill::DepositEntry* e = DepositOfRow(AdvancedSkillState->BankItems, row);
  if (e == nullptr) return;
  const uint8_t tradeClass = ItemTable[ItemIdIndex[e->ItemId]].TradeClass();
  // Items of these two trade classes are refused before any amount is asked.
  if (tradeClass == 9 || tradeClass == 12) return BoxNotice("此物品不能放入物流中心");
  AskDepositAmount(row, *e, &Tqel_HighLevelSkill::AskBankDeposit);
}

void OnAuthoriserTakeMany(void*, int32_t row) {
  if (AdvancedSkillState == nullptr) return;
  const Tqel_HighLevelSkill::DepositEntry* e = DepositOfRow(AdvancedSkillState->AuthoriserItems, row);
  if (e == nullptr) return;
  // Uses the authoriser's items and the centre's operation; the trade class test of the bank list
  // is not applied here.
  AskDepositAmount(row, *e, &Tqel_HighLevelSkill::AskCenterDeposit);
}
