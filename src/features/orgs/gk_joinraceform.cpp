/*
 * Shows a race account and password in a modal window. ShowAccount stores the pair, Paint draws it
 * straight from the members, and Wipe overwrites and clears it before a new pair, on closing and
 * on destruction.
 */
#include "features/orgs/gk_joinraceform.h"

#include "ui/gk_menuhandler.h"
#include "ui/dialog_text.h"
#include "ui/widget_pics.h"
#include "ui/widget_text.h"

Tgk_JoinRaceForm* JoinRaceWindow = nullptr;

Tgk_JoinRaceForm::Tgk_JoinRaceForm() {
  SetBounds(300, 200, 196, 144);
  SetBorderWidth(8);
  UseBorderSet3();
  PicId = WidgetPics != nullptr ? WidgetPics->IndexOfPic("add004") : -1;
  Enabled = 1;
  OkButton = new Tgk_DoCloseButton(this);
  OkButton->SetBounds(64, 100, 48, 20);
  OkButton->SetPicture("yes001");
  OkButton->OnClick = [this] { CloseClick(); };
  SetVisible(false);
}

Tgk_JoinRaceForm::~Tgk_JoinRaceForm() {
  Wipe();
  if (JoinRaceWindow == this) JoinRaceWindow = nullptr;
}

void Tgk_JoinRaceForm::ShowAccount(const std::string& account, const std::string& password) {
  // The old pair is overwritten before the new one is copied in, so the arguments must not refer
  // to this form's own Account or Password.
  Wipe();
  Account = account;
  Password = password;
  if (GameMenuHandler == nullptr) {
    SetVisible(true);
    return;
  }
  GameMenuHandler->SetModal(true, this);
  GameMenuHandler->QueueShow(this);
}

void Tgk_JoinRaceForm::CloseClick() {
  SetVisible(false);
  if (GameMenuHandler != nullptr) {
    // The modal state is given up only when this form holds it, so another form's stays in place.
    if (GameMenuHandler->ModalForm == this) GameMenuHandler->SetModal(false, this);
    if (GameMenuHandler->Focus != nullptr && Contains(GameMenuHandler->Focus)) GameMenuHandler->Focus = nullptr;
  }
  Wipe();
}

void Tgk_JoinRaceForm::Wipe() {
  // Overwrite before letting go, so the texts do not linger in freed memory.
  for (std::string* s : {&Account, &Password}) {
    s->assign(s->size(), '\0');
    s->clear();
  }
}

void Tgk_JoinRaceForm::Paint(Surface& target) {
  DrawDialogBack(target, *this);
  const WidgetPoint o = GetClientOrigin();
  // Labels are placed from Left and Top but the values from the client origin, so a layout change
  // has to consider both.
  DrawWidgetText(target, {0, Left + 30, Top + 18, 0, 0x0841, 0, 142, 16, "报名成功！请记好帐号密码", true});
  DrawWidgetText(target, {0, Left + 20, Top + 62, 0, 0x0841, 0, 160, 16, "比赛帐号 ", true});
  DrawWidgetText(target, {0, Left + 20, Top + 84, 0, 0x0841, 0, 160, 16, "比赛密码 ", true});
  DrawWidgetText(target, {0, o.x + 84, o.y + 54, 0, 0x0841, 0, 128, 15, Account, true});
  DrawWidgetText(target, {0, o.x + 84, o.y + 76, 0, 0x0841, 0, 128, 15, Password, true});
}
