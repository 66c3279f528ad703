// The rebirth window: the seven base attributes set anew when a rebirth or
// attribute item is used. The server opens it with the current values and a
// mode that says which rules apply; the player moves points with a plus and
// a minus button per attribute, can reset, and confirms (request 141). The
// server's result closes it. A modal singleton held by TransmigrationWindow.
//
// What callers rely on:
// - An attribute may move from its opening value o by r = 2o/5 (o up to 25)
//   or o/5 (above), truncated, and never lower while o or the value is 15
//   or less; mode 11 uses its own band (15..30) instead.
// - Reset brings back the opening values; modes 5, 6, 7, 9 and 10 then
//   have one free point (mode 10 also when it opened with none), the
//   others none.
// - Confirm with free points left only shows "属性点未分配完毕".
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "ui/gk_form.h"

class Tgk_Button;
class Tgk_CloseButton;

class VRNTransmigration : public Tgk_Form {
 public:
  static constexpr int kAttributes = 7;

  // At (250, 50), 411 x 368, background "bne001"; mode 0, no free points.
  VRNTransmigration();

  std::array<int32_t, kAttributes> Values{};
  std::array<int32_t, kAttributes> FirstValues{};
  // The eighth number of the window.
  int32_t FreePoints = 0;
  uint8_t Mode = 0;

  std::array<Tgk_Button*, kAttributes> PlusButtons{};
  std::array<Tgk_Button*, kAttributes> MinusButtons{};
  Tgk_Button* ConfirmButton = nullptr;
  Tgk_Button* ResetButton = nullptr;
  Tgk_CloseButton* CloseButton = nullptr;
  int32_t Background = -1;

  // The seven values (current and opening), the mode and the opening free
  // points; shows every plus and minus button.
  void Fill(const std::string& seven, uint8_t mode, int32_t freePoints);
  // Takes the seven values (and their opening copy) from the bytes.
  void SetValues(const std::string& seven);
  // The limit test around the opening value (not used in mode 11).
  bool CanChange(int i, bool raise) const;
  void Raise(int i);
  void Lower(int i);
  void Reset();
  void Confirm();
  void ShowForm();

  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& handler) override;

 private:
  void ShowChangeButtons(bool shown);
};

// The open rebirth window; null while none is open.
extern VRNTransmigration* TransmigrationWindow;

// Creates and registers the window unless one exists, shows it and fills it
// with the seven values, the mode and the opening free points.
VRNTransmigration& OpenTransmigration(const std::string& seven, uint8_t mode, int32_t freePoints = 0);
// Gives up the modal state, unregisters and frees the open window; nothing
// when none is open.
void CloseTransmigration();
