// The event windows the input routing tests: the rank pop-up (a press goes
// to it while it is the open pop-up), the famous-fight window with its three
// mode buttons, the tournament party window (while it is open presses are
// kept to it), and a riddle lantern on the map. So far only those parts;
// their contents grow here.
#pragma once

#include <array>
#include <cstdint>

#include "res/hover_slot.h"
#include "ui/gk_button.h"
#include "ui/gk_form.h"

class Tdov_RankPop : public Tgk_Form {
 public:
  int32_t Presses = 0;
  void MouseDown(uint8_t shift, int32_t x, int32_t y) override {
    ++Presses;
    Tgk_Form::MouseDown(shift, x, y);
  }
};

class Tdov_FamousFight : public Tgk_Form {
 public:
  // 1..3 while a mode is chosen (0 none).
  uint8_t Mode = 0;
  // The buttons of modes 1, 2 and 3.
  std::array<Tgk_Button*, 3> ModeButtons{};
};

class TDov_PXQSelParty : public Tgk_Form {};

class TMir_GuessLight : public HoverObject {
 public:
  int32_t Id = 0;
  int32_t Clicks = 0;
  virtual void Click() { ++Clicks; }
};

// The windows; null while not made.
inline Tdov_RankPop* RankPopup = nullptr;
inline Tdov_FamousFight* FamousFightWindow = nullptr;
inline TDov_PXQSelParty* TournamentPartyWindow = nullptr;
