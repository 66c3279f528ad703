// The fee input of a headquarters' holy beast: the organisation's leader
// sets the amount paid per feeding unit (1..10,000). Reached by the command
// bar's organisation command once it checked the leader and the
// headquarters.
#pragma once

#include <cstdint>
#include <string>

#include "ui/gk_button.h"
#include "ui/gk_editor.h"
#include "ui/gk_form.h"

class TInputEditForm : public Tgk_Form {
 public:
  static constexpr int64_t kMaxFee = 10000;
  // At (300, 200), 194 x 133, hidden until FocusEditor.
  TInputEditForm();

  Tgk_Button* OkButton = nullptr;
  Tgk_Button* CancelButton = nullptr;
  Tgk_Editor* Editor = nullptr;

  // Shows the window, focuses the editor and makes the window modal.
  void FocusEditor();
  static bool IsDigits(const std::string& text);
  // Empty: notice and refocus; not digits: the editor emptied silently;
  // 0: nothing; above 10,000: notice and emptied; else the fee request
  // (0x9B 0x20 fee as 4 bytes) and close.
  void OkClick();
  void EditorEnter() { OkClick(); }
  void Close();

  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& handler) override;
};

// Creates and registers the window when there is none, then focuses it.
void OpenFeeInput();

// The open window; null while none.
extern TInputEditForm* FeeInputWindow;
