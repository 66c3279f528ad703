#include "ui/choice_popup.h"

ChoicePopupRequest PendingChoicePopup;

void ShowChoicePopupByKind(int flag, int kind, const std::string& data) { PendingChoicePopup = {flag, kind, data}; }
