// The character sprite engine: draws figures and numbered sprites from
// palettes and packed frame files. Grown as the sprites are built; for now
// the byte budgets of its three frame caches, which the main window sets by
// the main-memory class.
#pragma once

#include <array>
#include <cstdint>

class Surface;

class Tmainrole {
 public:
  std::array<int32_t, 3> FrameCacheBudgets{};

  // Draws a character figure (body code, worn parts, action, frame counter,
  // facing direction 0..7) with its feet at (x, y) of the surface. The
  // figure frames are not loaded yet: it draws nothing so far.
  virtual ~Tmainrole() = default;
  virtual void DrawFigureOnSurface(Surface& target, uint8_t figure, int32_t wornParts, uint8_t action,
                                   uint8_t frame, uint8_t direction, int32_t x, int32_t y);
};

// Made at the first initialisation of the drawing device; null before.
extern Tmainrole* SpriteEngine;
