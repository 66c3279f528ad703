// The point-distribution window of the martial-art books and pills: the
// player spreads the book's points over his own arts, each up to the cap the
// server gives for it. For now it holds the art-cap table the server fills;
// the window itself grows with the book items.
#pragma once

#include <array>
#include <cstdint>

#include "ui/gk_form.h"

// One art's caps as the server lists them.
struct ArtCapEntry {
  uint16_t LevelCap = 0;
  int32_t ProficiencyCap = 0;
  uint16_t ArtId = 0;
};
using ArtCapTable = std::array<ArtCapEntry, 50>;

class Tdov_DrillWugon : public Tgk_Form {
 public:
  ArtCapTable ArtCaps{};
};

// The window; null while it is not open.
extern Tdov_DrillWugon* DrillPointsForm;
