// Three small settings windows of the own character and the client:
// - Tgk_InpowerForm: how many tenths of the inner power are used (type 83);
// - Tgk_ChgPasswdForm: the account password change, confirmed with the
//   dark code (type 20);
// - Tgk_SpecialForm: 32 switches of the character (the server's ones sent as
//   type 36 pairs), the display mode of the next start and the automatic
//   relogin.
// Each is created on first use, registered with the window manager and kept
// in its global; the password window frees itself after sending.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "ui/gk_form.h"

class Tgk_ModalButton;
class Tgk_Button;
class Tgk_PasswdEditor;

// "一成功力".."十成功力", index tenths - 1.
extern const char* const InnerPowerRatioNames[10];

class Tgk_InpowerForm : public Tgk_Form {
 public:
  Tgk_InpowerForm();

  // The chosen ratio: tenths times 10 (10..100).
  uint8_t Choice = 100;
  Tgk_ModalButton* OkButton = nullptr;
  Tgk_ModalButton* CancelButton = nullptr;

  // The choice 1..10 whose rectangle holds the window-relative point, 0 none.
  static int ChoiceAt(int32_t x, int32_t y);
  void LoadRatio();
  // Sends and notes a changed ratio; the ratio in force sends nothing.
  void Apply();

  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& handler) override;
  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;

 private:
  int32_t mouseX_ = -1, mouseY_ = -1;
  int32_t backgroundPic_ = -1;
};

class Tgk_ChgPasswdForm : public Tgk_Form {
 public:
  Tgk_ChgPasswdForm();

  // Old password, new password, new password again, dark code.
  std::array<Tgk_PasswdEditor*, 4> Editors{};
  Tgk_Button* OkButton = nullptr;
  Tgk_ModalButton* CancelButton = nullptr;

  // Empties the editors and focuses the first (which shows the window).
  void Reset();
  // Refuses a new password with a byte outside 32..126 or one that differs
  // from its repetition (emptying both); otherwise sends and frees itself.
  void Submit();

  void Paint(Surface& target) override;
  // The panel and its words are drawn under the editors and buttons.
  void Render(Tgk_MenuHandler& h) override { RenderSelfAndChildren(h); }

 private:
  int32_t backgroundPic_ = -1;
};

class Tgk_SpecialForm : public Tgk_Form {
 public:
  static constexpr int OptionCount = 32;
  static constexpr const char* FullScreenText = "全萤幕模式";
  static constexpr const char* WindowText = "视窗模式";
  static constexpr const char* ModeChangeMessage = "您的显示模式将会在下次执行时变更";

  Tgk_SpecialForm();

  // Options 1..32 at index 1..32 (0 unused): the working copy.
  std::array<uint8_t, OptionCount + 1> Options{};
  Tgk_ModalButton* OkButton = nullptr;
  Tgk_ModalButton* CancelButton = nullptr;

  static int OptionAt(int32_t x, int32_t y);
  // The label of an option for its state (set or clear).
  static std::string OptionLabel(int option, bool set);
  // The 24 bytes of the server's switches, in their fixed order.
  std::string SwitchText() const;

  void LoadOptions();
  void StoreOptions();
  void Open();
  // Flips an option with its follow-ups (relogin password, resource filter,
  // display mode).
  void Toggle(int option);
  void Apply();

  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& handler) override;
  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;

 private:
  int32_t mouseX_ = -1, mouseY_ = -1;
  int32_t backgroundPic_ = -1;
};

// The display mode of the next start (1 full screen, 0 window): read from
// and written to the program's start file by the main window.
extern uint8_t FullScreenFlag;
// "全萤幕模式" or "视窗模式", as the special-settings window shows it.
extern std::string DisplayModeText;
// Opens the resource filter page of the child menu (option 26); set by the
// game, absent in tests.
extern std::function<void()> OpenResourceFilter;

extern Tgk_InpowerForm* InnerPowerWindow;
extern Tgk_ChgPasswdForm* PasswordWindow;
extern Tgk_SpecialForm* SpecialWindow;

// The command bar's and system menu's openers: create and register the
// window when there is none, then load and show it.
void OpenInnerPowerWindow();
void OpenPasswordWindow();
void OpenSpecialWindow();
