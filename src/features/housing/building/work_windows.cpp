/*
 * Runs the tool windows for furnishing a home and building a headquarters: buttons and list picks
 * become changes to the engine behind HomeLayout or HqLayout, and the finished layout is sent to
 * the server. The group list shows each group's Available count and is refilled when a piece is
 * taken or returned. Save and Cancel release the window first and then work through globals,
 * because the form may already be gone. On altar maps a shared chooser is opened instead for two
 * of the buttons; its callbacks first report the slot picked, then the answer, which writes the
 * layout to the altar file or loads one from it.
 */
#include "features/housing/building/work_windows.h"

#include <algorithm>
#include <string>

#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "features/dov_kdraw.h"
#include "features/housing/dov_kbuildingnpc.h"
#include "features/housing/houses/house_form_look.h"
#include "features/housing/tev_kbuildingnpc.h"
#include "features/housing/tev_kdraw.h"
#include "requests/gk_msgsender.h"
#include "text/character_form.h"
#include "ui/b_combobox.h"
#include "ui/gk_button.h"
#include "ui/gk_cursor.h"
#include "ui/gk_editor.h"
#include "ui/gk_label.h"
#include "ui/gk_menuhandler.h"
#include "ui/gk_okcancelform.h"
#include "ui/mir_textinputform.h"
#include "windows/gk_noteform.h"
#include "world/gk_scenectrl.h"

TDOV_HomeWorkForm* HomeWork = nullptr;
TTev_ZoneWorkForm* HqWork = nullptr;

namespace {

constexpr int32_t kRowsPerPage = 10;
constexpr const char* kSaveWarning = "警告!重新布置或搬移,家俱授权使用名单需重新设定,是否确定？";
// The altar maps' names in the chooser's title, by map - 9606.
constexpr const char* kAltarMapNames[AltarFile::Groups] = {"东坛", "西坛", "南坛", "北坛", "天坛",
                                                            "地坛", "日坛", "月坛", "星坛"};

int32_t WorkOwnMap() {
  // Map 0 stands for no own character; it fails each of the map tests below.
  return MapCharacters != nullptr && MapCharacters->OwnMan != nullptr ? MapCharacters->OwnMan->MapNumber : 0;
}

bool OnHomeMap() {
  const int32_t m = WorkOwnMap();
  // Integer division takes in whole blocks of a thousand: 23000 to 24999 count as home maps.
  return m / 1000 == 23 || m / 1000 == 24;
}

bool OnAltarMap() {
  const int32_t m = WorkOwnMap();
  // The same map numbers do not count as altar maps while a headquarters battle is on.
  return m >= 9606 && m <= 9613 && !IsHqBattle();
}

void SetSceneKind(int32_t kind) {
  if (GameScene != nullptr) GameScene->SceneKind = kind;
}

// The work window's list box at (10, 0), 250 x 180, rows of 18 pixels.
template <class L>
L* MakeWorkList(Tgk_Form* form, WorkListOwner* owner) {
  // The height of 180 holds ten rows of 18. The form is passed as parent and again as owner, since
  // the list reaches the window through the WorkListOwner interface.
  auto* list = new L(form);
  list->SetBounds(10, 0, 250, 180);
  list->SetRowHeight(18);
  list->SetAutoSize(false);
  list->Work = owner;
  return list;
}

const char* Pick(const char* traditional, const char* simplified) { return ByScript(traditional, simplified); }

// The queued free of a window held by a global: hidden and freed by the
// window manager after the frame, the global cleared now.
template <class F>
void QueueFreeHeld(F*& global) {
  F* form = global;
  if (form == nullptr) return;
  // Cleared first, so that callbacks testing the global skip a window on its way out and the next
  // Open call makes a new one.
  global = nullptr;
  if (GameMenuHandler != nullptr && GameMenuHandler->Forms.IndexOf(form) >= 0) {
    // Modality is given up before the form is queued for freeing; otherwise the handler would
    // still name a freed form as its modal one.
    if (GameMenuHandler->ModalForm == form) GameMenuHandler->SetModal(false, form);
    GameMenuHandler->QueueHide(form);
    GameMenuHandler->QueueFree(form);
  } else {
    delete form;
  }
}

// The shared chooser can exist while hidden, so a pointer test alone would not do.
bool ChooserOpen() { return SharedChooser != nullptr && SharedChooser->Visible; }

// What both windows do to their engine (TDOV_KDraw or TTev_KDraw).
template <class Engine>
void SelectGroupIn(Engine* e, std::span<const TemplateGroup> groups, int32_t r) {
  if (e == nullptr || r < 0 || r >= static_cast<int32_t>(groups.size())) return;
  const TemplateGroup& g = groups[static_cast<size_t>(r)];
  // Picking the group already in hand changes nothing, which keeps the variant the player has
  // turned to.
  if (g.FirstKey == e->CurrentGroup) return;
  // A group with nothing left selects template 0, and the rest of the selection, editing flag and
  // variant included, is not set here.
  if (g.Available <= 0) {
    e->SelectTemplate(0);
    return;
  }
  e->EditingActive = 1;
  e->SelectTemplate(g.FirstKey);
  // Written after SelectTemplate, so it holds the group's first key whatever that call left in it.
  e->CurrentGroup = g.FirstKey;
  e->VariantIndex = 0;
}

template <class Engine>
void EnterEditMode(BuildingWorkForm& w, Engine* e, int32_t mode) {
  // The mode belongs to the window and is set even without an engine; only the editing flag needs
  // one.
  w.Mode = mode;
  if (e != nullptr) e->EditingActive = 1;
}

template <class Engine>
void ToggleGridOf(Engine* e) {
  if (e == nullptr) return;
  // The block map is rebuilt at each toggle, before the flag turns, so the grid does not come up
  // over a map from before the latest edits.
  e->RebuildEditBlockMap();
  e->ShowGrid = e->ShowGrid == 0 ? 1 : 0;
}

}  // namespace

