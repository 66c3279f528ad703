/*
 * Lets the player type a name and passes it to one speaking panel. The constructor builds the
 * editor and buttons and ties both Enter and OK to Confirm, which chooses the receiver from what
 * exists or is visible at that moment. The name lives in the editor alone until then, and
 * ResetInput empties it for the next use.
 */
#include "windows/gk_selecttalkerform.h"

#include "features/events/dov_warkind19form.h"
#include "features/ships/mir_buildstock.h"
#include "features/ships/mir_ctrlboat.h"
#include "text/character_form.h"
#include "ui/gk_button.h"
#include "ui/gk_editor.h"
#include "ui/gk_menuhandler.h"
#include "ui/widget_pics.h"
#include "ui/widget_text.h"
#include "windows/gk_controlform.h"
#include "windows/gk_talkerpop.h"

Tgk_SelectTalkerForm* WhisperTargetWindow = nullptr;

namespace {

// Both modal buttons share the row and size; only the left edge and the picture pair differ, the
// picture following the script in use.
Tgk_ModalButton* MakeTalkerModalButton(Tgk_SelectTalkerForm* form, int32_t left, const char* simplified,
                                       const char* traditional) {
  auto* b = new Tgk_ModalButton(form);
  b->SetBounds(left, 93, 48, 20);
  b->SetPicture(IsSimplifiedChinese(0) ? simplified : traditional);
  b->SetVisible(true);
  return b;
}

}  // namespace

Tgk_SelectTalkerForm::Tgk_SelectTalkerForm() {
  SetBounds(300, 150, 205, 142);
  backgroundPic_ = WidgetPicIndex("ivt002");
  Editor = new Tgk_Editor(this);
  Editor->SetBounds(43, 50, 100, 20);
  Editor->SetMaxLength(16);
  Editor->SetVisible(true);
  Editor->OnEnter = [this](uint16_t, uint8_t) { OnEnter(); };
  OkButton = MakeTalkerModalButton(this, 46, "ivt003s", "ivt003");
  OkButton->OnClick = [this] { Confirm(); };
  // Cancel gets no click handler here, so it never passes the name on.
  CancelButton = MakeTalkerModalButton(this, 115, "ivt004s", "ivt004");
  ListButton = new Tgk_Button(this);
  ListButton->SetBounds(148, 50, 17, 20);
  ListButton->SetPicture("ivt005");
  ListButton->SetVisible(true);
  ListButton->OnClick = [this] { OpenPartnerList(); };
}

void Tgk_SelectTalkerForm::ResetInput() {
  Editor->SetText("");
  if (GameMenuHandler != nullptr) GameMenuHandler->SetFocus(Editor);
}

// Exactly one receiver gets the name, by order of the tests. ShipyardBar only has to exist, while
// the others must be visible, and the war window gives way to a visible control bar. If no test
// holds, the name goes nowhere.
void Tgk_SelectTalkerForm::Confirm() {
  const std::string name = Editor->Text;
  const bool barShown = ControlBar != nullptr && ControlBar->Visible != 0;
  if (ShipyardBar != nullptr) {
    ShipyardBar->SetTalkTargetByName(name);
  } else if (ShipPanel != nullptr && ShipPanel->Visible != 0) {
    ShipPanel->SetTalkTargetByName(name);
  } else if (WarKindWindow != nullptr && WarKindWindow->Visible != 0 && !barShown) {
    WarKindWindow->SetTalkTargetByName(name);
  } else if (barShown) {
    ControlBar->SetWhisperTargetByName(true, name);
  }
}

void Tgk_SelectTalkerForm::OnEnter() {
  const int32_t x = GameMenuHandler != nullptr ? GameMenuHandler->MouseX : 0;
  const int32_t y = GameMenuHandler != nullptr ? GameMenuHandler->MouseY : 0;
  // Enter is passed on as a press of OK at the current mouse position, so it takes the button's
  // own path instead of calling Confirm directly.
  OkButton->MouseDown(0, x, y);
}

void Tgk_SelectTalkerForm::OpenPartnerList() { Tgk_PopForm::PopupAt(WhisperPartnersPop, 0, 0); }

void Tgk_SelectTalkerForm::Paint(Surface& target) {
  if (WidgetPics != nullptr && backgroundPic_ >= 0) WidgetPics->DrawPic(backgroundPic_, target, Left, Top, true);
  DrawWidgetText(target, {0, Left + 40, Top + 24, 0, 0x0841, 0, 200, 18, "请输入传音对象", true});
}

void Tgk_SelectTalkerForm::Render(Tgk_MenuHandler& h) { RenderSelfAndChildren(h); }

// The mouse position is turned into a picture position: with the window at 300, 150, a mouse at
// 310, 165 tests pixel 10, 15. Transparent parts do not belong to the window, and without pictures
// nothing is hit.
bool Tgk_SelectTalkerForm::HitTest(int32_t mx, int32_t my) {
  return WidgetPics != nullptr && WidgetPics->IsOpaqueAt(backgroundPic_, mx - Left, my - Top);
}
