// The game-master panel and its lists.
//
// VRN_GMForm: a scrolling list of 22 commands, labelled by the own id's set
// (A, B, C; none outside 70..400). Choosing a row asks for the command's
// arguments through the prompts and sends the game-master request (115 in
// most cases). VRN_LockForm (locked accounts) and VRN_ShowAtrForm (player
// attributes or the players of the own map) are read-only lists filled by
// the server's answers; a row of the attribute view opens the special-
// function choice TDOV_SelForm (jump to the player or watch its battle).
//
// What callers rely on:
// - Rights follow the own id only (no workstation exception); the server
//   judges every request all the same.
// - CommandText (a name typed for commands 8 and 14) stays until the panel
//   is freed: every later SendGmCommand carries it.
// - Codes 13 and 14 send PendingTargetId as it is (0 before any command
//   set it); the battle-number prompt sends the inspect request also when
//   cancelled (with 0xFFFF); a quantity above 255, days above 255, an item
//   number above 65,535 or lock minutes above 65,535 end the chain without
//   a request.
// - Codes 9 and 16 send at once and free the panel; the next F9 builds a
//   fresh one.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/gk_form.h"

class Tgk_Button;
class Tgk_CloseButton;
class Tgk_ScrollButton;
class Tgk_TextInputForm;

// The scrolling list the panel, the lock list and the attribute view share:
// 12 rows of 21 pixels from y 80, a thumb between 78 and height - 50.
class GmScrollList : public Tgk_Form {
 public:
  static constexpr int32_t kRows = 12;
  GmScrollList(int32_t closeLeft);
  ~GmScrollList() override;

  std::vector<std::string> Lines;
  int32_t Count = 0;
  // The index of the first shown row (0..Count - 12).
  int32_t FirstRow = 0;
  int32_t VisibleRows = 0;
  int32_t Selected = -1;
  std::string Title;
  Tgk_CloseButton* CloseButton = nullptr;
  Tgk_Button* UpButton = nullptr;
  Tgk_Button* DownButton = nullptr;
  Tgk_ScrollButton* Thumb = nullptr;

  // Count from the lines (or the given count, never above them), FirstRow
  // kept (lowered to fit), focused and modal.
  void Open(int32_t count = -1);
  void ScrollUp();
  void ScrollDown();
  void PlaceThumb();
  void ThumbDragged();
  // The shown row (0..VisibleRows - 1) under a screen point, -1 for none.
  int32_t RowAt(int32_t x, int32_t y) const;
  virtual void RowChosen(int32_t index) { (void)index; }

  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& handler) override;
  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;

 protected:
  int32_t background_ = -1;
  int32_t track_ = -1;
  int32_t titleSize_ = 0;
};

class VRN_GMForm : public GmScrollList {
 public:
  static constexpr int32_t kCommands = 22;
  // The labels by the own id (empty outside 70..400).
  static std::vector<std::string> LabelsFor(int32_t ownId);
  // The command code of a row 1..22.
  static uint8_t CodeOfRow(int32_t row);
  // Whether the own id may choose the row (false: "无此权限" or nothing).
  enum class Right { Allowed, Refused, Silent };
  static Right RightOf(int32_t ownId, int32_t row);

  VRN_GMForm();
  ~VRN_GMForm() override;

  int32_t CommandCount = 0;
  uint8_t Command = 0;
  std::string CommandText;
  int32_t JumpTargetId = 0;
  int32_t MonitorTargetId = 0;
  int32_t MonitorMinutes = 0;
  int32_t ItemTargetId = 0;
  int32_t SelectedPlayerId = 0;
  bool MonitorCapable = false;

  void ChooseCommand(int32_t index);
  void RowChosen(int32_t index) override { ChooseCommand(index); }
  void ListScenePlayers();
  // The prompt answers.
  void IdEntered(bool ok, int32_t id);
  void LockMinutesEntered(bool ok, int32_t minutes);
  void NewNameEntered(bool ok, const std::string& name);
  void JailDaysEntered(bool ok, int32_t days);
  void ValueEntered(bool ok, int32_t id);
  void ItemNumberEntered(bool ok, int32_t number);
  void QuantityEntered(bool ok, int32_t quantity);
  void OrgNameEntered(bool ok, const std::string& name);
  void PlayerNameEntered(bool ok, const std::string& name);
  void MonitorMinutesEntered(bool ok, int32_t minutes);
  void WatchIdEntered(bool ok, int32_t id);
  void BattleNumberEntered(bool ok, int32_t number);

 private:
  void AskId(void (VRN_GMForm::*answer)(bool, int32_t), const char* prompt = "请输入玩家ID", int instance = 1);
  void AskName(void (VRN_GMForm::*answer)(bool, const std::string&), const char* prompt, int instance = 1);
  Tgk_TextInputForm* Prompt(int instance);
  std::array<Tgk_TextInputForm*, 3> prompts_{};
};

class VRN_LockForm : public GmScrollList {
 public:
  VRN_LockForm();
};

class VRN_ShowAtrForm : public GmScrollList {
 public:
  VRN_ShowAtrForm();
  void RowChosen(int32_t index) override;
};

class TDOV_SelForm : public Tgk_Form {
 public:
  static constexpr const char* kChoices[2] = {"1.跳到玩家身边", "2.观战"};
  TDOV_SelForm();
  Tgk_Button* CloseButton = nullptr;
  void Open();
  void Close();
  // The choice whose rectangle holds the point (the later one when both), -1.
  int32_t ChoiceAt(int32_t x, int32_t y) const;
  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& handler) override;
  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;

 private:
  int32_t background_ = -1;
};

// The windows; null until made and after they are freed.
extern VRN_GMForm* GmPanel;
extern VRN_LockForm* GmLockList;
extern VRN_ShowAtrForm* GmAttributeView;
extern TDOV_SelForm* GmChoiceWindow;
// The prompt chains' shared values (they live for the program).
extern int32_t PendingTargetId;
extern uint16_t PendingItemNumber;
// The game master's transparent ground (read by the map drawing).
extern uint8_t GmGroundSwitch;
// The main window's monitor switch: command 15 is sent again every
// MonitorMinutes while it is on.
extern uint8_t GmMonitorSwitch;

// F9: makes the panel when none exists (registered), switches monitoring
// off and opens it.
void OpenGmPanel();
// Frees the panel (hidden, taken out of the window manager).
void FreeGmPanel();
// The answers' lists: fills (making the window when missing) and opens.
void FillGmLockList(const std::vector<std::string>& lines);
// The player record scrolls over its first `count` lines only (the record
// lists every item slot; the server's count says how many carry meaning).
void FillGmAttributeView(const std::vector<std::string>& lines, int32_t count = -1);
// Frees the three lists and the panel (leaving the game).
void FreeGmWindows();
