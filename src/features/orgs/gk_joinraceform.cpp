#include "features/orgs/gk_joinraceform.h"

#include "ui/gk_menuhandler.h"
#include "ui/widget_pics.h"

Tgk_JoinRaceForm* JoinRaceWindow = nullptr;

Tgk_JoinRaceForm::Tgk_JoinRaceForm() {
  SetBounds(300, 200, 196, 144);
  SetBorderWidth(8);
  UseBorderSet3();
  PicId = WidgetPics != nullptr ? WidgetPics->IndexOfPic("add004") : -1;
  Enabled = 1;
  OkButton = new Tgk_DoCloseButton(this);
  OkButton->SetBounds(64, 98, 48, 20);
  OkButton->SetPicture("yes001");
  OkButton->OnClick = [this] { CloseClick(); };
  SetVisible(false);
}

Tgk_JoinRaceForm::~Tgk_JoinRaceForm() {
  Wipe();
  if (JoinRaceWindow == this) JoinRaceWindow = nullptr;
}

void Tgk_JoinRaceForm::ShowAccount(const std::string& account, const std::string& password) {
  Wipe();
  Account = account;
  Password = password;
  // One text per line: the line is as wide as one of the fixed texts.
  SetCaption(Account + Password);
  place_ = LayoutDialogText(Caption, static_cast<int32_t>(TextLength));
  if (GameMenuHandler != nullptr)
    GameMenuHandler->QueueShow(this);
  else
    SetVisible(true);
}

void Tgk_JoinRaceForm::CloseClick() {
  SetVisible(false);
  Wipe();
}

void Tgk_JoinRaceForm::Wipe() {
  // Overwrite before letting go, so the texts do not linger in freed memory.
  for (std::string* s : {&Account, &Password, &Caption}) {
    s->assign(s->size(), '\0');
    s->clear();
  }
}

void Tgk_JoinRaceForm::Paint(Surface& target) {
  DrawDialogBack(target, *this);
  DrawDialogText(target, *this, place_, Caption, static_cast<int32_t>(TextLength));
}
