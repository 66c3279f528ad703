// The system menu: ten commands in two columns (online time, news, channel
// settings, clearing and switching the on-screen chat, music and sound on
// or off, password change, special settings, leaving the game) and a close
// button. The game stage makes it once, registers it hidden and keeps it in
// SystemWindow; the fifth side button shows it.
//
// What callers rely on:
// - Each command button queues the menu for hiding 250 ms after its press
//   and then runs its command; every command ends with AfterAction.
// - Leaving the game, on OK only: the stage's Leaving flag, the logout message (5),
//   the disconnect and the close of the main window, in that order. Cancel
//   changes nothing.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "ui/gk_button.h"
#include "ui/gk_closebutton.h"
#include "ui/gk_form.h"

class Tgk_SysForm : public Tgk_Form {
 public:
  static constexpr int32_t kButtons = 10;
  // At (150, 30), 523 x 458, hidden.
  Tgk_SysForm();

  int32_t Background = -1;
  std::array<Tgk_DoCloseButton*, kButtons> Buttons{};
  Tgk_CloseButton* CloseButton = nullptr;

  // The command of a button tag (2 x row for the left column, + 1 right).
  void RunCommand(int32_t tag);
  void ShowOnlineTime();
  void OpenNews();
  void OpenChannelSettings();
  void ClearScreenTalk();
  void ToggleScreenTalk();
  void OpenPasswordChange();
  void ToggleMusic();
  void ToggleSoundEffects();
  void OpenSpecialSettings();
  void AskLeaveGame();
  void OnLeaveAnswer(bool ok);
  void AfterAction();

  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& handler) override;
};

// The online-time line for a count of 75-second units.
std::string OnlineTimeText(int32_t units);
// The side button with tag 4: focus the system menu, hide the other four.
void OpenSystemMenu();

// The window; null outside the game.
extern Tgk_SysForm* SystemWindow;
