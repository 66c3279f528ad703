// The appearance chooser: a face code (the head portrait) and a hair code
// (the figure) picked with step buttons and sliders, OK sends the choice.
// Opened with a reply tag: 0 by a scripted event, 1 by the appearance item,
// 3 by the third rebirth's option (sent as 1).
//
// What callers rely on:
// - Codes below the female base (128, 138 for merchants) are male; hair 5
//   and 131 are never chosen.
// - After the third rebirth the hairs 9..14 and 135..140 stand for the
//   figures 20..25 and 146..151: those are what the preview shows and OK
//   sends.
// - OK and Cancel close the chooser and free it (through the window
//   manager's queue); FaceChooserWindow is then null.
#pragma once

#include <cstdint>

#include "ui/gk_button.h"
#include "ui/gk_form.h"
#include "ui/gk_scrollbar.h"
#include "windows/arrow_selector.h"

class Tvy_FaceOffForm : public Tgk_Form {
 public:
  // At (200, 10), 410 x 476, visible; ranges from the own character.
  Tvy_FaceOffForm();

  int32_t Background = -1;
  uint32_t LastStepTime = 0;
  uint8_t Frame = 0;
  uint8_t Action = 2;
  uint8_t Face = 1;
  uint8_t Hair = 1;
  uint8_t MaleFaceMax = 4, MaleHairMax = 8, FemaleFaceMax = 132, FemaleHairMax = 134;
  uint8_t ReplyTag = 0;
  bool Merchant = false;
  bool ThirdRebirth = false;
  ArrowSelector FaceSelector;
  ArrowSelector HairSelector;
  Tgk_Button* OkButton = nullptr;
  Tgk_Button* CancelButton = nullptr;

  void ShowChooser(uint8_t face, uint8_t hair, uint8_t tag);
  void FaceNext();
  void FacePrev();
  void HairNext();
  void HairPrev();
  void FaceThumbMoved();
  void HairThumbMoved();
  void UpdateFaceThumb();
  void UpdateHairThumb();
  void Confirm();
  void Cancel();
  // The hair code that the preview shows and OK sends.
  uint8_t SentHair() const;

  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& handler) override;

 private:
  uint8_t FemaleBase() const { return Merchant ? 138 : 128; }
  bool IsFemale(uint8_t code) const { return code >= FemaleBase(); }
  uint8_t Minimum(uint8_t code) const { return IsFemale(code) ? FemaleBase() : (Merchant ? 11 : 1); }
  uint8_t FaceMax(uint8_t code) const { return IsFemale(code) ? FemaleFaceMax : MaleFaceMax; }
  uint8_t HairMax(uint8_t code) const { return IsFemale(code) ? FemaleHairMax : MaleHairMax; }
  void Close();
};

// The chooser; null while none is open.
extern Tvy_FaceOffForm* FaceChooserWindow;
