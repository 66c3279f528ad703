// The stall style chooser: one of ten carpets and one of sixteen merchant
// figures for the second portable stall. Its OK sends the set-up request
// (160/45 with both styles) and hides it; Cancel hides it. Created on first
// use, held by StallStyleChooser, kept until the game stage ends.
//
// What callers rely on:
// - ShowChooser (c, f) shows it focused and modal on the styles (kept
//   within their counts), the arrows enabled by the styles' ends.
// - A next arrow pressed at the last style only disables itself; reaching
//   the last style leaves it enabled (the previous arrow alike at style 1).
// - Only the chosen figure is drawn; it plays the actions 2, 4, 3, 2, ...
//   changing after 7 steps of more than 100 ms of game time.
#pragma once

#include <cstdint>

#include "ui/gk_form.h"
#include "windows/arrow_selector.h"

class Tgk_Button;

class TDov_FaceOffForm2 : public Tgk_Form {
 public:
  static constexpr uint8_t CarpetCount = 10, FigureCount = 16;
  TDov_FaceOffForm2();
  uint8_t CarpetStyle = 1, FigureStyle = 1;
  // The action passed to the sprite engine, its frame and the game tick of
  // the last step.
  uint8_t Action = 2;
  uint8_t Frame = 0;
  uint32_t LastStep = 0;
  ArrowSelector CarpetSelector;
  ArrowSelector FigureSelector;
  Tgk_Button* OkButton = nullptr;
  Tgk_Button* CancelButton = nullptr;

  void ShowChooser(uint8_t carpet, uint8_t figure);
  void PrevCarpet();
  void NextCarpet();
  void CarpetThumbMoved();
  void PlaceCarpetThumb();
  void PrevFigure();
  void NextFigure();
  void FigureThumbMoved();
  void PlaceFigureThumb();
  void OkClick();
  void CancelClick();
  // The sprite code of a figure style: the merchant figures 11..18 and
  // 138..145.
  static uint8_t FigureCode(uint8_t style) { return static_cast<uint8_t>(style <= 8 ? style + 10 : style + 129); }
  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& handler) override;
};

extern TDov_FaceOffForm2* StallStyleChooser;
// Creates and registers the chooser when absent, then opens it.
void OpenStallStyleChooser(uint8_t carpet, uint8_t figure);
