// The choice lists opened by kind (weapon attributes, arts to pair with
// them, treasure uses, memory points, ...). Item use, scene effects, NPC
// clicks, the command bar and the event handlers ask for a kind here; the
// kinds read the own role and the game's tables, so the game registers the
// builder (windows/choice_kinds.h) at start-up and the toolkit only routes.
#pragma once

#include <functional>
#include <string>

struct ChoicePopupRequest {
  int Flag = 0;
  int Kind = 0;
  std::string Data;
};

// The last list asked for with flag 0; Kind 0 when none.
extern ChoicePopupRequest PendingChoicePopup;

// Builds and shows the list of a kind 1..46; unset, nothing is shown.
extern std::function<void(int kind, const std::string& data)> ChoicePopupBuilder;

// Only flag 0 does anything. Kinds 0, 30, 31 and above 46 show nothing.
void ShowChoicePopupByKind(int flag, int kind, const std::string& data);
