// The champion-king teams window: the twenty teams with their members
// (Tgk_StageCtrl::KingTeams), drawn from the stage's table.
#pragma once

#include <cstdint>

#include "ui/gk_form.h"

class TQZ_KingForm : public Tgk_Form {
 public:
  // Times the window took the table again.
  int32_t Refreshes = 0;
  // Takes the stage's team table again and shows it.
  void Refresh();
};

// The window; null while it is not open.
extern TQZ_KingForm* KingTeamWindow;
