// The one-line editor of every name, number, chat and password field. Only
// what the window layout records and the input routing need so far: it is
// a widget that takes typed characters when focused.
#pragma once

#include <cstdint>
#include <string>

#include "ui/gk_grbasic.h"

class Tgk_Editor : public Tgk_GrBasic, public TextInputTarget {
 public:
  explicit Tgk_Editor(Tgk_GrBasic* parent = nullptr) : Tgk_GrBasic(parent) { Enabled = 1; }

  std::string Text;

  void Paint(Surface& /*target*/) override {}
  // Appends the byte to the text.
  void CharInput(uint8_t ch) override { Text.push_back(static_cast<char>(ch)); }
};
