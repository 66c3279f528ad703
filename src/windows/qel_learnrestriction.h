// The learning conditions a master sets for one art he teaches: a minimum
// level in each basic art, reading and writing, seven personal qualities,
// fame, worldly and combat experience. A condition above the master's own
// value is refused; the art's strength and the finishing moves impose
// minimum experience conditions. The conditions are kept per art in
// KFData->LearnConditions and sent on Confirm.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "ui/gk_form.h"

// The condition fields' labels and the refusal of a value above the
// master's own, in field order.
extern const std::array<const char*, 26> ConditionLabels;
extern const std::array<const char*, 26> ConditionMessages;
// The arts whose conditions need the finishing-move minimum.
bool IsFinishingMove(int32_t artId);

class Tqel_LearnRestriction : public Tgk_Form {
 public:
  static constexpr int32_t kFields = 26;
  // At (25, 52), 750 x 408; every field "0".
  Tqel_LearnRestriction();

  std::string ArtName;
  int32_t ArtId = 0;
  double Strength = 0;
  // The art's conditions record, -1 when all 16 hold other arts.
  int32_t RecordIndex = -1;
  // The condition field of the art's basic art, -1 when it has none.
  int32_t BaseField = -1;
  uint8_t CurrentField = 0;
  // The 26 field editors' texts (at most 8 characters each).
  std::array<std::string, 26> Fields{};

  // The name, the base-art field, the strength, the defaults by strength
  // and finishing move, the stored values over them; focused and modal.
  void OpenForArt(uint16_t artId, const std::string& name);
  // The strength and finishing-move rules, every field against the
  // master's own value; only when all pass are they stored and sent.
  void ConfirmClick();
  void RestoreClick();
  void NextField();
  // The field whose box holds (x, y), relative to the window, becomes the
  // current one.
  void FieldClicked(int32_t x, int32_t y);
  // The refusal text of field k for value v, empty when v is allowed.
  static std::string CheckField(int32_t k, int32_t v);
  void CloseClick();
  void ClickAt(int32_t x, int32_t y);
  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
  // A field's box relative to the window.
  static Rect FieldBox(int32_t k);
  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& h) override;
};

// Creates the window (registered with the window manager) unless it exists.
Tqel_LearnRestriction* OpenLearnConditionsWindow();

// The window while it exists; null otherwise.
extern Tqel_LearnRestriction* LearnConditionsWindow;
