// The second-password window: the player types a new password and the dark
// code twice each; Confirm tests them and sends them (type 88). The stage
// machine creates it hidden with the login window and frees it with its stage.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "ui/gk_form.h"

class Tgk_PasswdEditor;
class Tgk_Button;

class Tgk_DarkCodeForm : public Tgk_Form {
 public:
  static constexpr uint32_t ErrorShowMs = 2000;

  Tgk_DarkCodeForm();

  // Set once the texts were sent; further presses do nothing.
  uint8_t Busy = 0;
  // An error picture shows (ErrorPicName) since ErrorStart.
  uint8_t ErrorShown = 0;
  uint32_t ErrorStart = 0;
  std::string ErrorPicName;
  // New password, again, dark code, again.
  std::array<Tgk_PasswdEditor*, 4> Editors{};
  Tgk_Button* OkButton = nullptr;

  // Tests the four texts; the first failure shows its picture, otherwise the
  // stage machine keeps the new password and dark code and type 88 is sent.
  void Confirm();
  // Not empty, and no byte of 32 or less outside double-byte characters.
  static bool IsValidSecret(const std::string& text);
  // Shows the window and gives the focus to the first editor.
  void FocusFirstEditor();
  // Ends an error picture that showed longer than ErrorShowMs, then draws
  // the error picture centred on the window or else the background.
  void Paint(Surface& target) override;
  // While an error shows, the editors and the button are neither drawn nor
  // hit.
  void Render(Tgk_MenuHandler& h) override;

 protected:
  // Hovered on an opaque pixel of the picture it shows (the error picture
  // while one shows, else the background).
  bool HitTest(int32_t mx, int32_t my) override;
};
