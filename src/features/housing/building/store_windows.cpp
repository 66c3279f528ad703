/*
 * Turns the server's store records into list windows and looks after three pop-ups held by
 * globals. A Show call for a store checks the record length, makes the window, clears its entries,
 * fills them from fixed-size records and builds padded text lines from them. Names come from the
 * group tables, so an entry whose key starts no group stays in Entries without a line. Closing a
 * store clears its global at once and leaves hiding and freeing to the menu handler's queue, which
 * lets a button close the window it sits on.
 */
#include "features/housing/building/store_windows.h"

#include <span>

#include "features/housing/building/building_groups.h"
#include "features/housing/houses/house_form_look.h"
#include "features/housing/tev_kdraw.h"
#include "platform/errors.h"
#include "requests/gk_msgsender.h"
#include "platform/record_bytes.h"
#include "ui/form_closing.h"
#include "ui/gk_button.h"
#include "ui/gk_menuhandler.h"
#include "windows/vrn_bankhandle.h"
#include "windows/vrn_bankitemform.h"

TDOV_HomeStoreForm* HomeStore = nullptr;
TTev_ZoneStoreForm* HqStore = nullptr;
TTev_BoxSelectMenu* BoxChoice = nullptr;

namespace {

// Widths count bytes. A longer text is left whole, so a 22-byte name in a 20-byte column pushes
// the following columns two bytes to the right.
std::string Padded(std::string s, size_t width) {
  if (s.size() < width) s.resize(width, ' ');
  return s;
}

template <class F>
void QueueFreeStore(F*& global) {
  F* form = global;
  if (form == nullptr) return;
  // Cleared before the form is queued, so a Show call made before the queue has run builds a new
  // window instead of filling one about to be freed.
  global = nullptr;
  if (GameMenuHandler != nullptr && GameMenuHandler->Forms.IndexOf(form) >= 0) {
    GameMenuHandler->QueueHide(form);
    GameMenuHandler->QueueFree(form);
  } else {
    delete form;
  }
}

// Matches a group's first key only; any other key gives an empty text. Rows with FirstKey 0 are
// passed over, so key 0 names nothing. The name is returned by value because a caller's table may
// be a local that ends with the call.
std::string GroupNameStarting(std::span<const TemplateGroup> groups, int32_t key) {
  for (const TemplateGroup& g : groups)
    if (g.FirstKey != 0 && g.FirstKey == key) return g.Name;
  return std::string();
}

using recbytes::U16At;

// Keys a store list of an altar map leaves out.
bool AltarStoreHides(int32_t key) {
  // Key 80 stays listed: 79 is named singly and the range starts at 81.
  return key == 2 || key == 12 || key == 13 || key == 42 || key == 75 || key == 76 || key == 79 ||
         (key >= 81 && key <= 90);
}

template <class F>
F* EnsureStore(F*& global) {
  if (global == nullptr) {
    global = new F();
    global->SetVisible(true);
    if (GameMenuHandler != nullptr) GameMenuHandler->AddForm(global);
  }
  return global;
}

}  // namespace

template <size_t N, class ListBox>
StoreWindow<N, ListBox>::StoreWindow() {
  SetBounds(67, 68, 580, 360);
  SetVisible(true);
  UpButton = AddHouseButton(this, 516, 85, 17, 20, "Scr001", [this] { PageUp(); });
  DownButton = AddHouseButton(this, 516, 305, 17, 20, "Scr002", [this] { PageDown(); });
  List = new ListBox(this);
  List->SetBounds(120, 100, 350, 100);
  List->Store = this;
}

template <size_t N, class ListBox>
void StoreWindow<N, ListBox>::AddEntry(int32_t key, int32_t count, int32_t used) {
  // Key 0 marks a free entry, so an entry added with key 0 is overwritten by the next call. Equal
  // keys are not merged; each takes an entry of its own.
  for (StoreEntry& e : Entries)
    if (e.Key == 0) {
      e = {key, count, used};
      return;
    }
}

template <size_t N, class ListBox>
void StoreWindow<N, ListBox>::PageUp() {
  if (Page > 0) --Page;
  // Turning the page drops the selection, so nothing picked on the old page stays selected on the
  // new one.
  if (List != nullptr) List->Selected = -1;
}

template <size_t N, class ListBox>
void StoreWindow<N, ListBox>::PageDown() {
  ++Page;
  if (List != nullptr) List->Selected = -1;
}

template <size_t N, class ListBox>
void StoreWindow<N, ListBox>::FillLines(std::string (*nameOfKey)(int32_t)) {
  if (List == nullptr) return;
  List->Clear();
  for (const StoreEntry& e : Entries) {
    if (e.Key == 0) continue;
    const std::string name = nameOfKey(e.Key);
    // Entries without a name are skipped, so a line's number in the list need not be its index in
    // Entries.
    if (name.empty()) continue;
    // A count of 12 with 5 used gives "12" and "7" after the name; with a name of at most 20 bytes
    // the line is 48 bytes long.
    List->AddItem(Padded(name, 20) + Padded(std::to_string(e.Count), 14) + Padded(std::to_string(e.Count - e.Used), 14));
  }
}

template <size_t N, class ListBox>
void StoreWindow<N, ListBox>::Paint(Surface& target) {
  PaintHouseBackground(target, *this, "alf001");
}

template <size_t N, class ListBox>
void StoreWindow<N, ListBox>::Render(Tgk_MenuHandler& handler) {
  RenderSelfAndChildren(handler);
}

// The member templates are defined in this source file, so each size and list box pair in use has
// to be instantiated here; another pair would fail to link.
template class StoreWindow<77, TDOV_ListBox6>;
template class StoreWindow<71, TTev_ListBox6>;