// A name of 8 bytes gets four spaces, so the count starts at byte 12; a name of 12 bytes or more
// runs straight into its count. The count is a parameter because FillMaterials shows a balance
// here instead of g.Available.
std::string WorkGroupLine(const TemplateGroup& g, int32_t count) {
  std::string line = g.Name;
  if (line.size() < 12) line.resize(12, ' ');
  return line + std::to_string(count);
}

// ---- what both share ----------------------------------------------------------------

BuildingWorkForm::BuildingWorkForm() { SetBounds(660, 70, 140, 260); }

void BuildingWorkForm::PageUp() {
  Page = std::max(0, Page - 1);
  // GroupList gives the derived window's own list, or null before that list is made.
  if (Tgk_ListBox* list = GroupList()) list->Selected = -1;
}

void BuildingWorkForm::PageDown() {
  ++Page;
  if (Tgk_ListBox* list = GroupList()) list->Selected = -1;
}

void BuildingWorkForm::Paint(Surface& target) { PaintHouseBackground(target, *this, "Qel001"); }

void BuildingWorkForm::Render(Tgk_MenuHandler& handler) { RenderSelfAndChildren(handler); }

// ---- the home window ---------------------------------------------------------------

TDOV_HomeWorkForm::TDOV_HomeWorkForm() {
  PageUpButton = AddHouseButton(this, 119, 200, 17, 20, "Scr001", [this] { PageUp(); });
  PageDownButton = AddHouseButton(this, 119, 220, 17, 20, "Scr002", [this] { PageDown(); });
  // Saving goes through a question here, since it resets the furniture permissions; the other
  // buttons act at once.
  SaveButton = AddHouseButton(this, 5, 200, 57, 20, HouseButtonPicture("Qel002"), [this] { AskSave(); });
  UndoButton = AddHouseButton(this, 62, 200, 57, 20, HouseButtonPicture("Qel003"), [this] { Undo(); });
  DeleteButton = AddHouseButton(this, 5, 220, 57, 20, HouseButtonPicture("Qel004"), [this] { DeleteMode(); });
  MoveButton = AddHouseButton(this, 62, 220, 57, 20, HouseButtonPicture("Qel005"), [this] { MoveMode(); });
  GridButton = AddHouseButton(this, 5, 240, 130, 20, HouseButtonPicture("Qel006"), [this] { ToggleGrid(); });
  CancelButton = AddHouseButton(this, 123, 0, 17, 17, "cls002", [this] { Cancel(); });
  List = MakeWorkList<TDOV_ListBox5>(this, this);
  // Shown with its buttons and list.
  SetVisible(true);
  // Has to come after List is made, as FillGroups returns at once without a list.
  FillGroups();
}

