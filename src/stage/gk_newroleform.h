// The character-creation window of the character stage: the birthplace map,
// then name and nickname, sex and two appearance codes, the birthday and the
// free attribute points. Create tests everything locally and asks the server
// whether the name is free; the answer builds the creation data. The stage
// machine creates it with the month and day pops and frees it with its stage.
//
// The model below is complete; the buttons and editors that drive it are
// still to be added (tests and the demo drive the operations directly).
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "ui/gk_form.h"

class Tgk_NewRoleForm : public Tgk_Form {
 public:
  static constexpr int32_t AttributeMax = 30;
  static constexpr int32_t DefaultBirthplace = 1305;
  // Appearance codes: male values start at 1, female at 128.
  static constexpr uint8_t FemaleLow = 128;
  static constexpr uint8_t MaleBoundA = 4, MaleBoundB = 8, FemaleBoundA = 132, FemaleBoundB = 134;
  // The slider tracks of figure A and figure B (thumb x range on screen).
  static constexpr int32_t TrackA0 = 338, TrackA1 = 390, TrackB0 = 499, TrackB1 = 551;

  Tgk_NewRoleForm();

  // The birthplace map shows until the first press.
  uint8_t MapMode = 1;
  int32_t Birthplace = DefaultBirthplace;
  // Set while the name check is awaited.
  uint8_t Busy = 0;
  int32_t FreePoints = 0;
  std::array<uint8_t, 7> Attributes{};
  std::array<uint8_t, 7> BaseAttributes{};
  // The plus and minus buttons of each attribute: enabled or not.
  std::array<bool, 7> PlusEnabled{};
  std::array<bool, 7> MinusEnabled{};
  uint8_t SwitchSent = 0;
  // Figure A (portrait) and B (body) with the values kept for the other sex.
  uint8_t FigureA = 1;
  uint8_t FigureB = 1;
  uint8_t OtherSexA = FemaleLow;
  uint8_t OtherSexB = FemaleLow;
  // The arrow buttons: A minus, A plus, B minus, B plus.
  bool AMinusEnabled = false, APlusEnabled = true, BMinusEnabled = false, BPlusEnabled = true;
  std::string Name;
  std::string Nickname;
  uint8_t BirthMonth = 1;
  uint8_t BirthDay = 1;
  // The message the last refused create showed (empty when none).
  std::string LastRefusal;

  // Free points by the server variant (5; 12, 12, 32, 15 for variants 1..4),
  // base and current values from the stage's initial attributes, every minus
  // off and every plus on.
  void ResetAttributes();
  // The plus and minus of attribute i (0..6); a disabled button does nothing.
  void AddPoint(int32_t i);
  void RemovePoint(int32_t i);
  // A press on the birthplace map: leaves the map, taking the birthplace of
  // the circle pressed (1305 outside them all).
  void MapPress(int32_t x, int32_t y);
  // The circle (1..4) under a screen point of the map, 0 for none.
  static int32_t CircleAt(int32_t x, int32_t y);
  bool IsMale() const { return FigureA < FemaleLow; }
  // The sex buttons: each acts only when the other sex is chosen.
  void ChooseMale();
  void ChooseFemale();
  // The arrows; figure B skips 5 and 131.
  void StepFigureA(int32_t delta);
  void StepFigureB(int32_t delta);
  // The slider thumbs: where a value puts the thumb, and the value a thumb
  // dragged to x gives (kept inside the track).
  int32_t ThumbX(bool figureB) const;
  void DragThumb(bool figureB, int32_t x);
  // The create button: refuses with a message, or asks for the name check
  // and blocks all input until the answer.
  void Submit();
  // Birthplace (16-bit), name and nickname each with a length byte, the
  // seven attributes, figure A, figure B, birth month and day.
  void BuildCreationData(std::string& data) const;

 private:
  void UpdateArrows();
};
