// The lamp-ring slot machines: a ring of prize cells and a highlight (the
// lamp) that runs along it, slows down and stops on the prize the server
// picked. TDov_Laba plays the 22 prizes the player laid out in the prize
// chooser (status counters 46..67) with a double-or-nothing step;
// TPW_Online_Laba plays 22 prizes the server sent (Tgk_Role::PrizeRing);
// the chest machine TFLT_Laba (flt_laba.h) runs the same lamp on 18 cells.
// Each is a singleton held in its global, registered with the window
// manager while open and freed on close.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "chars/gk_role.h"
#include "res/slot_machine_table.h"
#include "ui/gk_form.h"

// The lamp run every ring machine shares.
class TLampRingForm : public Tgk_Form {
 public:
  static constexpr uint32_t StopAfter = 3400;

  explicit TLampRingForm(uint8_t cells) : Cells(cells) {}

  // 0 idle, 1 lamp running, 2 stopped on the prize, 3 the double-or-nothing
  // lamp (TDov_Laba only).
  uint8_t State = 0;
  // The number of cells N (22 or 18), the lamp's cell 1..N and the prize's
  // cell (0 none).
  const uint8_t Cells;
  uint8_t LampPos = 1;
  uint8_t Target = 0;
  uint32_t StepTick = 0;
  uint32_t StartTick = 0;
  // Spins started since the window opened or the last automatic restart.
  uint8_t SpinCount = 0;

  // The step interval after elapsed ms of a run: 10 at first, slowing to
  // 50, 100, 150, 200 and 400 ms past 1600, 2400, 2800, 3200 and 3400 ms.
  static uint32_t StepInterval(uint32_t elapsed);
  // Starts the lamp towards the cell (a cell outside 1..N is ignored):
  // State 1, both ticks now, the effect "labarun"; true when it started.
  bool StartLamp(uint8_t target, uint32_t now);
  // One evaluation of the running lamp: a step when its interval passed,
  // and the stop on the target at its first arrival after 3,400 ms.
  void RunLamp(uint32_t now);
};

// The 22-cell machine of the chosen prizes.
class TDov_Laba : public TLampRingForm {
 public:
  static constexpr uint8_t CellCount = 22;
  // Screen positions of the cells' top-left corners (60 x 60).
  static const int16_t CellX[CellCount];
  static const int16_t CellY[CellCount];

  // At (230, 14), 522 x 480, border 8, background "LabaForm".
  TDov_Laba();

  // The prize values of the cells (status counters 46..67, read unsigned)
  // and their picture names, taken when the window is made.
  std::array<uint16_t, CellCount> CellValues{};
  std::array<std::string, CellCount> CellPics;
  // 0 none, 1 the left button, 2 the right one.
  uint8_t BetChoice = 0;
  // The double-or-nothing lamp (1 or 2) and the server's verdict.
  uint8_t DoubleLamp = 1;
  uint8_t DoubleWon = 0;
  // The prize count; a lost double sets it to 0. Wide enough that a
  // doubled 128 stays 256.
  uint16_t Multiplier = 1;

  // The picture of a prize value: "Lab1" for coins, "Lab58181" for the
  // memory books, the alias rows of the slot machine tables, else "Lab"
  // and the value.
  static std::string CellPicture(uint16_t value);
  // The hover text of a value: the coin and book texts for 1..4, else the
  // item name.
  static std::string PrizeName(uint16_t value);
  // The prize line: the prize's name ("5个" added for 45421..45440), " X "
  // and the multiplier.
  std::string PrizeLine() const;

  void Show();
  // Queues 31 42 and closes the window.
  void Close();
  // The spin button: 31 40 in State 0 without a target, otherwise nothing.
  void StartClick();
  // Sub-code 97: the first cell showing the item becomes the target.
  void SpinResult(uint16_t itemId);
  // Sub-code 98: the verdict of the double-or-nothing step.
  void DoubleResult(uint8_t won);
  // One evaluation of the double-or-nothing step (State 3).
  void RunDouble(uint32_t now);

  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& handler) override;
  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;

 private:
  int32_t mouseX_ = -1, mouseY_ = -1;
};

// The 22-cell machine of the server's prizes, with one second spin.
class TPW_Online_Laba : public TLampRingForm {
 public:
  static constexpr uint8_t CellCount = 22;
  static const int16_t CellX[CellCount];
  static const int16_t CellY[CellCount];

  // At (310, 150), 313 x 264, border 8, background "trbox03".
  TPW_Online_Laba();

  // The cell whose item information pop-up was opened last (-1 none).
  int32_t HoveredCell = -1;

  void Show();
  // Queues 31 82 and closes the window.
  void Close();
  // 31 80 in State 0 without a target; 31 81 in State 2 after exactly one
  // spin; otherwise nothing.
  void SpinClick();
  // Sub-code 113: the first cell with the same kind, item and count.
  void SpinResult(const PrizeRingEntry& prize);
  // Opens the item information pop-up for the cell (0-based), once per cell.
  void ShowCellInfo(int32_t cell);
  std::string PrizeLine() const;

  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& handler) override;
  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;

 private:
  int32_t mouseX_ = -1, mouseY_ = -1;
};

// The prize-group chooser of TDov_Laba: one prize of group A, three of B,
// five of C; confirmed, they are laid out on the ring in a random order
// and sent.
class TDov_Laba_Select2 : public Tgk_Form {
 public:
  static constexpr int32_t Groups = 3;
  static constexpr int32_t VisibleRows = 14;
  // The three groups (A, B, C) of the slot machine tables: items in list
  // order, the most that may be chosen and the copies each takes on the
  // ring.
  static const SlotPrizeGroup& PrizeGroup(int32_t g);

  // At (150, 60), 600 x 400, border 8, background "ash005".
  TDov_Laba_Select2();

  std::array<std::vector<std::string>, Groups> Texts;
  std::array<std::vector<uint8_t>, Groups> Selected;
  std::array<int32_t, Groups> TopRow{};
  std::array<int32_t, Groups> Rows{};
  std::array<int32_t, Groups> ThumbY{};

  // Rebuilds the lists (selections kept), focuses and makes it modal.
  void ShowPrizeGroups();
  // Toggles the item; the group's full notice when it has its maximum.
  void Toggle(int32_t group, int32_t index);
  int32_t SelectedCount(int32_t group) const;
  // Scrolling of a group: the buttons and a thumb drag to y.
  void ScrollUp(int32_t group);
  void ScrollDown(int32_t group);
  void DragThumb(int32_t group, int32_t y);
  int32_t ThumbMin() const { return 78; }
  int32_t ThumbMax() const { return Height - 50; }
  // Sends 31 3F and the nine ids, writes the ring layout into counters
  // 46..67 and closes; "尚未完成,各组选项" with fewer or more than nine.
  void Confirm();
  void Close();

  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& handler) override;
  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
  void MouseDrag(uint8_t shift, int32_t x, int32_t y) override;
  void MouseUp(uint8_t shift, int32_t x, int32_t y) override;

 private:
  void PlaceThumb(int32_t group);
  int32_t dragGroup_ = -1;
  int32_t mouseX_ = -1, mouseY_ = -1;
};

extern std::unique_ptr<TDov_Laba> ChosenPrizeMachine;
extern std::unique_ptr<TPW_Online_Laba> OnlinePrizeMachine;
extern std::unique_ptr<TDov_Laba_Select2> PrizeGroupChooser;

// Opens the chooser (made when absent).
void OpenPrizeGroupChooser();
