// The choice lists opened by kind (weapon attributes, arts to pair with
// them, ...). Grown in place with the shared dialogs; so far a request is
// kept for the list to show.
#pragma once

#include <string>

struct ChoicePopupRequest {
  int Flag = 0;
  int Kind = 0;
  std::string Data;
};

// The last list asked for; Kind 0 when none.
extern ChoicePopupRequest PendingChoicePopup;

void ShowChoicePopupByKind(int flag, int kind, const std::string& data);
