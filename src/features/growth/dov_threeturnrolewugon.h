// The third-turn settings ("领悟武功设定"): a role of the third turn picks at
// most one art of each of three kinds (ultimate, ultimate inner, guarding)
// to be practised automatically; saving sends the three in one request and
// keeps them on the command bar. Closing always opens the practice window.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/gk_form.h"

class Tgk_Button;
class Tgk_CloseButton;

class TDov_ThreeTurnRoleWugon : public Tgk_Form {
 public:
  static constexpr uint8_t kNone = 250;
  TDov_ThreeTurnRoleWugon();
  ~TDov_ThreeTurnRoleWugon() override;

  Tgk_Button* OkButton = nullptr;
  Tgk_CloseButton* CloseButton = nullptr;
  // The chosen row of each kind, kNone for none.
  std::array<uint8_t, 3> Chosen{kNone, kNone, kNone};
  struct KindList {
    std::vector<std::string> Names;
    std::vector<uint16_t> Ids;
    std::vector<uint16_t> Levels;
  };
  std::array<KindList, 3> Lists;

  // The level from which an art of the kind counts as fully practised.
  static uint16_t LevelCap(int kind);
  void FillArtLists();
  void Show();
  void MouseDown(uint8_t button, int32_t x, int32_t y) override;
  void SaveClick();
  void CloseButtonClick();
  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& h) override;
};

extern TDov_ThreeTurnRoleWugon* ThirdTurnWindow;
void OpenThirdTurnWindow();
