// The equipment-kind chooser of the composing tools that make equipment:
// the player picks the kind of piece (sabre, sword, hat, ring ...) and OK
// opens the composing window with that kind as its list key.
//
// What callers rely on:
// - FillKindChoices(tool) lists the rows of the tool's group and chooses
//   its first kind; an unknown tool leaves the list empty and the group and
//   kind unchanged.
// - OkClick hands Kind to the composing window; CancelClick frees the
//   composing table.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class TTev_ComChooseForm1 {
 public:
  uint16_t StationKind = 0;
  int32_t ShowCount = 0;
  bool Visible = false;
  uint8_t Group = 0;
  uint8_t Kind = 25;
  uint8_t DropDownOpen = 0;
  std::vector<std::string> Rows;
  std::string KindLabel;
  int32_t ShownSkill = 0;

  // The group of a tool key, -1 none.
  static int32_t GroupOf(uint16_t tool);
  // The kind code of row r of group g (0 outside).
  static uint8_t KindAt(int32_t group, int32_t row);

  void FillKindChoices(uint16_t tool);
  void ToggleDropDown() { DropDownOpen = DropDownOpen != 0 ? 0 : 1; }
  void RowChosen(int32_t row);
  void OkClick();
  void CancelClick();
  void QueueShow() {
    ++ShowCount;
    Visible = true;
  }
};

// The choice window, made when first asked for.
TTev_ComChooseForm1& ComposeKindWindow();
