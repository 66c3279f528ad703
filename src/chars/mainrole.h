// The character sprite engine: draws figures and numbered sprites from
// palettes and packed frame files. Grown as the sprites are built; for now
// the byte budgets of its three frame caches, which the main window sets by
// the main-memory class.
#pragma once

#include <array>
#include <cstdint>

class Tmainrole {
 public:
  std::array<int32_t, 3> FrameCacheBudgets{};
};

// Made at the first initialisation of the drawing device; null before.
extern Tmainrole* SpriteEngine;
