// The workers authorised in the own resource area. Least window: the names
// listed and a close button.
#pragma once

#include <string>
#include <vector>

#include "ui/gk_form.h"

class Tgk_CloseButton;

class Tqel_PermitWorkerForm : public Tgk_Form {
 public:
  Tqel_PermitWorkerForm();
  std::vector<std::string> Names;
  Tgk_CloseButton* CloseButton = nullptr;
  void ShowList();
  static void CloseForm();

  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& handler) override;
};

// The window; null while it is not open.
extern Tqel_PermitWorkerForm* WorkerListWindow;
