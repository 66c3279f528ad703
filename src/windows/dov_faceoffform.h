// The child's look chooser: a new face and figure for the own child, picked
// with two arrow selectors over a face picture and the child's animated
// figure. The child menu opens it when the child's look item is used; OK
// sends the choice (145 with kind 2), OK and Cancel hide it. Created once,
// held by ChildLookChooser.
//
// What callers rely on:
// - Faces run 1..4, or 128..132 with bit 7 set; figures 1..8 without 5, or
//   128..134 without 131. A value stays in the range it was opened in.
// - The next figure from 4 is 6 and from 130 is 132; a thumb at the place
//   of 5 (131) gives 4 (130).
// - The figure plays a standing loop: after a pause it acts (actions 4..6)
//   and settles back (3, then 2); the figures 1, 2 and 128 take longer and
//   act at random.
#pragma once

#include <cstdint>

#include "ui/gk_form.h"
#include "windows/arrow_selector.h"

class Tgk_Button;

class TDov_FaceOffForm : public Tgk_Form {
 public:
  TDov_FaceOffForm();
  uint8_t Face = 1;
  uint8_t Figure = 1;
  // The mode the opener passes (2: the own child); kept for the opener.
  uint8_t Mode = 0;
  uint8_t Action = 2;
  uint8_t Frame = 0;
  uint32_t LastStep = 0;
  int32_t Background = -1;
  ArrowSelector FaceSelector;
  ArrowSelector FigureSelector;
  Tgk_Button* OkButton = nullptr;
  Tgk_Button* CancelButton = nullptr;

  void ShowChooser(uint8_t face, uint8_t figure, uint8_t mode);
  void NextFace();
  void PrevFace();
  void FaceThumbMoved();
  void PlaceFaceThumb();
  void NextFigure();
  void PrevFigure();
  void FigureThumbMoved();
  void PlaceFigureThumb();
  void OkClick();
  void CancelClick();
  // The range of a face or figure value: the girls' with bit 7 set.
  static uint8_t RangeMin(uint8_t v) { return (v & 0x80) != 0 ? 128 : 1; }
  static uint8_t FaceMax(uint8_t face) { return (face & 0x80) != 0 ? 132 : 4; }
  static uint8_t FigureMax(uint8_t figure) { return (figure & 0x80) != 0 ? 134 : 8; }
  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& handler) override;
};

extern TDov_FaceOffForm* ChildLookChooser;
// Creates and registers the chooser when absent, then opens it.
void OpenChildLookChooser(uint8_t face, uint8_t figure, uint8_t mode);
