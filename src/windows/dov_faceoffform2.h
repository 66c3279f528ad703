// The stall style chooser: one of ten carpets and one of sixteen merchant
// figures for the second portable stall. Its OK sends the set-up request
// (160/45 with both styles) and hides it; Cancel hides it. Created on first
// use, held by StallStyleChooser, kept until the game stage ends.
#pragma once

#include <cstdint>

#include "ui/gk_form.h"

class Tgk_Button;

class TDov_FaceOffForm2 : public Tgk_Form {
 public:
  static constexpr uint8_t CarpetCount = 10, FigureCount = 16;
  TDov_FaceOffForm2();
  uint8_t CarpetStyle = 1, FigureStyle = 1;
  Tgk_Button* PrevCarpet = nullptr;
  Tgk_Button* NextCarpet = nullptr;
  Tgk_Button* PrevFigure = nullptr;
  Tgk_Button* NextFigure = nullptr;
  Tgk_Button* OkButton = nullptr;
  Tgk_Button* CancelButton = nullptr;

  // Shown focused and modal on the given styles (kept within their counts).
  void OpenChooser(uint8_t carpet, uint8_t figure);
  void StepCarpet(int32_t by);
  void StepFigure(int32_t by);
  void OkClick();
  void CancelClick();
  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& handler) override { RenderSelfAndChildren(handler); }
};

extern TDov_FaceOffForm2* StallStyleChooser;
// Creates and registers the chooser when absent, then opens it.
void OpenStallStyleChooser(uint8_t carpet, uint8_t figure);
