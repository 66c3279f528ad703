// The chest machine: the lamp ring of 18 chest prizes (Tgk_Role::ChestRing)
// opened with keys, with raising, a second opening and automatic opening;
// the golden key (37333) and the lucky box (37509) change its buttons. And
// the chest ranking of the twenty players who opened the most chests.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "features/events/dov_laba.h"

namespace laba {
class BigPictures;
}

class TFLT_Laba : public TLampRingForm {
 public:
  static constexpr uint8_t CellCount = 18;
  static const int16_t CellX[CellCount];
  static const int16_t CellY[CellCount];
  enum Button : uint8_t { Start, Open, Again, Raise, Take, Auto, ButtonCount };
  enum KeyMode : uint8_t { NormalKeys, GoldenKey, LuckyBox };

  // At (0, 0), 720 x 600, border 8.
  TFLT_Laba();
  ~TFLT_Laba() override;

  // One byte per button, 1 = drawn pressed; Auto's is also the switch of
  // automatic opening.
  std::array<uint8_t, ButtonCount> ButtonLit{};
  // Free items 37199, 37198 and 37333.
  int32_t SilverKeys = 0, GoldKeys = 0, GoldenKeys = 0;
  // The inventory index of a lucky box used while the window was open.
  int32_t PendingBox = -1;
  int32_t HoveredCell = -1;
  // The notice of a lucky-box result.
  std::string ResultText;

  // From the own role's held chest key.
  static KeyMode CurrentKeyMode();
  // Where the mode shows a button (false: not shown).
  static bool ButtonPlace(KeyMode mode, Button b, int32_t& x, int32_t& y);
  void CountKeys();
  void SetButtonStates(uint8_t b0, uint8_t b1, uint8_t b2, uint8_t b3, uint8_t b4, uint8_t b5);

  void Show();
  // Sub-code 116: the first cell with the same kind, item and count.
  void SpinResult(const PrizeRingEntry& prize);
  void StartClick();
  void OpenClick();
  void AgainClick();
  void RaiseClick();
  void TakeClick();
  void AutoClick();
  // Sends the collect request (31 9C) outside the lucky-box mode, clears
  // the held key and closes.
  void Close();
  void ShowCellInfo(int32_t cell);

  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& handler) override;
  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;

 private:
  std::unique_ptr<laba::BigPictures> pictures_;
  int32_t mouseX_ = -1, mouseY_ = -1;
};

// The ranking of the twenty players who opened the most chests
// (Tgk_StageCtrl::ChestRankingTable); not modal.
class TFLT_KeyKing : public Tgk_Form {
 public:
  static constexpr int32_t Entries = 20;
  static constexpr int32_t VisibleRows = 14;
  static constexpr int32_t ThumbMin = 42;
  static constexpr int32_t ThumbMax = 345;

  // At (280, 40), 500 x 450, border 8, background "cser_1".
  TFLT_KeyKing();

  // The chests the player opened.
  uint32_t OwnCount = 0;
  int32_t TopRow = 0;
  int32_t ThumbY = ThumbMin;

  void Show();
  void Close();
  void ScrollUp();
  void ScrollDown();
  void DragThumb(int32_t y);

  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& handler) override;
  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
  void MouseDrag(uint8_t shift, int32_t x, int32_t y) override;
  void MouseUp(uint8_t shift, int32_t x, int32_t y) override;

 private:
  void PlaceThumb();
  bool dragging_ = false;
  int32_t mouseX_ = -1, mouseY_ = -1;
};

extern std::unique_ptr<TFLT_Laba> ChestMachine;
extern std::unique_ptr<TFLT_KeyKing> ChestRanking;
