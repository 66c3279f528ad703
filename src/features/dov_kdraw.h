// The home arrangement drawing (the home editor). Grown as housing is built.
#pragma once

#include <cstdint>

class TDOV_KDraw {
 public:
  // The arrangement mode flag (non-zero while set).
  uint8_t ArrangeMode = 0;
  // The layout style of the home shown.
  int32_t Style = 0;
};

// The home editor; null while no home is being arranged.
extern TDOV_KDraw* HomeEditor;
// The home layout of the home maps (23xxx, 24xxx); made once by the world
// set-up and kept until the program ends.
extern TDOV_KDraw* HomeLayout;