void TDOV_HomeWorkForm::FillGroups() {
  if (List == nullptr) return;
  // Cleared before the map is tested, so away from a home map the list ends up empty instead of
  // showing old counts.
  List->Clear();
  if (HomeLayout == nullptr || !OnHomeMap()) return;
  for (const TemplateGroup& g : HomeLayout->FurnitureGroups) List->AddItem(WorkGroupLine(g, g.Available));
}

void TDOV_HomeWorkForm::SelectGroup(int32_t r) {
  // The row serves directly as the group's index, because FillGroups adds one line for each group
  // in table order, even for those with none left.
  if (HomeLayout != nullptr && OnHomeMap()) SelectGroupIn(HomeLayout, HomeLayout->FurnitureGroups, r);
}

Tgk_ListBox* TDOV_HomeWorkForm::GroupList() { return List; }

void TDOV_HomeWorkForm::NextVariant() {
  TDOV_KDraw* e = HomeLayout;
  if (e == nullptr) return;
  // Kept in a local because SelectTemplate may change CurrentGroup; it is written back afterwards.
  const int32_t group = e->CurrentGroup;
  for (const TemplateGroup& g : e->FurnitureGroups) {
    if (g.FirstKey != group || g.KeyCount == 0) continue;
    // With first key 20 and three keys, repeated calls go from 20 to 21, 22 and back to 20. Groups
    // without keys were skipped above, so the remainder is never taken by zero.
    e->VariantIndex = (e->VariantIndex + 1) % g.KeyCount;
    e->SelectTemplate(group + e->VariantIndex);
    e->CurrentGroup = static_cast<uint16_t>(group);
    return;
  }
}

// The group number counts from 1, unlike the row in SelectGroup, so 1 means FurnitureGroups[0].
// Numbers out of range are ignored.
void TDOV_HomeWorkForm::AddToGroup(int32_t group, int32_t count) {
  if (HomeLayout == nullptr || group < 1 || group > static_cast<int32_t>(HomeLayout->FurnitureGroups.size())) return;
  TemplateGroup& g = HomeLayout->FurnitureGroups[static_cast<size_t>(group - 1)];
  // The sum is made in 32 bits and clamped to what the 16-bit field can hold: 32760 plus 100 is
  // kept as 32767 and does not wrap to a negative count.
  g.Available = static_cast<int16_t>(std::clamp<int32_t>(g.Available + count, INT16_MIN, INT16_MAX));
  FillGroups();
}

bool TDOV_HomeWorkForm::TakeFromGroup(int32_t key) {
  if (HomeLayout == nullptr) return false;
  // The key may be a variant; GroupStartOf turns it into the first key under which the group is
  // stored. A start of 0 matches no group.
  const int32_t start = TDOV_KDraw::GroupStartOf(key);
  for (TemplateGroup& g : HomeLayout->FurnitureGroups) {
    if (start == 0 || g.FirstKey != start) continue;
    // True is returned only when a piece was really taken, so the caller can refuse to place one
    // from an empty group.
    if (g.Available <= 0) return false;
    --g.Available;
    FillGroups();
    return true;
  }
  FillGroups();
  return false;
}

// Expects a group's first key, not a variant's as TakeFromGroup accepts. Off a home map no count
// changes, though the list is still refilled.
void TDOV_HomeWorkForm::ReturnToGroup(int32_t groupStart) {
  if (HomeLayout != nullptr && OnHomeMap())
    for (TemplateGroup& g : HomeLayout->FurnitureGroups)
      if (groupStart != 0 && g.FirstKey == groupStart) {
        ++g.Available;
        break;
      }
  FillGroups();
}

void TDOV_HomeWorkForm::AddLockedFurniture(int32_t key, int32_t a, int32_t b) {
  // Once MaxLocked pieces are held, further ones are dropped without a message.
  if (LockedFurniture.size() < MaxLocked) LockedFurniture.push_back({key, a, b});
}

