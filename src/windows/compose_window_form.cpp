/*
 * Puts the composing window on screen and wires the ways to open it. The form keeps no choice of
 * its own: the page, the rows, the selected row and the visibility live in the object that
 * ComposeWindow() returns. Button presses and row picks go straight to that object, and Tick
 * copies its state back into the two list boxes before each drawing. The openers at the end make
 * and register the form, fill the state for a key and queue the showing, which Tick then turns
 * into a visible, focused and modal form.
 */
#include "windows/compose_window_form.h"
#include "windows/named_windows.h"

#include "windows/choice_answers.h"
#include "windows/qel_viservices.h"

#include <string>

#include "chars/gk_role.h"
#include "features/growth/dov_repairbox.h"
#include "features/housing/stalls/stall_windows.h"
#include "text/character_form.h"
#include "ui/gk_button.h"
#include "ui/gk_cursor.h"
#include "ui/gk_menuhandler.h"
#include "ui/widget_pics.h"
#include "windows/compose_kind_form.h"
#include "windows/item_use.h"
#include "windows/tev_comchooseform1.h"
#include "windows/tev_comchooseform2.h"
#include "windows/vy_airlightform.h"
#include "windows/vy_giveflowerform.h"

TTev_ComposeWindowForm* ComposeWindowForm = nullptr;

namespace {

Tgk_Button* ComposeFormButton(TTev_ComposeWindowForm* form, int32_t x, int32_t y, int32_t w, int32_t h,
                              const char* picture) {
  auto* b = new Tgk_Button(form);
  b->SetBounds(x, y, w, h);
  b->SetPicture(picture);
  return b;
}

}  // namespace

TTev_ComposeWindowForm::TTev_ComposeWindowForm() {
  SetBounds(290, 64, 400, 360);
  Enabled = 1;
  Visible = 0;
  Background = WidgetPicIndex("Get003");
  // The button handlers keep this reference after the constructor returns, so the object behind it
  // must live as long as the buttons can be pressed.
  TTev_ComChooseForm2& w = ComposeWindow();
  ComposeButton = ComposeFormButton(this, 96, 327, 48, 20, ByScript("ivt003", "ivt003s"));
  ComposeButton->OnClick = [&w] { w.ComposeClick(); };
  AutoButton = ComposeFormButton(this, 178, 327, 48, 20, ByScript("ato001", "ato001s"));
  AutoButton->OnClick = [&w] { w.AutoClick(); };
  CloseButton = ComposeFormButton(this, 260, 327, 48, 20, ByScript("ivt004", "ivt004s"));
  CloseButton->OnClick = [&w] { w.CloseClick(); };
  PageUpButton = ComposeFormButton(this, 357, 43, 17, 20, "Scr001");
  PageUpButton->OnClick = [&w] { w.PageUp(); };
  PageDownButton = ComposeFormButton(this, 357, 305, 17, 20, "Scr002");
  PageDownButton->OnClick = [&w] { w.PageDown(); };
  ProductList = new TTev_ListBox3(this);
  ProductList->SetAutoSize(false);
  ProductList->SetRowHeight(18);
  ProductList->SetBounds(40, 44, 180, 260);
  // The product list asks its Composer for the page, the product of a line and the chosen line, so
  // this form answers through the ComposingListOwner overrides below.
  ProductList->Composer = this;
  ProductList->OnSelect = [this](int32_t row) {
    if (row >= 0) ChooseProduct(ListPage() * TTev_ComChooseForm2::RowsPerPage + row);
  };
  RequirementList = new TTev_ListBox4(this);
  RequirementList->SetAutoSize(false);
  RequirementList->SetRowHeight(18);
  RequirementList->SetBounds(180, 154, 200, 150);
}

TTev_ComposeWindowForm::~TTev_ComposeWindowForm() {
  if (ComposeWindowForm == this) ComposeWindowForm = nullptr;
}

void TTev_ComposeWindowForm::Tick() {
  TTev_ComChooseForm2& w = ComposeWindow();
  // The names are compared first, so the list is rebuilt only when they really changed and not on
  // every frame.
  if (ProductList->Lines != w.RowNames) {
    ProductList->Clear();
    for (const std::string& row : w.RowNames) ProductList->AddItem(row);
  }
  // 255 is the state's mark for no selection, and the list box wants -1 for it. Passing 255 on
  // would name a row.
  ProductList->Selected = w.SelectedRow == 255 ? -1 : w.SelectedRow;
  if (RequirementList->Lines != w.Requirements) {
    RequirementList->Clear();
    for (const std::string& line : w.Requirements) RequirementList->AddItem(line);
  }
  const bool shown = w.Visible;
  // Focus and modality change only on the frame where the visibility flips. Doing this every frame
  // would keep taking the focus back from other forms.
  if (shown != (Visible != 0)) {
    SetVisible(shown);
    if (GameMenuHandler != nullptr) {
      if (shown) GameMenuHandler->SetFocus(this);
      GameMenuHandler->SetModal(shown, this);
    }
  }
  // The requirements show only for a chosen row inside the list (after the
  // form's own visibility, which its children follow).
  const bool chosen = w.SelectedRow != 255 &&
                      w.SelectedRow + w.Page * TTev_ComChooseForm2::RowsPerPage < static_cast<int32_t>(w.RowNames.size());
  if (Visible != 0) RequirementList->SetVisible(chosen);
}

