#include "windows/gk_monthcardform3.h"

#include "ui/gk_menuhandler.h"

Tgk_MonthCardForm3* MonthCardForm3 = nullptr;

Tgk_MonthCardForm3::Tgk_MonthCardForm3() { SetVisible(false); }

void Tgk_MonthCardForm3::Reopen() {
  if (GameMenuHandler == nullptr) return;
  GameMenuHandler->ShowForm(this, true);
  GameMenuHandler->SetModal(true, this);
}