bool TDOV_HomeWorkForm::IsFurnitureFree(int32_t key, int32_t a, int32_t b) const {
  // Key and both coordinates must all agree, so the same kind of furniture at another place still
  // counts as free.
  for (const LockedPiece& p : LockedFurniture)
    if (p.Key == key && p.A == a && p.B == b) return false;
  return true;
}

void TDOV_HomeWorkForm::AskSave() {
  if (SharedConfirmBox == nullptr) return;
  // The answer comes later, when the window may have been closed. The callback therefore holds no
  // pointer to it and asks the global again.
  SharedConfirmBox->AskWithTag(
      0, kSaveWarning,
      [](DialogContext, bool ok, int32_t) {
        if (ok && HomeWork != nullptr) HomeWork->SaveLayout();
      },
      nullptr);
}

void TDOV_HomeWorkForm::SaveLayout() {
  // This may delete the window on the spot if the handler does not hold it, so from here on only
  // globals are used and no member is touched.
  QueueFreeHeld(HomeWork);
  SetSceneKind(8);
  if (HomeLayout == nullptr) return;
  // The block map is rebuilt and editing switched off before the layout goes out.
  HomeLayout->RebuildEditBlockMap();
  HomeLayout->EditingActive = 0;
  HomeLayout->SendLayout();
}

void TDOV_HomeWorkForm::Undo() {
  if (HomeLayout != nullptr) HomeLayout->SwapWithBackup();
}

void TDOV_HomeWorkForm::DeleteMode() { EnterEditMode(*this, HomeLayout, WorkDelete); }

void TDOV_HomeWorkForm::MoveMode() { EnterEditMode(*this, HomeLayout, WorkPickUp); }

void TDOV_HomeWorkForm::ToggleGrid() { ToggleGridOf(HomeLayout); }

void TDOV_HomeWorkForm::Cancel() {
  // Both stall counts are reset while the engine is at hand, since the layout being edited is
  // given up.
  if (HomeLayout != nullptr) HomeLayout->BuyStallCount = HomeLayout->SellStallCount = 0;
  QueueFreeHeld(HomeWork);
  SetSceneKind(8);
  // Cancelling sends a message with no data in place of a layout, then has the objects redrawn
  // from the house.
  if (GameSender != nullptr) GameSender->SendHomeLayout(3, std::string());
  if (HomeObjects != nullptr) HomeObjects->RedrawFromHouse();
}

TDOV_HomeWorkForm* OpenHomeWork() {
  // A window already open is returned as it is, with its page, mode and locked furniture kept.
  if (HomeWork == nullptr) {
    HomeWork = new TDOV_HomeWorkForm();
    if (GameMenuHandler != nullptr) GameMenuHandler->AddForm(HomeWork);
  }
  return HomeWork;
}

// Only releases the window: unlike Cancel, it leaves the scene kind alone and sends nothing to the
// server.
void CloseHomeWork() { QueueFreeHeld(HomeWork); }

// ---- the headquarters window ------------------------------------------------------

