// The equipment-kind chooser on screen: the chosen kind's name, the button
// that unfolds the kind list, the unfolded list and OK / Cancel. The state
// is the chooser's (ComposeKindWindow()); this form draws it and passes the
// presses on. OK opens the composing window with the chosen kind.
#pragma once

#include <cstdint>

#include "ui/gk_form.h"
#include "ui/gk_listbox.h"

class Tgk_Button;
class Tgk_Label;

// The unfolded kind list: nothing is drawn or pressed while the chooser's
// list is folded. Row i sits at (left + 20, top + 15 + i x 18).
class TTev_ListBox2 : public Tgk_ListBox {
 public:
  static constexpr int32_t kRowPitch = 18;
  explicit TTev_ListBox2(Tgk_GrBasic* parent);

  int32_t Background = -1;
  // The row under (x, y) (screen pixels), -1 none.
  int32_t RowAt(int32_t x, int32_t y) const;
  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& handler) override;
  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
};

class TTev_ComposeKindForm : public Tgk_Form {
 public:
  // At (350, 150), 205 x 142, hidden.
  TTev_ComposeKindForm();
  ~TTev_ComposeKindForm() override;

  int32_t Background = -1;
  Tgk_Label* KindLabel = nullptr;
  TTev_ListBox2* KindList = nullptr;
  Tgk_Button* OkButton = nullptr;
  Tgk_Button* CancelButton = nullptr;
  Tgk_Button* DropButton = nullptr;

  // Per frame: follows the chooser's visibility, rows and chosen kind.
  void Tick();
  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& handler) override;
};

// The form; null until the first opening.
extern TTev_ComposeKindForm* ComposeKindForm;
