/*
 * Mirrors the state held by ComposeKindWindow() in a small window and sends presses back to it. On
 * each Render the form first runs Tick, which copies rows, kind name and visibility from the
 * chooser, and then draws itself and its children. Presses go the other way: the buttons call the
 * chooser's click methods and the list reports the pressed row through RowChosen. Texts and
 * visibility set directly on the widgets are replaced at the next Tick, so lasting changes belong
 * in the chooser.
 */
#include "windows/compose_kind_form.h"

#include <string>

#include "text/character_form.h"
#include "ui/gk_button.h"
#include "ui/gk_label.h"
#include "ui/gk_menuhandler.h"
#include "ui/widget_pics.h"
#include "ui/widget_text.h"
#include "windows/tev_comchooseform1.h"

TTev_ComposeKindForm* ComposeKindForm = nullptr;

namespace {

Tgk_Button* KindFormButton(TTev_ComposeKindForm* form, int32_t x, int32_t y, int32_t w, const char* picture) {
  auto* b = new Tgk_Button(form);
  b->SetBounds(x, y, w, 20);
  b->SetPicture(picture);
  b->SetVisible(true);
  return b;
}

}  // namespace

TTev_ListBox2::TTev_ListBox2(Tgk_GrBasic* parent) : Tgk_ListBox(parent) {
  AutoGrow = 0;
  LineHeight = kRowPitch;
  Background = WidgetPicIndex("ivt006");
}

// A row is as wide as its text, its byte count times CellWidth, so a point to the right of a short
// name hits nothing. Row 2 begins 15 + 2 x 18 = 51 pixels below the top and ends before 69.
int32_t TTev_ListBox2::RowAt(int32_t x, int32_t y) const {
  const WidgetPoint p = ScreenPos();
  for (int32_t i = 0; i < static_cast<int32_t>(Lines.size()); ++i) {
    const int32_t w = static_cast<int32_t>(Lines[static_cast<size_t>(i)].size()) * CellWidth;
    const int32_t top = p.y + 15 + i * kRowPitch;
    if (x >= p.x + 20 && x < p.x + 20 + w && y >= top && y < top + kRowPitch) return i;
  }
  return -1;
}

void TTev_ListBox2::Paint(Surface& target) {
  if (ComposeKindWindow().DropDownOpen == 0) return;
  const WidgetPoint p = ScreenPos();
  if (WidgetPics != nullptr) WidgetPics->DrawPic(Background, target, p.x, p.y, true);
}

void TTev_ListBox2::Render(Tgk_MenuHandler& h) {
  if (!Visible || ComposeKindWindow().DropDownOpen == 0) return;
  const WidgetPoint p = ScreenPos();
  // Without a target nothing is drawn, but the mouse test further down still runs.
  if (h.Target != nullptr) {
    Surface& target = *h.Target;
    Paint(target);
    const int32_t over = RowAt(h.MouseX, h.MouseY);
    for (int32_t i = 0; i < static_cast<int32_t>(Lines.size()); ++i) {
      const bool hovered = i == over;
      DrawWidgetText(target, {0, p.x + 20, p.y + 15 + i * kRowPitch, 0, hovered ? HoverTextColor : NormalColor,
                              hovered ? HoverBackColor : 0, Width, kRowPitch, Lines[static_cast<size_t>(i)], !hovered});
    }
    // Drawn after the loop, so the chosen row's colours cover its hovered or normal look.
    if (Selected >= 0 && Selected < static_cast<int32_t>(Lines.size()))
      DrawWidgetText(target, {0, p.x + 20, p.y + 15 + Selected * kRowPitch, 0, SelectedTextColor, SelectedBackColor,
                              Width, kRowPitch, Lines[static_cast<size_t>(Selected)], false});
  }
  // The list takes the mouse over its own box moved 20 pixels right, over
  // the buttons it covers while unfolded.
  Rect r = ScreenRect();
  r.left += 20;
  r.right += 20;
  if (r.Contains(h.MouseX, h.MouseY)) h.SetHover(this);
}

void TTev_ListBox2::MouseDown(uint8_t, int32_t x, int32_t y) {
  TTev_ComChooseForm1& chooser = ComposeKindWindow();
  if (chooser.DropDownOpen == 0) return;
  // A press beside the texts gives -1 and leaves both the selection and the unfolded list as they
  // are.
  const int32_t row = RowAt(x, y);
  if (row < 0) return;
  Selected = row;
  chooser.RowChosen(row);
}

TTev_ComposeKindForm::TTev_ComposeKindForm() {
  SetBounds(350, 150, 205, 142);
  Enabled = 1;
  Visible = 0;
  Background = WidgetPicIndex("ivt002");
  // The click handlers keep this reference after the constructor returns, so the chooser has to
  // outlive the buttons.
  TTev_ComChooseForm1& chooser = ComposeKindWindow();
  KindLabel = new Tgk_Label(this);
  KindLabel->SetAutoSize(false);
  KindLabel->SetBounds(44, 51, 98, 18);
  KindLabel->SetVisible(true);
  // Before the buttons: a window draws its children from the last to the
  // first, so the unfolded list lies over the OK and Cancel buttons and
  // takes the mouse there.
  KindList = new TTev_ListBox2(this);
  KindList->SetBounds(41, 72, 98, 100);
  KindList->SetVisible(true);
  OkButton = KindFormButton(this, 46, 93, 48, ByScript("ivt003", "ivt003s"));
  OkButton->OnClick = [&chooser] { chooser.OkClick(); };
  CancelButton = KindFormButton(this, 115, 93, 48, ByScript("ivt004", "ivt004s"));
  CancelButton->OnClick = [&chooser] { chooser.CancelClick(); };
  DropButton = KindFormButton(this, 148, 50, 17, "ivt005");
  DropButton->OnClick = [&chooser] { chooser.ToggleDropDown(); };
}

TTev_ComposeKindForm::~TTev_ComposeKindForm() {
  if (ComposeKindForm == this) ComposeKindForm = nullptr;
}

void TTev_ComposeKindForm::Tick() {
  const TTev_ComChooseForm1& chooser = ComposeKindWindow();
  // Refilled on a difference only, which spares the list a rebuild on each frame.
  if (KindList->Lines != chooser.Rows) {
    KindList->Clear();
    for (const std::string& row : chooser.Rows) KindList->AddItem(row);
  }
  KindLabel->SetText(chooser.KindLabel);
  const bool shown = chooser.Visible;
  // Acts on the change alone, so focus is taken once at opening and not pulled back on each frame.
  if (shown != (Visible != 0)) {
    SetVisible(shown);
    if (shown && GameMenuHandler != nullptr) GameMenuHandler->SetFocus(this);
  }
}

void TTev_ComposeKindForm::Paint(Surface& target) {
  if (WidgetPics != nullptr) WidgetPics->DrawPic(Background, target, Left, Top, true);
}

void TTev_ComposeKindForm::Render(Tgk_MenuHandler& handler) {
  // Has to precede the visibility test: Tick is what turns a hidden form visible, and returning
  // first would leave it hidden.
  Tick();
  if (Visible == 0) return;
  RenderSelfAndChildren(handler);
}
