// The character-creation window of the character stage. Grown as it is
// built: for now it holds the creation choices and builds the creation data
// from them; the stage machine creates it and frees it with its stage.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "ui/gk_form.h"

class Tgk_NewRoleForm : public Tgk_Form {
 public:
  // Set while the name check is awaited.
  uint8_t Busy = 0;
  int32_t Birthplace = 1305;
  std::string Name;
  std::string Nickname;
  std::array<uint8_t, 7> Attributes{};
  uint8_t FigureA = 1;
  uint8_t FigureB = 1;
  uint8_t BirthMonth = 1;
  uint8_t BirthDay = 1;

  // Birthplace (16-bit), name and nickname each with a length byte, the
  // seven attributes, figure A, figure B, birth month and day.
  void BuildCreationData(std::string& data) const;
};
