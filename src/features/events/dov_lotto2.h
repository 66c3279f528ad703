// The lotto prize exchange: a winner picks one reward for each of the four
// prize grades and confirms; the claim goes out with the period whose pool
// was last asked for and the claim kind chosen in the prize-claim window.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/gk_form.h"

class Tgk_Button;
class Tgk_CloseButton;
class Tgk_ScrollButton;

class TDov_Lotto2 : public Tgk_Form {
 public:
  static constexpr int kGrades = 4;
  struct Grade {
    std::vector<std::string> Lines;
    std::vector<uint8_t> Selected;
    int32_t Top = 0;
    int32_t Visible = 0;
    Tgk_Button* Up = nullptr;
    Tgk_Button* Down = nullptr;
    Tgk_ScrollButton* Thumb = nullptr;
  };

  TDov_Lotto2();
  ~TDov_Lotto2() override;

  std::array<Grade, kGrades> Grades;
  Tgk_Button* ConfirmButton = nullptr;
  Tgk_CloseButton* CloseButton = nullptr;

  // Fills the lists from the control bar's four counts (selections kept),
  // shows the window focused and modal.
  void ShowPrizeLists();
  // A press on line r of a grade's visible lines.
  void LineClick(int32_t grade, int32_t row);
  void ConfirmClick();
  void CloseForm();
  void ScrollClick(int32_t grade, int32_t step);

  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& handler) override;
  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;

 private:
  void PlaceThumb(int32_t grade);
  void ThumbMoved(int32_t grade);
  // The grade and visible row at a window point; false when none.
  bool LineAt(int32_t x, int32_t y, int32_t& grade, int32_t& row) const;
};

extern TDov_Lotto2* LottoExchangeWindow;
// Makes and registers the window when absent (not filled, not shown).
TDov_Lotto2* OpenLottoExchange();
void CloseLottoExchange();