TTev_ZoneWorkForm::TTev_ZoneWorkForm() : Altar(std::make_unique<AltarFile>()) {
  // Read once, before the buttons are made, because it decides which two of them differ. A later
  // change of map does not alter an open window.
  AltarMap = OnAltarMap();
  PageUpButton = AddHouseButton(this, 119, 200, 17, 20, "Scr001", [this] { PageUp(); });
  PageDownButton = AddHouseButton(this, 119, 220, 17, 20, "Scr002", [this] { PageDown(); });
  // Saves at once, without the question the home window asks.
  SaveButton = AddHouseButton(this, 5, 200, 57, 20, HouseButtonPicture("Qel002"), [this] { SaveLayout(); });
  // On an altar map the places of undo and pick-up go to saving and loading altar layouts, while
  // the fields keep the names UndoButton and MoveButton.
  if (AltarMap)
    UndoButton = AddHouseButton(this, 62, 200, 57, 20, Pick("Btn_AR", "Btn_ARS"), [this] { AltarSaveButton(); });
  else
    UndoButton = AddHouseButton(this, 62, 200, 57, 20, HouseButtonPicture("Qel003"), [this] { Undo(); });
  DeleteButton = AddHouseButton(this, 5, 220, 57, 20, HouseButtonPicture("Qel004"), [this] { DeleteMode(); });
  if (AltarMap)
    MoveButton = AddHouseButton(this, 62, 220, 57, 20, Pick("Btn_AL", "Btn_ALS"), [this] { AltarLoadButton(); });
  else
    MoveButton = AddHouseButton(this, 62, 220, 57, 20, HouseButtonPicture("Qel005"), [this] { MoveMode(); });
  GridButton = AddHouseButton(this, 5, 240, 130, 20, HouseButtonPicture("Qel006"), [this] { ToggleGrid(); });
  CancelButton = AddHouseButton(this, 123, 0, 17, 17, "cls002", [this] { Cancel(); });
  List = MakeWorkList<TTev_ListBox5>(this, this);
  SetVisible(true);
  FillGroups();
  // A short or unreadable file counts as none.
  Altar->Load();
}

std::span<TemplateGroup> TTev_ZoneWorkForm::MapGroups() {
  if (HqLayout == nullptr) return {};
  std::span<TemplateGroup> groups = HqLayout->MapGroups();
  // The inner table is recognised by its length alone and cut to the groups shown. Another table
  // with the same number of groups would be cut as well, so the lengths have to stay different.
  if (groups.size() == HqLayout->InnerGroups.size()) return groups.first(InnerShown);
  return groups;
}

void TTev_ZoneWorkForm::FillGroups() {
  if (List == nullptr) return;
  List->Clear();
  for (const TemplateGroup& g : MapGroups()) List->AddItem(WorkGroupLine(g, g.Available));
}

void TTev_ZoneWorkForm::SelectGroup(int32_t r) {
  // Uses the engine's uncut table; rows still fit, because the list shows the front part of that
  // table in the same order.
  if (HqLayout != nullptr) SelectGroupIn(HqLayout, HqLayout->MapGroups(), r);
}

Tgk_ListBox* TTev_ZoneWorkForm::GroupList() { return List; }

void TTev_ZoneWorkForm::NextVariant() {
  TTev_KDraw* e = HqLayout;
  if (e == nullptr) return;
  const int32_t group = e->CurrentGroup;
  const TemplateGroup* found = nullptr;
  for (const TemplateGroup& g : e->MapGroups())
    if (g.FirstKey == group) {
      found = &g;
      break;
    }
  if (found == nullptr || found->KeyCount == 0) return;
  // The double bed turns between 3 and 35, the locked cabinet between 72
  // and 80, the altar wall and pillar between 98/99 and 155/156.
  switch (e->CurrentTemplate) {
    // VariantIndex is an offset from the group's first key: 3 + 32 gives 35, 72 + 8 gives 80, and
    // 98 + 57 gives 155. These partners are set directly instead of being reached by counting up.
    case 3: e->VariantIndex = 32; break;
    case 35:
    case 80: e->VariantIndex = 0; break;
    case 72: e->VariantIndex = 8; break;
    case 98:
    case 99: e->VariantIndex = 57; break;
    // Also the way back from 155 or 156: in a group with one key, 58 % 1 is 0, which selects the
    // first key again.
    default: e->VariantIndex = (e->VariantIndex + 1) % found->KeyCount; break;
  }
  e->SelectTemplate(group + e->VariantIndex);
  e->CurrentGroup = static_cast<uint16_t>(group);
}

void TTev_ZoneWorkForm::SetGroupCount(int32_t key, int32_t count) {
  // Pieces reported under 75 and 77 are counted in the groups that start at 76 and 78, the same
  // mapping by which the store window finds their names.
  if (key == 75) key = 76;
  if (key == 77) key = 78;
  if (HqLayout != nullptr) {
    // All three tables are set, not only the current map's, so the count is right when the player
    // moves between outer, altar and inner maps.
    const auto set = [&](std::span<TemplateGroup> groups) {
      for (TemplateGroup& g : groups)
        if (g.FirstKey == key) g.Available = static_cast<int16_t>(std::clamp<int32_t>(count, INT16_MIN, INT16_MAX));
    };
    set(HqLayout->OuterGroups);
    set(HqLayout->AltarGroups);
    set(HqLayout->InnerGroups);
  }
  FillGroups();
}

