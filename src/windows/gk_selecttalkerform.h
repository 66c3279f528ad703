// The whisper-target name entry: a name typed here and confirmed becomes
// the whisper partner of the window that speaks (the ship panel, the war
// screen or the control bar). Its list button opens the whisper partners.
#pragma once

#include <cstdint>
#include <string>

#include "ui/gk_form.h"

class Tgk_Button;
class Tgk_Editor;
class Tgk_ModalButton;

class Tgk_SelectTalkerForm : public Tgk_Form {
 public:
  Tgk_SelectTalkerForm();
  Tgk_Editor* Editor = nullptr;
  Tgk_ModalButton* OkButton = nullptr;
  Tgk_ModalButton* CancelButton = nullptr;
  Tgk_Button* ListButton = nullptr;

  // Empties the name and gives it the focus, which shows the window.
  void ResetInput();
  // OK: hands the typed name to the first window that takes it.
  void Confirm();
  // Enter in the editor presses OK.
  void OnEnter();
  // The list button: the whisper partners pop up where they lie.
  void OpenPartnerList();

  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& handler) override;

 protected:
  bool HitTest(int32_t mx, int32_t my) override;

 private:
  int32_t backgroundPic_ = -1;
};

// The entry; null until the game stage makes it.
extern Tgk_SelectTalkerForm* WhisperTargetWindow;
