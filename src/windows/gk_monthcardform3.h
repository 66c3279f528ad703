// The real-name registration window that a login refusal (code 7) opens:
// the player types the legal name and the 18-character identity number,
// the client checks the number's form and the player's age and sends both
// (message 1/1). The server answers with login codes 50..56.
//
// What callers rely on:
// - Both editors are emptied whenever the window is shown or hidden, and
//   after every submission: a name or number never outlives one attempt,
//   and neither is logged.
// - A malformed entry or a minor is told and nothing is sent.
#pragma once

#include <functional>
#include <string>

#include "ui/gk_form.h"

class Tgk_Editor;
class Tgk_PasswdEditor;
class Tgk_ModalButton;
class Tgk_Button;

class Tgk_MonthCardForm3 : public Tgk_Form {
 public:
  static constexpr const char* Title = "网络游戏防沉迷登记系统";
  static constexpr const char* BadEntryText = "您所提供的认证资讯不规范";
  static constexpr const char* MinorText =
      "很抱歉，您属于未成年人，无法继续游戏，游戏即将结束。请您好好学习，天天向上。";

  // At (242, 188), 254 x 240, hidden.
  Tgk_MonthCardForm3();

  Tgk_Editor* NameEditor = nullptr;
  Tgk_PasswdEditor* NumberEditor = nullptr;
  Tgk_ModalButton* OkButton = nullptr;
  Tgk_Button* ResetButton = nullptr;

  // Empties both editors, shows, raises and focuses the window, focuses the
  // name editor and makes the window modal.
  void ShowForm();
  // Empties both editors, ends the modal state and hides the window.
  void HideForm();
  void Reset() { ShowForm(); }
  void Submit();
  void FocusIdEditor();
  void FocusNameEditor();
  // The old name of ShowForm, kept for the login's callers.
  void Reopen() { ShowForm(); }

  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& handler) override;

 private:
  void WipeEditors();
  int32_t backgroundPic_ = -1;
};

// The window while it exists; null when closed.
extern Tgk_MonthCardForm3* RealNameWindow;

// Creates and registers the window when there is none, then shows it.
void ShowRealNameForm();
// The registration message: 1, 1, the name's length (2), the name, the
// number's length (2), the number; both upper-cased, then without blanks
// and lower-cased.
std::string RealNameMessage(const std::string& name, const std::string& number);