bool TTev_ZoneWorkForm::TakeFromGroup(int32_t key) {
  // Without an engine an empty span stands in, so the loop is passed over and the result is false.
  // The key must be a group's first key; no variant is looked up here as at home.
  for (TemplateGroup& g : HqLayout != nullptr ? HqLayout->MapGroups() : std::span<TemplateGroup>{}) {
    if (key == 0 || g.FirstKey != key) continue;
    if (g.Available <= 0) return false;
    --g.Available;
    FillGroups();
    return true;
  }
  FillGroups();
  return false;
}

void TTev_ZoneWorkForm::ReturnToGroup(int32_t groupStart) {
  // Stops at the first match, so one returned piece raises one group's count by one.
  for (TemplateGroup& g : HqLayout != nullptr ? HqLayout->MapGroups() : std::span<TemplateGroup>{})
    if (groupStart != 0 && g.FirstKey == groupStart) {
      ++g.Available;
      break;
    }
  FillGroups();
}

void TTev_ZoneWorkForm::SaveLayout() {
  // As at home, the window may be gone after this call, so what follows works through globals
  // alone.
  QueueFreeHeld(HqWork);
  SetSceneKind(6);
  if (HqLayout != nullptr) {
    HqLayout->RebuildEditBlockMap();
    HqLayout->EditingActive = 0;
  }
  SendHqLayout();
}

void TTev_ZoneWorkForm::Undo() {
  if (HqLayout != nullptr) HqLayout->SwapWithBackup();
}

void TTev_ZoneWorkForm::DeleteMode() {
  // Deleting waits while the chooser is up. MoveMode needs no such test for its button, which
  // loading replaces on altar maps.
  if (!ChooserOpen()) EnterEditMode(*this, HqLayout, WorkDelete);
}

void TTev_ZoneWorkForm::MoveMode() { EnterEditMode(*this, HqLayout, WorkPickUp); }

void TTev_ZoneWorkForm::ToggleGrid() {
  if (!ChooserOpen()) ToggleGridOf(HqLayout);
}

void TTev_ZoneWorkForm::Cancel() {
  // The chooser's answer comes back to this window, so it cannot be cancelled until the chooser
  // has closed.
  if (ChooserOpen()) return;
  QueueFreeHeld(HqWork);
  SetSceneKind(6);
  if (GameSender != nullptr) GameSender->SendWorkCommand(7, 0, std::string());
  if (HqObjects != nullptr) HqObjects->RedrawFromHq();
}

// Maps 9606 to 9613 give 0 to 7, used both as the altar file's group and as the index into the
// names; -1 means no altar map. Callers must test for it before indexing.
int32_t TTev_ZoneWorkForm::AltarGroupOfMap() {
  const int32_t m = WorkOwnMap();
  return m >= 9606 && m <= 9613 ? m - 9606 : -1;
}

namespace {

// Saving and loading ask alike: the chooser titled with the altar's name,
// its answer and its record list of the altar file's slots.
void AskAltarSlot(TTev_ZoneWorkForm& w, int32_t mode, int32_t record, const std::string& title) {
  // Mode is set before asking, because AltarSelect and AltarAnswer read it to tell saving from
  // loading.
  w.Mode = mode;
  // Forgets the slot of an earlier question, so that confirming without a pick is refused in
  // AltarApply.
  w.AltarSlot = -1;
  if (HqLayout != nullptr) HqLayout->EditingActive = 0;
  TB_ChooseForm::Ask(title,
                     [](int32_t, int32_t ok, int32_t slot) {
                       if (HqWork != nullptr) HqWork->AltarAnswer(ok != 0, slot);
                     },
                     0);
  // Kept so that AltarAnswer can read the typed name from this form.
  w.Chooser = SharedChooser;
  // Neither callback captures the window; both go through HqWork and do nothing if it has been
  // closed meanwhile.
  TB_ChooseForm::AskRecord(record, [](int32_t, int32_t slot) {
    if (HqWork != nullptr) HqWork->AltarSelect(slot);
  }, 0);
}

}  // namespace

