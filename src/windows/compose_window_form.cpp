#include "windows/compose_window_form.h"
#include "windows/qel_viservices.h"

#include <string>

#include "chars/gk_role.h"
#include "res/frame_now.h"
#include "ui/gk_button.h"
#include "ui/gk_cursor.h"
#include "ui/gk_menuhandler.h"
#include "ui/widget_pics.h"
#include "ui/widget_text.h"
#include "windows/item_use.h"
#include "windows/tev_comchooseform1.h"
#include "windows/tev_comchooseform2.h"
#include "windows/vy_airlightform.h"
#include "windows/vy_giveflowerform.h"

TTev_ComposeWindowForm* ComposeWindowForm = nullptr;

namespace {

constexpr int32_t kComposeRowPitch = 18;

void ComposeFormText(Surface& target, int32_t x, int32_t y, uint16_t colour, const std::string& s) {
  DrawWidgetText(target, {0, x, y, 0, colour, 0, 360, 16, s, true});
}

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
  TTev_ComChooseForm2& w = ComposeWindow();
  ComposeButton = ComposeFormButton(this, 96, 327, 48, 20, "ivt003");
  ComposeButton->OnClick = [&w] { w.ComposeClick(); };
  AutoButton = ComposeFormButton(this, 178, 327, 48, 20, "ato001");
  AutoButton->OnClick = [&w] { w.AutoClick(); };
  CloseButton = ComposeFormButton(this, 260, 327, 48, 20, "ivt004");
  CloseButton->OnClick = [&w] { w.CloseClick(); };
  PageUpButton = ComposeFormButton(this, 357, 43, 17, 20, "Scr001");
  PageUpButton->OnClick = [&w] { w.PageUp(); };
  PageDownButton = ComposeFormButton(this, 357, 305, 17, 20, "Scr002");
  PageDownButton->OnClick = [&w] { w.PageDown(); };
}

TTev_ComposeWindowForm::~TTev_ComposeWindowForm() {
  if (ComposeWindowForm == this) ComposeWindowForm = nullptr;
}

void TTev_ComposeWindowForm::Tick() {
  TTev_ComChooseForm2& w = ComposeWindow();
  const bool shown = w.Visible;
  if (shown != (Visible != 0)) {
    SetVisible(shown);
    if (GameMenuHandler != nullptr) {
      if (shown) GameMenuHandler->SetFocus(this);
      GameMenuHandler->SetModal(shown, this);
    }
  }
  // The composing action of the cursor lasts 2,500 ms; its end brings the
  // next automatic step.
  if (GameCursor == nullptr) return;
  if (GameCursor->Mode == 48 && GameCursor->Busy != 0) {
    if (ActionStart == 0) ActionStart = FrameNow == 0 ? 1 : FrameNow;
    if (FrameNow - ActionStart >= TTev_ComChooseForm2::kStepMs) {
      ActionStart = 0;
      GameCursor->SetBusy(false);
      w.ActionEnded();
    }
  } else {
    ActionStart = 0;
  }
}

void TTev_ComposeWindowForm::Paint(Surface& target) {
  if (WidgetPics != nullptr) WidgetPics->DrawPic(Background, target, Left, Top, true);
  const TTev_ComChooseForm2& w = ComposeWindow();
  const int32_t first = w.Page * TTev_ComChooseForm2::RowsPerPage;
  for (int32_t i = 0; i < TTev_ComChooseForm2::RowsPerPage; ++i) {
    const int32_t row = first + i;
    if (row >= static_cast<int32_t>(w.RowNames.size())) break;
    const bool chosen = i == w.SelectedRow;
    ComposeFormText(target, Left + 40, Top + 44 + i * kComposeRowPitch, chosen ? 0xFFE0 : 0xF800,
                    w.RowNames[static_cast<size_t>(row)]);
  }
  if (w.SelectedRow == 255) return;
  for (size_t i = 0; i < w.Requirements.size(); ++i)
    ComposeFormText(target, Left + 180, Top + 154 + static_cast<int32_t>(i) * kComposeRowPitch, 0x0841, w.Requirements[i]);
}

void TTev_ComposeWindowForm::Render(Tgk_MenuHandler& handler) {
  Tick();
  if (Visible == 0) return;
  RenderSelfAndChildren(handler);
}

void TTev_ComposeWindowForm::MouseDown(uint8_t, int32_t x, int32_t y) {
  TTev_ComChooseForm2& w = ComposeWindow();
  if (x < Left + 40 || x >= Left + 220 || y < Top + 44) return;
  const int32_t i = (y - Top - 44) / kComposeRowPitch;
  if (i >= TTev_ComChooseForm2::RowsPerPage) return;
  w.SelectRow(w.Page * TTev_ComChooseForm2::RowsPerPage + i);
}

void OpenComposing(int32_t form, uint16_t tool, uint16_t key) {
  if (OwnRole != nullptr) OwnRole->ComposeToolItem = tool;
  // A form left from an earlier game (another window manager) is not
  // touched again.
  bool held = false;
  if (GameMenuHandler != nullptr)
    for (int32_t i = 0; i < GameMenuHandler->Forms.Count(); ++i)
      if (ComposeWindowForm != nullptr && GameMenuHandler->Forms.Items(i) == ComposeWindowForm) held = true;
  if (!held) ComposeWindowForm = nullptr;
  if (ComposeWindowForm == nullptr && GameMenuHandler != nullptr) {
    ComposeWindowForm = new TTev_ComposeWindowForm();
    GameMenuHandler->AddForm(ComposeWindowForm);
  }
  if (form == 1) {
    // The kind chooser goes straight on with its first kind until it is
    // drawn.
    TTev_ComChooseForm1& chooser = ComposeKindWindow();
    chooser.FillKindChoices(key);
    chooser.QueueShow();
    if (!chooser.Rows.empty()) chooser.OkClick();
    return;
  }
  TTev_ComChooseForm2& w = ComposeWindow();
  w.SelectProduct(key);
  w.QueueShow();
}

void InstallComposeOpeners() {
  // Whoever set the hook first keeps it (tests install their own).
  if (ItemUseHooks.OpenWindow) return;
  ItemUseHooks.OpenWindow = [](const std::string& name, const ItemUse& use, int32_t arg) {
    if (name == "TTev_ComChooseForm1" || name == "TTev_ComChooseForm2")
      OpenComposing(name == "TTev_ComChooseForm1" ? 1 : 2, use.Id, static_cast<uint16_t>(arg));
    else if (name == "Tvy_GiveFlowerForm")
      OpenFlowerWindow(arg);
    else if (name == "Tvy_AirLightForm")
      OpenLanternWindow(arg);
    else
      OpenPortableService(name, arg);
  };
}
