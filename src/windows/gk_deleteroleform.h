// The shared confirmation of actions that cannot be undone: the player
// types the account password and the dark code, and OK sends the action's
// request with both (upper-cased) and frees the window. The kinds:
//   1 delete the own character      6 a scripted map-event action
//   2 leave the sect                7 give a child away to the system
//   3 delete life-skill levels      8 move the character to another server
//   4 self-castration               9 leave the sect (from item use)
//   5 leave the master
// Nothing is checked here: the server answers a wrong password or code.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "ui/gk_form.h"

class Tgk_PasswdEditor;
class Tgk_ModalButton;

class Tgk_DeleteRoleForm : public Tgk_Form {
 public:
  // Written into the editors once the texts were sent, so the secrets do
  // not stay on screen until the window is freed.
  static constexpr const char* PasswordFiller = "XXXXXXXXXXXX";
  static constexpr const char* DarkCodeFiller = "000000000000";

  Tgk_DeleteRoleForm();

  Tgk_PasswdEditor* Password = nullptr;
  Tgk_PasswdEditor* DarkCode = nullptr;
  Tgk_ModalButton* OkButton = nullptr;
  Tgk_ModalButton* CancelButton = nullptr;
  int32_t Kind = 0;
  std::string Prompt;

  // Lays the window out for the kind, empties both editors, sets the prompt
  // (an unknown kind keeps the last one) and focuses the password editor.
  void AskConfirm(int32_t kind);
  // Sends the kind's request, fills the editors with the fillers and queues
  // the window for freeing.
  void ConfirmClick();
  // The cancel button (which hides the window): both editors wiped; the
  // skill deletion window (kind 3) is freed with its request data.
  void CancelClick();

  void Paint(Surface& target) override;
  // The panel and its words are drawn under the editors and buttons.
  void Render(Tgk_MenuHandler& h) override { RenderSelfAndChildren(h); }

 private:
  int32_t backgroundPic_ = -1;
};

// The window; null until a caller creates it and after it freed itself.
extern Tgk_DeleteRoleForm* ConfirmWindow;

// Creates and registers the window when there is none, then asks.
void AskPasswordConfirm(int32_t kind);