void TTev_ZoneWorkForm::AltarSaveButton() {
  const int32_t g = AltarGroupOfMap();
  // Tested before the title is built, since g indexes the names and must not be -1.
  if (ChooserOpen() || g < 0) return;
  AskAltarSlot(*this, WorkAltarSave, 1, std::string("储存总坛布置:") + kAltarMapNames[g]);
}

void TTev_ZoneWorkForm::AltarLoadButton() {
  const int32_t g = AltarGroupOfMap();
  if (ChooserOpen() || g < 0) return;
  AskAltarSlot(*this, WorkAltarLoad, 2, std::string("读取总坛布置:") + kAltarMapNames[g]);
}

void TTev_ZoneWorkForm::AltarSelect(int32_t s) {
  const int32_t g = AltarGroupOfMap();
  if (g < 0 || s < 0 || s >= AltarFile::SlotsPerGroup) return;
  AltarSlot = s;
  const std::string& name = Altar->Name(g, s);
  if (Mode == WorkAltarSave) {
    // Puts the slot's present name in the editor, where the player can keep it or type another
    // before confirming.
    if (SharedChooser != nullptr) SharedChooser->NameEditor->SetText(name);
    return;
  }
  if (Mode != WorkAltarLoad) return;
  if (SharedChooser != nullptr) {
    SharedChooser->NoteLabel->SetText(name);
    // Shifts the label left by four pixels for each byte of the name: ten bytes put it at 127 - 40
    // = 87, so longer names grow to both sides.
    SharedChooser->NoteLabel->SetLeft(127 - 4 * static_cast<int32_t>(name.size()));
  }
  // What the chosen layout needs of each group against what is at hand: the
  // stock, plus what the layout being built holds, less the chosen layout.
  Materials.fill(0);
  if (HqLayout == nullptr || HqObjects == nullptr) return;
  // Numbers the groups through all three tables in one run, outer, inner, altar. FillMaterials
  // relies on this order for its starting positions.
  const auto tables = [&](auto&& each) {
    size_t at = 0;
    for (std::span<TemplateGroup> t : {std::span<TemplateGroup>(HqLayout->OuterGroups),
                                       std::span<TemplateGroup>(HqLayout->InnerGroups),
                                       std::span<TemplateGroup>(HqLayout->AltarGroups)})
      for (TemplateGroup& group : t) each(group, at++);
  };
  // With 5 in stock, 3 in the layout being built and 9 in the chosen one, the balance is 5 + 3 - 9
  // = -1, which AltarApply later refuses as short.
  tables([&](TemplateGroup& group, size_t i) { Materials[i] = group.Available; });
  const auto count = [&](int32_t key, int32_t delta) {
    tables([&](TemplateGroup& group, size_t i) {
      if (group.FirstKey == key) Materials[i] = static_cast<int16_t>(Materials[i] + delta);
    });
  };
  for (const PlacedObject& o : HqObjects->EditTable)
    if (o.Key != 0) count(o.Key, 1);
  for (const AltarObject& o : Altar->Slot(g, s))
    if (o.Key != 0) count(o.Key, -1);
  FillMaterials();
}

void TTev_ZoneWorkForm::FillMaterials() {
  if (List == nullptr || HqLayout == nullptr) return;
  List->Clear();
  const int32_t m = WorkOwnMap();
  size_t first = 0, shown = 0;
  std::span<const TemplateGroup> groups;
  // A battle shows the outer groups whatever the map. Otherwise 9606 to 9613 show the altar
  // groups, the rest of 9600 to 9699 the outer ones and 9700 to 9799 the inner ones; other maps
  // leave the list empty.
  if (IsHqBattle() || m / 100 == 96) {
    if (m >= 9606 && m <= 9613 && !IsHqBattle()) {
      groups = HqLayout->AltarGroups;
      // The starts 0, 11 and 53 are positions in Materials. They hold as long as there are 11
      // outer and 42 inner groups, so a change to either table has to be made here too.
      first = 53;
    } else {
      groups = HqLayout->OuterGroups;
      first = 0;
    }
    shown = groups.size();
  } else if (m / 100 == 97) {
    groups = HqLayout->InnerGroups;
    first = 11;
    shown = InnerShown;
  }
  // A negative balance is shown with its minus sign, which tells the player which material is
  // short.
  for (size_t i = 0; i < shown; ++i) List->AddItem(WorkGroupLine(groups[i], Materials[first + i]));
}

