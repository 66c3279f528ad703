// The choice of the system (sun, moon or star) of one crafting skill to
// practise: a line per system the role has; choosing one opens the
// composing window on that system's practice products.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "ui/gk_form.h"

class Tgk_CloseButton;

class TB_PracticeSKillForm : public Tgk_Form {
 public:
  // At (250, 100), 238 x 150, for the skill (2, 3, 4, 7 or 8).
  explicit TB_PracticeSKillForm(uint8_t skill);
  uint8_t Skill = 0;
  // The choice lines of systems 1..3 in screen pixels; a system the role
  // lacks keeps an empty text and a zero rectangle.
  struct Line {
    std::string Text;
    int32_t Left = 0, Top = 0, Width = 0, Height = 0;
    bool Contains(int32_t x, int32_t y) const { return x >= Left && x < Left + Width && y >= Top && y < Top + Height; }
  };
  std::array<Line, 3> Lines;
  Tgk_CloseButton* CloseButton = nullptr;
  int32_t Background = -1;

  // The command bar's opening: refused ("职业不符") unless the role has the
  // skill in some system; else Open and Show.
  static void OpenForSkill(uint8_t skill);
  // Creates and registers the window for the skill unless one exists.
  static void Open(uint8_t skill);
  // Shows it focused and modal.
  static void Show();
  static void CloseForm();
  // The line of the text: at level 100 of its system only a notice (the
  // window stays); else the composing window opens on the system's practice
  // products and this window closes.
  void ChooseLine(const std::string& text);
  // The line texts and product groups of a skill by system (null, 0 for a
  // skill without practice).
  static const char* LineText(uint8_t skill, int32_t category);
  static uint16_t ProductGroup(uint8_t skill, int32_t category);

  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& handler) override;
  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
};

// The window; null while it is not open.
extern TB_PracticeSKillForm* PracticeSkillWindow;
