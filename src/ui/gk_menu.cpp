/*
 * Defines the shared window manager pointer and unlists the first matching form.
 */
#include "ui/gk_menu.h"

#include <algorithm>

Tgk_MenuHandler* GameMenuHandler = nullptr;

void Tgk_MenuHandler::RemoveForm(Tgk_Form* form) {
  const auto it = std::find(Forms.begin(), Forms.end(), form);
  if (it != Forms.end()) Forms.erase(it);
}