void TTev_ComposeWindowForm::Paint(Surface& target) {
  if (WidgetPics != nullptr) WidgetPics->DrawPic(Background, target, Left, Top, true);
}

// Tick must run before the visibility test: it is what makes a hidden form visible, so returning
// first would keep the window closed for good.
void TTev_ComposeWindowForm::Render(Tgk_MenuHandler& handler) {
  Tick();
  if (Visible == 0) return;
  RenderSelfAndChildren(handler);
}

int32_t TTev_ComposeWindowForm::ListPage() const { return ComposeWindow().Page; }

// The line counts across pages. A line outside the product ids gives an empty Product, and a row
// without a detail entry gets detail 0, so the two vectors may differ in length.
ComposingListOwner::Product TTev_ComposeWindowForm::ProductOfLine(int32_t line) const {
  const TTev_ComChooseForm2& w = ComposeWindow();
  if (line < 0 || line >= static_cast<int32_t>(w.ProductIds.size())) return {};
  const auto i = static_cast<size_t>(line);
  return {w.ProductIds[i], 0, i < w.RowDetail.size() ? w.RowDetail[i] : 0};
}

int32_t TTev_ComposeWindowForm::ChosenProduct() const {
  const TTev_ComChooseForm2& w = ComposeWindow();
  return w.SelectedRow == 255 ? -1 : w.Page * TTev_ComChooseForm2::RowsPerPage + w.SelectedRow;
}

// Picking the line that is already chosen does nothing, so SelectRow runs only on a real change.
void TTev_ComposeWindowForm::ChooseProduct(int32_t line) {
  if (line != ChosenProduct()) ComposeWindow().SelectRow(line);
}

namespace {

// The composing form of a global, made when missing and registered with the
// window manager. The global owns its form: one left registered with an
// earlier window manager is registered with this one, never replaced by a
// second (which would lose the first). Nothing without a window manager.
template <class F>
void HoldComposeForm(F*& global) {
  // The global stays null here, so callers must not count on a form existing after this call.
  if (GameMenuHandler == nullptr) return;
  if (global == nullptr) global = new F();
  if (GameMenuHandler->Forms.IndexOf(global) < 0) GameMenuHandler->AddForm(global);
}

}  // namespace

// Form 1 goes through the kind chooser, and any other value goes straight to the product list. The
// tool is stored on the role before either window is queued. The composing form is held in both
// cases, because its Tick is what later brings the window up.
void OpenComposing(int32_t form, uint16_t tool, uint16_t key) {
  if (OwnRole != nullptr) OwnRole->ComposeToolItem = tool;
  HoldComposeForm(ComposeWindowForm);
  if (form == 1) {
    // The kind chooser's OK opens the composing window with the kind.
    HoldComposeForm(ComposeKindForm);
    TTev_ComChooseForm1& chooser = ComposeKindWindow();
    chooser.FillKindChoices(key);
    chooser.QueueShow();
    return;
  }
  ShowComposeChooser(key);
}

// The products are selected before the showing is queued, so the window never appears with the
// rows of an earlier key. Without a window manager the state is still filled, but the result is
// null.
Tgk_Form* ShowComposeChooser(uint16_t key) {
  HoldComposeForm(ComposeWindowForm);
  TTev_ComChooseForm2& w = ComposeWindow();
  w.SelectProduct(key);
  w.QueueShow();
  return ComposeWindowForm;
}

void InstallComposeOpeners() {
  // Whoever set a hook first keeps it (tests install their own).
  if (!ComposeHooks.ShowPieceChoice) ComposeHooks.ShowPieceChoice = ShowComposePieceList;
  // The two hooks are guarded separately: a window hook that is already set does not stop the
  // piece-choice hook above from being installed.
  if (ItemUseHooks.OpenWindow) return;
  ItemUseHooks.OpenWindow = [](const std::string& name, const ItemUse& use, int32_t arg) {
    // The argument is narrowed for its receiver: composing keeps the low 16 bits and the repair
    // box the low 8, so 300 reaches the repair box as 44. Names that match no branch are offered
    // to OpenPortableService, and only when it returns false to OpenNamedService.
    if (name == "TTev_ComChooseForm1" || name == "TTev_ComChooseForm2")
      OpenComposing(name == "TTev_ComChooseForm1" ? 1 : 2, use.Id, static_cast<uint16_t>(arg));
    else if (name == "Tvy_GiveFlowerForm")
      OpenFlowerWindow(arg);
    else if (name == "Tvy_AirLightForm")
      OpenLanternWindow(arg);
    else if (name == "Tdov_RepairBox")
      OpenRepairBox(use.Id, static_cast<uint8_t>(arg));
    else if (name == "TK_StallInOutItemForm" || name == "TB_StallInOutItemForm")
      OpenStallGoods(name[1] == 'K' ? SecondStall : FirstStall);
    else if (!OpenPortableService(name, arg))
      OpenNamedService(name, arg);
  };
}
