// The inner-force window ("施展内功"): the techniques the own character
// performs with its inner force (restore energy, breath or spirit, heal an
// inner wound, light body, open acupoints, drive out poison, medicine, and
// two techniques of particular arts). A press checks the technique on the
// client's copy of the role and asks the server; the window closes after
// every choice.
#pragma once

#include <cstdint>

#include "ui/gk_form.h"

class Tgk_CloseButton;

class TMir_UseForce : public Tgk_Form {
 public:
  static constexpr uint8_t kAbsent = 100;
  TMir_UseForce();
  ~TMir_UseForce() override;

  Tgk_CloseButton* CloseButton = nullptr;
  // The row the last press hit (kAbsent none).
  uint16_t PressedRow = kAbsent;
  uint8_t RowCount = 7;
  // The rows of the two optional techniques, kAbsent when not offered.
  uint8_t Art1002Row = kAbsent;
  uint8_t AcupointRow = kAbsent;

  // Offers the optional techniques the role's arts allow and makes the
  // window the modal one.
  void ShowForce();
  void CloseButtonClick();
  void MouseDown(uint8_t button, int32_t x, int32_t y) override;
  // The armed click after acupoint healing: a player under the mouse is
  // healed; the window closes in any case.
  static void AcupointTargetPicked();
  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& h) override;

  // The inner force the heavy techniques need.
  static int32_t HeavyCost();
  // The inner force art 1002's technique costs at the level.
  static int32_t Art1002Cost(int32_t level);

 private:
  // False when refused (its notice shown).
  bool RunRow(int32_t row);
  bool RunAcupoint();
  bool RunMedicine();
  int32_t background_ = -1;
};

// The window; null while it is not open.
extern TMir_UseForce* InnerForceWindow;
// Opens the window when it is not open.
void OpenInnerForceWindow();