// ---- the home store ---------------------------------------------------------------

TDOV_HomeStoreForm::TDOV_HomeStoreForm() {
  CloseButton = AddHouseButton(this, 559, 25, 17, 17, "cls002", [] { Close(); });
}

std::string TDOV_HomeStoreForm::NameOfKey(int32_t key) { return GroupNameStarting(MakeFurnitureGroups(), key); }

void TDOV_HomeStoreForm::FillList() { FillLines(&TDOV_HomeStoreForm::NameOfKey); }

void TDOV_HomeStoreForm::Close() { QueueFreeStore(HomeStore); }

void ShowHomeStore(const std::string& records) {
  // An open window keeps its entries and only redraws its lines: the records
  // are not read.
  if (HomeStore != nullptr) {
    HomeStore->FillList();
    return;
  }
  // Checked before the window is made, so a bad length leaves no empty window behind. Seven bytes
  // throw; an empty text passes and shows a window without lines.
  if (records.size() % 3 != 0) throw RangeError("home store: a record cut short");
  TDOV_HomeStoreForm* w = EnsureStore(HomeStore);
  w->ClearEntries();
  for (size_t at = 0; at < records.size(); at += 3)
    w->AddEntry(static_cast<uint8_t>(records[at]), U16At(records, at + 1));
  w->FillList();
}

// ---- the headquarters store ----------------------------------------------------------

TTev_ZoneStoreForm::TTev_ZoneStoreForm() {
  CloseButton = AddHouseButton(this, 559, 25, 17, 17, "cls002", [] { Close(); });
}

std::string TTev_ZoneStoreForm::NameOfKey(int32_t key) {
  if (key == 75) key = 76;
  if (key == 77) key = 78;
  // The tables are tried in turn and the first name found wins, so a key that starts a group in
  // two tables gets the altar name.
  if (std::string n = GroupNameStarting(MakeAltarGroups(), key); !n.empty()) return n;
  if (std::string n = GroupNameStarting(MakeOuterGroups(), key); !n.empty()) return n;
  // The span below only points into the table, so the table is kept in a local for the length of
  // the lookup.
  const InnerGroupTable inner = MakeInnerGroups();
  return GroupNameStarting(std::span<const TemplateGroup>(inner).first(34), key);
}

void TTev_ZoneStoreForm::FillList() { FillLines(&TTev_ZoneStoreForm::NameOfKey); }

void TTev_ZoneStoreForm::Close() { QueueFreeStore(HqStore); }

void ShowHqStore(const std::string& records, bool altarMap) {
  // As at home: an open window keeps its entries and only redraws.
  if (HqStore != nullptr) {
    HqStore->FillList();
    return;
  }
  if (records.size() % 5 != 0) throw RangeError("headquarters store: a record cut short");
  TTev_ZoneStoreForm* w = EnsureStore(HqStore);
  w->ClearEntries();
  for (size_t at = 0; at < records.size(); at += 5) {
    // Read as unsigned, so keys from 128 to 255 do not turn negative.
    const int32_t key = static_cast<uint8_t>(records[at]);
    // A hidden key is skipped before AddEntry and so takes up none of the 71 entries.
    if (altarMap && AltarStoreHides(key)) continue;
    w->AddEntry(key, U16At(records, at + 1), U16At(records, at + 3));
  }
  w->FillList();
}

// ---- the box choice -------------------------------------------------------------------

TTev_BoxSelectMenu::TTev_BoxSelectMenu() {
  const int32_t x = HqLayout != nullptr ? HqLayout->MouseX : 0, y = HqLayout != nullptr ? HqLayout->MouseY : 0;
  SetBounds(x, y, 120, 90);
  List = new TTev_ListBox7(this);
  List->SetBounds(20, 20, 80, 60);
  List->Menu = this;
  for (const char* line : {"储存物品", "领取物品", "取消"}) List->AddItem(line);
}

void TTev_BoxSelectMenu::OpenBankItems() {
  if (BankStorageWindow == nullptr) BankStorageWindow = new VRN_BankItemForm();
  BankStorageWindow->SetVisible(true);
  // The bank window may already be registered from an earlier opening; the IndexOf test keeps it
  // from being added twice.
  if (GameMenuHandler != nullptr && GameMenuHandler->Forms.IndexOf(BankStorageWindow) < 0)
    GameMenuHandler->AddForm(BankStorageWindow);
}

void TTev_BoxSelectMenu::SendBoxWork() {
  // The one byte sent is 1 when BoxLocked is exactly 1, and 0 for other values or without an
  // engine.
  const bool locked = HqLayout != nullptr && HqLayout->BoxLocked == 1;
  if (GameSender != nullptr) GameSender->SendWorkCommand(10, 0, std::string(1, static_cast<char>(locked ? 1 : 0)));
}

void TTev_BoxSelectMenu::CloseMenu() {
  // A menu that has since been replaced must not close its successor, so only the one the global
  // holds is queued.
  if (BoxChoice == this) QueueFreeStore(BoxChoice);
}

void TTev_BoxSelectMenu::Paint(Surface& target) { PaintHouseBackground(target, *this, "ivt006"); }

void TTev_BoxSelectMenu::Render(Tgk_MenuHandler& handler) { RenderSelfAndChildren(handler); }

void ShowBoxChoice() {
  // A second choice replaces the first, which is freed.
  if (BoxChoice != nullptr) FreeHeldForms(BoxChoice);
  BoxChoice = new TTev_BoxSelectMenu();
  BoxChoice->SetVisible(true);
  if (GameMenuHandler != nullptr) GameMenuHandler->AddForm(BoxChoice);
}
