// The greeting card: using a greeting-card item (37125, 58423) shows one of
// six New Year greetings, picked at random, on the card picture "Beatify";
// a press anywhere on the card closes it. A modal singleton held in
// GreetingCard.
#pragma once

#include <array>
#include <cstdint>

#include "ui/gk_form.h"

// Six cards of seven lines (empty lines keep their place).
extern const std::array<std::array<const char*, 7>, 6> GreetingTexts;

class TDov_ReadBeatifyCard : public Tgk_Form {
 public:
  // At (250, 140), 376 x 251; the card 1..6 drawn at random.
  TDov_ReadBeatifyCard();
  uint8_t CardNumber = 1;
  void HoldFocus();
  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& handler) override;
  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
};

extern TDov_ReadBeatifyCard* GreetingCard;

// The item's use: the card when none is open (a second use does nothing).
void OpenGreetingCard();
// Frees it at once (the game stage's teardown).
void FreeGreetingCard();
