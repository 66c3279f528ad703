// The composing window on screen: the page of product rows, the
// requirement lines of the chosen product, the compose, automatic-compose
// and close buttons and the two page buttons. The state and the checks are
// the composing window's (ComposeWindow()); this form draws them, passes
// the presses on and ends the cursor's composing action after its 2,500 ms
// so that automatic composing takes its next step.
#pragma once

#include <cstdint>

#include "ui/gk_form.h"

class Tgk_Button;

class TTev_ComposeWindowForm : public Tgk_Form {
 public:
  // At (290, 64), 400 x 360, hidden.
  TTev_ComposeWindowForm();
  ~TTev_ComposeWindowForm() override;

  int32_t Background = -1;
  Tgk_Button* ComposeButton = nullptr;
  Tgk_Button* AutoButton = nullptr;
  Tgk_Button* CloseButton = nullptr;
  Tgk_Button* PageUpButton = nullptr;
  Tgk_Button* PageDownButton = nullptr;
  // The tick at which the cursor's composing action began (0 none).
  uint32_t ActionStart = 0;

  // Per frame: follows the composing window's visibility and ends the
  // composing action after its time.
  void Tick();
  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& handler) override;
  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
};

// The form; null until the first opening.
extern TTev_ComposeWindowForm* ComposeWindowForm;

// Opens composing for a tool: form 1 the kind chooser, form 2 the product
// list of the key; the tool becomes the role's compose tool.
void OpenComposing(int32_t form, uint16_t tool, uint16_t key);
// Lets the item-use rows open composing, unless a window hook is set
// already.
void InstallComposeOpeners();
