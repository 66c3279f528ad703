/*
 * Shows a modal warning and, on OK, moves on to the password confirmation. OpenCastrationWarning
 * reuses the form held by CastrationWarning or makes and registers a new one, and ShowModal then
 * raises it. Both buttons end in Close, which gives the held form up through the global, so the
 * next opening starts from a fresh one.
 */
#include "windows/qel_castrateinfo.h"

#include "text/character_form.h"
#include "ui/gk_button.h"
#include "ui/gk_menuhandler.h"
#include "ui/modal_close.h"
#include "ui/widget_pics.h"
#include "ui/widget_text.h"
#include "windows/gk_deleteroleform.h"

Tqel_CastrateInfo* CastrationWarning = nullptr;

namespace {

constexpr int32_t kSelfCastrationKind = 4;

Tgk_Button* CastrationButton(Tgk_GrBasic* parent, const char* picture, int32_t x) {
  auto* b = new Tgk_Button(parent);
  b->SetBounds(x, 126, 48, 20);
  b->SetPicture(picture);
  b->Enabled = 1;
  return b;
}

}  // namespace

Tqel_CastrateInfo::Tqel_CastrateInfo() {
  SetBounds(300, 200, 274, 184);
  SetBorderWidth(8);
  Enabled = 1;
  Background = WidgetPicIndex("cwugon1");
  const bool simplified = IsSimplifiedChinese(0);
  OkButton = CastrationButton(this, simplified ? "flw002s" : "flw002", 45);
  OkButton->OnClick = [this] { OkClick(); };
  CancelButton = CastrationButton(this, simplified ? "flw003s" : "flw003", 151);
  CancelButton->OnClick = [this] { Close(); };
}

void Tqel_CastrateInfo::ShowModal() {
  // Without a menu handler there is no modal state to take, so the form is merely made visible.
  if (GameMenuHandler == nullptr) return SetVisible(true);
  GameMenuHandler->ShowForm(this, true);
  GameMenuHandler->SetFocus(this);
  GameMenuHandler->SetModal(true, this);
}

void Tqel_CastrateInfo::Close() {
  // Only the instance held by the global takes the held-form path; another one is just hidden.
  if (CastrationWarning == this)
    CloseModalHeldForm(CastrationWarning);
  else
    SetVisible(false);
}

void Tqel_CastrateInfo::OkClick() {
  // The modal hold is given up before the password prompt opens, so the two never compete for it.
  if (GameMenuHandler != nullptr) GameMenuHandler->SetModal(false, this);
  AskPasswordConfirm(kSelfCastrationKind);
  Close();
}

void Tqel_CastrateInfo::Paint(Surface& target) {
  if (WidgetPics != nullptr && Background >= 0) WidgetPics->DrawPic(Background, target, Left, Top, true);
  DrawWidgetText(target, {0, Left + 65, Top + 60, 0, 0x0841, 0, 136, 20, "请慎重决定执行自宫后的后果及影响。", true});
}

void OpenCastrationWarning() {
  if (CastrationWarning == nullptr) {
    CastrationWarning = new Tqel_CastrateInfo();
    if (GameMenuHandler != nullptr) GameMenuHandler->AddForm(CastrationWarning);
  }
  CastrationWarning->ShowModal();
}
