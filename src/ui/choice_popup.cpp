/*
 * Routes a request for a choice list to the registered builder, remembering it first even when its
 * kind shows nothing.
 */
#include "ui/choice_popup.h"

ChoicePopupRequest PendingChoicePopup;
std::function<void(int kind, const std::string& data)> ChoicePopupBuilder;

void ShowChoicePopupByKind(int flag, int kind, const std::string& data) {
  if (flag != 0) return;
  PendingChoicePopup = {flag, kind, data};
  if (kind <= 0 || kind > 46 || kind == 30 || kind == 31) return;
  if (ChoicePopupBuilder) ChoicePopupBuilder(kind, data);
}
