#include "features/events/qz_kingform.h"

#include "ui/form_closing.h"

TQZ_KingForm* KingTeamWindow = nullptr;

void TQZ_KingForm::Refresh() {
  ++Refreshes;
  SetFormShown(this, true);
}