void TTev_ZoneWorkForm::AltarAnswer(bool ok, int32_t slot) {
  // The chooser answers as it closes: the name typed is taken now.
  if (Chooser != nullptr) AltarNameTyped = Chooser->NameEditor->Text;
  Chooser = nullptr;
  // An answer of -1 carries no slot, and the one noted by AltarSelect stands.
  if (slot != -1) AltarSlot = slot;
  // Picking a slot to load replaced the list's lines with balances, so a refused load puts the
  // stock counts back. Saving never changes the list and needs no refill.
  if (ok)
    AltarApply();
  else if (Mode == WorkAltarLoad)
    FillGroups();
}

void TTev_ZoneWorkForm::AltarApply() {
  const int32_t g = AltarGroupOfMap();
  const int32_t s = AltarSlot;
  if (g < 0 || s < 0 || s >= AltarFile::SlotsPerGroup || HqObjects == nullptr) return;
  if (Mode == WorkAltarSave) {
    AltarFile::Layout& layout = Altar->Slot(g, s);
    // The slot is emptied first, so a smaller layout leaves no objects of the former one behind.
    layout.fill(AltarObject{});
    size_t j = 0;
    for (int32_t i = 0; i < TTev_KBuildingNPC::MaxObjects; ++i) {
      if (!IsAltarSavable(i)) continue;
      const PlacedObject& o = HqObjects->EditTable[static_cast<size_t>(i)];
      // Saved objects are packed: if only entries 2 and 5 can be saved, they become objects 0 and
      // 1.
      layout[j++] = {o.Key, static_cast<uint16_t>(o.AnchorA), static_cast<uint16_t>(o.AnchorB)};
    }
    Altar->Name(g, s) = CutGbk(AltarNameTyped, AltarFile::NameBytes);
    // Must come before SaveLayout, which may delete the window and with it the altar file it owns.
    Altar->Save();
    SaveLayout();
    return;
  }
  if (Mode != WorkAltarLoad) return;
  // One group below zero is enough to refuse the load. The edit table is still untouched at this
  // point, so the current layout remains and only the list is refilled.
  for (int16_t m : Materials)
    if (m < 0) {
      FillGroups();
      LogNotice("原料不够");
      return;
    }
  // Object j goes to entry j as the file holds it, unpacked; the server
  // judges the layout. Only anchors off the grid are left out: the file is
  // the player's to edit and no such cell exists.
  std::fill(HqObjects->EditTable.begin(), HqObjects->EditTable.end(), PlacedObject{});
  // Counts the entries filled, not the last one used: with object 1 left out, objects 0 and 2 stay
  // in entries 0 and 2 and the count is 2.
  HqObjects->EditCount = 0;
  const AltarFile::Layout& layout = Altar->Slot(g, s);
  for (size_t j = 0; j < layout.size() && j < HqObjects->EditTable.size(); ++j) {
    const AltarObject& o = layout[j];
    if (o.Key == 0 || o.AnchorA >= LayoutGrid::GridCells || o.AnchorB >= LayoutGrid::GridCells) continue;
    PlacedObject& e = HqObjects->EditTable[j];
    e.Key = o.Key;
    e.AnchorA = o.AnchorA;
    e.AnchorB = o.AnchorB;
    ++HqObjects->EditCount;
  }
  // A loaded layout is sent at once and the window closes; there is no step for editing it first.
  SaveLayout();
}

TTev_ZoneWorkForm* OpenHqWork() {
  if (HqWork == nullptr) {
    HqWork = new TTev_ZoneWorkForm();
    if (GameMenuHandler != nullptr) GameMenuHandler->AddForm(HqWork);
  }
  return HqWork;
}

// Releases the window without sending a layout or changing the scene kind.
void CloseHqWork() { QueueFreeHeld(HqWork); }
