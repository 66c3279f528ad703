// The players allowed to work in the own resource area (189/9), and the
// button that starts the choice of a further worker (the next press on a
// character authorises it). Modal; it closes once the choice is armed.
#pragma once

#include <string>
#include <vector>

#include "ui/gk_form.h"

class Tgk_Button;
class Tgk_CloseButton;

class Tqel_PermitWorkerForm : public Tgk_Form {
 public:
  // 238 x 200 at (300, 200).
  Tqel_PermitWorkerForm();
  std::vector<std::string> WorkerNames;
  Tgk_Button* PickButton = nullptr;
  Tgk_CloseButton* CloseButton = nullptr;
  // Focus and modal.
  void ShowForm();
  // The button: refused in a group ("组队中 无法授权"); otherwise cursor 6
  // and the next press on a character goes to the worker choice. The window
  // closes either way.
  void PickWorker();
  static void CloseForm();

  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& handler) override;

 private:
  int32_t Background = -1;
};

// The window; null while it is not open.
extern Tqel_PermitWorkerForm* PermitWindow;
