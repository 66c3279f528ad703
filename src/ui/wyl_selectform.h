// The program-wide line chooser: a title line and lines to choose from. The
// line under the mouse becomes Chosen; a press while a line is chosen closes
// the chooser and answers (context, true, line index from 1).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ui/gk_form.h"
#include "ui/gk_textinputform.h"

struct ChoiceLine {
  std::string Text;
  int32_t X = 0;  // relative to the window's corner
  int32_t Y = 0;
  int32_t Width = 0;
  int32_t Height = 0;
  uint16_t Color = 0x0841;
};

using ChoiceAnswer = std::function<void(DialogContext context, bool ok, int32_t index)>;

class TWyl_SelectForm : public Tgk_Form {
 public:
  // At (300, 200), 194x195, hidden.
  TWyl_SelectForm();

  uint8_t Shown = 0;
  std::vector<ChoiceLine> Entries;
  uint8_t Chosen = 0;
  ChoiceAnswer OnChoose;
  DialogContext Context = nullptr;

  // Entry 0 is the title and cannot be chosen. A text wider than the window
  // takes two lines.
  void ShowChoices(const std::vector<std::string>& texts, ChoiceAnswer callback, DialogContext context);

  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& h) override;
  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
};

extern TWyl_SelectForm* SharedLineChooser;
