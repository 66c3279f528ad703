// The champion-king registration window: the contest's 20 team places with
// their captains and member counts (Tgk_StageCtrl::ChampionKingTeams). A
// party leader registers the party as a team, optionally with a password; a
// single player joins a team by its row or its captain's name (giving the
// password when the team has one), leaves the own team, or lists its
// members. The server keeps the teams and checks the passwords.
#pragma once

#include <cstdint>
#include <string>

#include "ui/gk_form.h"

class Tgk_Button;
class Tgk_CloseButton;
class Tgk_ScrollButton;

class TQZ_KingForm : public Tgk_Form {
 public:
  static constexpr int32_t kPlaces = 20;
  static constexpr int32_t kRows = 14;

  TQZ_KingForm();

  int32_t Offset = 0;
  int32_t Places = kPlaces;
  int32_t RowsShown = kRows;
  int32_t TeamsInUse = 0;
  int32_t SelectedRow = -1;
  // The place a password prompt is for.
  int32_t PromptPlace = 0;
  Tgk_CloseButton* CloseButton = nullptr;
  Tgk_Button* UpButton = nullptr;
  Tgk_Button* DownButton = nullptr;
  Tgk_ScrollButton* Thumb = nullptr;

  // Shows the table again (focused).
  void ShowTeams();
  void FormTeam();
  // Place 1..20, or 0 to ask for the captain's name.
  void JoinTeam(int32_t place);
  void LeaveTeam();
  void ShowMembers();
  void CloseForm();
  // The prompts' answers.
  void PasswordForTeam(bool ok, const std::string& password);
  void PasswordConfirmed(bool ok, const std::string& password);
  void CaptainNamed(bool ok, const std::string& name);
  void JoinPassword(bool ok, const std::string& password);
  void ScrollUp();
  void ScrollDown();

  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& handler) override;
  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;

 private:
  int32_t RowAt(int32_t x, int32_t y) const;
  void PlaceThumb();
  void ThumbMoved();
};

// The window; null while it is not open.
extern TQZ_KingForm* KingTeamWindow;
