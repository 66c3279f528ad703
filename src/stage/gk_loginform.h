// The login window of the login stage: the account and password editors and
// the login, reset and close buttons. The stage machine creates it when it
// enters the login stage and frees it when the stage is left.
//
// What callers rely on:
// - A press of the login button checks both texts (upper-cased) and hands
//   accepted ones to the stage machine: the first accepted press connects,
//   every later one only queues the login request again.
// - While an attempt is under way (Busy) further presses do nothing; the
//   callback of a refusal message (ResetAfterMessage) ends the attempt.
// - The password never stays in the window after a press: the editor and
//   every copy are wiped; nothing here logs either text.
#pragma once

#include <cstdint>
#include <string>

#include "ui/gk_button.h"
#include "ui/gk_editor.h"
#include "ui/gk_form.h"

class Tgk_LoginForm : public Tgk_Form {
 public:
  static constexpr int32_t MaxTextBytes = 10;
  static constexpr size_t MinAccountBytes = 4;
  static constexpr size_t MinPasswordBytes = 5;
  static constexpr size_t KeptAddressChars = 15;

  // Builds the window hidden at (105, 170), 591 x 284, fills the editors from
  // the command line's account and password and looks at the login file.
  Tgk_LoginForm();

  Tgk_Button* LoginButton = nullptr;
  Tgk_Button* ResetButton = nullptr;
  Tgk_DoCloseButton* CloseButton = nullptr;
  Tgk_Editor* AccountEditor = nullptr;
  Tgk_PasswdEditor* PasswordEditor = nullptr;
  uint8_t Busy = 0;
  // The code of the last refusal, written by the login answer.
  uint8_t LastRefusalCode = 0;
  // Accepted presses since the window was made.
  int32_t Attempts = 0;
  int32_t BackgroundPic = -1;

  void SetCredentials(const std::string& account, const std::string& password);
  void Login();
  // Refills the account after a refusal for an unknown account (code 2),
  // empties the password and focuses the account editor.
  void Reset();
  void ResetAfterMessage();
  // The close button (after its press delay): the client ends, nothing sent.
  void CloseClicked();

  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& h) override { RenderSelfAndChildren(h); }

  // ASCII letters upper-cased; the second byte of a double-byte (GBK)
  // character is left as it is.
  static std::string UpperCase(const std::string& text);

 private:
  void Refuse(const char* text);
};
