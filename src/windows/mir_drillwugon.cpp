#include "windows/mir_drillwugon.h"

#include "chars/gk_role.h"
#include "ui/gk_cursor.h"
#include "ui/gk_menuhandler.h"

TMir_DrillWugon* DrillWugonForm = nullptr;

void TMir_DrillWugon::CloseButtonClick() {
  if (OwnRole != nullptr) OwnRole->PracticeFlag = 0;
  if (GameCursor != nullptr) GameCursor->SetMode(0);
  if (GameMenuHandler != nullptr) GameMenuHandler->RemoveForm(this);
  if (DrillWugonForm == this) DrillWugonForm = nullptr;
  delete this;
}
