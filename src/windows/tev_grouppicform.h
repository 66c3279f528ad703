// The team panel: the own group's head portraits in the top-left corner,
// the leader first. In a battle each portrait gets a life bar, and in the
// token battle a red "令" marks the fighters that carry the token. Resting
// the mouse on a portrait names the character.
#pragma once

#include <cstdint>

#include "ui/gk_form.h"

class TTev_GroupPicForm : public Tgk_Form {
 public:
  static constexpr int32_t kSlotPitch = 38;
  static constexpr int32_t kBarMax = 36;

  TTev_GroupPicForm();

  // The life bar of a fighter: life x 36 div (maximum + 1) over the fight's
  // people in use with the id; 0 when none matches or no fight runs.
  static int32_t LifeBarLength(int32_t characterId);
  // The bar's colour for a length: green 27.., yellow 10..26, red below.
  static uint16_t LifeBarColour(int32_t length);
  // True while the token battle runs and the id is one of the first four
  // entries of the fight's third marker list.
  static bool HasCommandToken(int32_t characterId);
  // The head picture's sex and piece from a profession code; piece outside
  // 1..16 names no picture.
  static void PortraitOf(uint8_t profession, int32_t& sex, int32_t& piece);

  void Render(Tgk_MenuHandler& handler) override;
  void ShowHint(Surface& target) override;

 private:
  void DrawSlot(Surface* target, int32_t slot, int32_t id, bool battle);
};

// The panel; null outside the game stage.
extern TTev_GroupPicForm* TeamPanel;
