#include "features/events/mir_bonus.h"

#include "ui/gk_menuhandler.h"

TMir_Bonus* BonusChooser = nullptr;

TMir_Bonus::TMir_Bonus() { SetVisible(false); }

void TMir_Bonus::OpenMode(int32_t mode, const std::string& text) {
  Mode = mode;
  Text = text;
  if (GameMenuHandler != nullptr) GameMenuHandler->ShowForm(this, true);
}

bool OpenBonusChooser(int32_t mode, const std::string& text) {
  if (BonusChooser != nullptr) return false;
  BonusChooser = new TMir_Bonus();
  if (GameMenuHandler != nullptr) GameMenuHandler->AddForm(BonusChooser);
  BonusChooser->OpenMode(mode, text);
  return true;
}
