// The champion-king prize box: the prizes the server holds for the player
// (Tgk_StageCtrl::KingPrizeList), ten rows at a time, each taken in a
// chosen quantity. Closed by every scene change.
#pragma once

#include <cstdint>

#include "ui/gk_form.h"

class Tgk_Button;
class Tgk_CloseButton;
class Tgk_ScrollButton;

class TQZ_KingBox : public Tgk_Form {
 public:
  static constexpr int32_t kRows = 10;

  TQZ_KingBox();

  // The number of prizes shown (the first entries of the stage's list).
  int32_t PrizeCount = 0;
  int32_t Offset = 0;
  int32_t RowsShown = 0;
  int32_t SelectedRow = -1;
  // The item whose quantity the prompt asks for.
  uint16_t ChosenItem = 0;
  Tgk_CloseButton* CloseButton = nullptr;
  Tgk_Button* UpButton = nullptr;
  Tgk_Button* DownButton = nullptr;
  Tgk_ScrollButton* Thumb = nullptr;

  // Shows the first count prizes, focused.
  void ShowPrizes(int32_t count);
  // A press on row r (0-based among the shown rows): the quantity prompt.
  void RowClick(int32_t row);
  // The prompt's answer: "1j" 01 item quantity, or "请输入正确数字".
  void QuantityAnswer(bool ok, int32_t quantity);
  void ScrollUp();
  void ScrollDown();
  // Returns the cursor to mode 0, then unregisters and frees the box and
  // clears KingPrizeBox.
  static void CloseBox();

  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& handler) override;
  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;

 private:
  int32_t RowAt(int32_t x, int32_t y) const;
  void PlaceThumb();
  void ThumbMoved();
};

// The box; null while it is not open.
extern TQZ_KingBox* KingPrizeBox;
